/*
 * Runs LineFeedFixed over hand-built layouts, then on a real Text component. Each layout case
 * builds a Sample, whose Prepare fills the vertex, line and character vectors and returns a Layout
 * pointing at them. Run edits those vectors in place, so the checks read the results back from the
 * same Sample.
 */
#include "framework/text/LineFeedFixed.h"

#include <gtest/gtest.h>

#include "platform/app/testing/EngineTest.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/text/Font.h"

namespace {

using namespace Engine;

// Hand-made layouts: every character 10 pixels wide, lines 20 high, vertices at the cursor.
struct Sample {
    std::u16string text;
    std::vector<int> lineStarts;
    std::vector<Vector2> cursors;  // one per character

    std::vector<UIVertex> stream;
    std::vector<UILineInfo> lines;
    std::vector<UICharInfo> chars;

    // Appends to the vectors and hands out pointers into this object, so call it once per Sample
    // and keep the Sample alive while the layout is in use.
    LineFeedFixed::Layout Prepare(float pivotX, float rightEdge, float ppu = 1) {
        for (int s : lineStarts) lines.push_back({s, 20, 0, 0});
        for (Vector2 c : cursors) {
            chars.push_back({c, 10});
            for (int k = 0; k < 6; ++k) {
                UIVertex v;
                // Cursors are in pixels, vertices in canvas units: with ppu 2 a cursor at x 10
                // gives vertices at x 5. All six share one point, so VertexAt reads just the
                // first.
                v.position = {c.x / ppu, c.y / ppu, 0};
                stream.push_back(v);
            }
        }
        chars.push_back({{0, 0}, 0});  // end of text
        LineFeedFixed::Layout layout;
        layout.output = &stream;
        layout.lines = &lines;
        layout.characters = &chars;
        layout.text = text;
        layout.pivotX = pivotX;
        layout.rightEdge = rightEdge;
        layout.pixelsPerUnit = ppu;
        return layout;
    }
    Vector2 VertexAt(std::size_t c) const { return {stream[c * 6].position.x, stream[c * 6].position.y}; }
};

TEST(LineFeedFixedTest, ClosingMarkAtALineStartTakesThePreviousCharacterDown) {
    const struct Case {
        const char* what;
        float pivotX, ppu;
        std::vector<Vector2> expected;  // cursors after the pass
    } cases[] = {
        {"left aligned", 0, 1, {{0, 0}, {0, -20}, {10, -20}, {20, -20}}},
        {"centred on a scaled canvas", 0.5f, 2, {{5, 0}, {-5, -20}, {5, -20}, {15, -20}}},
    };
    for (const Case& c : cases) {
        // The mark is character 2 and opens the second line, so b (character 1) comes down and the
        // line start drops from 2 to 1. With pivot 0.5 both lines also shift by half of the moved
        // 10 pixels: a goes from 0 to 5, and the lower line begins at -5.
        Sample s{u"ab，c", {0, 2}, {{0, 0}, {10, 0}, {0, -20}, {10, -20}}, {}, {}, {}};
        const auto layout = s.Prepare(c.pivotX, 100, c.ppu);
        LineFeedFixed::Run(layout);
        EXPECT_EQ(s.lines[1].startCharIdx, 1) << c.what;
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_EQ(s.chars[i].cursorPos, c.expected[i]) << c.what << " char " << i;
            EXPECT_EQ(s.VertexAt(i), c.expected[i] / c.ppu) << c.what << " vertices of char " << i;
        }
    }
}

TEST(LineFeedFixedTest, LeavesAloneWhatNeedsNoFix) {
    const struct Case {
        const char* what;
        std::u16string text;
        std::vector<int> starts;
        std::vector<Vector2> cursors;
    } cases[] = {
        {"a first line starting with a mark", u"，ab", {0}, {{0, 0}, {10, 0}, {20, 0}}},
        {"no marks, lines fit", u"abcd", {0, 2}, {{0, 0}, {10, 0}, {0, -20}, {10, -20}}},
        {"a line starting at the end of the text", u"ab", {0, 2}, {{0, 0}, {10, 0}}},
    };
    for (const Case& c : cases) {
        // In the last case the second line starts at 2, the length of the text, where only the
        // zero-width entry added by Prepare exists.
        Sample s{c.text, c.starts, c.cursors, {}, {}, {}};
        LineFeedFixed::Run(s.Prepare(0, 100));
        for (std::size_t i = 0; i < c.cursors.size(); ++i) EXPECT_EQ(s.chars[i].cursorPos, c.cursors[i]) << c.what;
        for (std::size_t l = 0; l < c.starts.size(); ++l) EXPECT_EQ(s.lines[l].startCharIdx, c.starts[l]) << c.what;
    }
}

TEST(LineFeedFixedTest, LastCharacterPastTheRightEdgeGoesToTheNextLine) {
    // c spans 20 to 30 and crosses the edge at 25, so it opens the next line and pushes d from 0
    // to 10; b ends at 20 and stays.
    Sample s{u"abcd", {0, 3}, {{0, 0}, {10, 0}, {20, 0}, {0, -20}}, {}, {}, {}};
    LineFeedFixed::Run(s.Prepare(0, 25));
    EXPECT_EQ(s.lines[1].startCharIdx, 2);
    EXPECT_EQ(s.chars[2].cursorPos, Vector2(0, -20));
    EXPECT_EQ(s.chars[3].cursorPos, Vector2(10, -20));
    EXPECT_EQ(s.chars[1].cursorPos, Vector2(10, 0));
}

class LineFeedFixedTextTest : public Testing::EngineTest {};

TEST_F(LineFeedFixedTextTest, FindsItsTextAndKeepsALayoutThatNeedsNothing) {
    RectTransform& rt = RectTransform::CreateObject("Text");
    rt.SetSizeDelta({200, 200});
    auto& text = rt.GetGameObject().AddComponent<Text>();
    text.SetFont(Font::CreateFixedMetric());
    text.SetFontSize(20);
    text.SetText("我们\n你们，好");
    text.Rebuild();
    std::vector<Vector3> before;
    // Taken by value so the second Rebuild can't alter it. Positions are compared in index order,
    // so a different sharing of vertices doesn't count as a change.
    const Mesh plain = text.GetMesh();
    for (std::uint32_t i : plain.indices) before.push_back(plain.positions[static_cast<std::size_t>(i)]);

    auto& fix = rt.GetGameObject().AddComponent<LineFeedFixed>();
    EXPECT_EQ(fix.textCompent.Get(), &text);
    EXPECT_TRUE(text.IsVerticesDirty());
    text.Rebuild();
    std::vector<Vector3> after;
    const Mesh& fixed = text.GetMesh();
    for (std::uint32_t i : fixed.indices) after.push_back(fixed.positions[static_cast<std::size_t>(i)]);
    EXPECT_EQ(after, before);
}

}  // namespace
