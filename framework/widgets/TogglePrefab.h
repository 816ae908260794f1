#pragma once

#include "framework/widgets/ToggleBase.h"
#include "platform/scene/GameObject.h"

namespace TK::UI::Toggle {

// Shows pfbOn exactly while on and pfbOff exactly while off (each when assigned).
class TogglePrefab : public ToggleBase {
    ENGINE_TYPE(TogglePrefab, ToggleBase)

public:
    static void DescribeType(Engine::TypeBuilder<TogglePrefab>& t);

    Engine::Ref<Engine::GameObject> pfbOn;
    Engine::Ref<Engine::GameObject> pfbOff;

protected:
    void OnToggleChanged() override;
};

}  // namespace TK::UI::Toggle
