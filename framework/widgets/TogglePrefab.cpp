#include "framework/widgets/TogglePrefab.h"

ENGINE_REGISTER_TYPE(TK::UI::Toggle::TogglePrefab);

namespace TK::UI::Toggle {

void TogglePrefab::DescribeType(Engine::TypeBuilder<TogglePrefab>& t) {
    t.Field("pfbOn", &TogglePrefab::pfbOn).Field("pfbOff", &TogglePrefab::pfbOff);
}

void TogglePrefab::OnToggleChanged() {
    ToggleBase::OnToggleChanged();
    const bool on = IsOn();
    if (Engine::GameObject* go = pfbOn.Get()) go->SetActive(on);
    if (Engine::GameObject* go = pfbOff.Get()) go->SetActive(!on);
}

}  // namespace TK::UI::Toggle
