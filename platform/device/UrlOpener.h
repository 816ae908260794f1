#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Result.h"

namespace Engine {

// An absolute web address as the browser check reads it.
struct BrowserUrl {
    std::string scheme;  // "http" or "https", lower case
    std::string host;    // as written (an IPv6 literal keeps its brackets)
    int port = -1;       // -1 when none is given
};

// The rules for addresses handed to the system browser: only absolute http and https
// URLs with a host. Refused, each with its reason: an empty text, spaces or control
// characters anywhere, backslashes, a missing or other scheme (javascript:, file:,
// intent:, data:, in-game links ...), no "//" authority, user information ("user@"),
// an empty or malformed host, a bad port, characters a URL may not hold, broken
// percent-escapes and invalid UTF-8. Non-ASCII text is allowed after the host only.
Result<BrowserUrl> CheckBrowserUrl(std::string_view url);

struct UrlOpenerSettings {
    // Hand accepted URLs to the desktop's opener; off by default (tests, CI, headless runs).
    bool launchBrowser = false;
    // Run with the URL as its one argument (an argument vector; never through a shell).
    std::string program = "xdg-open";
};

// Opens web pages in the system browser. Every request is recorded; refused ones are
// logged as warnings. Main thread only.
class UrlOpener {
public:
    struct Request {
        std::string url;
        bool accepted = false;
        bool launched = false;
        std::string reason;  // why it was refused, or why the launch failed
    };

    explicit UrlOpener(UrlOpenerSettings settings = {});

    // The game's instance.
    static UrlOpener& Shared();

    // An Error when the URL is refused or the opener could not be started.
    Status Open(std::string_view url);

    void SetLaunchBrowser(bool launch) { settings_.launchBrowser = launch; }
    const UrlOpenerSettings& Settings() const { return settings_; }

    const std::vector<Request>& Requests() const { return requests_; }
    // The accepted URLs, in order.
    std::vector<std::string> OpenedUrls() const;
    void ClearRequests() { requests_.clear(); }

private:
    Status Launch(const std::string& url) const;

    UrlOpenerSettings settings_;
    std::vector<Request> requests_;
};

}  // namespace Engine
