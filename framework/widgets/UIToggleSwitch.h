#pragma once

#include "framework/widgets/UIToggleSwitchBase.h"
#include "platform/scene/GameObject.h"

namespace TK::UI {

// Shows goOn exactly while the toggle is on and goOff exactly while off (each when assigned).
class UIToggleSwitch : public UIToggleSwitchBase {
    ENGINE_TYPE(UIToggleSwitch, UIToggleSwitchBase)

public:
    static void DescribeType(Engine::TypeBuilder<UIToggleSwitch>& t);
    void OnToggleChanged(bool isOn) override;

    Engine::Ref<Engine::GameObject> goOn;
    Engine::Ref<Engine::GameObject> goOff;
};

}  // namespace TK::UI
