/*
 * Turns a state name into one call of the matching virtual operation, so a derived slave overrides
 * the operations and inherits the dispatch.
 */
#include "framework/widgets/UIRichButtonSlave.h"

ENGINE_REGISTER_TYPE(TK::UIRichButton::UIRichButtonSlave);

namespace TK::UIRichButton {

void UIRichButtonSlave::ChangeToState(const std::string& state) {
    if (state == "Pressed") {
        ChangeToPressed();
    } else if (state == "Highlighted") {
        ChangeToHighlighted();
    } else if (state == "Disabled") {
        ChangeToDisabled();
    } else {
        ChangeToNormal();
    }
}

}  // namespace TK::UIRichButton
