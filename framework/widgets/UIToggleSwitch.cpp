/*
 * Switches two objects in opposition from the toggle's value; each reference is checked by itself,
 * so either may be left unset.
 */
#include "framework/widgets/UIToggleSwitch.h"

ENGINE_REGISTER_TYPE(TK::UI::UIToggleSwitch);

namespace TK::UI {

void UIToggleSwitch::DescribeType(Engine::TypeBuilder<UIToggleSwitch>& t) {
    t.Field("goOn", &UIToggleSwitch::goOn).Field("goOff", &UIToggleSwitch::goOff);
}

void UIToggleSwitch::OnToggleChanged(bool isOn) {
    if (Engine::GameObject* go = goOn.Get()) go->SetActive(isOn);
    if (Engine::GameObject* go = goOff.Get()) go->SetActive(!isOn);
}

}  // namespace TK::UI
