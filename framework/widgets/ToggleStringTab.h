#pragma once

#include <string>

#include "framework/widgets/TogglePrefab.h"
#include "platform/core/Event.h"

namespace TK::UI::Toggle {

// A tab with a key: on raises EvtTrue, then ActOnSelect(strTab); off raises EvtFalse.
class ToggleStringTab : public TogglePrefab {
    ENGINE_TYPE(ToggleStringTab, TogglePrefab)

public:
    static void DescribeType(Engine::TypeBuilder<ToggleStringTab>& t);

    std::string strTab;
    // Set by code (the screen that owns the tabs).
    Engine::Event<const std::string&> ActOnSelect;
    Engine::UIEvent<> EvtTrue;
    Engine::UIEvent<> EvtFalse;

protected:
    void OnToggleChanged() override;
};

}  // namespace TK::UI::Toggle
