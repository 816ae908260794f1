/*
 * Checks path splitting, event page names, version parsing and ordering, and the filter in front
 * of the URL opener. Most tests run a table of good and bad texts and print the failing text.
 */
#include "config/ConfigPaths.h"

#include <gtest/gtest.h>

#include "config/DottedVersion.h"
#include "config/RemoteLinks.h"
#include "platform/core/testing/LogCapture.h"
#include "platform/device/UrlOpener.h"

namespace Brevant::Config {
namespace {

TEST(ConfigPathsTest, RelativePathsStayInsideTheFolder) {
    struct Case {
        const char* path;
        bool ok;
    } cases[] = {
        {"Chunjie.json", true},
        {"events/139001001.json", true},
        {"春节/活动.json", true},
        {"", false},
        {"/etc/passwd", false},
        {"../x.json", false},
        {"a/../b.json", false},
        {"a//b.json", false},
        {"a/", false},
        {"a\\b.json", false},
        {".hidden", false},
        {"a/./b", false},
        {"a b.json", false},
        {"x..json", false},
    };
    for (const Case& c : cases) {
        Engine::Result<std::filesystem::path> path = ConfigLocalPath("/data/persistent", c.path);
        EXPECT_EQ(path.Ok(), c.ok) << c.path << ": " << path.ErrorText();
        if (path) {
            // rfind with position 0 can match at the start only, so this is a prefix test: the
            // joined path must still begin with the folder.
            EXPECT_EQ(path->string().rfind("/data/persistent/", 0), 0u) << c.path;
        }
    }
}

TEST(ConfigPathsTest, EventPageNameIsTheIdWithJson) {
    // An error becomes "" here, so a refused name fails the comparison too.
    EXPECT_EQ(EventPageFileName(139001001).ValueOr(""), "139001001.json");
}

TEST(DottedVersionTest, ParsesTwoToFourParts) {
    for (const char* good : {"1.0", "1.2.3", "0.0.0.0", "10.20.30.40"}) {
        EXPECT_TRUE(DottedVersion::Parse(good).has_value()) << good;
    }
    for (const char* bad :
         {"", "1", "1.2.3.4.5", "1..2", "1.2.", ".1.2", "1.-2", "v1.2", "1.2 ", "1.99999999999"}) {
        EXPECT_FALSE(DottedVersion::Parse(bad).has_value()) << bad;
    }
    // The parts compare as {1, 2, -1, -1} against {1, 2, 0, -1}, so the third part decides.
    EXPECT_LT(*DottedVersion::Parse("1.2"), *DottedVersion::Parse("1.2.0"));
    // Parts compare as numbers, 9 < 10; compared as text, "1.10" would come first.
    EXPECT_LT(*DottedVersion::Parse("1.9"), *DottedVersion::Parse("1.10"));
    EXPECT_EQ(*DottedVersion::Parse("01.2"), *DottedVersion::Parse("1.2"));
}

TEST(RemoteLinksTest, OnlyWebAddressesReachTheOpener) {
    Engine::Testing::LogCapture log;
    Engine::UrlOpener opener;
    EXPECT_TRUE(OpenRemoteLink(opener, "https://example.com/agreement").Ok());
    for (const char* bad :
         {"", "javascript:alert(1)", "file:///etc/passwd", "intent://x#Intent;end", "/local"}) {
        EXPECT_FALSE(OpenRemoteLink(opener, bad).Ok()) << bad;
    }
    // The whole record is compared after the refused links, so one that was reported as failed but
    // still opened would show up here.
    EXPECT_EQ(opener.OpenedUrls(), (std::vector<std::string>{"https://example.com/agreement"}));
}

}  // namespace
}  // namespace Brevant::Config
