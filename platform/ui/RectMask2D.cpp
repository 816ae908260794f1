/*
 * Implements two clippers that turn a rect into a world-space clip and decide whether a pointer
 * may reach what lies below. Both register with CanvasUpdateRegistry while enabled and share
 * WorldRectOf: RectMask2D passes its own rect and padding, Mask the unpadded rect of the graphic
 * on its object. A change of parent bumps the registry's clipper generation.
 */
#include "platform/ui/RectMask2D.h"

#include <algorithm>

#include "platform/ui/Graphic.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace Engine {

ENGINE_REGISTER_TYPE(RectMask2D);
ENGINE_REGISTER_TYPE(Mask);

namespace {
Rect WorldRectOf(const RectTransform& rt, Vector4 padding) {
    const Rect r = rt.GetRect();
    const Rect local =
        Rect::MinMaxRect(r.XMin() + padding.x, r.YMin() + padding.y, r.XMax() - padding.z, r.YMax() - padding.w);
    // Rotation can make any corner the extreme one, so all four are compared: a 100 x 100 rect
    // turned by 45 degrees gives bounds about 141 wide.
    const Matrix4x4& m = rt.LocalToWorldMatrix();
    const Vector3 c[4] = {m.MultiplyPoint3x4({local.XMin(), local.YMin(), 0}),
                          m.MultiplyPoint3x4({local.XMin(), local.YMax(), 0}),
                          m.MultiplyPoint3x4({local.XMax(), local.YMax(), 0}),
                          m.MultiplyPoint3x4({local.XMax(), local.YMin(), 0})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vector3& p : c) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return Rect::MinMaxRect(x0, y0, x1, std::max(y0, y1));
}
// Moving in the hierarchy can change which clippers lie above an object, so the generation is
// raised. With no registry there is nothing to tell.
void Bump() {
    if (CanvasUpdateRegistry* reg = CanvasUpdateRegistry::TryInstance()) reg->BumpClipperGeneration();
}
}  // namespace

// ---- RectMask2D ----

void RectMask2D::DescribeType(TypeBuilder<RectMask2D>& t) {
    t.Field("padding", &RectMask2D::padding);
}

RectTransform& RectMask2D::GetRectTransform() const {
    return RectTransform::GetOrAdd(GetGameObject());
}

bool RectMask2D::GetWorldClipRect(Rect& out) const {
    out = WorldRectOf(GetRectTransform(), padding);
    return true;
}

bool RectMask2D::IsRaycastLocationValid(Vector2 screenPoint, const Camera* camera) const {
    // A disabled mask lets every point through, matching its clip, which is unregistered in
    // OnDisable.
    if (!IsActiveAndEnabled()) return true;
    return RectTransformUtility::RectangleContainsScreenPoint(GetRectTransform(), screenPoint, camera, padding);
}

void RectMask2D::Awake() {
    // Puts a RectTransform in place early, so later GetRectTransform calls just find it.
    RectTransform::GetOrAdd(GetGameObject());
}

void RectMask2D::OnEnable() {
    CanvasUpdateRegistry::Instance().RegisterClipper(*this);
}

void RectMask2D::OnDisable() {
    // TryInstance may give null; then there is no registry to unregister from.
    if (CanvasUpdateRegistry* reg = CanvasUpdateRegistry::TryInstance()) reg->UnregisterClipper(*this);
}

void RectMask2D::OnTransformParentChanged() {
    Bump();
}

// ---- Mask ----

void Mask::DescribeType(TypeBuilder<Mask>& t) {
    t.Field("showMaskGraphic", &Mask::showMaskGraphic);
}

Graphic* Mask::GetGraphic() const {
    return GetComponent<Graphic>();
}

bool Mask::GetWorldClipRect(Rect& out) const {
    const Graphic* g = GetGraphic();
    // Returning false leaves out unwritten, so callers have to check the result before reading it.
    if (!g || !g->IsActiveAndEnabled()) return false;
    out = WorldRectOf(g->GetRectTransform(), {});
    return true;
}

bool Mask::IsRaycastLocationValid(Vector2 screenPoint, const Camera* camera) const {
    if (!IsActiveAndEnabled()) return true;
    const Graphic* g = GetGraphic();
    // Without a graphic there is no clip, so no point is refused either.
    if (!g) return true;
    return RectTransformUtility::RectangleContainsScreenPoint(g->GetRectTransform(), screenPoint, camera);
}

void Mask::OnEnable() {
    CanvasUpdateRegistry::Instance().RegisterClipper(*this);
}

void Mask::OnDisable() {
    if (CanvasUpdateRegistry* reg = CanvasUpdateRegistry::TryInstance()) reg->UnregisterClipper(*this);
}

void Mask::OnTransformParentChanged() {
    Bump();
}

}  // namespace Engine
