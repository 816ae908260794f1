/*
 * Checks the text geometry against layouts built by hand, so each expected index or box can be
 * worked out from 40 px glyphs and 50 px lines. The Layout helper owns the lines, characters and
 * vertices, and its View hands them to the functions as spans. Tap and highlight cases sit in
 * tables whose first column names the case in a failure message.
 */
#include "ui/clue/UITextUtilities.h"

#include <vector>

#include <gtest/gtest.h>

namespace Brevant::UI::Clue {
namespace {

namespace U = UITextUtilities;

// A hand-made layout: glyphs one font size (40 px) wide, lines 50 px high, pixels per unit 1.
struct Layout {
    // These vectors own what View points into, so a Layout has to outlive its views and must not
    // grow while one is in use.
    std::vector<Engine::UILineInfo> lines;
    std::vector<Engine::UICharInfo> chars;
    std::vector<Engine::UIVertex> verts;
    int visible = 0;

    // `perLine` characters on each line; lines start `gap` px below the previous one's bottom.
    static Layout Lines(std::vector<int> perLine, float gap = 0) {
        // Needs at least one line, since the end entry is placed from the last one. Lines({4, 4},
        // 10) gives starts 0 and 4, tops 0 and -60, a visible count of 8 and nine character
        // entries.
        Layout l;
        float top = 0;
        int start = 0;
        for (int count : perLine) {
            // The functions under test read the start, height and top from here; the gap reaches
            // them through the lowered top of the next line.
            l.lines.push_back({start, 50, top, gap});
            for (int i = 0; i < count; ++i) l.chars.push_back({{40.f * static_cast<float>(i), top}, 40});
            start += count;
            top -= 50 + gap;
        }
        l.visible = start;
        // The end entry: the pen after the last glyph.
        l.chars.push_back({{40.f * static_cast<float>(perLine.back()), l.lines.back().topY}, 0});
        return l;
    }
    TextLayout View() const {
        TextLayout v;
        v.lines = lines;
        v.characters = chars;
        v.characterCountVisible = visible;
        v.verts = verts;
        return v;
    }
};

TEST(TextGeometry, TapFindsTheCharacterUnderTheFinger) {
    const Layout two = Layout::Lines({4, 4}, 10);  // "ABCD" / "EFGH", a 10 px gap between the lines
    // Only the visible count changes; the copy still has all its character entries, so this shows
    // that the count and not the list ends the walk.
    Layout typed = two;
    typed.visible = 6;  // a typewriter has shown six
    const TextMetrics metrics{40, 1, 8};
    // For the tap at x = 150 the shift gives 130, right of the centres at 20, 60 and 100 that the
    // walk tries, so the line end 3 is returned. For the typed layout, x = 130 becomes 110, past
    // the centres of characters 4 and 5, and the result is the count, 6, which is still inside the
    // string of 8.
    struct Case {
        const char* what;
        const Layout* layout;
        Engine::Vector2 point;
        int index;
    } cases[] = {
        {"the first glyph's box, left edge", &two, {1, -25}, 0},
        {"the half-font shift: just inside the first glyph", &two, {39, -25}, 0},
        {"just inside the second glyph", &two, {41, -25}, 1},
        {"the line's last glyph comes from the line-end rule", &two, {150, -25}, 3},
        {"right of a line: its end", &two, {500, -25}, 3},
        {"the last line's last glyph", &two, {130, -85}, 7},
        {"right of the last line: past the string", &two, {500, -85}, -1},
        {"in the gap, nearer the first line", &two, {10, -52}, 0},
        {"in the gap, nearer the second line", &two, {10, -58}, 4},
        {"above the first line", &two, {10, 10}, -1},
        {"below the last line", &two, {10, -200}, -1},
        {"the visible count stops the walk", &typed, {130, -85}, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(U::GetCharacterIndexFromPosition(c.layout->View(), metrics, c.point), c.index);
    }
    // Without lines the answer is 0, not the -1 of a missed tap.
    EXPECT_EQ(U::GetCharacterIndexFromPosition(TextLayout{}, metrics, {0, 0}), 0) << "no lines";
}

TEST(TextGeometry, LineEndsAndStarts) {
    const TextLayout v = [] {
        // Static, because the view returned from the lambda would otherwise point into a destroyed
        // layout.
        static const Layout two = Layout::Lines({4, 4});
        return two.View();
    }();
    EXPECT_EQ(U::GetLineEndPosition(v, 0), 3);
    EXPECT_EQ(U::GetLineEndPosition(v, -1), 3);
    EXPECT_EQ(U::GetLineEndPosition(v, 1), 8) << "the last line ends at the laid-out count";
    EXPECT_EQ(U::GetLineEndPosition(v, 5), 8);
    EXPECT_EQ(U::GetLineStartPosition(v, -1), 0);
    EXPECT_EQ(U::GetLineStartPosition(v, 1), 4);
    EXPECT_EQ(U::GetLineStartPosition(v, 9), 4);
    EXPECT_EQ(U::GetLineStartPosition(TextLayout{}, 2), 0);
    EXPECT_EQ(U::GetUnClampedCharacterLineFromPosition(v, 1, {0, -120}), 2) << "below: the line count";
}

TEST(TextGeometry, HighlightBoxesFillRangesInOrder) {
    const Layout one = Layout::Lines({10});
    const Layout two = Layout::Lines({4, 4});
    // Spans -1000 to 1000 both ways, so the clamp to the rect changes nothing except in the cases
    // that bring their own rect.
    const Engine::Rect wide(-1000, -1000, 2000, 2000);
    // Boxes are written left, bottom, right, top. In the first case the target is 2.5 of 5
    // characters: the first range fills 0 to 80, and character 5, starting at 200, gets 20 of its
    // 40 px. Range (8,6) asks for characters up to 13, but the layout ends at entry 10, whose pen
    // position of 400 closes the box.
    struct Case {
        const char* what;
        const Layout* layout;
        Engine::Rect rect;
        std::vector<HighlightRange> ranges;
        float amount;
        std::vector<HighlightBox> boxes;
    } cases[] = {
        {"half of (0,2)+(5,3): the first whole, the left half of character 5", &one, wide, {{0, 2}, {5, 3}}, 0.5f,
         {{0, -50, 80, 0}, {200, -50, 220, 0}}},
        {"amount 0 draws nothing", &one, wide, {{0, 2}, {5, 3}}, 0, {}},
        {"amount 1 draws every range whole", &one, wide, {{0, 2}, {5, 3}}, 1, {{0, -50, 80, 0}, {200, -50, 320, 0}}},
        {"a range starting at the target draws nothing", &one, wide, {{0, 2}, {2, 2}}, 0.5f, {{0, -50, 80, 0}}},
        {"a line break gives one box per line", &two, wide, {{2, 4}}, 1, {{80, -50, 160, 0}, {0, -100, 80, -50}}},
        {"the right edge stops at the rect's right edge", &one, Engine::Rect(0, -50, 100, 50), {{0, 4}}, 1,
         {{0, -50, 100, 0}}},
        {"a right edge left of the rect goes to its left edge", &one, Engine::Rect(50, -50, 400, 50), {{0, 1}}, 1,
         {{0, -50, 50, 0}}},
        {"ranges past the layout stop at its characters", &one, wide, {{8, 6}}, 1, {{320, -50, 400, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh list for each case, since the generator appends and boxes from an earlier case
        // would break the comparison.
        std::vector<HighlightBox> boxes;
        U::GenerateMultipleHighlight(c.layout->View(), 1, c.rect, c.ranges, c.amount, boxes);
        EXPECT_EQ(boxes, c.boxes);
    }
    std::vector<HighlightBox> none;
    U::GenerateMultipleHighlight(TextLayout{}, 1, wide, std::vector<HighlightRange>{{0, 2}}, 1, none);
    EXPECT_TRUE(none.empty()) << "an empty layout";
    EXPECT_EQ((HighlightRange{5, 3}).ToString(), "(StartIndex:5, Length:3)");
    // A range is half open: start 5 and length 3 hold 5, 6 and 7 but not 8.
    EXPECT_TRUE((HighlightRange{5, 3}).Contain(7));
    EXPECT_FALSE((HighlightRange{5, 3}).Contain(8));
}

// "AB\nCD": one quad per unit, the line feed's included, so character 4 ('C') is quad 3.
TEST(TextGeometry, PositionOfACharacterIsItsQuadCentre) {
    // The line feed counts as the third entry of the first line, which is why the lines hold 3 and
    // 2.
    Layout l = Layout::Lines({3, 2});
    auto quad = [&](float x, float y) {
        for (Engine::Vector3 p : {Engine::Vector3{x, y, 0}, {x + 40, y, 0}, {x + 40, y - 50, 0}, {x, y - 50, 0}})
            l.verts.push_back(Engine::UIVertex::Simple(p, {}, {}));
    };
    quad(0, 0);
    quad(40, 0);
    quad(80, 0);  // the line feed
    quad(0, -50);
    quad(40, -50);
    // Taken only after the quads are added, because growing the vertex vector could leave an
    // earlier view dangling.
    const TextLayout v = l.View();
    // Character 4 reads vertices 12 to 15, whose mean is (20, -75); dividing by 2 gives (10,
    // -37.5).
    const Engine::Vector3 c = U::GetQuadCentre(v, 5, 4, 2);
    EXPECT_FLOAT_EQ(c.x, 10);  // (0 + 40) / 2 / pixels per unit 2
    EXPECT_FLOAT_EQ(c.y, -37.5f);
    // Indices count from 1, so 0 and 6 are the nearest misses on either side of a string of 5.
    for (int outside : {0, 6, -1}) {
        const Engine::Vector3 o = U::GetQuadCentre(v, 5, outside, 2);
        EXPECT_EQ(o.x, 0);
        EXPECT_EQ(o.y, 0);
    }
    // The two Chinese characters and the letter are one unit each and the emoji is two, although
    // the string takes 11 bytes.
    EXPECT_EQ(U::Utf16Length("线索a😀"), 5);
}

}  // namespace
}  // namespace Brevant::UI::Clue
