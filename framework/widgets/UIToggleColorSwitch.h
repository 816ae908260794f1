#pragma once

#include "framework/widgets/UIToggleSwitchBase.h"
#include "platform/core/Math.h"
#include "platform/reflection/MathDescriptions.h"
#include "platform/ui/Graphic.h"

namespace TK::UI {

// Colours `target` with `selected` while the toggle is on, `unselected` while off.
class UIToggleColorSwitch : public UIToggleSwitchBase {
    ENGINE_TYPE(UIToggleColorSwitch, UIToggleSwitchBase)

public:
    static void DescribeType(Engine::TypeBuilder<UIToggleColorSwitch>& t);
    void OnToggleChanged(bool isOn) override;

    Engine::Color selected = Engine::Color::White();
    Engine::Color unselected = Engine::Color::White();
    Engine::Ref<Engine::Graphic> target;
};

}  // namespace TK::UI
