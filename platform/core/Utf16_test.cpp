/*
 * Checks the UTF-16 view of UTF-8 text on mixed samples: ASCII, CJK, emoji outside the BMP and
 * malformed bytes. The first test fixes how many units each text counts, the second maps indexes
 * to bytes and cuts ranges, and the third converts both ways and walks the code points. Expected
 * values are written out by hand, so a change in how bad bytes are grouped shows up as a different
 * count.
 */
#include "platform/core/Utf16.h"

#include <vector>

#include <gtest/gtest.h>

namespace Engine {
namespace {

// U+FFFD encoded as UTF-8, to compare with output that holds a replacement.
const std::string kFffd = "\xEF\xBF\xBD";

TEST(Utf16Test, CountsUtf16Units) {
    // The mixed text counts 7 + 3 + 4 = 14. The overlong case is split into two literals because a
    // hex escape would otherwise take the following b as one more digit.
    const struct {
        std::string text;
        std::size_t units;
    } cases[] = {
        {"", 0},
        {"abc", 3},
        {"中文", 2},
        {"😀", 2},
        {"a😀中", 4},
        {"[Timer]计时器😀😀", 14},
        // Invalid UTF-8: each maximal bad subsequence is one U+FFFD.
        {"\xFF", 1},
        {"\xE4\xB8", 1},  // 中 cut short
        {"a\xC0\xAF"
         "b",
         4},                      // overlong '/'
        {"\xED\xA0\x80", 3},      // an encoded surrogate
        {"\xF4\x90\x80\x80", 4},  // above U+10FFFF
        {"\xF0\x9F\x98", 1},      // 😀 cut short
        {"\x80\x80", 2},          // stray continuation bytes
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf16::Length(c.text), c.units) << c.text;
        // Length and ToUtf16 count separately, so both are held to the same number.
        EXPECT_EQ(Utf16::ToUtf16(c.text).size(), c.units) << c.text;
    }
    // The round trip is lossy for bad input: the two stray bytes come back as the three bytes of
    // U+FFFD.
    EXPECT_EQ(Utf16::FromUtf16(Utf16::ToUtf16("a\xE4\xB8")), "a" + kFffd);
}

TEST(Utf16Test, IndexesAndCutsByUnits) {
    const std::string text = "a😀中b";  // units: a=0, 😀=1..2, 中=3, b=4; bytes: 0, 1..4, 5..7, 8
    // Index 2 is the emoji's second half and rounds down to byte 1; indexes 5 and 6 lie past the
    // end and give the size, 9.
    const std::size_t byteOfIndex[] = {0, 1, 1, 5, 8, 9, 9};
    for (std::size_t i = 0; i < std::size(byteOfIndex); ++i)
        EXPECT_EQ(Utf16::ByteOffsetOf(text, i), byteOfIndex[i]) << i;
    // Each byte inside a character gives that character's index; byte 9, the end, gives the
    // length, 5.
    const std::size_t indexOfByte[] = {0, 1, 1, 1, 1, 3, 3, 3, 4, 5};
    for (std::size_t b = 0; b < std::size(indexOfByte); ++b)
        EXPECT_EQ(Utf16::IndexOfByte(text, b), indexOfByte[b]) << b;

    // Covers whole characters, both ways of halving the emoji, a length that would overflow when
    // added to the start, and starts at and past the end.
    const struct {
        std::size_t start, length;
        std::string expected;
    } cuts[] = {
        {1, 2, "😀"},          {3, Utf16::npos, "中b"}, {0, 1, "a"}, {1, 1, kFffd},
        {2, 2, kFffd + "中"}, {4, 100, "b"},           {5, 1, ""},  {10, 1, ""},
        {0, 0, ""},
    };
    for (const auto& c : cuts) EXPECT_EQ(Utf16::Substring(text, c.start, c.length), c.expected) << c.start;

    EXPECT_EQ(Utf16::UnitAt(text, 0), u'a');
    EXPECT_EQ(Utf16::UnitAt(text, 1), 0xD83D);
    EXPECT_EQ(Utf16::UnitAt(text, 2), 0xDE00);
    EXPECT_EQ(Utf16::UnitAt(text, 3), u'中');
    EXPECT_EQ(Utf16::UnitAt(text, 5), 0);
}

TEST(Utf16Test, ConvertsBothWaysAndWalksCodePoints) {
    const std::string text = "a😀中\xFF";
    const std::u16string units = Utf16::ToUtf16(text);
    EXPECT_EQ(units, (std::u16string{u'a', 0xD83D, 0xDE00, u'中', 0xFFFD}));
    EXPECT_EQ(Utf16::FromUtf16(units), "a😀中" + kFffd);
    EXPECT_EQ(Utf16::FromUtf16(std::u16string{0xD83D, u'x', 0xDE00}), kFffd + "x" + kFffd);  // lone halves

    std::vector<char32_t> seen;
    for (const Utf16::CodePoint& cp : Utf16::CodePoints(text)) seen.push_back(cp.value);
    EXPECT_EQ(seen, (std::vector<char32_t>{U'a', U'😀', U'中', 0xFFFD}));

    std::string out;
    // One value for each encoded length from 1 to 4 bytes, then a surrogate and a value just past
    // the last code point.
    for (char32_t cp : {U'a', U'é', U'中', U'😀', char32_t{0xD800}, char32_t{0x110000}})
        Utf16::AppendUtf8(out, cp);
    EXPECT_EQ(out, "aé中😀" + kFffd + kFffd);
}

}  // namespace
}  // namespace Engine
