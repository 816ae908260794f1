#pragma once

#include <memory>

#include "framework/widgets/UIToggleSwitchBase.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"

namespace TK::UI {

// Shows `selected` in `target` while the toggle is on, `unselected` while off, at the
// sprite's native size. The sprites are authored by key.
class UIToggleImageSwitch : public UIToggleSwitchBase {
    ENGINE_TYPE(UIToggleImageSwitch, UIToggleSwitchBase)

public:
    static void DescribeType(Engine::TypeBuilder<UIToggleImageSwitch>& t);
    void OnToggleChanged(bool isOn) override;

    std::shared_ptr<Engine::Sprite> selected;
    std::shared_ptr<Engine::Sprite> unselected;
    Engine::Ref<Engine::Image> target;

protected:
    void OnAfterCopy(const Engine::Component& source) override;
};

}  // namespace TK::UI
