#include "framework/widgets/ToggleStringTab.h"

ENGINE_REGISTER_TYPE(TK::UI::Toggle::ToggleStringTab);

namespace TK::UI::Toggle {

void ToggleStringTab::DescribeType(Engine::TypeBuilder<ToggleStringTab>& t) {
    t.Field("strTab", &ToggleStringTab::strTab)
        .Field("EvtTrue", &ToggleStringTab::EvtTrue)
        .Field("EvtFalse", &ToggleStringTab::EvtFalse);
}

void ToggleStringTab::OnToggleChanged() {
    TogglePrefab::OnToggleChanged();
    if (IsOn()) {
        EvtTrue.Invoke();
        // A copy: a listener may change strTab or destroy this tab.
        const std::string tab = strTab;
        ActOnSelect.Invoke(tab);
    } else {
        EvtFalse.Invoke();
    }
}

}  // namespace TK::UI::Toggle
