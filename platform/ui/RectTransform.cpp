/*
 * Turns anchors, pivot, anchored position and size delta into a local rect and position, and back.
 * Setters change those inputs and call Changed; ResolveLocalPlacement derives rect_ and
 * resolvedLocalPosition_, and GetRect reads the former after EnsureCache. The result depends on
 * the parent's cached rect, so the parent has to be resolved first. The x and y of a local
 * position are stored as an offset from the anchor reference point, with just the depth kept in
 * localPosition_.z.
 */
#include "platform/ui/RectTransform.h"

#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"

namespace Engine {

ENGINE_REGISTER_TYPE(RectTransform);

// Declared in GameObject.h; defined here, where the UI's transform is known.
RectTransform* GameObject::GetRectTransform() const {
    return GetComponent<RectTransform>();
}

RectTransform::~RectTransform() = default;

void RectTransform::DescribeType(TypeBuilder<RectTransform>& t) {
    t.Field("anchorMin", &RectTransform::anchorMin_)
        .Field("anchorMax", &RectTransform::anchorMax_)
        .Field("anchoredPosition", &RectTransform::anchoredPosition_)
        .Field("sizeDelta", &RectTransform::sizeDelta_)
        .Field("pivot", &RectTransform::pivot_);
}

RectTransform& RectTransform::CreateObject(std::string name, Transform* parent) {
    GameObject& go =
        parent ? GameObject::Create(std::move(name), parent->GetGameObject()) : GameObject::Create(std::move(name));
    return go.AddComponent<RectTransform>();
}

RectTransform& RectTransform::GetOrAdd(GameObject& go) {
    if (RectTransform* rt = go.GetComponent<RectTransform>()) return *rt;
    Transform* plain = go.GetComponent<Transform>();
    Vector3 position;
    Quaternion rotation;
    Vector3 scale{1, 1, 1};
    if (plain) {
        // Read before the plain Transform is destroyed and put back on its replacement, so the
        // object keeps its local placement.
        position = plain->LocalPosition();
        rotation = plain->LocalRotation();
        scale = plain->LocalScale();
        DestroyImmediate(*plain);
    }
    RectTransform& rt = go.AddComponent<RectTransform>();
    rt.SetLocalScale(scale);
    rt.SetLocalRotation(rotation);
    rt.SetLocalPosition(position);
    return rt;
}

Rect RectTransform::ParentRect(const Transform* parent) {
    if (auto* rp = dynamic_cast<const RectTransform*>(parent)) return rp->rect_;  // cache is up to date
    // Without a RectTransform parent the anchors span nothing, and sizeDelta_ alone gives the
    // size.
    return {};
}

// The point anchoredPosition_ is measured from: the pivot's share of the way between the anchors.
// In a parent from x -100 to 100, anchors 0.25 and 0.75 lie at -50 and 50, so pivot 0.5 gives 0
// and pivot 1 gives 50.
Vector2 RectTransform::AnchorReference(const Rect& parentRect) const {
    const Vector2 a = parentRect.PointAt(anchorMin_);
    const Vector2 b = parentRect.PointAt(anchorMax_);
    return {Mathf::LerpUnclamped(a.x, b.x, pivot_.x), Mathf::LerpUnclamped(a.y, b.y, pivot_.y)};
}

void RectTransform::ResolveLocalPlacement(const Transform* parent) const {
    const Rect pr = ParentRect(parent);
    const Vector2 a = pr.PointAt(anchorMin_);
    const Vector2 b = pr.PointAt(anchorMax_);
    // The anchor span stretches with the parent and sizeDelta_ is added: a parent 200 wide,
    // anchors 0 and 1 and a delta of -20 give 180, which pivot 0.5 places from -90 to 90.
    const Vector2 size = (b - a) + sizeDelta_;
    rect_ = Rect(-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y);
    const Vector2 ref = AnchorReference(pr);
    resolvedLocalPosition_ = {ref.x + anchoredPosition_.x, ref.y + anchoredPosition_.y, localPosition_.z};
}

void RectTransform::StoreLocalPosition(Vector3 position, const Transform* parent) {
    if (parent) parent->LocalToWorldMatrix();  // brings the parent's rect up to date
    const Vector2 ref = AnchorReference(ParentRect(parent));
    // The inverse of the sum in ResolveLocalPlacement, so the position resolves to the same place
    // while anchors, pivot and parent rect stay as they are.
    anchoredPosition_ = Vector2(position) - ref;
    localPosition_.z = position.z;
}

void RectTransform::SetAnchorMin(Vector2 v) {
    // An equal value returns before Changed, here and in the setters below.
    if (anchorMin_ == v) return;
    anchorMin_ = v;
    Changed();
}

void RectTransform::SetAnchorMax(Vector2 v) {
    if (anchorMax_ == v) return;
    anchorMax_ = v;
    Changed();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    if (anchorMin_ == min && anchorMax_ == max) return;
    anchorMin_ = min;
    anchorMax_ = max;
    Changed();
}

void RectTransform::SetPivot(Vector2 v) {
    if (pivot_ == v) return;
    pivot_ = v;
    Changed();
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    if (anchoredPosition_ == v) return;
    anchoredPosition_ = v;
    Changed();
}

void RectTransform::SetAnchoredPosition3D(Vector3 v) {
    if (AnchoredPosition3D() == v) return;
    anchoredPosition_ = Vector2(v);
    localPosition_.z = v.z;
    Changed();
}

void RectTransform::SetSizeDelta(Vector2 v) {
    if (sizeDelta_ == v) return;
    sizeDelta_ = v;
    Changed();
}

void RectTransform::SetLocalDepth(float z) {
    if (localPosition_.z == z) return;
    localPosition_.z = z;
    Changed();
}

Vector2 RectTransform::OffsetMin() const {
    // Offset of the rect's lower-left corner from the anchorMin point; the anchor span cancels out
    // of it.
    return anchoredPosition_ - Scale(sizeDelta_, pivot_);
}

Vector2 RectTransform::OffsetMax() const {
    return anchoredPosition_ + Scale(sizeDelta_, Vector2{1, 1} - pivot_);
}

void RectTransform::SetOffsetMin(Vector2 v) {
    const Vector2 shift = v - OffsetMin();
    if (shift == Vector2{}) return;
    // Moves one corner and holds the opposite one. With size delta 100, pivot 0.5 and position 0,
    // OffsetMin is -50; setting -30 gives shift 20, size delta 80 and position 10, so OffsetMax
    // stays 50.
    sizeDelta_ -= shift;
    anchoredPosition_ += Scale(shift, Vector2{1, 1} - pivot_);
    Changed();
}

void RectTransform::SetOffsetMax(Vector2 v) {
    const Vector2 shift = v - OffsetMax();
    if (shift == Vector2{}) return;
    sizeDelta_ += shift;
    anchoredPosition_ += Scale(shift, pivot_);
    Changed();
}

Rect RectTransform::GetRect() const {
    EnsureCache();
    return rect_;
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = GetRect();
    // Lower left, upper left, upper right, lower right; GetWorldCorners keeps this order.
    return {Vector3{r.XMin(), r.YMin(), 0}, Vector3{r.XMin(), r.YMax(), 0}, Vector3{r.XMax(), r.YMax(), 0},
            Vector3{r.XMax(), r.YMin(), 0}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    std::array<Vector3, 4> c = GetLocalCorners();
    const Matrix4x4& m = LocalToWorldMatrix();
    for (Vector3& p : c) p = m.MultiplyPoint3x4(p);
    return c;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = static_cast<int>(axis);
    const Transform* parent = GetParent();
    if (parent) parent->LocalToWorldMatrix();
    const Rect pr = ParentRect(parent);
    Vector2 d = sizeDelta_;
    // Solves size = parentSize * span + delta for delta: a parent of 400, anchors 0.25 and 0.75
    // and a wanted 250 give 50. If the parent is resized later the size follows it again, unless
    // the anchors meet on this axis.
    const float parentSize = i == 0 ? pr.width : pr.height;
    const float span = i == 0 ? anchorMax_.x - anchorMin_.x : anchorMax_.y - anchorMin_.y;
    (i == 0 ? d.x : d.y) = size - parentSize * span;
    SetSizeDelta(d);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool far = edge == Edge::Top || edge == Edge::Right;
    const float anchor = far ? 1.0f : 0.0f;
    Vector2 amin = anchorMin_, amax = anchorMax_, sd = sizeDelta_, ap = anchoredPosition_;
    // Both anchors collapse onto the chosen edge, so the size stops following the parent on this
    // axis. With inset 10, size 50 and pivot 0.5 the position is 10 + 25 = 35 from the left edge,
    // or -10 - 25 = -35 from the right.
    float& pivotOnAxis = axis == 0 ? pivot_.x : pivot_.y;
    (axis == 0 ? amin.x : amin.y) = anchor;
    (axis == 0 ? amax.x : amax.y) = anchor;
    (axis == 0 ? sd.x : sd.y) = size;
    (axis == 0 ? ap.x : ap.y) = far ? -inset - size * (1 - pivotOnAxis) : inset + size * pivotOnAxis;
    if (amin == anchorMin_ && amax == anchorMax_ && sd == sizeDelta_ && ap == anchoredPosition_) return;
    anchorMin_ = amin, anchorMax_ = amax, sizeDelta_ = sd, anchoredPosition_ = ap;
    Changed();
}

void RectTransform::ForceUpdateRectTransforms() const {
    EnsureCache();
    const GameObject& go = GetGameObject();
    for (std::size_t i = 0; i < go.ChildCount(); ++i) {
        // A child without a RectTransform ends the descent, so rects below it are not visited.
        if (auto* child = go.GetChild(i).GetRectTransform()) child->ForceUpdateRectTransforms();
    }
}

Canvas* RectTransform::GetCanvas() const {
    return Canvas::NearestTo(GetGameObject());
}

Canvas* RectTransform::GetRootCanvas() const {
    Canvas* c = GetCanvas();
    return c ? &c->RootCanvas() : nullptr;
}

}  // namespace Engine
