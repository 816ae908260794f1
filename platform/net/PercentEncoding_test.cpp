/*
 * Pins down the encoding rules with literal inputs and outputs, from single bytes up to whole
 * URLs. It also covers the helpers built on the encoder, UrlPath and ReplacePathPlaceholder, and
 * the check of download file names. Expected strings are written out by hand, so a change in
 * escaping, separators or redaction shows up as a plain text difference.
 */
#include "platform/net/PercentEncoding.h"

#include <gtest/gtest.h>

#include "platform/net/HttpRequest.h"
#include "platform/net/UrlPath.h"

namespace Engine {
namespace {

TEST(PercentEncodingTest, EncodesEverythingButUnreserved) {
    // The control character case passes its length, 3, because a plain literal would end at the
    // leading NUL.
    struct Case {
        std::string_view in, out;
    } cases[] = {
        {"AZaz09-._~", "AZaz09-._~"},     {"a b", "a%20b"},
        {"/?#[]@", "%2F%3F%23%5B%5D%40"}, {"&=+;,%", "%26%3D%2B%3B%2C%25"},
        {"张三", "%E5%BC%A0%E4%B8%89"},   {std::string_view("\0\r\n", 3), "%00%0D%0A"},
    };
    for (const auto& c : cases) EXPECT_EQ(PercentEncode(c.in), c.out) << c.in;
}

TEST(PercentEncodingTest, PathSegmentStaysOneSegment) {
    // The slashes are escaped while the dots stay: once "%2F" joins the parts, the text is no
    // longer a dot segment.
    EXPECT_EQ(EncodePathSegment("../../admin"), "..%2F..%2Fadmin");
    EXPECT_EQ(EncodePathSegment(".."), "%2E%2E");
    EXPECT_EQ(EncodePathSegment("."), "%2E");
    EXPECT_EQ(EncodePathSegment("a..b"), "a..b");
    EXPECT_EQ(EncodePathSegment(""), std::nullopt);
}

TEST(PercentEncodingTest, UrlPathEncodesEachSegment) {
    // The trailing slash of the base is dropped, so only one slash stands before the first
    // segment.
    EXPECT_EQ(UrlPath("https://h/api/v1/").Segment("halvo-users").Segment("+86 138/0").Segment("x").Build(),
              "https://h/api/v1/halvo-users/%2B86%20138%2F0/x");
    // One empty segment spoils the whole URL, even when a valid segment follows it.
    EXPECT_EQ(UrlPath("https://h/api").Segment("").Segment("x").Build(), std::nullopt);
}

TEST(PercentEncodingTest, PlaceholderIsReplacedByOneEncodedSegment) {
    EXPECT_EQ(ReplacePathPlaceholder("https://h/users/[id]/change-password", "[id]", "../../admin"),
              "https://h/users/..%2F..%2Fadmin/change-password");
    EXPECT_EQ(ReplacePathPlaceholder("https://h/users/[id]", "[id]", "1 2"), "https://h/users/1%202");
    EXPECT_EQ(ReplacePathPlaceholder("https://h/users/[id]", "[id]", ""), std::nullopt);
    // A template without the placeholder is refused rather than returned unchanged, so a value
    // cannot get lost unnoticed.
    EXPECT_EQ(ReplacePathPlaceholder("https://h/users", "[id]", "7"), std::nullopt);
}

TEST(PercentEncodingTest, QueryKeepsOrderAndEncodesNamesAndValues) {
    // The names are deliberately out of alphabetical order, which would expose sorting.
    const QueryParameters query = {{"z", "1"}, {"a b", "x&y=z"}, {"token", "+/="}};
    EXPECT_EQ(AppendQuery("https://h/p", query), "https://h/p?z=1&a%20b=x%26y%3Dz&token=%2B%2F%3D");
    EXPECT_EQ(AppendQuery("https://h/p?k=v", {{"a", "1"}}), "https://h/p?k=v&a=1");
    // A bare '?' at the end must not be followed by '&'.
    EXPECT_EQ(AppendQuery("https://h/p?", {{"a", "1"}}), "https://h/p?a=1");
    EXPECT_EQ(AppendQuery("https://h/p#frag", {{"a", "1"}}), "https://h/p?a=1");
    EXPECT_EQ(AppendQuery("https://h/p", {}), "https://h/p");
}

TEST(PercentEncodingTest, LogFormShowsHostAndPathOnly) {
    struct Case {
        // The first case holds user information, a port and a fragment, all of which must be gone
        // from the logged text.
        std::string_view url, logged;
    } cases[] = {
        {"https://user:pw@api.example.com:8443/a/b?token=s3cret&appId=vosk#x",
         "api.example.com/a/b?token=***&appId=***"},
        {"https://h/p?bare", "h/p?***"},
        {"https://h/p?a=1&&b=", "h/p?a=***&***&b=***"},
        {"https://h", "h/"},
        {"not a url", "<invalid url>"},
    };
    for (const auto& c : cases) EXPECT_EQ(RedactUrlForLog(c.url), c.logged) << c.url;
}

TEST(PercentEncodingTest, DownloadNamesThatLeaveTheFolderAreRefused) {
    // The NUL case again needs an explicit length, or the name would shrink to a harmless "a".
    const std::string_view bad[] = {"",          ".",        "..",
                                    "../x.json", "a/b.json", "/etc/passwd",
                                    "a\\b",      "x..json",  std::string_view("a\0b", 3),
                                    "a\nb"};
    for (std::string_view name : bad) {
        // A returned value means the name was refused; an accepted name returns nothing.
        EXPECT_TRUE(CheckDownloadFileName(name).has_value()) << name;
    }
    // A leading dot and non-ASCII letters are allowed.
    for (std::string_view good : {"RemoteConfig.json", "Qixi.json", ".hidden", "配置.json"}) {
        EXPECT_FALSE(CheckDownloadFileName(good).has_value()) << good;
    }
}

}  // namespace
}  // namespace Engine
