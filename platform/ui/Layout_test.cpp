/*
 * Checks the layout components together in a small UI scene, by comparing the rects they produce
 * with numbers worked out by hand. Each test builds objects with Make or Element, sets up groups
 * or fitters, lets Frame or a forced rebuild run the layout, and reads the sizes back. Positions
 * are in the parent's local space with y pointing up, so for a centred pivot the top-left corner
 * of a 200 x 400 group is (-100, 200).
 */
#include <gtest/gtest.h>

#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/testing/UiTestScene.h"

namespace Engine {
namespace {

class LayoutTest : public Testing::UiTest {
protected:
    // The child's rect in its parent's local space.
    static Rect InParent(const RectTransform& rt) {
        // GetRect is relative to the child's own pivot, so adding the local position moves it into
        // the parent's space. Rotation and scale are left out, which is enough for the unrotated,
        // unscaled objects here.
        const Rect r = rt.GetRect();
        const Vector3 p = rt.LocalPosition();
        return {r.x + p.x, r.y + p.y, r.width, r.height};
    }
    RectTransform& Element(const std::string& name, Transform& parent, float prefW, float prefH) {
        // Starts at 10 x 10, unlike the preferred sizes the tests pass, so a layout that did not
        // touch the child would show.
        RectTransform& rt = Make(name, {10, 10}, &parent);
        LayoutElement& e = rt.GetGameObject().AddComponent<LayoutElement>();
        e.SetPreferredWidth(prefW);
        e.SetPreferredHeight(prefH);
        return rt;
    }
};

TEST_F(LayoutTest, VerticalGroupPadsSpacesControlsAndExpands) {
    RectTransform& group = Make("Group", {200, 400});  // local rect -100, -200 .. 100, 200
    auto& v = group.GetGameObject().AddComponent<VerticalLayoutGroup>();
    // Left, right, top, bottom.
    v.SetPadding({10, 20, 30, 40});
    v.SetSpacing(5);
    v.SetChildForceExpandHeight(false);
    RectTransform& a = Element("A", group, 60, 50);
    RectTransform& b = Element("B", group, 60, 70);
    RectTransform& ignored = Element("Ignored", group, 60, 70);
    ignored.GetGameObject().GetComponent<LayoutElement>()->SetIgnoreLayout(true);
    Frame();
    // A's left edge is -100 + 10 and its width 200 - 10 - 20 = 170. Its top is 200 - 30 = 170, so
    // with height 50 its bottom lies at 120. B starts 5 lower at 115 and ends at 45.
    EXPECT_TRUE(Approximately(InParent(a), Rect(-90, 120, 170, 50)));
    EXPECT_TRUE(Approximately(InParent(b), Rect(-90, 45, 170, 70)));
    EXPECT_EQ(ignored.Size(), (Vector2{10, 10}));
    // Top padding, A, spacing, B and bottom padding make 195; the ignored child adds neither
    // height nor spacing.
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredHeight(group), 30 + 50 + 5 + 70 + 40);

    // Expanding shares the room left over: (400 - 195) / 2 each.
    v.SetChildForceExpandHeight(true);
    Frame();
    EXPECT_NEAR(a.Size().y, 50 + 102.5f, 1e-3f);
    EXPECT_NEAR(b.Size().y, 70 + 102.5f, 1e-3f);
    v.SetReverseArrangement(true);
    Frame();
    EXPECT_NEAR(InParent(b).YMax(), 170, 1e-3f);  // b first, from the top padding
}

TEST_F(LayoutTest, HorizontalGroupAlignsChildrenItDoesNotSize) {
    RectTransform& group = Make("Group", {200, 100});
    auto& h = group.GetGameObject().AddComponent<HorizontalLayoutGroup>();
    h.SetChildControlWidth(false);
    h.SetChildControlHeight(false);
    h.SetChildForceExpandWidth(false);
    h.SetChildForceExpandHeight(false);
    h.SetSpacing(10);
    h.SetChildAlignment(TextAnchor::MiddleCenter);
    RectTransform& a = Make("A", {50, 20}, &group);
    RectTransform& b = Make("B", {30, 40}, &group);
    Frame();
    // The children take 50 + 10 + 30 = 90, centred from -45 to 45, so B starts at -45 + 50 + 10 =
    // 15. Each is centred vertically by its own height.
    EXPECT_TRUE(Approximately(InParent(a), Rect(-45, -10, 50, 20)));
    EXPECT_TRUE(Approximately(InParent(b), Rect(15, -20, 30, 40)));
    EXPECT_EQ(a.Size(), (Vector2{50, 20}));

    // A new child, a resized child and a resized group are all found by the next frame.
    RectTransform& c = Make("C", {20, 20}, &group);
    Frame();
    EXPECT_NEAR(InParent(a).x, -60, 1e-3f);  // 50 + 30 + 20 + 2 * 10 = 120 wide
    EXPECT_NEAR(InParent(c).XMax(), 60, 1e-3f);
    b.SetSizeDelta({60, 40});
    Frame();
    // B grew from 30 to 60, so the row is 150 wide and ends at 75.
    EXPECT_NEAR(InParent(c).XMax(), 75, 1e-3f);
}

TEST_F(LayoutTest, GridFillsFixedColumnsAndReportsItsHeight) {
    RectTransform& group = Make("Grid", {300, 300});
    auto& g = group.GetGameObject().AddComponent<GridLayoutGroup>();
    g.SetCellSize({50, 50});
    g.SetSpacing({10, 10});
    g.SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    g.SetConstraintCount(3);
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 7; ++i) cells.push_back(&Make("Cell" + std::to_string(i), {1, 1}, &group));
    Frame();
    // Group's top-left corner is (-150, 150).
    EXPECT_TRUE(Approximately(InParent(*cells[0]), Rect(-150, 100, 50, 50)));
    EXPECT_TRUE(Approximately(InParent(*cells[4]), Rect(-90, 40, 50, 50)));
    EXPECT_TRUE(Approximately(InParent(*cells[6]), Rect(-150, -20, 50, 50)));
    // Seven cells in 3 columns need 3 rows: 3 * 50 + 2 * 10.
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredHeight(group), 170);

    g.SetStartCorner(GridLayoutGroup::Corner::UpperRight);
    g.SetStartAxis(GridLayoutGroup::Axis::Vertical);
    g.SetConstraint(GridLayoutGroup::Constraint::FixedRowCount);
    g.SetConstraintCount(2);
    Frame();
    // 7 cells in 2 rows: 4 columns, filled top to bottom from the right.
    EXPECT_TRUE(Approximately(InParent(*cells[0]), Rect(30, 100, 50, 50)));
    EXPECT_TRUE(Approximately(InParent(*cells[1]), Rect(30, 40, 50, 50)));
    EXPECT_TRUE(Approximately(InParent(*cells[2]), Rect(-30, 100, 50, 50)));
}

TEST_F(LayoutTest, FittersFollowNestedLayoutsAndForcedRebuildAnswersAtOnce) {
    // A list: content sized by its vertical group; each row a horizontal group of two
    // elements, as tall as the taller one.
    RectTransform& content = Make("Content", {300, 0});
    // With the pivot at the top, a change of height moves the bottom edge and leaves the top where
    // it is.
    content.SetPivot({0.5f, 1});
    auto& v = content.GetGameObject().AddComponent<VerticalLayoutGroup>();
    v.SetSpacing(4);
    v.SetChildForceExpandHeight(false);
    content.GetGameObject().AddComponent<ContentSizeFitter>().SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    auto addRow = [&](float h1, float h2) -> RectTransform& {
        // Rows start with no size, so any height they have afterwards comes from the layout.
        RectTransform& row = Make("Row", {0, 0}, &content);
        auto& h = row.GetGameObject().AddComponent<HorizontalLayoutGroup>();
        h.SetChildForceExpandHeight(false);
        Element("L", row, 100, h1);
        Element("R", row, 100, h2);
        return row;
    };
    RectTransform& first = addRow(30, 45);
    addRow(20, 10);
    // The rows are 45 and 20 high, the taller element of each. The answer is read without a Frame
    // in between.
    EXPECT_EQ(LayoutRebuilder::ForceRebuildLayoutImmediate(content), (Vector2{300, 45 + 4 + 20}));
    EXPECT_FLOAT_EQ(first.Size().y, 45);
    // Height expansion is off in the row, so the shorter element keeps its 30 beside the one of
    // 45.
    EXPECT_FLOAT_EQ(first.GetGameObject().GetChild(0).GetRectTransform()->Size().y, 30);

    addRow(60, 60);
    EXPECT_EQ(LayoutRebuilder::ForceRebuildLayoutImmediate(content).y, 45 + 4 + 20 + 4 + 60);
    // Marking twice queues one rebuild; equal values mark nothing.
    Frame();
    auto* registry = CanvasUpdateRegistry::TryInstance();
    // ASSERT ends the test here on null, before the pointer is used below.
    ASSERT_NE(registry, nullptr);
    v.SetSpacing(4);
    // The Frame above has run the queued layout, so an entry found here would have to come from
    // setting the same spacing again.
    EXPECT_FALSE(registry->IsLayoutQueued(content));
    v.SetSpacing(6);
    EXPECT_TRUE(registry->IsLayoutQueued(content));
    Frame();
    EXPECT_FLOAT_EQ(content.Size().y, 45 + 6 + 20 + 6 + 60);
}

TEST_F(LayoutTest, LayoutElementPriorityAndAspectFitter) {
    RectTransform& rt = Make("Both", {10, 10});
    auto& low = rt.GetGameObject().AddComponent<LayoutElement>();
    low.SetPreferredWidth(80);
    low.SetLayoutPriority(1);
    // A second LayoutElement on the same object, so that the two priorities compete.
    auto& high = rt.GetGameObject().AddComponent<LayoutElement>();
    high.SetPreferredWidth(40);
    high.SetLayoutPriority(2);
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(rt), 40);
    high.SetPreferredWidth(-1);  // no opinion: the lower priority answers
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(rt), 80);

    RectTransform& photo = Make("Photo", {200, 50});
    auto& fit = photo.GetGameObject().AddComponent<AspectRatioFitter>();
    fit.SetAspectRatio(2);
    fit.SetAspectMode(AspectRatioFitter::AspectMode::WidthControlsHeight);
    Frame();
    // Height is width divided by ratio: 200 / 2.
    EXPECT_EQ(photo.Size(), (Vector2{200, 100}));
    fit.SetAspectMode(AspectRatioFitter::AspectMode::FitInParent);
    Frame();
    // Filling the height of 1560 at ratio 2 would need a width of 3120, so the width of 720 is the
    // limit and the height becomes 360.
    EXPECT_EQ(photo.Size(), (Vector2{720, 360}));  // the canvas is 720 x 1560
}

}  // namespace
}  // namespace Engine
