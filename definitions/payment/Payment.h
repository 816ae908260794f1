#pragma once

#include <cstdint>
#include <memory>

#include "definitions/channel/ChannelId.h"
#include "definitions/configs/CurrencyConfigs.h"
#include "definitions/content/ConfigRef.h"
#include "definitions/defined/Enums.h"
#include "framework/helpers/UDateTime.h"
#include "platform/core/Result.h"
#include "platform/reflection/Type.h"

namespace Brevant::BusinessLogic::Payment {

// Authored as {"Config": 108001002, "Num": 10}.
class PaymentCurrency {
    ENGINE_TYPE(PaymentCurrency)
    PaymentCurrency() = default;
    PaymentCurrency(const Brevant::Config::CurrencyConfig* config, std::int32_t num)
        : Config(config), Num(num) {}
    virtual ~PaymentCurrency() = default;
    PaymentCurrency(const PaymentCurrency&) = default;
    PaymentCurrency& operator=(const PaymentCurrency&) = default;

    Content::ConfigRef<Brevant::Config::CurrencyConfig> Config;  // the currency record
    std::int32_t Num = 0;

    bool IsFree() const { return !Config || Num <= 0; }
    // Num times n, in place. A product past the range of Num is refused and Num stays: a
    // price from content times a count must never wrap into a small or negative amount.
    [[nodiscard]] Engine::Status MultiplyBy(std::int32_t n);
    std::unique_ptr<PaymentCurrency> Clone() const { return std::make_unique<PaymentCurrency>(*this); }
    static void DescribeType(Engine::TypeBuilder<PaymentCurrency>& t) {
        t.Field("Config", &PaymentCurrency::Config).Field("Num", &PaymentCurrency::Num);
    }
};

class PaymentAds {
    ENGINE_TYPE(PaymentAds)
    PaymentAds() = default;
    explicit PaymentAds(Defined::AdsUnitType unitType) : UnitType(unitType) {}
    virtual ~PaymentAds() = default;
    PaymentAds(const PaymentAds&) = default;
    PaymentAds& operator=(const PaymentAds&) = default;

    Defined::AdsUnitType UnitType = Defined::AdsUnitType::GCoin;
    std::unique_ptr<PaymentAds> Clone() const { return std::make_unique<PaymentAds>(*this); }
    static void DescribeType(Engine::TypeBuilder<PaymentAds>& t) {
        t.Field("UnitType", &PaymentAds::UnitType);
    }
};

// The price of a commodity; only the info of the active kind counts. Authored as
// {"PaymentType": "GCoin", "GCoinInfo": {"Config": 108001002, "Num": 10}}; absent infos stay none.
class Payment {
    ENGINE_TYPE(Payment)
    Payment() = default;
    virtual ~Payment() = default;
    Payment(Payment&&) = default;
    Payment& operator=(Payment&&) = default;
    // A deep copy of every info (records hold payments by value); Clone keeps the active one only.
    Payment(const Payment& other);
    Payment& operator=(const Payment& other);

    Defined::PaymentType PaymentType = Defined::PaymentType::NotSpecified;
    std::unique_ptr<PaymentAds> AdsInfo;
    std::unique_ptr<PaymentCurrency> GCoinInfo;
    std::unique_ptr<PaymentCurrency> HpInfo;

    // The amount of the active kind; 0 for ads and unknown kinds.
    double Price() const;
    // Multiplies the active currency's amount in place (ads and unknown kinds are unchanged);
    // refused, changing nothing, when the amount would leave the range of an amount.
    [[nodiscard]] Engine::Status MultiplyBy(std::int32_t n);
    // The same kind with a copy of the active kind's info only.
    std::unique_ptr<Payment> Clone() const;
    // Authoring hook; nothing at run time.
    void OnPaymentTypeChanged() {}

    static void DescribeType(Engine::TypeBuilder<Payment>& t) {
        t.Field("PaymentType", &Payment::PaymentType)
            .Field("AdsInfo", &Payment::AdsInfo)
            .Field("GCoinInfo", &Payment::GCoinInfo)
            .Field("HpInfo", &Payment::HpInfo);
    }
};

// Dates are authored as date-time texts: {"Payment": {...}, "BeginDate": "2024-01-25 00:00:00", ...}.
class Discount {
    ENGINE_STRUCT(Discount)
    Brevant::BusinessLogic::Payment::Payment Payment;  // the price while the discount runs
    Defined::DateTimeUtils::UDateTime BeginDate;
    Defined::DateTimeUtils::UDateTime EndDate;
    static void DescribeType(Engine::TypeBuilder<Discount>& t) {
        t.Field("Payment", &Discount::Payment)
            .Field("BeginDate", &Discount::BeginDate)
            .Field("EndDate", &Discount::EndDate);
    }
};

}  // namespace Brevant::BusinessLogic::Payment
