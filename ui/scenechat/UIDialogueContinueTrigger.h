#pragma once

// The one continue trigger of a scene-dialogue view: a tap on its full-screen button (or a
// pulse of auto-play and skip, or a robot) becomes one continue event a frame later, which the
// line widget showing passes on. The line widgets show and hide the button as they come and go.

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/ui/widgets/Button.h"

namespace Brevant::UI::SceneChat {

class UIDialogueContinueTrigger : public Engine::Component {
    ENGINE_TYPE(UIDialogueContinueTrigger, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UIDialogueContinueTrigger>& t) {
        t.Field("btnContinue", &UIDialogueContinueTrigger::btnContinue);
    }

    Engine::Ref<Engine::Button> btnContinue;

    // Raised once per OnContinue, one frame after it.
    Engine::Event<> OnContinueEvent;

    // Scales the button to one (shown) or zero: hidden, it keeps its place and stays active.
    // (Named apart from the component's own SetEnabled.)
    void SetButtonEnabled(bool enabled);
    // Waits one frame, raises the continue event once, waits one more frame.
    void OnContinue();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::EventHandlerId clicked_{};
};

}  // namespace Brevant::UI::SceneChat
