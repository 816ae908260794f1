#pragma once

// The one purchase entry of every buy button (shop cards, the battery exchange, the dress-up
// and prop details): a game-scene component. It checks the count and the purchase limit,
// spends coins or batteries through the currency consumer, records the purchase, and calls
// the caller back once the commodity's purchase signal confirms it (then saves).
//
// One request is pending at a time; a new one replaces it. Every refusal (a count of 0 or
// less, the limit, too little currency, a payment this entry does not take, a commodity
// without its commodity item) clears it, so a later delivery of the same commodity by another
// route (an ad card, a redeem code) never runs a refused purchase's callback. It listens for
// the purchase signal only while enabled.

#include <cstdint>
#include <functional>

#include "definitions/configs/CommodityConfig.h"
#include "definitions/dialogs/ITipUi.h"
#include "framework/inventory/IItemUpdater.h"
#include "framework/persistence/IRequest.h"
#include "logic/commodity/PurchaseHistory.h"
#include "logic/currency/ICurrency.h"
#include "logic/signals/CurrencySignals.h"
#include "platform/di/SignalBus.h"
#include "platform/di/SignalConnection.h"
#include "platform/scene/Component.h"

namespace Brevant::UI::Shop {

class UIInAppPurchase : public Engine::Component {
    ENGINE_TYPE(UIInAppPurchase, Engine::Component)
public:
    using OnPurchased = std::function<void(const Config::CommodityConfig*, std::int32_t count)>;

    static void DescribeType(Engine::TypeBuilder<UIInAppPurchase>&) {}
    void Construct(TK::GameBase::IItemUpdater* items, MessageBox::TipUi::ITipUi* tips, Engine::SignalBus* bus,
                   TK::Interface::IRequest* request, BusinessLogic::Currency::ICurrencyConsumer* consumer,
                   BusinessLogic::Commodity::PurchaseHistory* history) {
        itemUpdater_ = items;
        tipUi_ = tips;
        signalBus_ = bus;
        request_ = request;
        currencyConsumer_ = consumer;
        purchaseHistory_ = history;
    }

    // One unit.
    void TryToPurchase(const Config::CommodityConfig* config, OnPurchased onPurchased, bool showTip);
    // `showTip` goes to the currency consumer: whether the spend tip shows. The callback gets the
    // commodity and the count the purchase signal reports; it is never called for a refusal.
    void TryToPurchase(const Config::CommodityConfig* config, std::int32_t num, OnPurchased onPurchased, bool showTip);

    // The commodity of the pending request; null when none is pending.
    const Config::CommodityConfig* PendingCommodity() const { return config_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnCommodityPurchased(const BusinessLogic::Signals::OnCommodityPurchasedSignal& signal);
    void Refuse(const char* tip);
    void Clear();

    TK::GameBase::IItemUpdater* itemUpdater_ = nullptr;
    MessageBox::TipUi::ITipUi* tipUi_ = nullptr;
    Engine::SignalBus* signalBus_ = nullptr;
    TK::Interface::IRequest* request_ = nullptr;
    BusinessLogic::Currency::ICurrencyConsumer* currencyConsumer_ = nullptr;
    BusinessLogic::Commodity::PurchaseHistory* purchaseHistory_ = nullptr;
    const Config::CommodityConfig* config_ = nullptr;
    OnPurchased onPurchased_;
    Engine::SignalConnection listening_;
};

}  // namespace Brevant::UI::Shop
