/*
 * Mirrors an ending's dirty flag on the red dot and announces its pick on the signal bus. Both
 * overrides call the base first, so the base's part is done before others hear of the change.
 */
#include "logic/ends/ItemEnd.h"

#include "logic/ends/EndSignals.h"
#include "logic/reddot/IRedDotNode.h"
#include "platform/di/SignalBus.h"
#include "platform/di/Container.h"

namespace Brevant::BusinessLogic::Ends {

ENGINE_REGISTER_TYPE(ItemEnd);
ENGINE_INJECTABLE(ItemEnd);

Defined::EndType ItemEnd::EndType() const {
    const auto* config = Config();
    return config ? config->EndType : Defined::EndType::Small;
}

void ItemEnd::SetIsDirty(bool value) {
    ItemBaseOf::SetIsDirty(value);
    if (redDot) redDot->Set(ItemId(), value);
}

void ItemEnd::OnPicked() {
    ItemBaseOf::OnPicked();
    if (!SignalBus) return;
    SignalBus->Fire(OnEndPickedSignal(this));
    // Fired even when the config is missing; the signal then carries null.
    SignalBus->Fire(OnShowEndSignal(Config()));
}

}  // namespace Brevant::BusinessLogic::Ends
