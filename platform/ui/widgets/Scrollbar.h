#pragma once

#include "platform/ui/widgets/Selectable.h"
#include "platform/ui/widgets/UIEvent.h"

namespace Engine {

class RectTransform;

enum class ScrollbarDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A value in 0..1 shown by a handle of relative `size` inside the handle's parent;
// numberOfSteps > 1 snaps the value to that many positions. Dragging the handle moves it
// with the pointer; pressing beside the handle pages by one handle size towards the pointer.
class Scrollbar : public Selectable,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IInitializePotentialDragHandler {
    ENGINE_TYPE(Scrollbar, Selectable)

public:
    static void DescribeType(TypeBuilder<Scrollbar>& t);

    float Value() const;
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float Size() const { return size_; }
    void SetSize(float s);
    int NumberOfSteps() const { return numberOfSteps_; }
    void SetNumberOfSteps(int steps);
    ScrollbarDirection Direction() const { return direction_; }
    void SetDirection(ScrollbarDirection d);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;

    UIEvent<float> onValueChanged;
    Ref<RectTransform> handleRect;

protected:
    void OnEnable() override;

private:
    void Set(float v, bool sendCallback);
    void UpdateVisuals();
    int Axis() const {
        return direction_ == ScrollbarDirection::LeftToRight || direction_ == ScrollbarDirection::RightToLeft
                   ? 0
                   : 1;
    }
    bool Reversed() const {
        return direction_ == ScrollbarDirection::RightToLeft || direction_ == ScrollbarDirection::TopToBottom;
    }

    float value_ = 0;
    float size_ = 0.2f;
    int numberOfSteps_ = 0;
    ScrollbarDirection direction_ = ScrollbarDirection::LeftToRight;
    Vector2 offset_{};
};

}  // namespace Engine

ENGINE_ENUM(Engine::ScrollbarDirection, LeftToRight, RightToLeft, BottomToTop, TopToBottom);
