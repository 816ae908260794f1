#pragma once

#include "platform/ui/LayoutGroup.h"

namespace Engine {

// Children in a row (horizontal) or a column (vertical), `spacing` apart, inside the padding.
// Along the main axis each child gets its min size, then up to its preferred size as room
// allows, then a share of the remaining room by flexible size; without flexible children the
// row is aligned by childAlignment. Across, each child fills the inner size when flexible,
// else its preferred size, aligned. childControlWidth/Height: the group sets the children's
// sizes from their layout elements (else it keeps their sizes and only places them);
// childForceExpand: every child counts as flexible (at least 1); childScale: sizes count the
// children's local scale; reverseArrangement: last child first.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
    ENGINE_TYPE(HorizontalOrVerticalLayoutGroup, LayoutGroup)

public:
    static void DescribeType(TypeBuilder<HorizontalOrVerticalLayoutGroup>& t);

    float Spacing() const { return spacing_; }
    void SetSpacing(float v) { TrySetProperty(spacing_, v); }
    bool ChildForceExpandWidth() const { return childForceExpandWidth_; }
    void SetChildForceExpandWidth(bool v) { TrySetProperty(childForceExpandWidth_, v); }
    bool ChildForceExpandHeight() const { return childForceExpandHeight_; }
    void SetChildForceExpandHeight(bool v) { TrySetProperty(childForceExpandHeight_, v); }
    bool ChildControlWidth() const { return childControlWidth_; }
    void SetChildControlWidth(bool v) { TrySetProperty(childControlWidth_, v); }
    bool ChildControlHeight() const { return childControlHeight_; }
    void SetChildControlHeight(bool v) { TrySetProperty(childControlHeight_, v); }
    bool ChildScaleWidth() const { return childScaleWidth_; }
    void SetChildScaleWidth(bool v) { TrySetProperty(childScaleWidth_, v); }
    bool ChildScaleHeight() const { return childScaleHeight_; }
    void SetChildScaleHeight(bool v) { TrySetProperty(childScaleHeight_, v); }
    bool ReverseArrangement() const { return reverseArrangement_; }
    void SetReverseArrangement(bool v) { TrySetProperty(reverseArrangement_, v); }

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

    float spacing_ = 0;
    bool childForceExpandWidth_ = true;
    bool childForceExpandHeight_ = true;
    bool childControlWidth_ = true;
    bool childControlHeight_ = true;
    bool childScaleWidth_ = false;
    bool childScaleHeight_ = false;
    bool reverseArrangement_ = false;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    ENGINE_TYPE(HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup)

public:
    static void DescribeType(TypeBuilder<HorizontalLayoutGroup>&) {}
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    ENGINE_TYPE(VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup)

public:
    static void DescribeType(TypeBuilder<VerticalLayoutGroup>&) {}
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

}  // namespace Engine
