/*
 * Connects size-fitting components to the layout pass. A changed setting marks the object's rect
 * for rebuild, and the layout pass then calls back to set the size. The two fitters also register
 * as layout watchers: before each pass they compare current sizes with those recorded after the
 * previous one, which catches resizes made from outside. LayoutElement has no such watch and only
 * marks its rect when told to.
 */
#include "platform/ui/ContentSizeFitter.h"

#include <algorithm>

#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

ENGINE_REGISTER_TYPE(ContentSizeFitter);
ENGINE_REGISTER_TYPE(LayoutElement);
ENGINE_REGISTER_TYPE(AspectRatioFitter);

namespace {
void MarkLayout(const Component& c) {
    // An object without a RectTransform takes no part in layout, so nothing is marked.
    if (RectTransform* rt = c.GetGameObject().GetRectTransform()) LayoutRebuilder::MarkLayoutForRebuild(*rt);
}
}  // namespace

// ---- ContentSizeFitter ----

void ContentSizeFitter::DescribeType(TypeBuilder<ContentSizeFitter>& t) {
    t.Field("horizontalFit", &ContentSizeFitter::horizontalFit_).Field("verticalFit", &ContentSizeFitter::verticalFit_);
}

void ContentSizeFitter::SetHorizontalFit(FitMode mode) {
    if (horizontalFit_ == mode) return;
    horizontalFit_ = mode;
    SetDirty();
}

void ContentSizeFitter::SetVerticalFit(FitMode mode) {
    if (verticalFit_ == mode) return;
    verticalFit_ = mode;
    SetDirty();
}

void ContentSizeFitter::SetDirty() {
    // While disabled the setting is only stored; OnEnable marks the layout later.
    if (IsActiveAndEnabled()) MarkLayout(*this);
}

// Axis 0 is horizontal, any other value vertical. An unconstrained axis keeps its size, and the
// axes are independent: one may fit the minimum while the other fits the preferred size.
void ContentSizeFitter::HandleSelfFittingAlongAxis(int axis) {
    const FitMode fit = axis == 0 ? horizontalFit_ : verticalFit_;
    if (fit == FitMode::Unconstrained) return;
    RectTransform& rt = RectTransform::GetOrAdd(GetGameObject());
    const float size = fit == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis)
                                               : LayoutUtility::GetPreferredSize(rt, axis);
    rt.SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

void ContentSizeFitter::OnEnable() {
    CanvasUpdateRegistry::Instance().RegisterLayoutWatcher(*this);
    SetDirty();
}

void ContentSizeFitter::OnDisable() {
    if (CanvasUpdateRegistry* reg = CanvasUpdateRegistry::TryInstance()) reg->UnregisterLayoutWatcher(*this);
    // Calls MarkLayout directly, because SetDirty does nothing for a component that is no longer
    // active and enabled.
    MarkLayout(*this);
}

void ContentSizeFitter::CheckLayoutInputs() {
    if (RectTransform* rt = GetGameObject().GetRectTransform(); rt && rt->Size() != recordedSize_) SetDirty();
}

void ContentSizeFitter::RecordLayoutInputs() {
    // Includes the size this fitter has just set, so its own work does not trigger another
    // rebuild.
    if (RectTransform* rt = GetGameObject().GetRectTransform()) recordedSize_ = rt->Size();
}

// ---- LayoutElement ----

void LayoutElement::DescribeType(TypeBuilder<LayoutElement>& t) {
    t.Field("ignoreLayout", &LayoutElement::ignoreLayout_)
        .Field("minWidth", &LayoutElement::minWidth_)
        .Field("minHeight", &LayoutElement::minHeight_)
        .Field("preferredWidth", &LayoutElement::preferredWidth_)
        .Field("preferredHeight", &LayoutElement::preferredHeight_)
        .Field("flexibleWidth", &LayoutElement::flexibleWidth_)
        .Field("flexibleHeight", &LayoutElement::flexibleHeight_)
        .Field("layoutPriority", &LayoutElement::layoutPriority_);
}

void LayoutElement::SetDirty() {
    // Marks even while disabled, unlike the SetDirty of the two fitters.
    MarkLayout(*this);
}

// ---- AspectRatioFitter ----

void AspectRatioFitter::DescribeType(TypeBuilder<AspectRatioFitter>& t) {
    t.Field("aspectMode", &AspectRatioFitter::aspectMode_).Field("aspectRatio", &AspectRatioFitter::aspectRatio_);
}

void AspectRatioFitter::SetAspectMode(AspectMode mode) {
    if (aspectMode_ == mode) return;
    aspectMode_ = mode;
    SetDirty();
}

void AspectRatioFitter::SetAspectRatio(float ratio) {
    // The lower bound keeps the division by the ratio in SetLayoutVertical finite. Clamping before
    // the comparison means that setting 0 twice marks the layout once at most.
    ratio = std::max(0.001f, ratio);
    if (aspectRatio_ == ratio) return;
    aspectRatio_ = ratio;
    SetDirty();
}

void AspectRatioFitter::SetDirty() {
    if (IsActiveAndEnabled()) MarkLayout(*this);
}

Vector2 AspectRatioFitter::ParentSize() const {
    const GameObject* p = GetGameObject().GetParent();
    const RectTransform* prt = p ? p->GetRectTransform() : nullptr;
    // A zero size stands for no parent, or a parent without a RectTransform.
    return prt ? prt->Size() : Vector2{};
}

// Sets width as well as height, depending on the mode. The ratio is width over height: at ratio 2
// a width of 100 gives a height of 50, and a height of 100 a width of 200.
void AspectRatioFitter::SetLayoutVertical() {
    RectTransform& rt = RectTransform::GetOrAdd(GetGameObject());
    const Vector2 size = rt.Size();
    switch (aspectMode_) {
        case AspectMode::None:
            return;
        case AspectMode::WidthControlsHeight:
            rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, size.x / aspectRatio_);
            return;
        case AspectMode::HeightControlsWidth:
            rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, size.y * aspectRatio_);
            return;
        case AspectMode::FitInParent:
        case AspectMode::EnvelopeParent: {
            const Vector2 parent = ParentSize();
            // Starts from the parent's full width and derives the height.
            Vector2 want{parent.x, parent.x / aspectRatio_};
            const bool tooTall = want.y > parent.y;
            // Switches to the parent's full height when fitting and too tall, or when enveloping
            // and not too tall. In a 200 x 100 parent, ratio 1 starts as 200 x 200: fitting
            // changes it to 100 x 100, enveloping keeps it. Ratio 4 starts as 200 x 50: fitting
            // keeps it, enveloping changes it to 400 x 100.
            if ((aspectMode_ == AspectMode::FitInParent) == tooTall) want = {parent.y * aspectRatio_, parent.y};
            // Both anchors on the parent's centre make the size delta the actual size, so the rect
            // no longer stretches with the parent.
            rt.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            rt.SetAnchoredPosition({});
            rt.SetSizeDelta(want);
            return;
        }
    }
}

void AspectRatioFitter::OnEnable() {
    CanvasUpdateRegistry::Instance().RegisterLayoutWatcher(*this);
    SetDirty();
}

void AspectRatioFitter::OnDisable() {
    // No rebuild is marked here, so disabling does not itself change the rect.
    if (CanvasUpdateRegistry* reg = CanvasUpdateRegistry::TryInstance()) reg->UnregisterLayoutWatcher(*this);
}

void AspectRatioFitter::CheckLayoutInputs() {
    const RectTransform* rt = GetGameObject().GetRectTransform();
    // The parent is compared too, because a centred rect keeps its own size when the parent is
    // resized and the change would go unnoticed.
    if (rt && (rt->Size() != recordedSize_ || ParentSize() != recordedParent_)) SetDirty();
}

void AspectRatioFitter::RecordLayoutInputs() {
    if (const RectTransform* rt = GetGameObject().GetRectTransform()) recordedSize_ = rt->Size();
    recordedParent_ = ParentSize();
}

}  // namespace Engine
