/*
 * Registers both currency classes with reflection and passes count changes on to listeners. The
 * bus and the notification sender are each optional, so an item lacking one skips that
 * announcement and still changes its count.
 */
#include "logic/currency/ItemCurrency.h"

#include "definitions/defined/BrevantNotifyKeys.h"
#include "framework/notifications/NotificationCenter.h"
#include "framework/params/Params.h"
#include "logic/currency/CurrencySignals.h"
#include "platform/di/SignalBus.h"

namespace Brevant::BusinessLogic::Currency {

ENGINE_REGISTER_TYPE(ItemCurrency);
ENGINE_REGISTER_TYPE(ItemHp);

std::string ItemCurrency::ToString() const { return CurrencyText(); }

std::string ItemHp::ToString() const { return "[ItemHp " + CurrencyText() + "]"; }

void ItemCurrency::OnNumChangedInternal(std::int32_t prev, std::int32_t curr) {
    // The base goes first so that item listeners hear of a change before currency listeners.
    ItemBaseOf::OnNumChangedInternal(prev, curr);
    if (SignalBus) SignalBus->Fire(OnCurrencyNumChangedSignal(prev, curr, this));
    if (!sendNotification) return;
    // Back to its pool when Publish returns, also when a receiver throws.
    TK::GameBase::ScopedParams change(
        TK::GameBase::ParamsFactory::Create<ItemCurrency*, std::int32_t>(this, curr - prev));
    sendNotification->Publish(Defined::BrevantNotifyKeys::EvtOnCurrencyNumChanged, change.get());
}

}  // namespace Brevant::BusinessLogic::Currency
