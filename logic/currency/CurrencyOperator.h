#pragma once

// Spends and grants currencies through the request layer, and reads them.
//
// A spend is of a currency and a total amount (a price's Num, or a payment's unit amount
// times the count):
// - a total of 0 or less spends nothing and succeeds without a signal; below 0 it also logs
//   a warning naming the price (a negative amount would otherwise be consumed as a gain);
//   a total past the range of a count is refused with a warning;
// - no owned item of the currency, or too little of it: OnCurrencyShortageSignal, false;
// - an infinite currency: nothing subtracted, OnCurrencyConsumedSignal, true;
// - otherwise ConsumeItem, then OnCurrencyConsumedSignal, true.
// A payment of a kind other than coins or batteries logs "不支持的Payment类型:{0}" and is false;
// a payment whose active currency is free costs nothing.
//
// CurrencyQuery looks the item up at every call (a kept pointer would outlive a reload).

#include <cstdint>
#include <string>

#include "framework/inventory/IItemUpdater.h"
#include "logic/currency/ICurrency.h"
#include "platform/di/BindingId.h"
#include "platform/di/SignalBus.h"

namespace Brevant::BusinessLogic::Currency {

class CurrencyOperator final : public ICurrencyOperator {
    ENGINE_TYPE(CurrencyOperator, ICurrencyOperator)
public:
    void Construct(TK::GameBase::IItemUpdater& updater, Engine::SignalBus& bus) {
        itemUpdater = &updater;
        signalBus = &bus;
    }

    bool HasEnoughCurrency(const Config::PriceInfo* price) override;
    bool TryToConsume(const Config::PriceInfo* price, const std::string& reason, bool showTip) override;
    bool TryToConsume(const Payment::Payment* payment, const std::string& reason, bool showTip) override;
    bool TryToConsume(const Payment::Payment* payment, std::int32_t count, const std::string& reason,
                      bool showTip) override;
    void Acquire(const Config::PriceInfo* price) override;
    void Acquire(const Config::CurrencyConfig* currency, std::int32_t num) override;

private:
    bool Spend(const Config::CurrencyConfig* currency, std::int64_t amount, bool showTip, const std::string& reason);

    TK::GameBase::IItemUpdater* itemUpdater = nullptr;
    Engine::SignalBus* signalBus = nullptr;
};

class CurrencyQuery final : public ICurrencyQuery {
    ENGINE_TYPE(CurrencyQuery, ICurrencyQuery)
public:
    void Construct(TK::GameBase::IItemUpdater& updater, Engine::Id<Config::CurrencyConfig*, "HpConfig"> hp,
                   Engine::Id<Config::CurrencyConfig*, "CoinConfig"> coin,
                   Engine::Id<Config::CurrencyConfig*, "PeepConfig"> peep) {
        itemUpdater = &updater;
        hpConfig = hp.Get();
        gCoinConfig = coin.Get();
        peepConfig = peep.Get();
    }

    ItemCurrency* QueryPeep() override { return Query(peepConfig); }
    ItemCurrency* QueryGCoin() override { return Query(gCoinConfig); }
    ItemHp* QueryHp() override;
    ItemCurrency* Query(const Config::CurrencyConfig* currency) override;

private:
    TK::GameBase::IItemUpdater* itemUpdater = nullptr;
    const Config::CurrencyConfig* hpConfig = nullptr;
    const Config::CurrencyConfig* gCoinConfig = nullptr;
    const Config::CurrencyConfig* peepConfig = nullptr;
};

}  // namespace Brevant::BusinessLogic::Currency
