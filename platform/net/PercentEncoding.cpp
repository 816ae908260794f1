/*
 * Encodes text for use in URLs and reduces URLs to a form fit for logs. PercentEncode is the base:
 * path segments and query strings go through it, and AppendQuery joins the encoded query to an
 * existing URL. RedactUrlForLog works the other way, taking a URL apart with libcurl and
 * rebuilding it from selected parts.
 */
#include "platform/net/PercentEncoding.h"

#include <memory>

#include <curl/curl.h>

namespace Engine {

namespace {

bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

struct CurlUrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
struct CurlStringDeleter {
    void operator()(char* text) const { curl_free(text); }
};

std::string GetPart(CURLU* url, CURLUPart part) {
    char* raw = nullptr;
    // A part that is absent or cannot be read comes back as an empty string.
    if (curl_url_get(url, part, &raw, 0) != CURLUE_OK || raw == nullptr) return {};
    std::unique_ptr<char, CurlStringDeleter> owned(raw);
    return std::string(raw);
}

}  // namespace

std::string PercentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        // A plain char may be signed; without the cast, bytes from 0x80 up could give a negative
        // table index below.
        const auto c = static_cast<unsigned char>(ch);
        if (IsUnreserved(c)) {
            out.push_back(ch);
        } else {
            out.push_back('%');
            // High half first: byte 0xE5 becomes "%E5".
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0x0F]);
        }
    }
    return out;
}

std::optional<std::string> EncodePathSegment(std::string_view segment) {
    if (segment.empty()) return std::nullopt;
    // Dots are unreserved, so PercentEncode would leave both dot segments as they are.
    if (segment == ".") return std::string("%2E");
    if (segment == "..") return std::string("%2E%2E");
    return PercentEncode(segment);
}

std::string BuildQueryString(const QueryParameters& query) {
    std::string out;
    for (const auto& [name, value] : query) {
        if (!out.empty()) out.push_back('&');
        out += PercentEncode(name);
        out.push_back('=');
        out += PercentEncode(value);
    }
    return out;
}

std::string AppendQuery(std::string_view url, const QueryParameters& query) {
    // Without a '#', find gives npos and substr keeps the whole URL.
    std::string out(url.substr(0, url.find('#')));
    if (query.empty()) return out;
    // The separator depends on what is there: "/p" gets '?', "/p?k=v" gets '&', and "/p?" or
    // "/p?k=v&" gets none.
    const auto mark = out.find('?');
    if (mark == std::string::npos) {
        out.push_back('?');
    } else if (mark + 1 != out.size() && out.back() != '&') {
        out.push_back('&');
    }
    out += BuildQueryString(query);
    return out;
}

std::string RedactUrlForLog(std::string_view url) {
    std::unique_ptr<CURLU, CurlUrlDeleter> parsed(curl_url());
    if (!parsed) return "<invalid url>";
    // libcurl needs a terminated string, which a string_view does not promise.
    const std::string text(url);
    if (curl_url_set(parsed.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) return "<invalid url>";

    // Only host, path and query are fetched, so user, password, port and fragment never reach the
    // output.
    std::string out = GetPart(parsed.get(), CURLUPART_HOST);
    out += GetPart(parsed.get(), CURLUPART_PATH);
    const std::string queryText = GetPart(parsed.get(), CURLUPART_QUERY);
    if (!queryText.empty()) {
        out.push_back('?');
        std::string_view rest(queryText);
        // Walks the items between '&' signs, empty ones included: "a=1&&b=" gives
        // "a=***&***&b=***".
        for (bool first = true;; first = false) {
            const auto amp = rest.find('&');
            const std::string_view pair = rest.substr(0, amp);
            if (!first) out.push_back('&');
            // Names are written by our own code; a value, or a bare item without a name, may be a secret.
            const auto eq = pair.find('=');
            if (eq == std::string_view::npos) {
                out += "***";
            } else {
                out += pair.substr(0, eq);
                out += "=***";
            }
            if (amp == std::string_view::npos) break;
            rest.remove_prefix(amp + 1);
        }
    }
    return out;
}

}  // namespace Engine
