/*
 * Shared machinery for components that arrange their children. The horizontal input step collects
 * the participating children, subclasses store totals per axis, and the placing helpers turn
 * distances from the top-left corner into anchors and anchored positions. Between passes, the
 * group compares its size and its children with a recorded snapshot and asks for a rebuild when
 * they differ. Axis 0 is horizontal and 1 is vertical throughout.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

ENGINE_REGISTER_TYPE(LayoutGroup);

namespace {
// An ignorer that is disabled or destroyed has no say, so switching it off brings the child back
// into the layout. One active ignorer answering true is enough.
bool IgnoresLayout(const GameObject& go) {
    for (std::size_t i = 0; i < go.ComponentCount(); ++i) {
        Component& c = go.GetComponentAt(i);
        if (c.IsDestroyed() || !c.IsActiveAndEnabled()) continue;
        if (auto* ig = dynamic_cast<ILayoutIgnorer*>(&c); ig && ig->IgnoreLayout()) return true;
    }
    return false;
}
}  // namespace

void LayoutGroup::DescribeType(TypeBuilder<LayoutGroup>& t) {
    t.Field("padding", &LayoutGroup::padding_).Field("childAlignment", &LayoutGroup::childAlignment_);
}

RectTransform& LayoutGroup::GetRectTransform() const {
    return RectTransform::GetOrAdd(GetGameObject());
}

// Runs first in a pass, so the list gathered here also serves the vertical steps. The filter must
// stay the same as in CollectInputs, or changes in the set of participating children would be
// missed or reported wrongly.
void LayoutGroup::CalculateLayoutInputHorizontal() {
    rectChildren_.clear();
    const GameObject& go = GetGameObject();
    for (std::size_t i = 0; i < go.ChildCount(); ++i) {
        GameObject& child = go.GetChild(i);
        RectTransform* rt = child.GetRectTransform();
        if (!rt || !child.ActiveInHierarchy() || IgnoresLayout(child)) continue;
        rectChildren_.push_back(rt);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    totalMinSize_[axis] = totalMin;
    totalPreferredSize_[axis] = totalPreferred;
    totalFlexibleSize_[axis] = totalFlexible;
}

// With width 200, left and right padding 10 and content 100, the surplus is 80, so centred content
// starts at 10 + 40 = 50. Content that is too long gives a negative surplus, which is not clamped:
// centred content then spills over both sides.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float required = requiredSpaceWithoutPadding + (axis == 0 ? padding_.Horizontal() : padding_.Vertical());
    const Vector2 size = GetRectTransform().Size();
    const float surplus = (axis == 0 ? size.x : size.y) - required;
    return static_cast<float>(axis == 0 ? padding_.left : padding_.top) + surplus * GetAlignmentOnAxis(axis);
}

// The anchored position refers to the pivot, so the pivot's distance from the edge is added. For
// pos 10, size 40 and pivot 0.5 this gives x = 30, or 50 at scale 2. The vertical axis anchors at
// the top and y points up, hence the negated values.
void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float scaleFactor) {
    Vector2 amin = child.AnchorMin(), amax = child.AnchorMax(), ap = child.AnchoredPosition();
    const Vector2 size = child.SizeDelta();
    const Vector2 pivot = child.Pivot();
    if (axis == 0) {
        amin.x = amax.x = 0;
        ap.x = pos + size.x * pivot.x * scaleFactor;
    } else {
        amin.y = amax.y = 1;
        ap.y = -pos - size.y * (1 - pivot.y) * scaleFactor;
    }
    child.SetAnchors(amin, amax);
    child.SetAnchoredPosition(ap);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size, float scaleFactor) {
    Vector2 amin = child.AnchorMin(), amax = child.AnchorMax(), sd = child.SizeDelta();
    if (axis == 0) {
        amin.x = amax.x = 0;
        sd.x = size;
    } else {
        amin.y = amax.y = 1;
        sd.y = size;
    }
    child.SetAnchors(amin, amax);
    child.SetSizeDelta(sd);
    // The size must be set before this call, because the overload reads the size delta back to
    // find the pivot. A call with four arguments takes the last one as the scale, not as a size.
    SetChildAlongAxis(child, axis, pos, scaleFactor);
}

// An uncontrolled child reports the same minimum and preferred size, so it offers no room to
// shrink. Forced expansion keeps a larger flexible value: 2 stays 2, while 0 or -1 becomes 1.
void LayoutGroup::GetChildSizes(const RectTransform& child, int axis, bool controlSize, bool forceExpand,
                                float& min, float& preferred, float& flexible) {
    if (controlSize) {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    } else {
        min = axis == 0 ? child.SizeDelta().x : child.SizeDelta().y;
        preferred = min;
        flexible = 0;
    }
    if (forceExpand) flexible = std::max(flexible, 1.0f);
}

void LayoutGroup::SetDirty() {
    if (!IsActiveAndEnabled()) return;
    if (RectTransform* rt = GetGameObject().GetRectTransform()) LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

void LayoutGroup::OnEnable() {
    CanvasUpdateRegistry::Instance().RegisterLayoutWatcher(*this);
    SetDirty();
}

void LayoutGroup::OnDisable() {
    if (CanvasUpdateRegistry* reg = CanvasUpdateRegistry::TryInstance()) reg->UnregisterLayoutWatcher(*this);
    // Drops the raw child pointers, which nothing refreshes while the group is disabled. The
    // rebuild below is requested directly because SetDirty() does nothing for an inactive
    // component.
    rectChildren_.clear();
    // The parent's layout may depend on this group's size.
    if (RectTransform* rt = GetGameObject().GetRectTransform()) LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

// Holds children through Ref, since the snapshot outlives a pass. Order and size deltas are part
// of it, so reordering or resizing a child counts as a change, but moving one does not.
void LayoutGroup::CollectInputs(Vector2& size, std::vector<ChildState>& children) const {
    size = GetRectTransform().Size();
    children.clear();
    const GameObject& go = GetGameObject();
    for (std::size_t i = 0; i < go.ChildCount(); ++i) {
        GameObject& child = go.GetChild(i);
        RectTransform* rt = child.GetRectTransform();
        if (!rt || !child.ActiveInHierarchy() || IgnoresLayout(child)) continue;
        children.push_back({Ref<RectTransform>(rt), rt->SizeDelta()});
    }
}

// Leaves the snapshot alone, so a difference keeps requesting a layout until RecordLayoutInputs()
// runs. Recording has to follow the group's own placing, or the sizes it has just written would
// look like a change.
void LayoutGroup::CheckLayoutInputs() {
    Vector2 size;
    std::vector<ChildState> children;
    CollectInputs(size, children);
    if (size != recordedSize_ || children != recordedChildren_) SetDirty();
}

void LayoutGroup::RecordLayoutInputs() {
    CollectInputs(recordedSize_, recordedChildren_);
}

}  // namespace Engine
