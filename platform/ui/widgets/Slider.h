#pragma once

#include "platform/ui/widgets/Selectable.h"
#include "platform/ui/widgets/UIEvent.h"

namespace Engine {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A value between minValue and maxValue (whole numbers when asked), shown by stretching
// fillRect and placing handleRect along their parents, set by pressing or dragging on
// the handle's parent (or the fill's when there is no handle). Pressing the track jumps
// there; grabbing the handle keeps the grab offset; dragging follows from the first pixel
// (no drag threshold).
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
    ENGINE_TYPE(Slider, Selectable)

public:
    static void DescribeType(TypeBuilder<Slider>& t);

    float MinValue() const { return minValue_; }
    void SetMinValue(float v);
    float MaxValue() const { return maxValue_; }
    void SetMaxValue(float v);
    bool WholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool v);
    SliderDirection Direction() const { return direction_; }
    void SetDirection(SliderDirection d);

    float Value() const;
    // Clamped (and rounded for whole numbers); raises onValueChanged on a change.
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float NormalizedValue() const;
    void SetNormalizedValue(float v) { SetValue(Mathf::Lerp(minValue_, maxValue_, v)); }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;

    UIEvent<float> onValueChanged;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;

protected:
    void OnEnable() override;
    void Start() override;

private:
    void Set(float v, bool sendCallback);
    float ClampValue(float v) const;
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& eventData, Camera* camera);
    int Axis() const {
        return direction_ == SliderDirection::LeftToRight || direction_ == SliderDirection::RightToLeft ? 0
                                                                                                        : 1;
    }
    bool Reversed() const {
        return direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom;
    }

    float minValue_ = 0;
    float maxValue_ = 1;
    bool wholeNumbers_ = false;
    float value_ = 0;
    SliderDirection direction_ = SliderDirection::LeftToRight;
    Vector2 offset_{};
};

}  // namespace Engine

ENGINE_ENUM(Engine::SliderDirection, LeftToRight, RightToLeft, BottomToTop, TopToBottom);
