/*
 * Arranges children in a row or a column with one shared pair of methods, where axis names the
 * dimension worked on and isVertical the kind of layout. CalcAlongAxis adds up the children's min,
 * preferred and flexible sizes and stores the totals; SetChildrenAlongAxis reads those totals back
 * and divides the real rect size among the children. The calculation for an axis therefore has to
 * run before the placement on it. The row and column classes only choose the arguments.
 */
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "platform/ui/RectTransform.h"

namespace Engine {

ENGINE_REGISTER_TYPE(HorizontalOrVerticalLayoutGroup);
ENGINE_REGISTER_TYPE(HorizontalLayoutGroup);
ENGINE_REGISTER_TYPE(VerticalLayoutGroup);

void HorizontalOrVerticalLayoutGroup::DescribeType(TypeBuilder<HorizontalOrVerticalLayoutGroup>& t) {
    using G = HorizontalOrVerticalLayoutGroup;
    t.Field("spacing", &G::spacing_)
        .Field("childForceExpandWidth", &G::childForceExpandWidth_)
        .Field("childForceExpandHeight", &G::childForceExpandHeight_)
        .Field("childControlWidth", &G::childControlWidth_)
        .Field("childControlHeight", &G::childControlHeight_)
        .Field("childScaleWidth", &G::childScaleWidth_)
        .Field("childScaleHeight", &G::childScaleHeight_)
        .Field("reverseArrangement", &G::reverseArrangement_);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float combinedPadding = static_cast<float>(axis == 0 ? padding_.Horizontal() : padding_.Vertical());
    const bool controlSize = axis == 0 ? childControlWidth_ : childControlHeight_;
    const bool useScale = axis == 0 ? childScaleWidth_ : childScaleHeight_;
    const bool forceExpand = axis == 0 ? childForceExpandWidth_ : childForceExpandHeight_;
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
    // True when the axis is not the one the children follow: for a column (isVertical) that is
    // axis 0, for a row axis 1.
    const bool across = isVertical != (axis == 1);
    for (RectTransform* child : rectChildren_) {
        float min, preferred, flexible;
        GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
        if (useScale) {
            const float s = axis == 0 ? child->LocalScale().x : child->LocalScale().y;
            min *= s, preferred *= s, flexible *= s;
        }
        if (across) {
            // Across the layout the largest child decides: children of 50 and 80 with 10 of
            // padding need 90.
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing_;
            totalPreferred += preferred + spacing_;
            totalFlexible += flexible;
        }
    }
    // The loop added a spacing after each child, one too many: three children of 50 with spacing
    // 10 total 180 - 10 = 170 plus padding. An empty group added none, so its total stays the bare
    // padding.
    if (!across && !rectChildren_.empty()) {
        totalMin -= spacing_;
        totalPreferred -= spacing_;
    }
    // Keeps preferred from falling below min, so the blend between the two in SetChildrenAlongAxis
    // never runs backwards.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const Vector2 rectSize = GetRectTransform().Size();
    const float size = axis == 0 ? rectSize.x : rectSize.y;
    const bool controlSize = axis == 0 ? childControlWidth_ : childControlHeight_;
    const bool useScale = axis == 0 ? childScaleWidth_ : childScaleHeight_;
    const bool forceExpand = axis == 0 ? childForceExpandWidth_ : childForceExpandHeight_;
    const float alignment = GetAlignmentOnAxis(axis);
    const float axisPadding = static_cast<float>(axis == 0 ? padding_.Horizontal() : padding_.Vertical());
    const bool across = isVertical != (axis == 1);
    const int n = static_cast<int>(rectChildren_.size());
    // Reverses only the order of visiting; the position still advances from the left or top, so
    // the last child lands first.
    auto childAt = [&](int k) -> RectTransform& { return *rectChildren_[reverseArrangement_ ? n - 1 - k : k]; };
    auto scaleOf = [&](const RectTransform& c) {
        return useScale ? (axis == 0 ? c.LocalScale().x : c.LocalScale().y) : 1.0f;
    };

    if (across) {
        const float inner = size - axisPadding;
        for (int k = 0; k < n; ++k) {
            RectTransform& child = childAt(k);
            float min, preferred, flexible;
            GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
            const float scale = scaleOf(child);
            // With an inner size of 200, a child preferring 80 gets 80, while a flexible one may
            // grow to the full 200.
            const float required = std::clamp(inner, min, flexible > 0 ? size : preferred);
            const float start = GetStartOffset(axis, required * scale);
            if (controlSize) {
                SetChildAlongAxis(child, axis, start, required, scale);
            } else {
                const float own = axis == 0 ? child.SizeDelta().x : child.SizeDelta().y;
                // The child keeps its own size and is shifted inside the slot computed for it: a
                // slot of 100, an own size of 60 and an alignment of 0.5 move it by 20.
                SetChildAlongAxis(child, axis, start + (required - own) * alignment, scale);
            }
        }
        return;
    }

    float pos = static_cast<float>(axis == 0 ? padding_.left : padding_.top);
    float flexibleMultiplier = 0;
    const float surplus = size - GetTotalPreferredSize(axis);
    if (surplus > 0) {
        if (GetTotalFlexibleSize(axis) == 0) {
            // Nothing can absorb the extra room, so the whole run is aligned as one block. The
            // padding is taken off because only the children's extent is passed here.
            pos = GetStartOffset(axis, GetTotalPreferredSize(axis) - axisPadding);
        } else if (GetTotalFlexibleSize(axis) > 0) {
            // Room per unit of flexible size: a surplus of 60 over a flexible total of 3 gives 20,
            // so a child with flexible 2 grows by 40.
            flexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
        }
    }
    // Tells how far children move from min to preferred: totals of 100 and 200 in a size of 150
    // give 0.5. Equal totals skip the division by zero. The clamp stops children at min when the
    // rect is too small, so they then run past its end.
    float minToPreferred = 0;
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis)) {
        minToPreferred = Mathf::Clamp01((size - GetTotalMinSize(axis)) /
                                        (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));
    }
    for (int k = 0; k < n; ++k) {
        RectTransform& child = childAt(k);
        float min, preferred, flexible;
        GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        const float scale = scaleOf(child);
        float childSize = Mathf::LerpUnclamped(min, preferred, minToPreferred) + flexible * flexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(child, axis, pos, childSize, scale);
        } else {
            const float own = axis == 0 ? child.SizeDelta().x : child.SizeDelta().y;
            SetChildAlongAxis(child, axis, pos + (childSize - own) * alignment, scale);
        }
        // Advances by the scaled size, since that is the room the child takes up: 100 at scale 0.5
        // with spacing 10 moves on by 60.
        pos += childSize * scale + spacing_;
    }
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    // The base step comes before CalcAlongAxis, which loops over rectChildren_, and is not
    // repeated in the vertical pass.
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}
void HorizontalLayoutGroup::CalculateLayoutInputVertical() {
    CalcAlongAxis(1, false);
}
void HorizontalLayoutGroup::SetLayoutHorizontal() {
    SetChildrenAlongAxis(0, false);
}
void HorizontalLayoutGroup::SetLayoutVertical() {
    SetChildrenAlongAxis(1, false);
}

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
}
void VerticalLayoutGroup::CalculateLayoutInputVertical() {
    CalcAlongAxis(1, true);
}
void VerticalLayoutGroup::SetLayoutHorizontal() {
    // Width is the cross axis of a column, so this takes the branch that aligns children one by
    // one; SetLayoutVertical takes the one that advances a position.
    SetChildrenAlongAxis(0, true);
}
void VerticalLayoutGroup::SetLayoutVertical() {
    SetChildrenAlongAxis(1, true);
}

}  // namespace Engine
