#pragma once

// The shop's purchase entry as the screens drive it, for tests: the commodity item (added
// when missing), its current price, a count of 0 or less refused, Purchasable (count), the
// spend (reason = the id in decimal), the delivery, then the statistics signal
// OnBuyItemByCoinSignal ("Commodity", id, count). True when the purchase went through.

#include <cstdint>
#include <string>

#include "framework/inventory/IItemUpdater.h"
#include "logic/commodity/ItemCommodity.h"
#include "logic/commodity/PurchaseHistory.h"
#include "logic/currency/ICurrency.h"
#include "logic/signals/CurrencySignals.h"
#include "platform/di/SignalBus.h"

namespace Brevant::BusinessLogic::Testing {

struct PurchaseEntry {
    TK::GameBase::IItemUpdater& items;
    Currency::ICurrencyConsumer& consumer;
    Commodity::PurchaseHistory& history;
    Engine::SignalBus& bus;

    bool TryToPurchase(std::int32_t commodityId, std::int32_t count, bool showTip = true) {
        auto* item = items.GetOrAddItem<Commodity::ItemCommodity>(commodityId);
        if (!item) return false;
        const Payment::Payment* payment = item->CurrentPayment();
        if (!payment) return false;
        if (payment->PaymentType != Defined::PaymentType::GCoin && payment->PaymentType != Defined::PaymentType::Hp)
            return false;
        if (count <= 0) return false;
        if (!item->Purchasable(count)) return false;
        if (!consumer.TryToConsume(payment, count, std::to_string(commodityId), showTip)) return false;
        history.OnPurchased(commodityId, count);
        bus.Fire(Signals::OnBuyItemByCoinSignal(payment, "Commodity", std::to_string(commodityId), count));
        return true;
    }
};

}  // namespace Brevant::BusinessLogic::Testing
