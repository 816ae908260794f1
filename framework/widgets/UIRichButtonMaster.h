#pragma once

#include <string>
#include <vector>

#include "framework/widgets/UIRichButtonSlave.h"
#include "platform/core/Ref.h"
#include "platform/ui/widgets/Button.h"

namespace TK::UIRichButton {

// A button that shows its visual state through events and slaves instead of its own
// colour or sprite transition: each state change fires the state's event, then every
// slave changes to the state at once (the "instant" flag is not used). Slaves are found
// once, on first use, unless authored; ForceRefreshSlaves finds them again. Pressing and
// releasing leaves the button Selected, which slaves show as Normal.
class UIRichButtonMaster : public Engine::Button {
    ENGINE_TYPE(UIRichButtonMaster, Engine::Button)

public:
    static void DescribeType(Engine::TypeBuilder<UIRichButtonMaster>& t);

    // Every slave on this object and below, on active objects, in search order.
    void ForceRefreshSlaves();
    void ChangeSlavesToState(const std::string& state);

    std::vector<Engine::Ref<UIRichButtonSlave>> slaveList;
    Engine::UIEvent<> evtOnNormal;
    Engine::UIEvent<> evtOnHighlighted;
    Engine::UIEvent<> evtOnPressed;
    Engine::UIEvent<> evtOnSelected;
    Engine::UIEvent<> evtOnDisabled;

protected:
    void DoStateTransition(SelectionState state, bool instant) override;
};

// Editor-side companion of a rich button; no behaviour of its own.
class UIRichButtonMasterEditor : public Engine::Component {
    ENGINE_TYPE(UIRichButtonMasterEditor, Engine::Component)

public:
    static void DescribeType(Engine::TypeBuilder<UIRichButtonMasterEditor>& t) {
        t.Field("master", &UIRichButtonMasterEditor::master);
    }

    Engine::Ref<UIRichButtonMaster> master;
};

}  // namespace TK::UIRichButton
