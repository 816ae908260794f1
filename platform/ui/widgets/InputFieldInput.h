#pragma once

#include "platform/scene/Component.h"
#include "platform/ui/events/EventHandlers.h"

namespace Engine {

class InputField;

// Connects the InputField on the same object to the event system: a left click selects it
// and puts the caret under the pointer; selection activates the field, deselection ends
// editing; while selected, each frame's typed text and editing keys (Backspace, Delete,
// arrows, Home, End, Return / keypad Enter, Escape) are handed to it. Put it beside every
// input field that the player types into (the field needs a raycast-target graphic).
class InputFieldInput : public Component,
                        public IPointerClickHandler,
                        public ISelectHandler,
                        public IDeselectHandler,
                        public IUpdateSelectedHandler {
    ENGINE_TYPE(InputFieldInput, Component)

public:
    static void DescribeType(TypeBuilder<InputFieldInput>&) {}

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;
    void OnUpdateSelected(BaseEventData& eventData) override;

private:
    InputField* Field() const;
};

}  // namespace Engine
