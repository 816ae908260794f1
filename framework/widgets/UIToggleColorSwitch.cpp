/*
 * Sets the target graphic's colour from the toggle's value whenever the base class reports it, and
 * does nothing while no target is set.
 */
#include "framework/widgets/UIToggleColorSwitch.h"

ENGINE_REGISTER_TYPE(TK::UI::UIToggleColorSwitch);

namespace TK::UI {

void UIToggleColorSwitch::DescribeType(Engine::TypeBuilder<UIToggleColorSwitch>& t) {
    t.Field("selected", &UIToggleColorSwitch::selected)
        .Field("unselected", &UIToggleColorSwitch::unselected)
        .Field("target", &UIToggleColorSwitch::target);
}

void UIToggleColorSwitch::OnToggleChanged(bool isOn) {
    if (Engine::Graphic* g = target.Get()) g->SetColor(isOn ? selected : unselected);
}

}  // namespace TK::UI
