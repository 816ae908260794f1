/*
 * Splits a link by cutting a view down step by step: the whole text and the scheme are checked
 * first, then fragment, query and host come off in turn and the remainder is the path. The parts
 * are copied out undecoded, so a "%20" stays as written.
 */
#include "definitions/dialogs/Uri.h"

#include <cctype>

namespace Brevant::Defined {

namespace {
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}
}  // namespace

std::optional<Uri> Uri::Parse(std::string_view text) {
    if (text.empty()) return std::nullopt;
    for (char c : text) {
        // Where char is signed, a UTF-8 byte would be negative and fail the test below; unsigned,
        // bytes from 0x80 up pass.
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7F) return std::nullopt;
    }
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos || colon == 0) return std::nullopt;
    const std::string_view scheme = text.substr(0, colon);
    if (!std::isalpha(static_cast<unsigned char>(scheme.front()))) return std::nullopt;
    for (char c : scheme) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return std::nullopt;
    }
    Uri uri;
    uri.original = std::string(text);
    uri.scheme = Lower(scheme);
    std::string_view rest = text.substr(colon + 1);
    // Cut before the query, since a "?" behind the "#" belongs to the fragment: "a:b#c?d" has the
    // fragment "c?d" and no query.
    if (const std::size_t hash = rest.find('#'); hash != std::string_view::npos) {
        uri.fragment = std::string(rest.substr(hash + 1));
        rest = rest.substr(0, hash);
    }
    if (const std::size_t q = rest.find('?'); q != std::string_view::npos) {
        uri.query = std::string(rest.substr(q + 1));
        rest = rest.substr(0, q);
    }
    if (rest.starts_with("//")) {
        rest.remove_prefix(2);
        const std::size_t slash = rest.find('/');
        uri.host = Lower(rest.substr(0, slash));
        if (slash != std::string_view::npos) uri.path = std::string(rest.substr(slash));
    } else {
        uri.path = std::string(rest);
    }
    return uri;
}

}  // namespace Brevant::Defined
