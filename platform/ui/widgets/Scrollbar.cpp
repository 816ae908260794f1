/*
 * Turns pointer presses and drags into a value in 0..1 and shows that value by moving the anchors
 * of a handle within its parent. Presses and drags both end in Set, which clamps, compares,
 * redraws and then notifies. The relative size matters to both directions: UpdateVisuals leaves 1
 * - size_ of the track for travel, and OnDrag divides by that same span to get back to a value.
 */
#include "platform/ui/widgets/Scrollbar.h"

#include <cmath>

#include "platform/core/Math.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

ENGINE_REGISTER_TYPE(Engine::Scrollbar);

namespace Engine {

namespace {
// Null without a handle or when the handle has no parent; callers must check.
RectTransform* Container(const Ref<RectTransform>& handle) {
    RectTransform* h = handle.Get();
    if (!h || !h->GetGameObject().GetParent()) return nullptr;
    return h->GetGameObject().GetParent()->GetRectTransform();
}
}  // namespace

void Scrollbar::DescribeType(TypeBuilder<Scrollbar>& t) {
    t.Field("value", &Scrollbar::value_)
        .Field("size", &Scrollbar::size_)
        .Field("numberOfSteps", &Scrollbar::numberOfSteps_)
        .Field("direction", &Scrollbar::direction_)
        .Field("handleRect", &Scrollbar::handleRect)
        .Field("onValueChanged", &Scrollbar::onValueChanged);
}

// Snaps on reading, so value_ keeps the unsnapped number. With 5 steps 0.3 becomes round(1.2) / 4
// = 0.25.
float Scrollbar::Value() const {
    float v = Mathf::Clamp01(value_);
    if (numberOfSteps_ > 1)
        v = std::round(v * static_cast<float>(numberOfSteps_ - 1)) / static_cast<float>(numberOfSteps_ - 1);
    return v;
}

void Scrollbar::Set(float v, bool sendCallback) {
    const float before = Value();
    value_ = Mathf::Clamp01(v);
    const float after = Value();
    // Compares snapped values: a move within one step is stored but neither redraws nor notifies.
    // This also ends the loop when a listener sets the same value again.
    if (before == after) return;
    UpdateVisuals();
    if (sendCallback) onValueChanged.Invoke(after);
}

void Scrollbar::SetSize(float s) {
    const float next = Mathf::Clamp01(s);
    if (size_ == next) return;
    size_ = next;
    UpdateVisuals();
}

void Scrollbar::SetNumberOfSteps(int steps) {
    if (numberOfSteps_ == steps) return;
    numberOfSteps_ = std::max(0, steps);
    Set(value_, true);
    UpdateVisuals();
}

void Scrollbar::SetDirection(ScrollbarDirection d) {
    if (direction_ == d) return;
    direction_ = d;
    UpdateVisuals();
}

// Only the anchors along the bar's axis change. With size 0.2 and value 0.25 movement is 0.2, so
// the handle spans 0.2..0.4, or 0.6..0.8 when reversed.
void Scrollbar::UpdateVisuals() {
    RectTransform* handle = handleRect.Get();
    if (!handle) return;
    const int axis = Axis();
    const float movement = Value() * (1 - size_);
    Vector2 min = handle->AnchorMin(), max = handle->AnchorMax();
    if (Reversed()) {
        At(min, axis) = 1 - movement - size_;
        At(max, axis) = 1 - movement;
    } else {
        At(min, axis) = movement;
        At(max, axis) = movement + size_;
    }
    handle->SetAnchors(min, max);
}

void Scrollbar::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (eventData.button != PointerButton::Left || !IsActiveAndEnabled() || !IsInteractable()) return;
    RectTransform* handle = handleRect.Get();
    if (!handle || RectTransformUtility::RectangleContainsScreenPoint(*handle, eventData.pressPosition,
                                                                      eventData.PressEventCamera())) {
        return;
    }
    // Beside the handle: one page towards the pointer.
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*handle, eventData.pressPosition,
                                                                  eventData.PressEventCamera(), local))
        return;
    const float towards = At(local, Axis()) < 0 ? -1.0f : 1.0f;
    // A reversed bar's value grows towards the lower coordinate, hence the flipped sign. The 0.1
    // floor keeps paging useful with a tiny handle; Set clamps any overshoot.
    SetValue(Value() + (Reversed() ? -towards : towards) * std::max(size_, 0.1f));
}

void Scrollbar::OnBeginDrag(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left || !IsActiveAndEnabled() || !IsInteractable()) return;
    // Remembers where the handle was gripped, relative to its centre, so that it doesn't jump
    // under the pointer. If the press isn't on the handle as it now stands, after any paging, the
    // offset stays zero and the drag centres the handle on the pointer.
    offset_ = {};
    RectTransform* handle = handleRect.Get();
    Vector2 local;
    if (handle &&
        RectTransformUtility::RectangleContainsScreenPoint(*handle, eventData.pressPosition,
                                                           eventData.PressEventCamera()) &&
        RectTransformUtility::ScreenPointToLocalPointInRectangle(*handle, eventData.pressPosition,
                                                                 eventData.PressEventCamera(), local)) {
        offset_ = local - handle->GetRect().Center();
    }
}

void Scrollbar::OnDrag(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left || !IsActiveAndEnabled() || !IsInteractable()) return;
    RectTransform* container = Container(handleRect);
    if (!container) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*container, eventData.position,
                                                                  eventData.PressEventCamera(), local))
        return;
    const int axis = Axis();
    const Rect rect = container->GetRect();
    // Distance from the track's low end to the handle's low edge. On a track of 400 with size
    // 0.25, a handle centre at 200 gives 200 - 50 = 150, and 150 / 300 travel is 0.5.
    const float handleCorner =
        At(local - offset_ - rect.Position(), axis) - At(rect.Size(), axis) * size_ * 0.5f;
    const float remaining = At(rect.Size(), axis) * (1 - size_);
    // A handle filling the track has no travel, and dividing by it would be meaningless.
    if (remaining <= 0) return;
    const float t = handleCorner / remaining;
    SetValue(Reversed() ? 1 - t : t);
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData& eventData) {
    eventData.useDragThreshold = false;
}

void Scrollbar::OnEnable() {
    Selectable::OnEnable();
    // handleRect is a plain field whose assignment redraws nothing, so enabling places the handle.
    UpdateVisuals();
}

}  // namespace Engine
