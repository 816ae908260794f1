#pragma once

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/routines/Routine.h"
#include "platform/scene/Component.h"
#include "platform/ui/widgets/Toggle.h"
#include "platform/ui/widgets/ToggleGroup.h"  // Toggle::Group needs it whole

namespace TK::UI {

// Mirrors a platform toggle's value onto something. While enabled it follows the toggle's
// value-changed event; each enable also applies the value once, a frame later (the toggle
// may still be set up in the frame it is enabled). `toggle` defaults to the one on the
// same object. Disabling stops following and leaves the visuals as they are.
class UIToggleSwitchBase : public Engine::Component {
    ENGINE_TYPE(UIToggleSwitchBase, Engine::Component)

public:
    static void DescribeType(Engine::TypeBuilder<UIToggleSwitchBase>& t);

    // The applying step.
    virtual void OnToggleChanged(bool isOn) { (void)isOn; }

    Engine::Ref<Engine::Toggle> toggle;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static Engine::Routine IToggleOnce(Engine::Ref<UIToggleSwitchBase> self);
    void Apply(bool isOn) { OnToggleChanged(isOn); }

    Engine::Ref<Engine::Toggle> subscribed_;
    Engine::EventHandlerId subscription_;
};

}  // namespace TK::UI
