#include "platform/ui/text/TextGenerator.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Utf16.h"

namespace Engine {
namespace {

// Fixed-metric face at size 10: every glyph advances 10 px, lines are 10 px (ascent 8).
class TextGeneratorTest : public ::testing::Test {
protected:
    std::shared_ptr<Font> font_ = Font::CreateFixedMetric();

    TextGenerationSettings Settings(float width, float height = 1000) const {
        TextGenerationSettings s;
        s.font = font_;
        s.fontSize = 10;
        s.generationExtents = {width, height};
        s.pivot = {0, 1};  // origin at the top-left: x grows right, lines go down from y = 0
        return s;
    }
    static std::vector<int> LineStarts(const TextGenerator& g) {
        std::vector<int> out;
        for (const UILineInfo& l : g.lines()) out.push_back(l.startCharIdx);
        return out;
    }
};

TEST_F(TextGeneratorTest, BreaksLinesAtWidthWithWordAndPunctuationRules) {
    struct Row {
        const char* text;
        float width;
        std::vector<int> starts;
    };
    const Row rows[] = {
        {"abcd efgh", 50, {0, 5}},             // the blank hangs at the end of line 1
        {"你好世界你好", 40, {0, 4}},          // CJK breaks anywhere
        {"你好世，界", 30, {0, 2}},            // a closing mark never starts a line: 世 goes down with it
        {"好（你好", 20, {0, 1, 3}},           // an opening bracket never ends a line
        {"ab cd.", 50, {0, 3}},                // ASCII closing marks too
        {"abcdefgh", 30, {0, 3, 6}},           // a word longer than the line breaks inside
        {"a\nb", 1000, {0, 2}},                // line feed
        {"abc 你好", 40, {0, 4}},              // Latin word, then CJK
        {"<b>ab</b> <b>cd</b>", 30, {0, 10}},  // markup goes with the character after it
        {"", 100, {0}},
    };
    for (const Row& row : rows) {
        TextGenerator g;
        ASSERT_TRUE(g.Populate(row.text, Settings(row.width)));
        EXPECT_EQ(LineStarts(g), row.starts) << row.text;
        EXPECT_EQ(g.characterCount(), static_cast<int>(Utf16::Length(row.text)) + 1) << row.text;
    }
}

TEST_F(TextGeneratorTest, MarkupAndSurrogatesAreZeroWidthEntriesAtUtf16Indices) {
    const std::string body = "<color=#FF0000>红</color>😀字";
    TextGenerator g;
    ASSERT_TRUE(g.Populate(body, Settings(1000)));
    // 15 units of markup, 红 at 15, 8 units of markup, 😀 at 24-25, 字 at 26, end entry 27.
    ASSERT_EQ(g.characterCount(), 28);
    const auto& c = g.characters();
    for (int i = 0; i < 15; ++i) {
        EXPECT_EQ(c[i].charWidth, 0) << i;
        EXPECT_EQ(c[i].cursorPos.x, c[15].cursorPos.x) << i;
    }
    EXPECT_EQ(c[15].charWidth, 10);
    for (int i = 16; i < 24; ++i) EXPECT_EQ(c[i].cursorPos.x, c[24].cursorPos.x) << i;
    EXPECT_EQ(c[24].cursorPos.x, 10);
    EXPECT_EQ(c[25].charWidth, 0);
    EXPECT_EQ(c[26].cursorPos.x, 20);
    EXPECT_EQ(c[27].cursorPos.x, 30);
    EXPECT_EQ(g.verts().size(), 28u * 4);
    ASSERT_EQ(g.glyphQuads().size(), 3u);
    EXPECT_EQ(g.glyphQuads()[0].charIndex, 15);
    EXPECT_EQ(g.glyphQuads()[0].color, (Color32{255, 0, 0, 255}));
    EXPECT_EQ(g.glyphQuads()[1].charIndex, 24);
    EXPECT_EQ(g.glyphQuads()[2].charIndex, 26);
    EXPECT_EQ(g.glyphQuads()[2].color, (Color32{255, 255, 255, 255}));
    EXPECT_EQ(g.visibleLength(), 3);

    // A header with markup in front shifts every index by its full UTF-16 length.
    const std::string header = "<color=#3DCBFFFF>张三</color>回复:";
    TextGenerator h;
    ASSERT_TRUE(h.Populate(header + body, Settings(1000)));
    const int shift = static_cast<int>(Utf16::Length(header));
    EXPECT_EQ(h.glyphQuads().back().charIndex, 26 + shift);
    EXPECT_EQ(h.characters()[26 + shift].cursorPos.x - h.characters()[15 + shift].cursorPos.x, 20);

    // Without rich text the tags are text.
    TextGenerator plain;
    TextGenerationSettings s = Settings(1000);
    s.richText = false;
    ASSERT_TRUE(plain.Populate("<b>x</b>", s));
    EXPECT_EQ(plain.glyphQuads().size(), 8u);
}

TEST_F(TextGeneratorTest, UnknownOrUnbalancedTagsStayText) {
    struct Row {
        const char* text;
        std::size_t glyphs;
    };
    const Row rows[] = {
        {"</b>x", 5},               // closing with nothing open
        {"<color=nope>x", 13},      // bad colour
        {"<size=-3>x</size>", 17},  // negative size: neither tag is one
        {"<b>x", 1},                // an opening tag left open still applies
        {"a<b", 3},
    };
    for (const Row& row : rows) {
        TextGenerator g;
        ASSERT_TRUE(g.Populate(row.text, Settings(1000)));
        EXPECT_EQ(g.glyphQuads().size(), row.glyphs) << row.text;
    }
}

TEST_F(TextGeneratorTest, QuadReservesABoxAndSizeTagsGrowTheLine) {
    TextGenerator g;
    ASSERT_TRUE(g.Populate("a<quad size=20 width=30 height=25/>b<size=20>c</size>", Settings(1000)));
    ASSERT_EQ(g.quadBoxes().size(), 1u);
    EXPECT_EQ(g.quadBoxes()[0].charIndex, 1);
    const Rect box = g.quadBoxes()[0].box;
    EXPECT_FLOAT_EQ(box.width, 30);
    EXPECT_FLOAT_EQ(box.height, 25);
    const std::size_t bIndex = 1 + Utf16::Length("<quad size=20 width=30 height=25/>");
    EXPECT_FLOAT_EQ(g.characters()[bIndex].cursorPos.x, 40);
    // The quad's entry in verts is its box (top-left, top-right, bottom-right, bottom-left).
    const auto& v = g.verts();
    EXPECT_FLOAT_EQ(v[4].position.x, box.XMin());
    EXPECT_FLOAT_EQ(v[4].position.y, box.YMax());
    EXPECT_FLOAT_EQ(v[6].position.x, box.XMax());
    EXPECT_FLOAT_EQ(v[6].position.y, box.YMin());
    // The line is as tall as the quad (25) and the 20-point glyph (20); the glyph's baseline
    // sits at the quad's bottom.
    ASSERT_EQ(g.lineCount(), 1);
    EXPECT_FLOAT_EQ(g.lines()[0].height, 25 + 4);  // tallest ascent (quad) + largest descent (size 20)
    EXPECT_FLOAT_EQ(box.YMin(), g.lines()[0].topY - 25);
    EXPECT_EQ(g.glyphQuads().back().box.height, 20);
}

TEST_F(TextGeneratorTest, LinksMapPointsToIdsAndSpanLines) {
    TextGenerator g;
    ASSERT_TRUE(g.Populate("看<link=agreement>用户协议</link>和<link=\"privacy\">隐私</link>", Settings(40)));
    ASSERT_EQ(g.links().size(), 2u);
    const TextLinkInfo& a = g.links()[0];
    EXPECT_EQ(a.id, "agreement");
    EXPECT_EQ(a.firstCharIdx, 17);  // after 看 and the 16-unit opening tag
    EXPECT_EQ(a.lastCharIdx, 20);
    ASSERT_EQ(a.rects.size(), 2u);  // 看用户协 / 议...
    EXPECT_EQ(a.rects[0], Rect(10, -10, 30, 10));
    EXPECT_EQ(a.rects[1], Rect(0, -20, 10, 10));
    EXPECT_EQ(g.links()[1].id, "privacy");
    struct Probe {
        Vector2 point;
        const char* id;
    };
    const Probe probes[] = {{{5, -5}, ""},   {{15, -5}, "agreement"}, {{5, -15}, "agreement"},
                            {{15, -15}, ""}, {{25, -15}, "privacy"},  {{35, -15}, "privacy"},
                            {{50, -5}, ""}};
    for (const Probe& p : probes) EXPECT_EQ(g.LinkAt(p.point), p.id) << p.point.x << "," << p.point.y;
}

TEST_F(TextGeneratorTest, VisibleCharacterLimitHidesWithoutReflowing) {
    TextGenerationSettings s = Settings(1000);
    TextGenerator all;
    ASSERT_TRUE(all.Populate("ab<b>cd</b>e", s));
    s.maxVisibleCharacters = 3;
    TextGenerator some;
    ASSERT_TRUE(some.Populate("ab<b>cd</b>e", s));
    ASSERT_EQ(some.glyphQuads().size(), 3u);
    EXPECT_EQ(some.glyphQuads().back().charIndex, 5);  // a, b, c
    EXPECT_EQ(some.characters().size(), all.characters().size());
    EXPECT_EQ(some.characters()[8].cursorPos.x, all.characters()[8].cursorPos.x);
    const auto& v = some.verts();  // the quad of d (index 6) is collapsed
    EXPECT_EQ(v[24].position, v[26].position);
    EXPECT_EQ(some.visibleLength(), 5);
}

TEST_F(TextGeneratorTest, AlignsLinesInTheRect) {
    struct Row {
        TextAnchor anchor;
        float x, top;
    };
    // Rect 100 x 50 around its centre; "ab" is 20 x 10.
    const Row rows[] = {
        {TextAnchor::UpperLeft, -50, 25},   {TextAnchor::UpperCenter, -10, 25},
        {TextAnchor::UpperRight, 30, 25},   {TextAnchor::MiddleLeft, -50, 5},
        {TextAnchor::MiddleCenter, -10, 5}, {TextAnchor::MiddleRight, 30, 5},
        {TextAnchor::LowerLeft, -50, -15},  {TextAnchor::LowerCenter, -10, -15},
        {TextAnchor::LowerRight, 30, -15},
    };
    for (const Row& row : rows) {
        TextGenerationSettings s = Settings(100, 50);
        s.pivot = {0.5f, 0.5f};
        s.textAnchor = row.anchor;
        TextGenerator g;
        ASSERT_TRUE(g.Populate("ab  ", s));  // trailing blanks do not count for alignment
        EXPECT_FLOAT_EQ(g.characters()[0].cursorPos.x, row.x) << static_cast<int>(row.anchor);
        EXPECT_FLOAT_EQ(g.lines()[0].topY, row.top) << static_cast<int>(row.anchor);
    }
}

TEST_F(TextGeneratorTest, LineSpacingTruncationAndPreferredSizes) {
    TextGenerationSettings s = Settings(30, 25);
    s.lineSpacing = 1.5f;
    TextGenerator g;
    ASSERT_TRUE(g.Populate("ab cd\nefg", s));  // lines "ab ", "cd", "efg": the third does not fit
    ASSERT_EQ(g.lineCount(), 2);
    EXPECT_FLOAT_EQ(g.lines()[1].topY, -15);
    EXPECT_FLOAT_EQ(g.lines()[0].leading, 5);
    EXPECT_EQ(g.characterCount(), 7);  // the entries of the cut line are left out, plus the end
    s.verticalOverflow = VerticalWrapMode::Overflow;
    ASSERT_TRUE(g.Populate("ab cd\nefg", s));
    EXPECT_EQ(g.lineCount(), 3);

    s.lineSpacing = 1;
    s.scaleFactor = 2;  // pixels double, preferred sizes stay in local units
    EXPECT_FLOAT_EQ(TextGenerator::GetPreferredWidth("ab cd\nefg", s), 50);
    EXPECT_FLOAT_EQ(TextGenerator::GetPreferredHeight("ab cd\nefg", s), 30);
    s.font = nullptr;
    EXPECT_FALSE(g.Populate("x", s));
    EXPECT_EQ(g.characterCount(), 0);
}

TEST_F(TextGeneratorTest, StrikeAndUnderlineMakeBarsPerRun) {
    TextGenerator g;
    ASSERT_TRUE(g.Populate("a<s>bc</s>d<u>e</u>", Settings(1000)));
    ASSERT_EQ(g.bars().size(), 2u);
    EXPECT_FLOAT_EQ(g.bars()[0].box.x, 10);
    EXPECT_FLOAT_EQ(g.bars()[0].box.width, 20);
    EXPECT_FLOAT_EQ(g.bars()[1].box.x, 40);
    EXPECT_LT(g.bars()[1].box.y, g.bars()[0].box.y);
}

}  // namespace
}  // namespace Engine
