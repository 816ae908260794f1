#pragma once

#include <cstdint>
#include <memory>

#include "definitions/channel/ChannelId.h"
#include "definitions/defined/Enums.h"
#include "framework/config/BaseConfig.h"
#include "framework/helpers/UDateTime.h"

namespace Brevant::BusinessLogic::Payment {

struct PaymentCurrency {
    const TK::GameBase::BaseConfig* Config = nullptr;  // the currency record
    std::int32_t Num = 0;

    bool IsFree() const { return !Config || Num <= 0; }
    PaymentCurrency& operator*=(std::int32_t n) {
        Num *= n;
        return *this;
    }
    std::unique_ptr<PaymentCurrency> Clone() const { return std::make_unique<PaymentCurrency>(*this); }
};

struct PaymentAds {
    Defined::AdsUnitType UnitType = Defined::AdsUnitType::GCoin;
    std::unique_ptr<PaymentAds> Clone() const { return std::make_unique<PaymentAds>(*this); }
};

// The price of a commodity; only the info of the active kind counts.
struct Payment {
    Defined::PaymentType PaymentType = Defined::PaymentType::NotSpecified;
    std::unique_ptr<PaymentAds> AdsInfo;
    std::unique_ptr<PaymentCurrency> GCoinInfo;
    std::unique_ptr<PaymentCurrency> HpInfo;

    // The amount of the active kind; 0 for ads and unknown kinds.
    double Price() const;
    // Multiplies the active currency's amount in place.
    Payment& operator*=(std::int32_t n);
    // The same kind with a copy of the active kind's info only.
    std::unique_ptr<Payment> Clone() const;
    // Authoring hook; nothing at run time.
    void OnPaymentTypeChanged() {}
};

struct Discount {
    Brevant::BusinessLogic::Payment::Payment Payment;  // the price while the discount runs
    Defined::DateTimeUtils::UDateTime BeginDate;
    Defined::DateTimeUtils::UDateTime EndDate;
};

}  // namespace Brevant::BusinessLogic::Payment
