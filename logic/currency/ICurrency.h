#pragma once

// What the game asks of its currencies: test, spend, grant and read them. Implemented by
// CurrencyOperator (the first three) and CurrencyQuery.

#include <cstdint>
#include <string>

#include "platform/reflection/Type.h"

namespace Brevant::Config {
class CurrencyConfig;
class PriceInfo;
}  // namespace Brevant::Config
namespace Brevant::BusinessLogic::Payment {
class Payment;
}

namespace Brevant::BusinessLogic::Currency {

class ItemCurrency;
class ItemHp;

class ICurrencyChecker {
    ENGINE_TYPE(ICurrencyChecker)
    virtual ~ICurrencyChecker() = default;
    // A missing or free price: true. Otherwise the owned item of its currency is infinite
    // or holds at least the amount; a currency not owned: false.
    virtual bool HasEnoughCurrency(const Config::PriceInfo* price) = 0;
};

// The reason (a short tag, such as the commodity id in decimal) and showTip travel in
// OnCurrencyConsumedSignal to the statistics and the tip watchers.
class ICurrencyConsumer {
    ENGINE_TYPE(ICurrencyConsumer)
    virtual ~ICurrencyConsumer() = default;
    virtual bool TryToConsume(const Config::PriceInfo* price, const std::string& reason, bool showTip) = 0;
    // Count 1.
    virtual bool TryToConsume(const Payment::Payment* payment, const std::string& reason, bool showTip) = 0;
    virtual bool TryToConsume(const Payment::Payment* payment, std::int32_t count, const std::string& reason,
                              bool showTip) = 0;
};

// Grants fire no currency signal of their own: the callers fire OnAcquireCurrencySignal with
// their reason tag.
class ICurrencyAcquirer {
    ENGINE_TYPE(ICurrencyAcquirer)
    virtual ~ICurrencyAcquirer() = default;
    virtual void Acquire(const Config::PriceInfo* price) = 0;
    virtual void Acquire(const Config::CurrencyConfig* currency, std::int32_t num) = 0;
};

class ICurrencyOperator : public ICurrencyChecker, public ICurrencyConsumer, public ICurrencyAcquirer {
    ENGINE_TYPE(ICurrencyOperator, ICurrencyChecker, ICurrencyConsumer, ICurrencyAcquirer)
};

// Each query creates the currency's item with count 0 when it is not owned. Null only when
// the currency's config is not bound or the id's item is of another class.
class ICurrencyQuery {
    ENGINE_TYPE(ICurrencyQuery)
    virtual ~ICurrencyQuery() = default;
    virtual ItemCurrency* QueryPeep() = 0;
    virtual ItemCurrency* QueryGCoin() = 0;
    virtual ItemHp* QueryHp() = 0;
    virtual ItemCurrency* Query(const Config::CurrencyConfig* currency) = 0;
};

}  // namespace Brevant::BusinessLogic::Currency
