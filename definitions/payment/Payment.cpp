/*
 * Implements copying, pricing and multiplication of payments, and registers the payment types and
 * PriceInfo with the reflection. PaymentType selects which info the price, the multiplication and
 * Clone look at, while the copy constructor takes all three. An active kind whose info is null
 * counts as an amount of 0.
 */
#include "definitions/payment/Payment.h"

#include <limits>
#include <string>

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
    // The temporary is an rvalue, so this inner assignment picks the defaulted move and does not
    // call itself again. The copy is complete before the old infos are released.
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

Engine::Status PaymentCurrency::MultiplyBy(std::int32_t n) {
    // Widened before multiplying: two 32-bit factors always fit in 64 bits, so the range check
    // sees the true product.
    const std::int64_t product = static_cast<std::int64_t>(Num) * n;
    if (product < std::numeric_limits<std::int32_t>::min() ||
        product > std::numeric_limits<std::int32_t>::max()) {
        return Engine::Error("the amount " + std::to_string(Num) + " x " + std::to_string(n) + " = " +
                             std::to_string(product) + ", outside the range of a price (" +
                             std::to_string(std::numeric_limits<std::int32_t>::min()) + " to " +
                             std::to_string(std::numeric_limits<std::int32_t>::max()) + ")");
    }
    Num = static_cast<std::int32_t>(product);
    return {};
}

Engine::Status Payment::MultiplyBy(std::int32_t n) {
    // An active kind without its info falls through to success, as there is no amount to change.
    if (PaymentType == Defined::PaymentType::Hp && HpInfo) return HpInfo->MultiplyBy(n);
    if (PaymentType == Defined::PaymentType::GCoin && GCoinInfo) return GCoinInfo->MultiplyBy(n);
    return {};
}

std::unique_ptr<Payment> Payment::Clone() const {
    // Starts from an empty payment, since the copy constructor would bring the inactive infos
    // along.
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
