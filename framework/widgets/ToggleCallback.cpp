#include "framework/widgets/ToggleCallback.h"

ENGINE_REGISTER_TYPE(TK::UI::Toggle::ToggleCallback);

namespace TK::UI::Toggle {

void ToggleCallback::DescribeType(Engine::TypeBuilder<ToggleCallback>& t) {
    t.Field("actionOn", &ToggleCallback::actionOn).Field("actionOff", &ToggleCallback::actionOff);
}

void ToggleCallback::OnToggleChanged() {
    ToggleBase::OnToggleChanged();
    if (IsOn()) {
        actionOn.Invoke();
    } else {
        actionOff.Invoke();
    }
}

}  // namespace TK::UI::Toggle
