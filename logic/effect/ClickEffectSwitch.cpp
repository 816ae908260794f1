/*
 * Registers the click effect switch as a type and makes it injectable.
 */
#include "logic/effect/ClickEffectSwitch.h"

#include "platform/di/Container.h"

namespace Brevant::BusinessLogic::Effect {

ENGINE_REGISTER_TYPE(ClickEffectSwitch);
ENGINE_INJECTABLE(ClickEffectSwitch);

}  // namespace Brevant::BusinessLogic::Effect
