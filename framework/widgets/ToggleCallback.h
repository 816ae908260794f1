#pragma once

#include "framework/widgets/ToggleBase.h"

namespace TK::UI::Toggle {

// Fires actionOn when it goes (or shows) on, actionOff when off.
class ToggleCallback : public ToggleBase {
    ENGINE_TYPE(ToggleCallback, ToggleBase)

public:
    static void DescribeType(Engine::TypeBuilder<ToggleCallback>& t);

    Engine::UIEvent<> actionOn;
    Engine::UIEvent<> actionOff;

protected:
    void OnToggleChanged() override;
};

}  // namespace TK::UI::Toggle
