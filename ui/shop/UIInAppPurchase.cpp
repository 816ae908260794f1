/*
 * Buys commodities with coins or batteries and reports success to the caller. TryToPurchase
 * remembers one pending commodity and callback, checks the limits, takes the currency and then
 * tells the purchase history. The callback does not run there: it waits for
 * OnCommodityPurchasedSignal, which is heard while the component is enabled. Refusals clear the
 * pending pair, so a caller hears of success alone.
 */
#include "ui/shop/UIInAppPurchase.h"

#include <string>
#include <utility>

#include "definitions/dialogs/ITipUi.h"
#include "framework/inventory/IItemUpdater.h"
#include "framework/logging/TKLog.h"
#include "framework/persistence/IRequest.h"
#include "logic/commodity/ItemCommodity.h"
#include "logic/commodity/PurchaseHistory.h"
#include "logic/currency/ICurrency.h"
#include "logic/signals/CurrencySignals.h"
#include "platform/core/Ref.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"

namespace Brevant::UI::Shop {

using Defined::PaymentType;
using Defined::TipUiType;

void UIInAppPurchase::TryToPurchase(const Config::CommodityConfig* config, OnPurchased onPurchased, bool showTip) {
    TryToPurchase(config, 1, std::move(onPurchased), showTip);
}

void UIInAppPurchase::TryToPurchase(const Config::CommodityConfig* config, std::int32_t num, OnPurchased onPurchased,
                                    bool showTip) {
    // Stored before anything is delivered, so a signal raised during the history call already
    // finds its match. There is a single slot: a new call replaces a purchase still pending.
    config_ = config;
    onPurchased_ = std::move(onPurchased);
    if (!config || !itemUpdater_) {
        TK::TKLog::LogError("[UIInAppPurchase]no commodity to buy");
        Clear();
        return;
    }
    auto* item = itemUpdater_->GetOrAddItem<BusinessLogic::Commodity::ItemCommodity>(config->Id);
    // The plain shop family has no commodity item: it could be paid for but never delivered.
    if (!item) {
        TK::TKLog::LogError("[UIInAppPurchase]{0} has no commodity item; the purchase is refused", config->ShortDesc());
        Clear();
        return;
    }
    const BusinessLogic::Payment::Payment* payment = item->CurrentPayment();
    // Other payment types end here without a tip, before any currency is touched.
    if (!payment || (payment->PaymentType != PaymentType::GCoin && payment->PaymentType != PaymentType::Hp)) {
        Clear();
        return;
    }
    if (num <= 0) {
        Refuse("购买数量必须大于0");
        return;
    }
    if (!item->Purchasable(num)) {
        Refuse("已超过限购次数");
        return;
    }
    const std::string reason = std::to_string(config->Id);
    // Last of the checks, since it takes the currency: amount and limit have already passed, so a
    // refused purchase costs nothing.
    if (!currencyConsumer_ || !currencyConsumer_->TryToConsume(payment, num, reason, showTip)) {
        // The shortage watcher shows the tip and the currency's source dialog.
        Clear();
        return;
    }
    if (purchaseHistory_) purchaseHistory_->OnPurchased(config->Id, num);
    // Uses the parameters and locals, not config_, which the purchase signal may already have
    // cleared by now.
    if (signalBus_) {
        signalBus_->Fire(BusinessLogic::Signals::OnBuyItemByCoinSignal(payment, "Commodity", reason, num));
    }
}

void UIInAppPurchase::OnEnable() {
    if (!signalBus_) return;
    const Engine::Ref<UIInAppPurchase> self(this);
    listening_ = signalBus_->Connect<BusinessLogic::Signals::OnCommodityPurchasedSignal>(
        [self](const BusinessLogic::Signals::OnCommodityPurchasedSignal& signal) {
            if (UIInAppPurchase* entry = self.Get()) entry->OnCommodityPurchased(signal);
        });
}

void UIInAppPurchase::OnDisable() { listening_.Disconnect(); }

void UIInAppPurchase::OnCommodityPurchased(const BusinessLogic::Signals::OnCommodityPurchasedSignal& signal) {
    // Matched by pointer, so purchases of other commodities, or those made without this class, are
    // ignored.
    if (!config_ || signal.CommodityConfig != config_) return;
    if (request_) request_->Save();
    const Config::CommodityConfig* config = config_;
    // Moved out and cleared before the call, so the callback may start another purchase without
    // having its new pending state wiped afterwards.
    OnPurchased callback = std::move(onPurchased_);
    Clear();
    if (callback) callback(config, signal.Count);
}

void UIInAppPurchase::Refuse(const char* tip) {
    if (tipUi_) tipUi_->Show(tip, TipUiType::Warning);
    Clear();
}

void UIInAppPurchase::Clear() {
    config_ = nullptr;
    onPurchased_ = nullptr;
}

}  // namespace Brevant::UI::Shop

ENGINE_REGISTER_TYPE(Brevant::UI::Shop::UIInAppPurchase);
ENGINE_INJECTABLE(Brevant::UI::Shop::UIInAppPurchase);
