/*
 * Builds the coin spend signal from a price record or a payment, copying just the amount.
 */
#include "logic/signals/CurrencySignals.h"

#include "definitions/payment/Payment.h"
#include "definitions/payment/PriceInfo.h"

namespace Brevant::BusinessLogic::Signals {

// Price is not multiplied by num: an amount of 30 with num 2 gives Price 30 and Num 2.
OnBuyItemByCoinSignal::OnBuyItemByCoinSignal(const Brevant::Config::PriceInfo* price, std::string itemType,
                                             std::string itemName, std::int32_t num)
    : Price(price ? price->Num : 0), ItemType(std::move(itemType)), ItemName(std::move(itemName)), Num(num) {}

// A bare nullptr fits both overloads and is ambiguous, so callers need a typed pointer.
OnBuyItemByCoinSignal::OnBuyItemByCoinSignal(const Brevant::BusinessLogic::Payment::Payment* payment,
                                             std::string itemType, std::string itemName, std::int32_t num)
    : Price(payment && payment->GCoinInfo ? payment->GCoinInfo->Num : 0),
      ItemType(std::move(itemType)),
      ItemName(std::move(itemName)),
      Num(num) {}

}  // namespace Brevant::BusinessLogic::Signals
