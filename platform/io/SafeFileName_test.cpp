/*
 * Table-driven tests for the file name rules. The first runs each name through the yes/no test,
 * the status check and the path builder, which have to agree. The second compares rewritten text
 * with an exact result and then feeds that result back to the check, tying the two halves of the
 * rules together.
 */
#include "platform/io/SafeFileName.h"

#include <gtest/gtest.h>

#include <string>

namespace Engine {
namespace {

TEST(SafeFileNameTest, AcceptsOnlyTheStrictPattern) {
    // The NUL case passes its length, 3 + 1 + 4 = 8, since a plain literal would end at the NUL
    // and test the acceptable name "nul".
    struct Case {
        std::string name;
        bool safe;
    } cases[] = {
        {"user-1", true},
        {"archiveKeys.json", true},
        {"backup_109001001_初遇", true},
        {"CloudArchivePath", true},
        {"a", true},
        {"name.", true},
        {std::string(128, 'x'), true},
        {std::string(129, 'x'), false},
        {"", false},
        {".", false},
        {"..", false},
        {".hidden", false},
        {"a..b", false},
        {"../etc", false},
        {"a/b", false},
        {"a\\b", false},
        {"/abs", false},
        {"with space", false},
        {"semi;colon", false},
        {"new\nline", false},
        {std::string("nul\0byte", 8), false},
        {"full：colon", false},          // U+FF1A, not a letter
        {"\xe4\xbd", false},            // cut inside a character
        {"\xc0\xaf", false},            // overlong '/'
        {"\xed\xa0\x80", false},        // a surrogate
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsSafeFileName(c.name), c.safe);
        SaveDataStatus s = CheckSafeFileName(c.name);
        EXPECT_EQ(s.Code(), c.safe ? SaveDataErrc::None : SaveDataErrc::BadFileName);
        EXPECT_EQ(SafeFilePath("/data", c.name).Ok(), c.safe);
    }
    EXPECT_EQ(*SafeFilePath("/data", "user-1"), std::filesystem::path("/data/user-1"));
    // This name breaks two rules; the ".." search runs before the character loop, so its reason is
    // the one reported.
    EXPECT_NE(CheckSafeFileName("a/../b").Message().find("contains \"..\""), std::string::npos);
}

TEST(SafeFileNameTest, MakeSafeFileNameGivesANameThatPasses) {
    // In "../../etc/passwd" the first dot has nothing before it and becomes '_', the second
    // follows '_' and stays, and the slash becomes '_', giving "_._" for the first three
    // characters.
    struct Case {
        std::string text, expected;
    } cases[] = {
        {"109001001_初遇", "109001001_初遇"},
        {"第1章：重逢 (上)", "第1章_重逢__上_"},
        {"../../etc/passwd", "_._.__etc_passwd"},
        {".profile", "_profile"},
        {"", "_"},
        {"\xff\xfe", "__"},
        {std::string(200, 'a'), std::string(128, 'a')},
        {std::string(127, 'a') + "初", std::string(127, 'a')},  // never cut inside a character
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string made = MakeSafeFileName(c.text);
        EXPECT_EQ(made, c.expected);
        EXPECT_TRUE(IsSafeFileName(made)) << made;
    }
}

}  // namespace
}  // namespace Engine
