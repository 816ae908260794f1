/*
 * Turns a click on btnContinue, or a direct OnContinue call, into one OnContinueEvent a frame
 * later, by way of a short routine.
 */
#include "ui/scenechat/UIDialogueContinueTrigger.h"

#include "platform/routines/Routine.h"
#include "platform/routines/Wait.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

ENGINE_REGISTER_TYPE(Brevant::UI::SceneChat::UIDialogueContinueTrigger);

namespace Brevant::UI::SceneChat {

namespace {
Engine::Routine ContinueRoutine(Engine::Ref<UIDialogueContinueTrigger> trigger) {
    co_await Engine::Wait::NextFrame();
    // The Ref is resolved after the wait, since the component may be destroyed in that frame.
    if (UIDialogueContinueTrigger* t = trigger.Get()) t->OnContinueEvent.Invoke();
    co_await Engine::Wait::NextFrame();
}
}  // namespace

void UIDialogueContinueTrigger::Awake() {
    if (Engine::Button* button = btnContinue.Get()) {
        const Engine::Ref<UIDialogueContinueTrigger> self(this);
        clicked_ = button->onClick.AddListener([self] {
            if (UIDialogueContinueTrigger* t = self.Get()) t->OnContinue();
        });
    }
}

void UIDialogueContinueTrigger::OnDestroy() {
    // The button may outlive this component, so the listener is taken off by the id kept in Awake.
    if (Engine::Button* button = btnContinue.Get()) button->onClick.RemoveListener(clicked_);
}

void UIDialogueContinueTrigger::SetButtonEnabled(bool enabled) {
    if (Engine::Button* button = btnContinue.Get()) {
        const float s = enabled ? 1.0f : 0.0f;
        button->GetGameObject().GetTransform().SetLocalScale({s, s, s});
    }
}

// Each call starts its own routine, with no merging: two calls in one frame raise two events.
void UIDialogueContinueTrigger::OnContinue() { StartRoutine(ContinueRoutine(Engine::Ref<UIDialogueContinueTrigger>(this))); }

}  // namespace Brevant::UI::SceneChat
