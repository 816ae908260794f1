#pragma once

#include "platform/routines/Routine.h"
#include "platform/routines/RoutineHandle.h"
#include "platform/ui/widgets/Selectable.h"
#include "platform/ui/widgets/UIEvent.h"

namespace Engine {

// A clickable selectable: a left click (or Submit while selected) on an active,
// interactable button raises onClick.
//
// A click runs to its end: when a listener destroys the button (Destroy, which takes effect at
// the end of the frame), the listeners after it are still called, once, as the player pressed
// a live button; the button is gone once the frame ends and takes no further click. Only a
// DestroyImmediate that frees the button at once (outside a frame) ends the click there.
class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
    ENGINE_TYPE(Button, Selectable)

public:
    static void DescribeType(TypeBuilder<Button>& t) { t.Field("onClick", &Button::onClick); }

    UIEvent<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;
    // Shows Pressed for the fade duration, then the current state again.
    void OnSubmit(BaseEventData& eventData) override;
    // What a click does (tests and code paths that press it without a pointer).
    void Press();

private:
    static Routine FinishSubmit(Ref<Button> button, double seconds);
    RoutineHandle submitFlash_;
};

}  // namespace Engine
