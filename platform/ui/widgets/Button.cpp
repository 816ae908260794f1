/*
 * Routes left clicks and submits into Press, which raises onClick on an active, interactable
 * button; a submit also shows Pressed until a realtime routine restores the current state.
 */
#include "platform/ui/widgets/Button.h"

#include "platform/routines/Wait.h"

ENGINE_REGISTER_TYPE(Engine::Button);

namespace Engine {

// Holds a Ref, not a pointer, because the button may be destroyed during the wait.
Routine Button::FinishSubmit(Ref<Button> button, double seconds) {
    co_await Wait::SecondsRealtime(seconds);
    if (Button* b = button.Get()) b->EvaluateAndTransition(false, true);
}

void Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();  // last: a listener may destroy the button
}

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    Press();
}

void Button::OnSubmit(BaseEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    DoStateTransition(SelectionState::Pressed, false);
    // A repeated submit cancels the earlier flash, whose end would otherwise cut the new one
    // short.
    StopRoutine(submitFlash_);
    submitFlash_ =
        StartRoutine(FinishSubmit(Ref<Button>(this), colors.fadeDuration),
                     {.tag = {}, .segment = RoutineSegment::Realtime, .single = SingleInstance::None});
    Press();
}

}  // namespace Engine
