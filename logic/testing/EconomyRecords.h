#pragma once

// Records of the economy for tests: the two currencies and a third, commodities of each
// class, built in code and added to a config container.

#include <cstdint>
#include <memory>
#include <utility>

#include "definitions/configs/CurrencyConfigs.h"
#include "definitions/payment/Payment.h"
#include "definitions/payment/PriceInfo.h"
#include "framework/config/ConfigContainer.h"

namespace Brevant::BusinessLogic::Testing {

constexpr std::int32_t kCoinId = 108001002;
constexpr std::int32_t kHpId = 108002001;
constexpr std::int32_t kPeepId = 108001003;

template <class T>
T* AddRecord(TK::GameBase::ConfigContainer& configs, std::int32_t id) {
    auto config = std::make_unique<T>();
    config->Id = id;
    T* raw = config.get();
    configs.AddConfig(std::move(config));
    return raw;
}

// Coins, batteries and the third currency.
inline void AddCurrencies(TK::GameBase::ConfigContainer& configs) {
    AddRecord<Config::CurrencyConfig>(configs, kCoinId)->Name = "金币";
    AddRecord<Config::HpConfig>(configs, kHpId)->Name = "电池";
    AddRecord<Config::CurrencyConfig>(configs, kPeepId)->Name = "偷看";
}

inline Payment::Payment CurrencyPayment(Defined::PaymentType type, const Config::CurrencyConfig* currency,
                                        std::int32_t num) {
    Payment::Payment payment;
    payment.PaymentType = type;
    auto part = std::make_unique<Payment::PaymentCurrency>(currency, num);
    if (type == Defined::PaymentType::Hp) {
        payment.HpInfo = std::move(part);
    } else {
        payment.GCoinInfo = std::move(part);
    }
    return payment;
}

inline Config::PriceInfo Price(const Config::CurrencyConfig* currency, std::int32_t num) {
    Config::PriceInfo price;
    price.Currency.SetTarget(currency);
    price.Num = num;
    return price;
}

}  // namespace Brevant::BusinessLogic::Testing
