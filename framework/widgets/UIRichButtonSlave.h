#pragma once

#include <string>

#include "platform/scene/Component.h"

namespace TK::UIRichButton {

// Base of the components that follow a rich button's visual state. The state operations
// do nothing here.
class UIRichButtonSlave : public Engine::Component {
    ENGINE_TYPE(UIRichButtonSlave, Engine::Component)

public:
    // "Normal", "Pressed", "Highlighted", "Disabled"; anything else (such as "Selected")
    // or nothing shows Normal.
    virtual void ChangeToState(const std::string& state);
    virtual void ChangeToNormal() {}
    virtual void ChangeToPressed() {}
    virtual void ChangeToHighlighted() {}
    virtual void ChangeToDisabled() {}
};

}  // namespace TK::UIRichButton
