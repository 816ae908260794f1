#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/ui/CanvasUpdateRegistry.h"
#include "platform/ui/LayoutInterfaces.h"
#include "platform/ui/RectOffset.h"
#include "platform/ui/TextAnchor.h"

namespace Engine {

class RectTransform;

// Base of components that place their children: padding, child alignment, the list of
// children taking part (active, with a rect transform, not ignoring layout), the group's
// own min/preferred/flexible size per axis (reported as an ILayoutElement) and helpers to
// place a child along an axis measured from the group's top-left corner.
//
// Subclasses compute their sizes in CalculateLayoutInputHorizontal/Vertical (call the base
// first: it collects the children) and place the children in SetLayoutHorizontal/Vertical.
// Setters go through TrySetProperty, which marks the layout dirty only on a real change.
// The group also re-lays itself out when its rect's size or its children change.
class LayoutGroup : public Component, public ILayoutElement, public ILayoutGroup, public ILayoutWatcher {
    ENGINE_TYPE(LayoutGroup, Component)

public:
    static void DescribeType(TypeBuilder<LayoutGroup>& t);

    const RectOffset& Padding() const { return padding_; }
    void SetPadding(RectOffset padding) { TrySetProperty(padding_, padding); }
    TextAnchor ChildAlignment() const { return childAlignment_; }
    void SetChildAlignment(TextAnchor anchor) { TrySetProperty(childAlignment_, anchor); }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override {}
    float MinWidth() const override { return totalMinSize_[0]; }
    float PreferredWidth() const override { return totalPreferredSize_[0]; }
    float FlexibleWidth() const override { return totalFlexibleSize_[0]; }
    float MinHeight() const override { return totalMinSize_[1]; }
    float PreferredHeight() const override { return totalPreferredSize_[1]; }
    float FlexibleHeight() const override { return totalFlexibleSize_[1]; }
    int LayoutPriority() const override { return 0; }

    // Asks for a layout of this group (and the groups above it).
    void SetDirty();

    RectTransform& GetRectTransform() const;
    // The children taking part in the last layout pass, in child order.
    const std::vector<RectTransform*>& RectChildren() const { return rectChildren_; }

    void CheckLayoutInputs() override;
    void RecordLayoutInputs() override;

protected:
    float GetTotalMinSize(int axis) const { return totalMinSize_[axis]; }
    float GetTotalPreferredSize(int axis) const { return totalPreferredSize_[axis]; }
    float GetTotalFlexibleSize(int axis) const { return totalFlexibleSize_[axis]; }
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);

    // 0 (left / top), 0.5 or 1 (right / bottom) from the child alignment.
    float GetAlignmentOnAxis(int axis) const { return AlignmentOnAxis(childAlignment_, axis); }
    // Where content `requiredSpaceWithoutPadding` long starts on the axis so that it is aligned.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;

    // Anchors the child at the group's top-left and puts its edge `pos` from the group's
    // top-left edge (right / down) along the axis, optionally with a size; scaleFactor is
    // the child's scale on that axis when the group counts scale.
    void SetChildAlongAxis(RectTransform& child, int axis, float pos, float scaleFactor = 1.0f);
    void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size, float scaleFactor);

    // The child's (min, preferred, flexible) on the axis: from its layout elements with
    // controlSize, else its current size delta (flexible 0); forceExpand raises flexible to 1.
    static void GetChildSizes(const RectTransform& child, int axis, bool controlSize, bool forceExpand,
                              float& min, float& preferred, float& flexible);

    template <class T>
    bool TrySetProperty(T& current, const T& value) {
        if (current == value) return false;
        current = value;
        SetDirty();
        return true;
    }

    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override { SetDirty(); }

    RectOffset padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
    std::vector<RectTransform*> rectChildren_;  // valid during and right after a pass only

private:
    struct ChildState {
        Ref<RectTransform> child;
        Vector2 size;
        bool operator==(const ChildState&) const = default;
    };
    void CollectInputs(Vector2& size, std::vector<ChildState>& children) const;

    float totalMinSize_[2] = {0, 0};
    float totalPreferredSize_[2] = {0, 0};
    float totalFlexibleSize_[2] = {0, 0};
    Vector2 recordedSize_{-1, -1};
    std::vector<ChildState> recordedChildren_;
};

}  // namespace Engine
