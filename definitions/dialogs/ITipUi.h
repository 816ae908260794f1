#pragma once

#include <functional>
#include <string_view>

#include "definitions/dialogs/DialogEnums.h"
#include "platform/reflection/Type.h"

namespace Brevant::UI::MessageBox::TipUi {

// A short tip that slides in and goes away by itself. The game scene binds the queued service
// as the plain ITipUi (one tip at a time, repeats of a text collapsed) and the immediate one
// under "tipUiImmediate" (each tip at once, in a fresh dialog).
class ITipUi {
    ENGINE_TYPE(ITipUi)
    virtual ~ITipUi() = default;

    // `onHidden` runs once the tip has gone, or at once when nothing is shown (an empty
    // message, a type without a tip dialog).
    virtual void Show(std::string_view message, Defined::TipUiType type, std::function<void()> onHidden = {}) = 0;
};

}  // namespace Brevant::UI::MessageBox::TipUi
