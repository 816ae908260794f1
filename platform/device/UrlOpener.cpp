#include "platform/device/UrlOpener.h"

#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

#include <fmt/format.h>

#include "platform/core/EngineLog.h"

extern char** environ;

namespace Engine {

namespace {

bool IsAlpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsHex(char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Characters a URL may hold after its authority (RFC 3986 unreserved, sub-delims, ":@/?#" and '%').
bool IsUrlChar(char c) {
    if (IsAlpha(c) || IsDigit(c)) return true;
    return std::strchr("-._~!$&'()*+,;=:@/?#%", c) != nullptr && c != '\0';
}

// Length of the UTF-8 sequence at `s`, 0 when it is not valid (overlong, surrogate, beyond U+10FFFF).
std::size_t Utf8SequenceLength(std::string_view s) {
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = b(0);
    std::size_t length = 0;
    std::uint32_t code = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
    } else {
        return 0;
    }
    if (s.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((b(i) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (b(i) & 0x3F);
    }
    if ((length == 3 && code < 0x800) || (length == 4 && (code < 0x10000 || code > 0x10FFFF))) return 0;
    if (code >= 0xD800 && code <= 0xDFFF) return 0;
    return length;
}

Status CheckHostName(std::string_view host) {
    if (host.size() > 253) return Error("the host name is too long");
    std::size_t labelLength = 0;
    for (std::size_t i = 0; i < host.size(); ++i) {
        const char c = host[i];
        if (c == '.') {
            if (labelLength == 0) return Error("the host has an empty label");
            labelLength = 0;
        } else if (IsAlpha(c) || IsDigit(c) || c == '-' || c == '_') {
            if (++labelLength > 63) return Error("a label of the host is too long");
        } else {
            return Error(fmt::format("the host holds a character it may not ('{}')",
                                     static_cast<unsigned char>(c) < 0x80 ? std::string(1, c) : "non-ASCII"));
        }
    }
    return {};
}

Status CheckIpv6Literal(std::string_view literal) {  // without the brackets
    if (literal.empty()) return Error("the host is an empty IPv6 literal");
    for (char c : literal) {
        if (!IsHex(c) && c != ':' && c != '.') return Error("the host is a malformed IPv6 literal");
    }
    if (literal.find(':') == std::string_view::npos) return Error("the host is a malformed IPv6 literal");
    return {};
}

std::string Printable(std::string_view url) {
    std::string out;
    for (char c : url.substr(0, 120)) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) {
            out += fmt::format("\\x{:02x}", u);
        } else {
            out += c;
        }
    }
    if (url.size() > 120) out += "...";
    return out;
}

}  // namespace

Result<BrowserUrl> CheckBrowserUrl(std::string_view url) {
    if (url.empty()) return Error("the URL is empty");
    for (char c : url) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7F) return Error("the URL holds a space or a control character");
        if (c == '\\') return Error("the URL holds a backslash");
    }

    // Scheme.
    const std::size_t colon = url.find(':');
    bool schemeShaped = colon != std::string_view::npos && colon > 0 && IsAlpha(url[0]);
    for (std::size_t i = 1; schemeShaped && i < colon; ++i) {
        const char c = url[i];
        schemeShaped = IsAlpha(c) || IsDigit(c) || c == '+' || c == '-' || c == '.';
    }
    if (!schemeShaped) return Error("the URL is not absolute (no scheme)");
    BrowserUrl parsed;
    for (char c : url.substr(0, colon)) parsed.scheme += Lower(c);
    if (parsed.scheme != "http" && parsed.scheme != "https") {
        return Error(fmt::format("the scheme \"{}\" is not allowed (only http and https)", parsed.scheme));
    }
    std::string_view rest = url.substr(colon + 1);
    if (rest.substr(0, 2) != "//") return Error("the URL has no \"//\" authority");
    rest.remove_prefix(2);

    // Authority: host and port.
    const std::size_t authorityEnd = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, authorityEnd);
    rest = authorityEnd == std::string_view::npos ? std::string_view() : rest.substr(authorityEnd);
    if (authority.find('@') != std::string_view::npos)
        return Error("the URL holds user information (\"...@\")");
    std::string_view portText;
    if (!authority.empty() && authority[0] == '[') {
        const std::size_t close = authority.find(']');
        if (close == std::string_view::npos) return Error("the host is an unclosed IPv6 literal");
        ENGINE_TRY_STATUS(CheckIpv6Literal(authority.substr(1, close - 1)));
        parsed.host = std::string(authority.substr(0, close + 1));
        std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after[0] != ':') return Error("the host is followed by something other than a port");
            portText = after.substr(1);
            if (portText.empty()) return Error("the port is empty");
        }
    } else {
        const std::size_t portColon = authority.find(':');
        std::string_view host = authority.substr(0, portColon);
        if (host.empty()) return Error("the URL has an empty host");
        ENGINE_TRY_STATUS(CheckHostName(host));
        parsed.host = std::string(host);
        if (portColon != std::string_view::npos) {
            portText = authority.substr(portColon + 1);
            if (portText.empty()) return Error("the port is empty");
        }
    }
    if (!portText.empty()) {
        if (portText.size() > 5) return Error("the port is out of range");
        int port = 0;
        for (char c : portText) {
            if (!IsDigit(c)) return Error("the port is not a number");
            port = port * 10 + (c - '0');
        }
        if (port < 1 || port > 65535) return Error("the port is out of range");
        parsed.port = port;
    }

    // Path, query and fragment.
    for (std::size_t i = 0; i < rest.size();) {
        const char c = rest[i];
        if (static_cast<unsigned char>(c) >= 0x80) {
            const std::size_t length = Utf8SequenceLength(rest.substr(i));
            if (length == 0) return Error("the URL is not valid UTF-8");
            i += length;
            continue;
        }
        if (!IsUrlChar(c)) return Error(fmt::format("the URL holds a character it may not ('{}')", c));
        if (c == '%' && (i + 2 >= rest.size() || !IsHex(rest[i + 1]) || !IsHex(rest[i + 2]))) {
            return Error("the URL holds a broken percent-escape");
        }
        ++i;
    }
    return parsed;
}

UrlOpener::UrlOpener(UrlOpenerSettings settings) : settings_(std::move(settings)) {}

UrlOpener& UrlOpener::Shared() {
    static UrlOpener instance;
    return instance;
}

Status UrlOpener::Open(std::string_view url) {
    Request request;
    request.url = std::string(url);
    Result<BrowserUrl> checked = CheckBrowserUrl(url);
    if (!checked) {
        request.reason = checked.GetError().Message();
        LogWarning(fmt::format("[UrlOpener]Refused to open \"{}\": {}", Printable(url), request.reason));
        requests_.push_back(std::move(request));
        return checked.GetError();
    }
    request.accepted = true;
    Status launched;
    if (settings_.launchBrowser) {
        launched = Launch(request.url);
        request.launched = launched.Ok();
        if (!launched) {
            request.reason = launched.GetError().Message();
            LogWarning("[UrlOpener]" + request.reason);
        }
    }
    requests_.push_back(std::move(request));
    return launched;
}

std::vector<std::string> UrlOpener::OpenedUrls() const {
    std::vector<std::string> urls;
    for (const Request& request : requests_) {
        if (request.accepted) urls.push_back(request.url);
    }
    return urls;
}

Status UrlOpener::Launch(const std::string& url) const {
    std::string program = settings_.program;
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int rc = ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0) return Error(fmt::format("cannot start {}: {}", program, std::strerror(rc)));
    // The opener returns at once; reap it so that it leaves no zombie.
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return {};
}

}  // namespace Engine
