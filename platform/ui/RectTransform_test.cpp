/*
 * Checks rect placement, screen point conversions and the rotation and matrix maths below them,
 * mostly against values worked out by hand. The tests build a small hierarchy with Make, set
 * anchors, pivot, size, scale or parent, and read back rects, corners or world positions.
 * Placement is computed when read, so a changed parent shows in its child at the next read; a new
 * screen size needs a frame first, because the canvas follows it in the layout phase. Other tests
 * go from local to screen and back and compare the two ends.
 */
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "platform/ui/Camera.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/testing/UiTestScene.h"

namespace Engine {
namespace {

using Testing::UiTest;

void ExpectNear(Vector2 actual, Vector2 expected, const char* what, int row) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what << " row " << row;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what << " row " << row;
}
// The 1e-2 bound leaves room for rounding: world coordinates here pass 1000, where neighbouring
// floats are already about 1.2e-4 apart, and each value has gone through several transforms.
void ExpectNear(Vector3 actual, Vector3 expected, const char* what = "") {
    EXPECT_NEAR(actual.x, expected.x, 1e-2f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-2f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-2f) << what;
}

class RectTransformTest : public UiTest {};

// Parent rect: 400 x 200, centred pivot, so its local rect is (-200, -100) .. (200, 100).
TEST_F(RectTransformTest, AnchorsPivotAndSizeGiveRectPositionAndOffsets) {
    // The first five fields are written to the child; the others are what must be read back from
    // it.
    struct Row {
        Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Rect rect;
        Vector2 localPosition, offsetMin, offsetMax;
    };
    // Worked for the top-edge row: the width is 400 * (1 - 0) + 0 = 400 and the height 200 * 0 +
    // 60 = 60. The pivot's y is -100 + 200 * 1 - 10 = 90, so the rect spans 30 to 90 in the
    // parent. Measured from the anchors at y = 100, that gives offsets of -70 and -10.
    const Row rows[] = {
        // pinned to the centre
        {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {10, 20}, {100, 50}, {-50, -25, 100, 50}, {10, 20}, {-40, -5}, {60, 45}},
        // pinned to the bottom-left corner, pivot at its own corner
        {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {0, 0, 100, 50}, {-190, -80}, {10, 20}, {110, 70}},
        // stretched both ways, inset by 10 / 5 on each side
        {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -10}, {-190, -95, 380, 190}, {0, 0}, {10, 5}, {-10, -5}},
        // stretched along the top edge, 60 high, 10 below it
        {{0, 1}, {1, 1}, {.5f, 1}, {0, -10}, {0, 60}, {-200, -60, 400, 60}, {0, 90}, {0, -70}, {0, -10}},
        // pinned to the bottom-right corner
        {{1, 0}, {1, 0}, {1, 0}, {-5, 5}, {50, 50}, {-50, 0, 50, 50}, {195, -95}, {-55, 5}, {-5, 55}},
    };
    RectTransform& parent = Make("Parent", {400, 200});
    int i = 0;
    for (const Row& r : rows) {
        RectTransform& rt = Make("Child" + std::to_string(i), {}, &parent);
        rt.SetAnchors(r.anchorMin, r.anchorMax);
        rt.SetPivot(r.pivot);
        rt.SetAnchoredPosition(r.anchoredPosition);
        rt.SetSizeDelta(r.sizeDelta);
        EXPECT_TRUE(Approximately(rt.GetRect(), r.rect)) << "rect row " << i;
        ExpectNear(Vector2(rt.LocalPosition()), r.localPosition, "local position", i);
        ExpectNear(rt.OffsetMin(), r.offsetMin, "offsetMin", i);
        ExpectNear(rt.OffsetMax(), r.offsetMax, "offsetMax", i);
        // Writing the offsets back reproduces the placement.
        RectTransform& copy = Make("Copy" + std::to_string(i), {}, &parent);
        copy.SetAnchors(r.anchorMin, r.anchorMax);
        // The pivot goes in before the offsets, because the anchored position that belongs to a
        // pair of corners depends on it. In the first row x runs from -40 to 60, which gives 10
        // only for a pivot of 0.5; a pivot of 0 would give -40.
        copy.SetPivot(r.pivot);
        copy.SetOffsetMin(r.offsetMin);
        copy.SetOffsetMax(r.offsetMax);
        EXPECT_TRUE(Approximately(copy.GetRect(), r.rect)) << "offsets rect row " << i;
        ExpectNear(copy.AnchoredPosition(), r.anchoredPosition, "offsets position", i);
        ++i;
    }
    // A stretched child follows its parent's size.
    RectTransform& stretched = Make("Stretched", {}, &parent);
    stretched.SetAnchors({0, 0}, {1, 1});
    stretched.SetSizeDelta({0, 0});
    // Only the parent is written. The child's size is the anchor span plus sizeDelta, 300 * 1 + 0
    // by 120 * 1 + 0, so it must follow without a call on the child.
    parent.SetSizeDelta({300, 120});
    EXPECT_EQ(stretched.Size(), (Vector2{300, 120}));
}

TEST_F(RectTransformTest, SizeHelpersKeepAnchorsOrPinToAnEdge) {
    RectTransform& parent = Make("Parent", {400, 200});
    RectTransform& rt = Make("Child", {}, &parent);
    rt.SetAnchors({0.25f, 0}, {0.75f, 1});
    // The anchors already span half of 400, which is 200, so a width of 120 takes a sizeDelta.x of
    // -80. Vertically the span is the full 200, and a height of 50 takes -150.
    rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 120);
    rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 50);
    EXPECT_EQ(rt.Size(), (Vector2{120, 50}));
    EXPECT_EQ(rt.AnchorMin(), (Vector2{0.25f, 0}));

    struct Row {
        RectTransform::Edge edge;
        float inset, size;
        Rect inParent;  // the child's rect in the parent's local space
    };
    // The parent's rect is (-200, -100) .. (200, 100). Left starts at -200 + 10 = -190, Right at
    // 200 - 10 - 30 = 160, Top at 100 - 5 - 40 = 55 and Bottom at -100 + 5 = -95. The zeros stand
    // for the other axis, which is not compared.
    const Row rows[] = {
        {RectTransform::Edge::Left, 10, 30, {-190, 0, 30, 0}},
        {RectTransform::Edge::Right, 10, 30, {160, 0, 30, 0}},
        {RectTransform::Edge::Top, 5, 40, {0, 55, 0, 40}},
        {RectTransform::Edge::Bottom, 5, 40, {0, -95, 0, 40}},
    };
    for (const Row& r : rows) {
        RectTransform& c = Make("Edge", {}, &parent);
        // With an off-centre pivot, a placement that took the pivot for the middle of the rect
        // would miss the expected edge.
        c.SetPivot({0.3f, 0.7f});
        c.SetInsetAndSizeFromParentEdge(r.edge, r.inset, r.size);
        const Rect local = c.GetRect();
        const Vector3 p = c.LocalPosition();
        const bool horizontal = r.edge == RectTransform::Edge::Left || r.edge == RectTransform::Edge::Right;
        if (horizontal) {
            // The local position is where the pivot lies, so adding the rect's minimum gives the
            // edge in the parent. For Left, XMin is -0.3 * 30 = -9, and the pivot must be at -181
            // for the edge to be at -190.
            EXPECT_NEAR(p.x + local.XMin(), r.inParent.x, 1e-3f);
            EXPECT_NEAR(local.width, r.size, 1e-3f);
        } else {
            EXPECT_NEAR(p.y + local.YMin(), r.inParent.y, 1e-3f);
            EXPECT_NEAR(local.height, r.size, 1e-3f);
        }
    }
}

TEST_F(RectTransformTest, CanvasScalesTheReferenceResolutionToTheScreen) {
    EXPECT_FLOAT_EQ(TheCanvas().ScaleFactor(), 1.5f);
    EXPECT_EQ(TheCanvas().Size(), (Vector2{720, 1560}));
    EXPECT_EQ(CanvasRect().GetRootCanvas(), &TheCanvas());

    RectTransform& box = Make("Box", {100, 100});
    // 720 x 1560 units at a scale of 1.5 cover 1080 x 2340 pixels, with the centre at (540, 1170).
    // The box's 100 units become 150 pixels, so its sides lie 75 pixels from that centre: 465 and
    // 615 across, 1095 and 1245 up.
    const auto corners = box.GetWorldCorners();
    ExpectNear(corners[0], {465, 1095, 0}, "bottom-left");
    ExpectNear(corners[1], {465, 1245, 0}, "top-left");
    ExpectNear(corners[2], {615, 1245, 0}, "top-right");
    ExpectNear(corners[3], {615, 1095, 0}, "bottom-right");

    // The screen changes: the next frame's layout phase follows it.
    App().GetScreen().SetSize(720, 1280);
    Frame();
    EXPECT_FLOAT_EQ(TheCanvas().ScaleFactor(), 1.0f);
    EXPECT_EQ(TheCanvas().Size(), (Vector2{720, 1280}));
    // The box was not written since the resize; it moves because its anchors refer to the canvas
    // rect, now 720 x 1280.
    ExpectNear(box.Position(), {360, 640, 0}, "centre after resize");
}

TEST_F(RectTransformTest, ScreenPointsRoundTripThroughScaledAndRotatedRects) {
    RectTransform& parent = Make("Parent", {300, 300});
    parent.SetAnchoredPosition({-100, 200});
    // An unequal scale above a rotated child skews the child in world space, so the way back must
    // undo the whole chain of transforms and not just one position, rotation and scale.
    parent.SetLocalScale({0.5f, 2, 1});
    RectTransform& rt = Make("Rotated", {80, 40}, &parent);
    rt.SetLocalEulerAngles({0, 0, 30});
    rt.SetPivot({0, 1});

    // With the pivot at the top-left corner, the local rect runs from 0 to 80 in x and from -40 to
    // 0 in y. The first two points lie inside, the third is 10 past the right edge, and the last
    // is outside both to the left and above.
    for (Vector2 local : {Vector2{40, -20}, Vector2{10, -30}, Vector2{90, -20}, Vector2{-5, 5}}) {
        const Vector3 world = rt.TransformPoint({local.x, local.y, 0});
        const Vector2 screen = RectTransformUtility::WorldToScreenPoint(nullptr, world);
        Vector2 back;
        // An assertion that stops the test, since `back` has no meaningful value after a false
        // return.
        ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, screen, nullptr, back));
        EXPECT_NEAR(back.x, local.x, 1e-2f);
        EXPECT_NEAR(back.y, local.y, 1e-2f);
        const bool inside = local.x >= 0 && local.x <= 80 && local.y <= 0 && local.y >= -40;
        EXPECT_EQ(RectTransformUtility::RectangleContainsScreenPoint(rt, screen, nullptr), inside);
    }
}

TEST_F(RectTransformTest, CameraCanvasMapsScreenPointsThroughTheCamera) {
    GameObject& camObject = GameObject::Create("Camera");
    Camera& cam = camObject.AddComponent<Camera>();
    cam.orthographicSize = 10;
    camObject.GetTransform().SetPosition({3, 4, -10});
    TheCanvas().planeDistance = 50;
    TheCanvas().SetWorldCamera(&cam);
    TheCanvas().SetRenderMode(RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(TheCanvas().EventCamera(), &cam);
    EXPECT_EQ(TheCanvas().Size(), (Vector2{720, 1560}));  // canvas units do not depend on the mode

    RectTransform& box = Make("Box", {100, 100});
    box.SetAnchoredPosition({50, -20});
    // The canvas fills the camera's view: its top edge is the camera's top edge.
    const auto corners = CanvasRect().GetWorldCorners();
    // The orthographic size is half the view's height, so the top edge is 10 above the camera's y
    // of 4. The camera looks along +z from -10, and a plane distance of 50 puts the canvas at z =
    // 40.
    EXPECT_NEAR(corners[1].y, 4 + 10, 1e-3f);
    EXPECT_NEAR(corners[1].z, 40, 1e-3f);
    // The canvas's 1560 units cover a view 20 high, so one unit is about 0.0128 in world space.
    // The 1e-2 tolerance below is in canvas units, about 1.3e-4 in the world.
    for (Vector2 local : {Vector2{0, 0}, Vector2{-30, 45}}) {
        const Vector2 screen = RectTransformUtility::WorldToScreenPoint(&cam, box.TransformPoint({local.x, local.y, 0}));
        Vector2 back;
        ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(box, screen, &cam, back));
        EXPECT_NEAR(back.x, local.x, 1e-2f);
        EXPECT_NEAR(back.y, local.y, 1e-2f);
    }
    Destroy(camObject);
}

TEST_F(RectTransformTest, SettersCompareFirst) {
    RectTransform& rt = Make("Box");
    rt.SetAnchoredPosition({5, 5});
    rt.SetHasChanged(false);
    rt.SetAnchoredPosition({5, 5});
    rt.SetSizeDelta({100, 100});
    rt.SetPivot({.5f, .5f});
    rt.SetAnchors({.5f, .5f}, {.5f, .5f});
    rt.SetLocalScale({1, 1, 1});
    rt.SetLocalRotation(Quaternion::Identity());
    rt.SetLocalPosition(rt.LocalPosition());
    rt.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 0, 100);
    // The first inset call may change anchors, size or position, so the flag is cleared again and
    // the same call repeated. The repeat has nothing new to store and must leave the flag unset.
    rt.SetHasChanged(false);
    rt.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 0, 100);
    EXPECT_FALSE(rt.HasChanged());
    rt.SetSizeDelta({100, 101});
    EXPECT_TRUE(rt.HasChanged());

    // A parent's change reaches its children's flag.
    RectTransform& child = Make("Child", {10, 10}, &rt);
    // Reading the rect brings the child's cached placement up to date, so the parent's scale
    // change acts on a child that is already resolved.
    child.GetRect();
    child.SetHasChanged(false);
    rt.SetLocalScale({2, 2, 2});
    EXPECT_TRUE(child.HasChanged());
}

TEST_F(RectTransformTest, ReparentingKeepsWorldOrLocalPlacement) {
    RectTransform& a = Make("A", {200, 200});
    a.SetAnchoredPosition({-100, 50});
    a.SetLocalScale({2, 2, 1});
    RectTransform& b = Make("B", {100, 100});
    b.SetAnchoredPosition({150, -300});
    b.SetLocalEulerAngles({0, 0, 90});

    RectTransform& kept = Make("Kept", {20, 20}, &a);
    kept.SetAnchoredPosition({10, 10});
    const Vector3 world = kept.Position();
    const Vector3 lossy = kept.LossyScale();
    // Keeping the world placement means new local values. The child had a scale of 2 from `a`, and
    // `b` has a scale of 1, so its own scale must become 2; as `b` is turned by 90 degrees, its
    // local rotation must become -90 about z.
    ASSERT_TRUE(kept.SetParent(&b, true));
    ExpectNear(kept.Position(), world, "world kept");
    ExpectNear(kept.LossyScale(), lossy, "scale kept");
    EXPECT_NEAR(kept.EulerAngles().z, 0, 1e-3f);

    RectTransform& local = Make("Local", {20, 20}, &a);
    local.SetAnchoredPosition({10, 10});
    // With false the local values stay as they are and now count from `b`, so the object moves,
    // turns and shrinks in the world.
    ASSERT_TRUE(local.SetParent(&b, false));
    EXPECT_EQ(local.AnchoredPosition(), (Vector2{10, 10}));
    EXPECT_EQ(local.LocalScale(), (Vector3{1, 1, 1}));

    RectTransform& inner = Make("Inner", {20, 20}, &a);
    // Accepting this would make `a` its own ancestor, and a walk up the parents would never end.
    EXPECT_FALSE(a.SetParent(&inner, true));  // refused: below itself (logged)
    EXPECT_FALSE(log_.Lines().empty());
}

// Records where its object was when it woke up.
class PositionProbe : public Component {
    ENGINE_TYPE(PositionProbe, Component)
public:
    Vector3 atAwake;
    static void DescribeType(TypeBuilder<PositionProbe>&) {}

protected:
    // Takes the world position at the moment of waking. A copy placed only after this call would
    // have recorded a different point from the source's.
    void Awake() override { atAwake = GetGameObject().GetTransform().Position(); }
};

TEST_F(RectTransformTest, InstantiateKeepingWorldPositionPlacesTheCopyBeforeAwake) {
    RectTransform& a = Make("A", {200, 200});
    a.SetAnchoredPosition({-100, 50});
    RectTransform& b = Make("B", {100, 100});
    b.SetAnchoredPosition({150, -300});
    b.SetLocalScale({0.5f, 0.5f, 1});
    RectTransform& source = Make("Source", {20, 20}, &a);
    source.SetAnchoredPosition({30, 40});
    source.GetGameObject().AddComponent<PositionProbe>();

    // `b` is scaled by 0.5 in x and y while `a` is not scaled, so the copy needs a local scale of
    // 2 on those axes to keep the source's world scale.
    GameObject* copy = Instantiate(source.GetGameObject(), &b, true);
    ASSERT_NE(copy, nullptr);
    ExpectNear(copy->GetTransform().Position(), source.Position(), "world kept");
    ExpectNear(copy->GetComponent<PositionProbe>()->atAwake, source.Position(), "at awake");
    ExpectNear(copy->GetTransform().LossyScale(), source.LossyScale(), "scale kept");
    EXPECT_EQ(copy->GetParent(), &b.GetGameObject());

    GameObject* plain = Instantiate(source.GetGameObject(), &b, false);
    // Without keeping the world position the copy has the source's own anchored position, now
    // counted from `b`.
    EXPECT_EQ(plain->GetRectTransform()->AnchoredPosition(), (Vector2{30, 40}));

    GameObject* placed = Instantiate(source.GetGameObject(), Vector3{700, 800, 0}, Quaternion::Euler(0, 0, 45));
    ExpectNear(placed->GetTransform().Position(), {700, 800, 0}, "given position");
    EXPECT_NEAR(placed->GetTransform().EulerAngles().z, 45, 1e-3f);
}

TEST(TransformMath, EulerAnglesRoundTripAndComposeZThenXThenY) {
    for (Vector3 e : {Vector3{0, 0, 30}, Vector3{10, 20, 30}, Vector3{80, 200, 300}, Vector3{0, 90, 0}}) {
        const Quaternion q = Quaternion::Euler(e);
        // Rotations are compared rather than angles, because different angles can describe one
        // rotation: (80, 200, 300) and (100, 20, 120) are the same.
        EXPECT_TRUE(Approximately(Quaternion::Euler(q.EulerAngles()), q, 1e-4f)) << e.x << " " << e.y << " " << e.z;
    }
    // z first: x axis turned 90 about z is y; then 90 about y leaves y alone.
    const Vector3 v = Quaternion::Euler(0, 90, 90) * Vector3{1, 0, 0};
    // The other order would give y = 0: the turn about y takes the x axis onto the z axis, which a
    // turn about z leaves in place.
    EXPECT_NEAR(v.y, 1, 1e-5f);
    // Translation, a turn about three axes and unequal scales are combined, so an inverse that
    // merely transposed the rotation part would fail the identity check.
    const Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {2, 3, 4});
    const Matrix4x4 id = m * m.Inverse();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(id.Get(r, c), r == c ? 1.0f : 0.0f, 1e-5f);
}

}  // namespace
}  // namespace Engine

