/*
 * Listens to a toggle while enabled and passes its value to OnToggleChanged, on each change and
 * once after enabling.
 */
#include "framework/widgets/UIToggleSwitchBase.h"

#include "platform/routines/Wait.h"

namespace TK::UI {

void UIToggleSwitchBase::DescribeType(Engine::TypeBuilder<UIToggleSwitchBase>& t) {
    t.Field("toggle", &UIToggleSwitchBase::toggle);
}

void UIToggleSwitchBase::OnEnable() {
    if (!toggle.Get()) toggle = GetComponent<Engine::Toggle>();
    if (Engine::Toggle* t = toggle.Get()) {
        // Kept apart from toggle, so that OnDisable removes the listener from the toggle it was
        // added to, even if toggle has since been reassigned.
        subscribed_ = t;
        subscription_ = t->onValueChanged.AddListener(this, &UIToggleSwitchBase::Apply);
    }
    StartRoutine(IToggleOnce(this));
}

void UIToggleSwitchBase::OnDisable() {
    if (Engine::Toggle* t = subscribed_.Get()) t->onValueChanged.RemoveListener(subscription_);
    subscribed_ = nullptr;
    subscription_ = {};
}

Engine::Routine UIToggleSwitchBase::IToggleOnce(Engine::Ref<UIToggleSwitchBase> self) {
    co_await Engine::Wait::NextFrame();
    // The component may be destroyed during the wait, so it is looked up again through the Ref.
    UIToggleSwitchBase* s = self.Get();
    if (!s) co_return;
    if (Engine::Toggle* t = s->toggle.Get()) s->OnToggleChanged(t->IsOn());
}

}  // namespace TK::UI
