/*
 * Turns prices and payments into one currency and one total, and lets Spend alone decide whether
 * the total is refused, waived or consumed. Spend reports its outcome on the signal bus, while
 * HasEnoughCurrency only reads the inventory and fires nothing. Both classes need Construct to
 * have run, since they use its pointers unchecked.
 */
#include "logic/currency/CurrencyOperator.h"

#include <limits>

#include "definitions/payment/Payment.h"
#include "definitions/payment/PriceInfo.h"
#include "framework/logging/TKLog.h"
#include "logic/currency/ItemCurrency.h"
#include "logic/signals/CurrencySignals.h"

namespace Brevant::BusinessLogic::Currency {


using Brevant::Defined::PaymentType;
using Signals::OnCurrencyConsumedSignal;
using Signals::OnCurrencyShortageSignal;

bool CurrencyOperator::HasEnoughCurrency(const Config::PriceInfo* price) {
    // IsFree is also true for a null price and for one without a currency, so it has to come
    // first: the rest dereferences both.
    if (Config::PriceInfoExtensions::IsFree(price) || price->Num < 0) return true;
    const auto* item = itemUpdater->GetItem<ItemCurrency>(price->Currency.Id);
    if (!item) return false;
    return item->IsInfinite() || item->Num() >= price->Num;
}

bool CurrencyOperator::TryToConsume(const Config::PriceInfo* price, const std::string& reason, bool showTip) {
    if (Config::PriceInfoExtensions::IsFree(price)) return true;
    return Spend(price->Currency.Get(), price->Num, showTip, reason);
}

bool CurrencyOperator::TryToConsume(const Payment::Payment* payment, const std::string& reason, bool showTip) {
    return TryToConsume(payment, 1, reason, showTip);
}

bool CurrencyOperator::TryToConsume(const Payment::Payment* payment, std::int32_t count, const std::string& reason,
                                    bool showTip) {
    // No payment means nothing to pay, which counts as paid.
    if (!payment) return true;
    const Payment::PaymentCurrency* part = nullptr;
    switch (payment->PaymentType) {
        case PaymentType::Hp:
            part = payment->HpInfo.get();
            break;
        case PaymentType::GCoin:
            part = payment->GCoinInfo.get();
            break;
        default:
            TK::TKLog::LogWarning("不支持的Payment类型:{0}", static_cast<std::int32_t>(payment->PaymentType));
            return false;
    }
    if (!part || part->IsFree()) return true;
    // Multiplied in 64 bits: 1073741824 x 4 is 4294967296, which Spend refuses; in 32 bits it
    // would wrap to 0 and pass as nothing to pay.
    return Spend(part->Config.Get(), static_cast<std::int64_t>(part->Num) * count, showTip, reason);
}

// The currency may be null only while the amount is 0 or less; the steps after that dereference
// it.
bool CurrencyOperator::Spend(const Config::CurrencyConfig* currency, std::int64_t amount, bool showTip,
                             const std::string& reason) {
    if (amount <= 0) {
        if (amount < 0)
            TK::TKLog::LogWarning("[CurrencyOperator]{0} x {1} is below 0; nothing is spent ({2})",
                                  currency ? currency->ShortDesc() : std::string("[]"), amount, reason);
        return true;
    }
    if (amount > std::numeric_limits<std::int32_t>::max()) {
        TK::TKLog::LogWarning("[CurrencyOperator]{0} x {1} is past the range of a count; nothing is spent ({2})",
                              currency->ShortDesc(), amount, reason);
        return false;
    }
    const auto num = static_cast<std::int32_t>(amount);
    auto* item = itemUpdater->GetItem<ItemCurrency>(currency->Id);
    if (!item) {
        signalBus->Fire(OnCurrencyShortageSignal(currency));
        return false;
    }
    // Tested before the count, so an infinite currency holding 2 still pays 5, and the signal
    // carries the 5 although the count stays at 2.
    if (item->IsInfinite()) {
        signalBus->Fire(OnCurrencyConsumedSignal(currency, num, showTip, reason));
        return true;
    }
    // The whole amount must be there before anything is consumed, so a shortage never leaves a
    // partial spend.
    if (item->Num() < num) {
        signalBus->Fire(OnCurrencyShortageSignal(currency));
        return false;
    }
    itemUpdater->ConsumeItem(currency->Id, num);
    signalBus->Fire(OnCurrencyConsumedSignal(currency, num, showTip, reason));
    return true;
}

void CurrencyOperator::Acquire(const Config::PriceInfo* price) {
    if (price && price->Currency) Acquire(price->Currency.Get(), price->Num);
}

void CurrencyOperator::Acquire(const Config::CurrencyConfig* currency, std::int32_t num) {
    if (currency) itemUpdater->AddItem(currency->Id, num);
}

ItemCurrency* CurrencyQuery::Query(const Config::CurrencyConfig* currency) {
    if (!currency) return nullptr;
    // Adding 0 creates the item without granting anything, so a currency not yet owned can be read
    // as 0.
    if (!itemUpdater->HasItem(currency->Id)) itemUpdater->AddItem(currency->Id, 0);
    return itemUpdater->GetItem<ItemCurrency>(currency->Id);
}

ItemHp* CurrencyQuery::QueryHp() {
    ItemCurrency* item = Query(hpConfig);
    return item ? item->ToType<ItemHp>() : nullptr;
}

}  // namespace Brevant::BusinessLogic::Currency
