#pragma once

// Whether the touch click effect plays: on at every run, switched off by the whack-a-mole
// scene while it plays. One per project container; not saved; changes notify nobody.

#include "platform/reflection/Type.h"

namespace Brevant::BusinessLogic::Effect {

class ClickEffectSwitch {
    ENGINE_TYPE(ClickEffectSwitch)
public:
    virtual ~ClickEffectSwitch() = default;
    bool IsOn() const { return isOn; }
    void SetIsOn(bool value) { isOn = value; }

private:
    bool isOn = true;
};

}  // namespace Brevant::BusinessLogic::Effect
