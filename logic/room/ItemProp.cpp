/*
 * Announces picked props and applies a vent prop to a contact. Both report over the item's signal
 * bus and stay silent when there is none.
 */
#include "logic/room/ItemProp.h"

#include "framework/logging/TKLog.h"
#include "logic/contact/IContactItem.h"
#include "logic/signals/RoomSignals.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"

namespace Brevant::BusinessLogic::VentProp {

ENGINE_REGISTER_TYPE(ItemProp);
ENGINE_INJECTABLE(ItemProp);
ENGINE_REGISTER_TYPE(ItemVentProp);
ENGINE_INJECTABLE(ItemVentProp);

void ItemProp::OnPicked() {
    // The base class handles the pick first, so listeners run after it.
    ItemBaseOf::OnPicked();
    if (SignalBus) SignalBus->Fire(Signals::OnPropPickedSignal(Config()));
}

void ItemVentProp::Use(VornChat::Contact::IContactItem& contact) {
    const Config::VentPropConfig* config = VentConfig();
    // Checked before the contact is touched, so a failed use leaves no partial change.
    if (!config) {
        TK::TKLog::LogError("[ItemVentProp]{0} has no vent-prop record; it is not used", ItemId());
        return;
    }
    // Done before the signal, so its listeners run once the points have been handed to the
    // contact.
    contact.UpdateProperty(Defined::ContactPropertyType::InteractionPoint, config->InteractionPointNum);
    if (SignalBus) SignalBus->Fire(Signals::OnUseVentPropSignal(config));
}

}  // namespace Brevant::BusinessLogic::VentProp

namespace Brevant::BusinessLogic::InteractiveRoom::Flower {

ENGINE_REGISTER_TYPE(ItemFlower);
ENGINE_INJECTABLE(ItemFlower);

}  // namespace Brevant::BusinessLogic::InteractiveRoom::Flower
