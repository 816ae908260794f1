/*
 * Sizes, places and turns UI rectangles. Positions given in a coordinate system go through a
 * Frame, which converts between world space and a space counted from the lower-left corner of its
 * rectangle. Reading measures a point of the rectangle in the world and converts it into the
 * frame; writing converts the target to the world and shifts the transform by the difference. The
 * corner setters skip the frames and write the local position directly. No state is kept here
 * between calls.
 */
#include "framework/extensions/RectTransformExtensions.h"

#include "framework/extensions/TransformExtensions.h"
#include "platform/app/Application.h"
#include "platform/ui/Canvas.h"

namespace TK::Extensions {

using Engine::RectTransform;
using Engine::Vector2;
using Engine::Vector3;

namespace {

// The space a position is measured in: a transform (or the world) and the reference
// rectangle whose lower-left corner is the origin.
struct Frame {
    // Null stands for the world; min and size then stay zero, and points pass through unchanged.
    const Engine::Transform* space = nullptr;
    Vector2 min{};
    Vector2 size{};

    // The corner is added before the transform because it is in the space's own units. A 300 x 120
    // parent with a centred pivot has min (-150, -60), so frame point (0, 0) is that local point.
    // FromWorld undoes the two steps in reverse order.
    Vector3 ToWorld(Vector3 p) const {
        const Vector3 local = p + Vector3(min);
        return space ? space->TransformPoint(local) : local;
    }
    Vector3 FromWorld(Vector3 w) const {
        const Vector3 local = space ? space->InverseTransformPoint(w) : w;
        return local - Vector3(min);
    }
};

Frame FrameOf(const Engine::Transform* space) {
    Frame f;
    f.space = space;
    // A plain transform has no rectangle, so its own origin serves as the corner and its size
    // counts as zero. A null space fails the cast too and stays the world.
    if (const auto* rt = dynamic_cast<const RectTransform*>(space)) {
        const Engine::Rect r = rt->GetRect();
        f.min = r.Min();
        f.size = r.Size();
    }
    return f;
}

Frame FrameFor(const RectTransform& rt, CoordinateSystem system) {
    switch (system) {
        case CoordinateSystem::Parent:
            return FrameOf(rt.GetParent());
        case CoordinateSystem::Canvas:
            // Uses the root canvas, so nested canvases share one origin; without any canvas the
            // position is measured in the world.
            if (const Engine::Canvas* canvas = rt.GetRootCanvas())
                return FrameOf(&canvas->GetRectTransform());
            return {};
        case CoordinateSystem::World:
            return {};
    }
    return {};
}

// The point measured is the rectangle's centre when `pivotCentred` is set and its lower-left
// corner otherwise; the pivot itself is not read here.
Vector3 MeasuredPoint(const RectTransform& rt, bool pivotCentred) {
    const Engine::Rect r = rt.GetRect();
    return rt.TransformPoint(Vector3(pivotCentred ? r.Center() : r.Min()));
}

}  // namespace

Vector2 RectTransformExtensions::GetSizeByCanvasScale(const RectTransform& rt) {
    const Vector3 scale = rt.LossyScale();
    const Vector2 size = rt.Size();
    return {size.x * scale.x, size.y * scale.y};
}

Vector2 RectTransformExtensions::CanvasSize(const RectTransform& rt) {
    const Engine::Canvas* canvas = rt.GetCanvas();
    return canvas ? canvas->GetRectTransform().Size() : Vector2{};
}

Vector2 RectTransformExtensions::ScreenCenter() {
    // Read each time: the window may be resized, and each test has its own screen.
    Engine::Application* app = Engine::Application::TryCurrent();
    // Without a running application the centre is reported as (0, 0).
    if (!app) return {};
    const Engine::Screen& screen = app->GetScreen();
    return {static_cast<float>(screen.Width()) / 2.0f, static_cast<float>(screen.Height()) / 2.0f};
}

// Shares the change between the two sides by the pivot, so the pivot point stays in place. Growing
// from 100 to 300 wide with pivot x 0.25 moves the left edge out by 50 and the right edge by 150.
void RectTransformExtensions::SetSize(RectTransform& rt, Vector2 size) {
    const Vector2 delta = size - rt.Size();
    const Vector2 pivot = rt.Pivot();
    const Vector2 offsetMin = rt.OffsetMin() - Engine::Scale(delta, pivot);
    const Vector2 offsetMax = rt.OffsetMax() + Engine::Scale(delta, Vector2{1, 1} - pivot);
    // Both offsets are worked out before either is written, because the first write already
    // changes the size they depend on.
    rt.SetOffsetMin(offsetMin);
    rt.SetOffsetMax(offsetMax);
}

void RectTransformExtensions::SetWidth(RectTransform& rt, float width) {
    SetSize(rt, {width, rt.Size().y});
}

void RectTransformExtensions::SetHeight(RectTransform& rt, float height) {
    SetSize(rt, {rt.Size().x, height});
}

void RectTransformExtensions::SetLocalScaleX(RectTransform& rt, float v) {
    Vector3 s = rt.LocalScale();
    s.x = v;
    rt.SetLocalScale(s);
}

void RectTransformExtensions::SetLocalScaleY(RectTransform& rt, float v) {
    Vector3 s = rt.LocalScale();
    s.y = v;
    rt.SetLocalScale(s);
}

void RectTransformExtensions::SetPivotAndAnchors(RectTransform& rt, Vector2 p) {
    rt.SetPivot(p);
    // Both anchors fall on one point, so the rectangle no longer stretches with its parent.
    rt.SetAnchors(p, p);
}

void RectTransformExtensions::SetAnchoredPositionX(RectTransform& rt, float v) {
    rt.SetAnchoredPosition({v, rt.AnchoredPosition().y});
}

void RectTransformExtensions::SetAnchoredPositionY(RectTransform& rt, float v) {
    rt.SetAnchoredPosition({rt.AnchoredPosition().x, v});
}

void RectTransformExtensions::SetPosition2(RectTransform& rt, Vector2 p) {
    rt.SetLocalPosition({p.x, p.y, rt.LocalPosition().z});
}

// The local position is that of the pivot, so the pivot's distance from the corner is added. A 100
// x 40 rectangle with a centred pivot and its corner at (0, 0) gets (50, 20). Scale and rotation
// are not taken into account.
void RectTransformExtensions::SetLeftBottomPosition(RectTransform& rt, Vector2 p) {
    const Vector2 size = rt.Size(), pivot = rt.Pivot();
    SetPosition2(rt, {p.x + pivot.x * size.x, p.y + pivot.y * size.y});
}

void RectTransformExtensions::SetLeftTopPosition(RectTransform& rt, Vector2 p) {
    const Vector2 size = rt.Size(), pivot = rt.Pivot();
    // Y grows upwards, so the pivot lies (1 - pivot.y) * height below the top edge: 20 below it
    // for the same 100 x 40 rectangle.
    SetPosition2(rt, {p.x + pivot.x * size.x, p.y - (1 - pivot.y) * size.y});
}

void RectTransformExtensions::SetRightBottomPosition(RectTransform& rt, Vector2 p) {
    const Vector2 size = rt.Size(), pivot = rt.Pivot();
    SetPosition2(rt, {p.x - (1 - pivot.x) * size.x, p.y + pivot.y * size.y});
}

void RectTransformExtensions::SetRightTopPosition(RectTransform& rt, Vector2 p) {
    const Vector2 size = rt.Size(), pivot = rt.Pivot();
    SetPosition2(rt, {p.x - (1 - pivot.x) * size.x, p.y - (1 - pivot.y) * size.y});
}

void RectTransformExtensions::SetPositionY(RectTransform& rt, float v) {
    // Writes a world position and sets its depth to 0, unlike SetPosition2, which keeps the local
    // depth.
    rt.SetPosition({rt.Position().x, v, 0});
}

void RectTransformExtensions::SetRelativePositionX(RectTransform& rt, float v) {
    const Vector3 p = rt.Position();
    rt.SetPosition({p.x + v, p.y, 0});
}

void RectTransformExtensions::SetRelativePositionY(RectTransform& rt, float v) {
    const Vector3 p = rt.Position();
    rt.SetPosition({p.x, p.y + v, 0});
}

// `v` replaces the quaternion's y component and is not an angle; the other three components keep
// their values. The two z setters work the same way.
void RectTransformExtensions::SetRotationY(RectTransform& rt, float v) {
    Engine::Quaternion q = rt.Rotation();
    q.y = v;
    rt.SetRotation(q);
}

void RectTransformExtensions::SetRotationZ(RectTransform& rt, float v) {
    Engine::Quaternion q = rt.Rotation();
    q.z = v;
    rt.SetRotation(q);
}

void RectTransformExtensions::SetLocalRotationZ(RectTransform& rt, float v) {
    Engine::Quaternion q = rt.LocalRotation();
    q.z = v;
    rt.SetLocalRotation(q);
}

Vector2 RectTransformExtensions::RelativePosition(const RectTransform& rt, Vector2 relAp) {
    // `relAp` runs from (0, 0) at the lower-left to (1, 1) at the upper-right. With a scaled size
    // of 200 x 100 and a centred pivot, (1, 1) adds (100, 50).
    return rt.AnchoredPosition() + Engine::Scale(GetSizeByCanvasScale(rt), relAp - rt.Pivot());
}

Vector3 RectTransformExtensions::PositionAt(const RectTransform& rt, Vector2 ap, CoordinateSystem system) {
    return GetPosition(rt, system) + Vector3(Engine::Scale(ap, rt.Size()));
}

Vector3 RectTransformExtensions::PositionRelativeTo(const RectTransform& rt, const RectTransform& other,
                                                    Vector2 ap) {
    return GetPosition(rt, CoordinateSystem::Canvas) - GetPosition(other, CoordinateSystem::Canvas) +
           Vector3(Engine::Scale(ap, rt.Size()));
}

void RectTransformExtensions::SetPositionRelativeToParent(RectTransform& rt, Vector2 anchor,
                                                          Vector2 parentAnchor, Vector2 offset) {
    const Frame parent = FrameFor(rt, CoordinateSystem::Parent);
    // Finds where the lower-left corner must go for the two anchor points to meet. Centring 100 x
    // 40 in a 300 x 120 parent gives (150, 60) - (50, 20) = (100, 40). A parent without a
    // rectangle has size zero, so `parentAnchor` then has no effect.
    const Vector2 corner =
        offset + Engine::Scale(parentAnchor, parent.size) - Engine::Scale(anchor, rt.Size());
    // Read in the same frame it is written back to, so the depth does not change.
    const float depth = GetPosition(rt, CoordinateSystem::Parent).z;
    SetPosition(rt, Vector3(corner, depth), CoordinateSystem::Parent);
}

void RectTransformExtensions::AddTo(RectTransform& rt, Engine::GameObject& parent, bool keepWorldPosition) {
    rt.SetParent(&parent.GetTransform(), keepWorldPosition);
}

void RectTransformExtensions::AddToRelNode(RectTransform& child, Engine::Transform& parent,
                                           const RectTransform& node, Vector2 childAp, Vector2 relAp,
                                           Vector2 extraPos) {
    // Must come before the child's size is read, because its world scale depends on the new
    // parent.
    child.SetParent(&parent, false);
    const Vector3 nodePos = node.Position();
    // World positions with world sizes: the anchor points meet under a scaled canvas too.
    const Vector2 nodeSize = GetSizeByCanvasScale(node), nodePivot = node.Pivot();
    const Vector2 size = GetSizeByCanvasScale(child), pivot = child.Pivot();
    // Goes from the node's pivot to its anchor point, then from there to the child's pivot. With
    // the node at x 0, 100 wide, child 20 wide, both pivots centred, relAp.x 1 and childAp.x 0, x
    // is 50 + 10 = 60, so the child's left edge meets the node's right edge at 50.
    child.SetPosition(
        {nodePos.x + nodeSize.x * (relAp.x - nodePivot.x) + size.x * (pivot.x - childAp.x) + extraPos.x,
         nodePos.y + nodeSize.y * (relAp.y - nodePivot.y) + size.y * (pivot.y - childAp.y) + extraPos.y, 0});
}

RectTransform* RectTransformExtensions::GetLastChild(const RectTransform& rt) {
    const Engine::GameObject* last = rt.GetGameObject().GetLastChild();
    return last ? last->GetRectTransform() : nullptr;
}

void RectTransformExtensions::RemoveAllChildren(RectTransform& rt) {
    TransformExtensions::DestroyChildrenImmediate(rt);
}

Vector3 RectTransformExtensions::GetPosition(const RectTransform& rt, CoordinateSystem system,
                                             bool pivotCentred) {
    return FrameFor(rt, system).FromWorld(MeasuredPoint(rt, pivotCentred));
}

void RectTransformExtensions::SetPosition(RectTransform& rt, Vector3 position, CoordinateSystem system,
                                          bool pivotCentred) {
    const Vector3 target = FrameFor(rt, system).ToWorld(position);
    const Vector3 now = MeasuredPoint(rt, pivotCentred);
    // Moving by the difference works for any pivot: if the measured corner is at (10, 0) and
    // should be at (30, 5), the whole rectangle shifts by (20, 5).
    rt.SetPosition(rt.Position() + (target - now));
}

void RectTransformExtensions::SetNormalizedPosition(RectTransform& rt, Vector2 normalized,
                                                    CoordinateSystem system, bool pivotCentred) {
    const Frame frame = FrameFor(rt, system);
    // Takes the depth of the same measured point that SetPosition will move, so z is kept.
    const float depth = GetPosition(rt, system, pivotCentred).z;
    // (0, 0) is the frame's lower-left corner and (1, 1) its upper-right. The world frame has size
    // zero, so there every input lands on the origin in x and y.
    SetPosition(rt, Vector3(Engine::Scale(normalized, frame.size), depth), system, pivotCentred);
}

}  // namespace TK::Extensions
