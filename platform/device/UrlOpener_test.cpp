#include "platform/device/UrlOpener.h"

#include <string>

#include <gtest/gtest.h>

#include "platform/core/testing/LogCapture.h"

namespace Engine {
namespace {

using Testing::LogCapture;

TEST(UrlOpener, AcceptsOnlyAbsoluteHttpAndHttpsUrlsWithAHost) {
    struct Case {
        std::string url;
        const char* refusal;  // nullptr: accepted
    };
    const Case cases[] = {
        {"https://example.com", nullptr},
        {"http://example.com/path?q=1&r=%E4%B8%AD#top", nullptr},
        {"HTTPS://Shop.Example.com:8443/item/12", nullptr},
        {"https://[2001:db8::1]:443/", nullptr},
        {"https://example.com/商品?名=值", nullptr},
        {"https://192.168.0.1/", nullptr},
        {"", "empty"},
        {"javascript:alert(1)", "scheme \"javascript\""},
        {"JavaScript://example.com/%0Aalert(1)", "scheme \"javascript\""},
        {"file:///etc/passwd", "scheme \"file\""},
        {"intent://scan/#Intent;scheme=zxing;end", "scheme \"intent\""},
        {"data:text/html,<b>x</b>", "scheme \"data\""},
        {"vornchat://chat", "scheme \"vornchat\""},
        {"ftp://example.com/", "scheme \"ftp\""},
        {"//example.com/path", "not absolute"},
        {"/relative/path", "not absolute"},
        {"example.com", "not absolute"},
        {"1http://example.com", "not absolute"},
        {"https:example.com", "no \"//\" authority"},
        {"https:/example.com", "no \"//\" authority"},
        {"https://", "empty host"},
        {"https:///path", "empty host"},
        {"https://:443/", "empty host"},
        {"https://example.com@evil.test/", "user information"},
        {"https://user:pass@example.com/", "user information"},
        {"https://exa mple.com/", "space or a control character"},
        {" https://example.com", "space or a control character"},
        {"https://example.com/\r\nSet-Cookie:x", "space or a control character"},
        {std::string("https://example.com/\0x", 22), "space or a control character"},
        {"https://example.com/\x7f", "space or a control character"},
        {"https:\\\\evil.test", "backslash"},
        {"https://example.com\\@evil.test", "backslash"},
        {"https://exa..mple.com/", "empty label"},
        {"https://exa%2emple.com/", "may not"},
        {"https://例子.测试/", "non-ASCII"},
        {"https://example.com:0/", "out of range"},
        {"https://example.com:65536/", "out of range"},
        {"https://example.com:80a/", "not a number"},
        {"https://example.com:/", "port is empty"},
        {"https://[::1/", "unclosed"},
        {"https://[zz::1]/", "malformed IPv6"},
        {"https://example.com/<script>", "may not ('<')"},
        {"https://example.com/\"x", "may not"},
        {"https://example.com/%zz", "broken percent-escape"},
        {"https://example.com/%4", "broken percent-escape"},
        {"https://example.com/\xc3\x28", "not valid UTF-8"},
        {"https://example.com/\xed\xa0\x80", "not valid UTF-8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        Result<BrowserUrl> checked = CheckBrowserUrl(c.url);
        if (!c.refusal) {
            EXPECT_TRUE(checked) << checked.ErrorText();
            continue;
        }
        ASSERT_FALSE(checked);
        EXPECT_NE(checked.ErrorText().find(c.refusal), std::string::npos) << checked.ErrorText();
    }
    Result<BrowserUrl> parsed = CheckBrowserUrl("HTTPS://Shop.Example.com:8443/x");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->scheme, "https");
    EXPECT_EQ(parsed->host, "Shop.Example.com");
    EXPECT_EQ(parsed->port, 8443);
}

TEST(UrlOpener, RecordsRequestsWarnsOnRefusalsAndLaunchesOnlyWhenAllowed) {
    UrlOpener opener;  // launching is off by default
    LogCapture log;
    EXPECT_TRUE(opener.Open("https://example.com/update"));
    EXPECT_FALSE(opener.Open("javascript:alert(1)\n"));
    EXPECT_EQ(opener.OpenedUrls(), std::vector<std::string>{"https://example.com/update"});
    ASSERT_EQ(opener.Requests().size(), 2u);
    EXPECT_FALSE(opener.Requests()[0].launched);
    EXPECT_FALSE(opener.Requests()[1].accepted);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "control character"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "alert(1)\\x0a"))
        << "control characters are escaped in the log";

    // With launching allowed, the program gets the URL as one argument, no shell involved.
    UrlOpener launching({.launchBrowser = true, .program = "true"});
    EXPECT_TRUE(launching.Open("https://example.com/a;b&c$(touch%20x)"));
    EXPECT_TRUE(launching.Requests()[0].launched);
    UrlOpener missing({.launchBrowser = true, .program = "/nonexistent/opener"});
    EXPECT_FALSE(missing.Open("https://example.com/"));
    EXPECT_FALSE(missing.Requests()[0].launched);
    EXPECT_TRUE(missing.Requests()[0].accepted);
}

}  // namespace
}  // namespace Engine
