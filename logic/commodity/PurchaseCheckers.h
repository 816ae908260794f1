#pragma once

// The conditions about the shop. Each checks once in Run, again at every
// OnCommodityPurchasedSignal (the purchasable one also at every item pick), and is latched once
// met.
// - Purchasable: the commodity counts as purchasable while its item is not owned, else its
//   item's Purchasable (1); met when that equals the record's Purchasable.
// - Purchase count: the item's PurchasedCount (0 when not owned) against Num.
// - Recharge count and amount: the delivered orders of the order list, counted, or priced at
//   the commodity's payment in force now (an order whose product no commodity answers adds
//   nothing), against Num.

#include "logic/commodity/PurchaseHistory.h"
#include "logic/commodity/PurchaseOrderList.h"
#include "logic/condition/TkConditionChecker.h"
#include "framework/items/ItemSignals.h"
#include "logic/signals/CurrencySignals.h"

namespace Brevant::Business::Condition {

class TkConditionCommodityPurchasableChecker final : public TkConditionChecker {
    ENGINE_TYPE(TkConditionCommodityPurchasableChecker, TkConditionChecker)
    using TkConditionChecker::TkConditionChecker;
    void Run() override;
    void Dispose() override;

private:
    void Check();
    void OnItemPicked(const Tovarek::Signal::OnItemPickedSignal&) { Check(); }
    void OnPurchased(const BusinessLogic::Signals::OnCommodityPurchasedSignal&) { Check(); }
};

class TkConditionPurchaseCountChecker final : public TkConditionChecker {
    ENGINE_TYPE(TkConditionPurchaseCountChecker, TkConditionChecker)
    using TkConditionChecker::TkConditionChecker;
    void Run() override;
    void Dispose() override;

private:
    void Check();
    void OnPurchased(const BusinessLogic::Signals::OnCommodityPurchasedSignal&) { Check(); }
};

class TkConditionRechargeCountChecker final : public TkConditionChecker {
    ENGINE_TYPE(TkConditionRechargeCountChecker, TkConditionChecker)
    using TkConditionChecker::TkConditionChecker;
    void Construct(TK::GameBase::IItemGetter& itemGetter, Engine::SignalBus& bus,
                   TK::Interface::IConfigGetter& configGetter, TkConditionCheckerFactory& factory,
                   BusinessLogic::Commodity::IPurchaseOrderList& orders) {
        TkConditionChecker::Construct(itemGetter, bus, configGetter, factory);
        orderHistory = &orders;
    }
    void Run() override;
    void Dispose() override;

private:
    void Check();
    void OnPurchased(const BusinessLogic::Signals::OnCommodityPurchasedSignal&) { Check(); }
    BusinessLogic::Commodity::IPurchaseOrderList* orderHistory = nullptr;
};

class TkConditionRechargeAmountChecker final : public TkConditionChecker {
    ENGINE_TYPE(TkConditionRechargeAmountChecker, TkConditionChecker)
    using TkConditionChecker::TkConditionChecker;
    void Construct(TK::GameBase::IItemGetter& itemGetter, Engine::SignalBus& bus,
                   TK::Interface::IConfigGetter& configGetter, TkConditionCheckerFactory& factory,
                   BusinessLogic::Commodity::IPurchaseOrderList& orders, BusinessLogic::Commodity::ICommodityQuery& query) {
        TkConditionChecker::Construct(itemGetter, bus, configGetter, factory);
        orderHistory = &orders;
        commodityQuery = &query;
    }
    void Run() override;
    void Dispose() override;

private:
    void Check();
    void OnPurchased(const BusinessLogic::Signals::OnCommodityPurchasedSignal&) { Check(); }
    BusinessLogic::Commodity::IPurchaseOrderList* orderHistory = nullptr;
    BusinessLogic::Commodity::ICommodityQuery* commodityQuery = nullptr;
};

}  // namespace Brevant::Business::Condition
