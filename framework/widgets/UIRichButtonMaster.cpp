#include "framework/widgets/UIRichButtonMaster.h"

ENGINE_REGISTER_TYPE(TK::UIRichButton::UIRichButtonMaster);
ENGINE_REGISTER_TYPE(TK::UIRichButton::UIRichButtonMasterEditor);

namespace TK::UIRichButton {

void UIRichButtonMaster::DescribeType(Engine::TypeBuilder<UIRichButtonMaster>& t) {
    t.Field("slaveList", &UIRichButtonMaster::slaveList)
        .Field("evtOnNormal", &UIRichButtonMaster::evtOnNormal)
        .Field("evtOnHighlighted", &UIRichButtonMaster::evtOnHighlighted)
        .Field("evtOnPressed", &UIRichButtonMaster::evtOnPressed)
        .Field("evtOnSelected", &UIRichButtonMaster::evtOnSelected)
        .Field("evtOnDisabled", &UIRichButtonMaster::evtOnDisabled);
}

void UIRichButtonMaster::ForceRefreshSlaves() {
    slaveList.clear();
    for (UIRichButtonSlave* slave : GetGameObject().GetComponentsInChildren<UIRichButtonSlave>(false)) {
        slaveList.emplace_back(slave);
    }
}

void UIRichButtonMaster::ChangeSlavesToState(const std::string& state) {
    // Over a copy of the handles: a slave may change the list or destroy others.
    const std::vector<Engine::Ref<UIRichButtonSlave>> slaves = slaveList;
    for (const Engine::Ref<UIRichButtonSlave>& ref : slaves) {
        if (UIRichButtonSlave* slave = ref.Get()) slave->ChangeToState(state);
    }
}

void UIRichButtonMaster::DoStateTransition(SelectionState state, bool) {
    switch (state) {
        case SelectionState::Normal:
            evtOnNormal.Invoke();
            break;
        case SelectionState::Highlighted:
            evtOnHighlighted.Invoke();
            break;
        case SelectionState::Pressed:
            evtOnPressed.Invoke();
            break;
        case SelectionState::Selected:
            evtOnSelected.Invoke();
            break;
        case SelectionState::Disabled:
            evtOnDisabled.Invoke();
            break;
    }
    if (IsDestroying()) return;  // an event handler ended the button
    if (slaveList.empty()) ForceRefreshSlaves();
    ChangeSlavesToState(StateName(state));
}

}  // namespace TK::UIRichButton
