/*
 * Decides when four kinds of condition on purchases are met: a commodity being purchasable, its
 * purchase count, the number of delivered orders and their summed price. Each checker's Run
 * subscribes to the signals that can change its answer and then calls Check once for the present
 * state. Check compares live data with the condition's record and calls OnConditionMet on a match;
 * once isMet is set, both return at once. Dispose removes the subscriptions that Run made.
 */
#include "logic/commodity/PurchaseCheckers.h"

#include "definitions/payment/Payment.h"
#include "logic/commodity/ItemCommodity.h"
#include "logic/condition/TkConditionCheckerFactory.h"
#include "logic/paymentinfo/PaymentHelper.h"

namespace Brevant::Business::Condition {

using BusinessLogic::Commodity::ItemCommodity;
using BusinessLogic::Signals::OnCommodityPurchasedSignal;
using Defined::Condition::TkConditionCommodityPurchasable;
using Defined::Condition::TkConditionPurchaseCount;
using Defined::Condition::TkConditionRechargeAmount;
using Defined::Condition::TkConditionRechargeCount;
using Tovarek::Signal::OnItemPickedSignal;

// --- purchasable ---

void TkConditionCommodityPurchasableChecker::Run() {
    if (isMet) return;
    // A pick matters here because a commodity without an item counts as purchasable, and the new
    // item may answer otherwise. The other three checkers listen to purchases alone.
    SubscribeSignal<OnItemPickedSignal>(this, &TkConditionCommodityPurchasableChecker::OnItemPicked);
    SubscribeSignal<OnCommodityPurchasedSignal>(this, &TkConditionCommodityPurchasableChecker::OnPurchased);
    // Needed because the condition may hold already, with no later signal to reveal it.
    Check();
}

void TkConditionCommodityPurchasableChecker::Check() {
    if (isMet) return;
    const auto* record = GetCondition<TkConditionCommodityPurchasable>();
    if (!record || !record->Target.Get()) return;
    const auto* item = ItemGetter->GetItem<ItemCommodity>(record->Target.Id);
    // Tests a purchase of one unit. A missing item means never bought, hence purchasable.
    const bool purchasable = !item || item->Purchasable(1);
    // The record can wait for either answer: with Purchasable false, the condition is met once the
    // commodity can no longer be bought, for example after its limit is used up.
    if (purchasable == record->Purchasable) OnConditionMet();
}

void TkConditionCommodityPurchasableChecker::Dispose() {
    // Must mirror Run, signal for signal and handler for handler; a subscription added there needs
    // its counterpart here.
    UnsubscribeSignal<OnItemPickedSignal>(this, &TkConditionCommodityPurchasableChecker::OnItemPicked);
    UnsubscribeSignal<OnCommodityPurchasedSignal>(this, &TkConditionCommodityPurchasableChecker::OnPurchased);
}

// --- purchase count ---

void TkConditionPurchaseCountChecker::Run() {
    if (isMet) return;
    SubscribeSignal<OnCommodityPurchasedSignal>(this, &TkConditionPurchaseCountChecker::OnPurchased);
    Check();
}

void TkConditionPurchaseCountChecker::Check() {
    if (isMet) return;
    const auto* record = GetCondition<TkConditionPurchaseCount>();
    if (!record || !record->Target.Get()) return;
    const auto* item = ItemGetter->GetItem<ItemCommodity>(record->Target.Id);
    // No item counts as 0 purchases, and the relation is still tested, so a condition such as
    // "fewer than 1" can be met before the item exists. For an extended commodity with a daily
    // reset this is the count since the last reset.
    const double count = item ? item->PurchasedCount() : 0;
    if (SatisfyNumericRelation(count, record->Relation, record->Num)) OnConditionMet();
}

void TkConditionPurchaseCountChecker::Dispose() {
    UnsubscribeSignal<OnCommodityPurchasedSignal>(this, &TkConditionPurchaseCountChecker::OnPurchased);
}

// --- recharge count ---

void TkConditionRechargeCountChecker::Run() {
    if (isMet) return;
    SubscribeSignal<OnCommodityPurchasedSignal>(this, &TkConditionRechargeCountChecker::OnPurchased);
    Check();
}

void TkConditionRechargeCountChecker::Check() {
    if (isMet) return;
    const auto* record = GetCondition<TkConditionRechargeCount>();
    if (!record) return;
    double count = 0;
    // The null test sits in the loop condition, so without a history the count stays 0 and the
    // relation is still evaluated.
    for (std::size_t i = 0; orderHistory && i < orderHistory->Count(); ++i) {
        // Orders not yet delivered do not count: three orders with two delivered give 2.
        if (orderHistory->At(i).Delivered) ++count;
    }
    if (SatisfyNumericRelation(count, record->Relation, record->Num)) OnConditionMet();
}

void TkConditionRechargeCountChecker::Dispose() {
    UnsubscribeSignal<OnCommodityPurchasedSignal>(this, &TkConditionRechargeCountChecker::OnPurchased);
}

// --- recharge amount ---

void TkConditionRechargeAmountChecker::Run() {
    if (isMet) return;
    SubscribeSignal<OnCommodityPurchasedSignal>(this, &TkConditionRechargeAmountChecker::OnPurchased);
    Check();
}

void TkConditionRechargeAmountChecker::Check() {
    if (isMet) return;
    const auto* record = GetCondition<TkConditionRechargeAmount>();
    if (!record) return;
    double sum = 0;
    for (std::size_t i = 0; orderHistory && i < orderHistory->Count(); ++i) {
        const BusinessLogic::Commodity::PurchaseOrder& order = orderHistory->At(i);
        // Without commodityQuery no price can be looked up, so every order is skipped and the sum
        // stays 0.
        if (!order.Delivered || !commodityQuery) continue;
        const BusinessLogic::Commodity::RechargeCommodity found = commodityQuery->FindRechargeCommodity(order.ProductId);
        if (!found.found || !found.helper) continue;
        // Adds the price the helper gives at the time of the check. Delivered orders at 6 and 30
        // plus an undelivered one at 68 sum to 36; an order whose product or payment is not found
        // adds nothing.
        if (const auto* payment = found.helper->GetPayment()) sum += payment->Price();
    }
    if (SatisfyNumericRelation(sum, record->Relation, record->Num)) OnConditionMet();
}

void TkConditionRechargeAmountChecker::Dispose() {
    UnsubscribeSignal<OnCommodityPurchasedSignal>(this, &TkConditionRechargeAmountChecker::OnPurchased);
}

// Each line pairs a condition record with its checker. The record type must be the one that the
// checker's Check asks GetCondition for.
BREVANT_REGISTER_CONDITION_CHECKER(TkConditionCommodityPurchasable, TkConditionCommodityPurchasableChecker);
BREVANT_REGISTER_CONDITION_CHECKER(TkConditionPurchaseCount, TkConditionPurchaseCountChecker);
BREVANT_REGISTER_CONDITION_CHECKER(TkConditionRechargeCount, TkConditionRechargeCountChecker);
BREVANT_REGISTER_CONDITION_CHECKER(TkConditionRechargeAmount, TkConditionRechargeAmountChecker);

}  // namespace Brevant::Business::Condition
