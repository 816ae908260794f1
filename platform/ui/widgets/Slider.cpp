/*
 * Keeps a number inside its range and mirrors it into the anchors of the fill and handle rects.
 * Pointer input goes from OnPointerDown or OnDrag to UpdateDrag, which turns a screen position
 * into a fraction of the track, and on through SetNormalizedValue to Set. Set stores, redraws and
 * then reports a changed value. offset_ carries the grab point from the press to the drags that
 * follow it.
 */
#include "platform/ui/widgets/Slider.h"

#include <cmath>

#include "platform/core/Math.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

ENGINE_REGISTER_TYPE(Engine::Slider);

namespace Engine {

namespace {
// Null for an unassigned rect and for one without a parent object, so UpdateDrag can fall through
// to its next candidate.
RectTransform* ParentRect(RectTransform* rt) {
    if (!rt || !rt->GetGameObject().GetParent()) return nullptr;
    return rt->GetGameObject().GetParent()->GetRectTransform();
}
}  // namespace

void Slider::DescribeType(TypeBuilder<Slider>& t) {
    t.Field("minValue", &Slider::minValue_)
        .Field("maxValue", &Slider::maxValue_)
        .Field("wholeNumbers", &Slider::wholeNumbers_)
        .Field("value", &Slider::value_)
        .Field("direction", &Slider::direction_)
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("onValueChanged", &Slider::onValueChanged);
}

void Slider::SetMinValue(float v) {
    if (minValue_ == v) return;
    minValue_ = v;
    // Set returns early when the value still fits, yet its place on the track has moved: 5 in
    // 0..10 sits at 0.5, in 0..20 at 0.25. Hence the separate UpdateVisuals after it.
    Set(value_, true);
    UpdateVisuals();
}
void Slider::SetMaxValue(float v) {
    if (maxValue_ == v) return;
    maxValue_ = v;
    Set(value_, true);
    UpdateVisuals();
}
void Slider::SetWholeNumbers(bool v) {
    if (wholeNumbers_ == v) return;
    wholeNumbers_ = v;
    // Switching on rounds the stored value itself, so 2.4 becomes 2 and stays 2 when whole numbers
    // are switched off again.
    Set(value_, true);
    UpdateVisuals();
}
void Slider::SetDirection(SliderDirection d) {
    if (direction_ == d) return;
    direction_ = d;
    UpdateVisuals();
}

float Slider::ClampValue(float v) const {
    // The limits may be given in reverse (min 10, max 0); std::clamp needs them sorted.
    const float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
    float c = std::clamp(v, lo, hi);
    if (wholeNumbers_) c = std::round(c);
    return c;
}

float Slider::Value() const {
    return wholeNumbers_ ? std::round(value_) : value_;
}

float Slider::NormalizedValue() const {
    // An empty range would make InverseLerp divide by zero.
    if (Mathf::Approximately(minValue_, maxValue_)) return 0;
    return Mathf::InverseLerp(minValue_, maxValue_, Value());
}

void Slider::Set(float v, bool sendCallback) {
    const float next = ClampValue(v);
    // Compared after clamping: asking for 12 while at 10 in 0..10 is no change and raises nothing.
    if (value_ == next) return;
    value_ = next;
    UpdateVisuals();
    if (sendCallback) onValueChanged.Invoke(next);
}

// Writes only the anchor components along the slider's axis. With n = 0.25 the fill spans 0..0.25,
// or 0.75..1 when reversed.
void Slider::UpdateVisuals() {
    const int axis = Axis();
    const float n = NormalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        Vector2 min = fill->AnchorMin(), max = fill->AnchorMax();
        if (Reversed()) {
            At(min, axis) = 1 - n;
            At(max, axis) = 1;
        } else {
            At(min, axis) = 0;
            At(max, axis) = n;
        }
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = handleRect.Get()) {
        Vector2 min = handle->AnchorMin(), max = handle->AnchorMax();
        At(min, axis) = At(max, axis) = Reversed() ? 1 - n : n;
        handle->SetAnchors(min, max);
    }
}

void Slider::UpdateDrag(const PointerEventData& eventData, Camera* camera) {
    RectTransform* area = ParentRect(handleRect.Get());
    if (!area) area = ParentRect(fillRect.Get());
    if (!area) return;
    const int axis = Axis();
    const Rect rect = area->GetRect();
    if (At(rect.Size(), axis) <= 0) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, eventData.position, camera, local))
        return;
    // Measures from the rect's own corner, so that dividing by its size gives 0..1: 300 along a
    // track of 400 is 0.75.
    local -= rect.Position();
    const float t = Mathf::Clamp01(At(local - offset_, axis) / At(rect.Size(), axis));
    SetNormalizedValue(Reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (eventData.button != PointerButton::Left || !IsActiveAndEnabled() || !IsInteractable()) return;
    UpdateVisuals();  // the handle may have been assigned since the last change
    // An offset left from an earlier grab would shift the jump to a pressed track.
    offset_ = {};
    Camera* camera = eventData.PressEventCamera();
    RectTransform* handle = handleRect.Get();
    Vector2 local;
    // Grabbing the handle leaves the value alone until a drag arrives.
    if (handle &&
        RectTransformUtility::RectangleContainsScreenPoint(*handle, eventData.pressPosition, camera) &&
        RectTransformUtility::ScreenPointToLocalPointInRectangle(*handle, eventData.pressPosition, camera,
                                                                 local)) {
        offset_ = local;  // grabbing the handle keeps it where it was grabbed
    } else {
        UpdateDrag(eventData, camera);  // pressing the track jumps there
    }
}

void Slider::OnDrag(PointerEventData& eventData) {
    // Checked again for each drag, since the slider may have been disabled after the press.
    if (eventData.button != PointerButton::Left || !IsActiveAndEnabled() || !IsInteractable()) return;
    UpdateDrag(eventData, eventData.PressEventCamera());
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) {
    eventData.useDragThreshold = false;  // follows the pointer from the first pixel
}

void Slider::Start() {
    UpdateVisuals();
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Assigned directly, not through Set, so correcting an out-of-range value on enable raises no
    // event.
    value_ = ClampValue(value_);
    UpdateVisuals();
}

}  // namespace Engine
