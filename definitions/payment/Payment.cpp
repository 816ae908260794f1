#include "definitions/payment/Payment.h"

#include "definitions/payment/PriceInfo.h"

ENGINE_REGISTER_TYPE(Brevant::BusinessLogic::Payment::PaymentCurrency);
ENGINE_REGISTER_TYPE(Brevant::BusinessLogic::Payment::PaymentAds);
ENGINE_REGISTER_TYPE(Brevant::BusinessLogic::Payment::Payment);
ENGINE_REGISTER_TYPE(Brevant::Config::PriceInfo);

namespace Brevant::BusinessLogic::Payment {

Payment::Payment(const Payment& other)
    : PaymentType(other.PaymentType),
      AdsInfo(other.AdsInfo ? other.AdsInfo->Clone() : nullptr),
      GCoinInfo(other.GCoinInfo ? other.GCoinInfo->Clone() : nullptr),
      HpInfo(other.HpInfo ? other.HpInfo->Clone() : nullptr) {}

Payment& Payment::operator=(const Payment& other) {
    if (this != &other) *this = Payment(other);
    return *this;
}

double Payment::Price() const {
    switch (PaymentType) {
        case Defined::PaymentType::GCoin:
            return GCoinInfo ? GCoinInfo->Num : 0.0;
        case Defined::PaymentType::Hp:
            return HpInfo ? HpInfo->Num : 0.0;
        default:
            return 0.0;
    }
}

Payment& Payment::operator*=(std::int32_t n) {
    if (PaymentType == Defined::PaymentType::Hp && HpInfo) *HpInfo *= n;
    if (PaymentType == Defined::PaymentType::GCoin && GCoinInfo) *GCoinInfo *= n;
    return *this;
}

std::unique_ptr<Payment> Payment::Clone() const {
    auto copy = std::make_unique<Payment>();
    copy->PaymentType = PaymentType;
    switch (PaymentType) {
        case Defined::PaymentType::Hp:
            copy->HpInfo = HpInfo ? HpInfo->Clone() : nullptr;
            break;
        case Defined::PaymentType::GCoin:
            copy->GCoinInfo = GCoinInfo ? GCoinInfo->Clone() : nullptr;
            break;
        case Defined::PaymentType::Ads:
            copy->AdsInfo = AdsInfo ? AdsInfo->Clone() : nullptr;
            break;
        default:
            break;
    }
    return copy;
}

}  // namespace Brevant::BusinessLogic::Payment
