/*
 * Exercises the sizing, placing, reparenting and child helpers for UI rectangles in a scene
 * supplied by the fixture. Tests build rectangles with Make, often with uneven pivots, anchors or
 * depths, call a helper and measure the outcome by edges, corners or positions. Where several
 * inputs or helpers share a rule, a table drives one loop and the case name goes into the failure
 * text.
 */
#include "framework/extensions/RectTransformExtensions.h"

#include <gtest/gtest.h>

#include "platform/ui/testing/UiTestScene.h"

namespace TK::Extensions {
namespace {

using Engine::RectTransform;
using Engine::Vector2;
using Engine::Vector3;
using R = RectTransformExtensions;

class RectTransformExtensionsTest : public Engine::Testing::UiTest {
protected:
    // The rectangle's left and right edges in the parent's space.
    static Vector2 Edges(const RectTransform& rt) {
        // The Vector2 serves as a pair, not a point: x holds the left edge and y the right one, so
        // y - x is the width.
        const float left = R::GetPosition(rt, CoordinateSystem::Parent).x;
        return {left, left + R::GetWidth(rt)};
    }
};

TEST_F(RectTransformExtensionsTest, SetWidthResizesAboutThePivotWhateverTheAnchors) {
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot;
    } cases[] = {
        {"pivot at the left", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}},
        {"pivot in the middle", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}},
        {"pivot at the right", {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 0.5f}},
        {"stretched anchors", {0, 0}, {1, 1}, {0.5f, 0.5f}},
        {"stretched, pivot a quarter in", {0.2f, 0}, {0.8f, 1}, {0.25f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform& rt = Make(c.name, {240, 50});
        rt.SetAnchors(c.anchorMin, c.anchorMax);
        rt.SetPivot(c.pivot);
        // Measured after the anchors and pivot are set, since changing those can itself move or
        // resize the rectangle; the comparison then covers SetWidth alone.
        const Vector2 before = Edges(rt);
        const float height = R::GetHeight(rt);
        R::SetWidth(rt, 100);
        const Vector2 after = Edges(rt);
        const float shrink = (before.y - before.x) - 100;
        EXPECT_NEAR(R::GetWidth(rt), 100, 1e-3);
        EXPECT_NEAR(R::GetHeight(rt), height, 1e-3);
        // The pivot's point must stay put, so the lost width is shared out by pivot.x. Going from
        // 240 to 100 loses 140: a pivot at 0.25 would move the left edge 35 to the right and the
        // right edge 105 to the left.
        EXPECT_NEAR(after.x, before.x + shrink * c.pivot.x, 1e-3) << "left edge";
        EXPECT_NEAR(after.y, before.y - shrink * (1 - c.pivot.x), 1e-3) << "right edge";
    }
}

TEST_F(RectTransformExtensionsTest, CornerPlacementPutsThatCornerAtThePoint) {
    // Local corners: bottom-left, top-left, top-right, bottom-right.
    struct Case {
        const char* name;
        void (*set)(RectTransform&, Vector2);
        int corner;
    } cases[] = {
        {"left bottom", &R::SetLeftBottomPosition, 0},
        {"left top", &R::SetLeftTopPosition, 1},
        {"right top", &R::SetRightTopPosition, 2},
        {"right bottom", &R::SetRightBottomPosition, 3},
    };
    for (const Case& c : cases) {
        RectTransform& rt = Make(c.name, {40, 20});
        // An off-centre pivot gives each corner its own offset. At 40 by 20 the bottom-left corner
        // lies at (-10, -15) from this pivot, so bringing it to (10, -30) takes a local position
        // of (20, -15).
        rt.SetPivot({0.25f, 0.75f});
        rt.SetLocalDepth(3);
        c.set(rt, {10, -30});
        // The plain sum is the corner in the parent's space only while the rectangle is unrotated
        // and at scale 1.
        const Vector3 corner = rt.LocalPosition() + rt.GetLocalCorners()[static_cast<std::size_t>(c.corner)];
        EXPECT_NEAR(corner.x, 10, 1e-4) << c.name;
        EXPECT_NEAR(corner.y, -30, 1e-4) << c.name;
        EXPECT_FLOAT_EQ(R::LZ(rt), 3) << c.name << ": depth kept";
    }
}

TEST_F(RectTransformExtensionsTest, WorldMovesFlattenTheDepth) {
    struct Case {
        const char* name;
        void (*move)(RectTransform&, float);
        Vector3 expected;
    } cases[] = {
        {"SetPositionY", &R::SetPositionY, {5, 7, 0}},
        {"SetRelativePositionX", &R::SetRelativePositionX, {12, 6, 0}},
        {"SetRelativePositionY", &R::SetRelativePositionY, {5, 13, 0}},
    };
    for (const Case& c : cases) {
        RectTransform& rt = Make(c.name);
        // The depth of 9 makes the flattening visible. The 7 passed below replaces y in the first
        // case but is added in the others: 5 + 7 = 12, 6 + 7 = 13.
        rt.SetPosition({5, 6, 9});
        c.move(rt, 7);
        EXPECT_TRUE(Engine::Approximately(rt.Position(), c.expected, 1e-3f)) << c.name;
    }
}

TEST_F(RectTransformExtensionsTest, PlacementAgainstTheParentAndOtherRects) {
    RectTransform& parent = Make("Parent", {200, 100});
    parent.SetPivot({0, 0});
    RectTransform& rt = Make("Child", {40, 20}, &parent);
    rt.SetPivot({0.3f, 0.6f});
    rt.SetAnchors({0.1f, 0.9f}, {0.1f, 0.9f});

    // The top-right corner 10 left of and 5 below the parent's top-right corner.
    R::SetPositionRelativeToParent(rt, {1, 1}, {1, 1}, {-10, -5});
    const Vector3 topRight = R::PositionAt(rt, {1, 1});
    // The lower-left corner lands at -10 + 200 - 40 = 150 and -5 + 100 - 20 = 75; adding the
    // child's size gives 190 and 95.
    EXPECT_NEAR(topRight.x, 190, 1e-3);
    EXPECT_NEAR(topRight.y, 95, 1e-3);

    // Measured in the canvas, the child's corner is the parent's plus the child's offset.
    const Vector3 relative = R::PositionRelativeTo(rt, parent, {0, 0});
    EXPECT_NEAR(relative.x, 150, 1e-3);
    EXPECT_NEAR(relative.y, 75, 1e-3);

    // Centred in the parent, pivot-centred measure.
    R::SetNormalizedPosition(rt, {0.5f, 0.5f}, CoordinateSystem::Parent, true);
    const Vector3 centre = R::GetPosition(rt, CoordinateSystem::Parent, true);
    EXPECT_NEAR(centre.x, 100, 1e-3);
    EXPECT_NEAR(centre.y, 50, 1e-3);

    // Anchored position + size * (relAp - pivot): the top-right corner's anchored position.
    const Vector2 anchored = rt.AnchoredPosition();
    const Vector2 rel = R::RelativePosition(rt, {1, 1});
    // The pivot (0.3, 0.6) leaves 0.7 of the width and 0.4 of the height, so the offsets are 42
    // and 12.
    EXPECT_NEAR(rel.x, anchored.x + 40 * 0.7f * 1.5f, 1e-3) << "the canvas scales by 1.5";
    EXPECT_NEAR(rel.y, anchored.y + 20 * 0.4f * 1.5f, 1e-3);
}

TEST_F(RectTransformExtensionsTest, AddToRelNodeLinesUpTheAnchorPoints) {
    RectTransform& node = Make("Node", {80, 40});
    node.SetPivot({0.2f, 0.2f});
    node.SetAnchoredPosition({30, -50});
    RectTransform& holder = Make("Holder", {300, 300});
    holder.SetAnchoredPosition({-100, 100});
    RectTransform& tip = Make("Tip", {20, 10});
    tip.SetPivot({0.5f, 0.5f});

    // The tip's bottom centre sits on the node's top centre, 4 higher.
    R::AddToRelNode(tip, holder, node, {0.5f, 0}, {0.5f, 1}, {0, 4});
    EXPECT_EQ(tip.GetParent(), &holder);
    const auto nodeCorners = node.GetWorldCorners();
    const auto tipCorners = tip.GetWorldCorners();
    // World corners run bottom-left, top-left, top-right, bottom-right, so 1 and 2 average to the
    // top centre, 0 and 3 to the bottom centre. World space is needed because node and tip have
    // different parents.
    const Vector3 nodeTopCentre = (nodeCorners[1] + nodeCorners[2]) * 0.5f;
    const Vector3 tipBottomCentre = (tipCorners[0] + tipCorners[3]) * 0.5f;
    EXPECT_NEAR(tipBottomCentre.x, nodeTopCentre.x, 1e-2);
    EXPECT_NEAR(tipBottomCentre.y, nodeTopCentre.y + 4, 1e-2);
}

TEST_F(RectTransformExtensionsTest, ChildrenLastChildAndRemoval) {
    RectTransform& rt = Make("List");
    EXPECT_EQ(R::GetLastChild(rt), nullptr) << "no children";
    RectTransform& row = Make("Row", {10, 10}, &rt);
    EXPECT_EQ(R::GetLastChild(rt), &row);
    // With a plain object last, the lookup must give null and not step back to the row; the
    // removal below has to take this child too.
    Engine::GameObject& plain = Engine::GameObject::Create("Plain", rt.GetGameObject());
    plain.GetTransform();
    EXPECT_EQ(R::GetLastChild(rt), nullptr) << "the last child is not a UI object";

    R::RemoveAllChildren(rt);
    EXPECT_EQ(rt.ChildCount(), 0u);
}

TEST_F(RectTransformExtensionsTest, CanvasAndScreen) {
    RectTransform& rt = Make("Any");
    EXPECT_TRUE(Engine::Approximately(R::CanvasSize(rt), Vector2{720, 1560}));
    // The screen is in pixels, the canvas in scaled units: 720 * 1.5 = 1080 and 1560 * 1.5 = 2340,
    // halved here.
    EXPECT_TRUE(Engine::Approximately(R::ScreenCenter(), Vector2{540, 1170}));
    App().GetScreen().SetSize(1000, 500);
    EXPECT_TRUE(Engine::Approximately(R::ScreenCenter(), Vector2{500, 250})) << "follows the screen";
}

}  // namespace
}  // namespace TK::Extensions
