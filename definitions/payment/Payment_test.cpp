/*
 * Tests when a price or payment counts as free, how pooled prices are reset, and how payments
 * multiply and copy. The payment tests fill the infos directly, then check both the returned
 * status and the amounts left behind, because a refused multiplication must leave the old amount
 * in place.
 */
#include "definitions/payment/Payment.h"

#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "definitions/payment/PriceInfo.h"

namespace Brevant::BusinessLogic::Payment {
namespace {

// The two IsFree rules differ below zero: at -1 with a currency set, PriceInfo is not free but
// PaymentCurrency is. Both need the currency, or the missing currency alone would make them free.
TEST(PriceTest, FreeMeansNoCurrencyOrZeroForPricesButZeroOrLessForPaymentCurrencies) {
    Config::CurrencyConfig coins;
    coins.Id = 108001002;
    Config::PriceInfo price;
    price.Currency.SetTarget(&coins);
    price.Num = -1;
    EXPECT_FALSE(Config::PriceInfoExtensions::IsFree(&price));
    price.Num = 0;
    EXPECT_TRUE(Config::PriceInfoExtensions::IsFree(&price));
    EXPECT_TRUE(Config::PriceInfoExtensions::IsFree(nullptr));
    PaymentCurrency currency(&coins, -1);
    EXPECT_TRUE(currency.IsFree());
    currency.Num = 5;
    EXPECT_FALSE(currency.IsFree());
}

// The second claim must be empty whether or not the pool hands out the same object, so the test
// compares contents and not pointers.
TEST(PriceTest, APooledPriceComesBackFree) {
    Config::CurrencyConfig coins;
    Config::PriceInfo* price = Config::PriceInfo::Free();
    price->Currency.SetTarget(&coins);
    price->Num = 7;
    price->Dispose();
    Config::PriceInfo* again = Config::PriceInfo::Free();
    EXPECT_EQ(again->Currency.Get(), nullptr);
    EXPECT_EQ(again->Num, 0);
    again->Dispose();
}

TEST(PaymentTest, PriceMultiplicationAndClonesFollowTheActiveKind) {
    Config::CurrencyConfig coins, batteries;
    Payment coin;
    coin.PaymentType = Defined::PaymentType::GCoin;
    coin.GCoinInfo = std::make_unique<PaymentCurrency>(&coins, 10);
    // Set although the kind is GCoin, to show that an inactive info is left out by Clone and
    // untouched by MultiplyBy.
    coin.HpInfo = std::make_unique<PaymentCurrency>(&batteries, 99);  // editing leftover
    // Taken before the multiplication, so its price staying at 10 while the original goes to 30
    // proves the amount is not shared.
    auto before = coin.Clone();
    ASSERT_TRUE(coin.MultiplyBy(3).Ok());
    EXPECT_EQ(coin.Price(), 30.0);
    EXPECT_EQ(before->Price(), 10.0);
    EXPECT_EQ(before->HpInfo, nullptr);
    EXPECT_EQ(coin.HpInfo->Num, 99);

    Payment copy = coin;  // records copy payments whole: every info, none shared
    ASSERT_TRUE(copy.MultiplyBy(2).Ok());
    EXPECT_EQ(copy.Price(), 60.0);
    EXPECT_EQ(coin.Price(), 30.0);
    ASSERT_NE(copy.HpInfo, nullptr);
    // Different addresses show that even the inactive info was duplicated.
    EXPECT_NE(copy.HpInfo.get(), coin.HpInfo.get());

    Payment hp;
    hp.PaymentType = Defined::PaymentType::Hp;
    hp.HpInfo = std::make_unique<PaymentCurrency>(&batteries, 4);
    EXPECT_EQ(hp.Clone()->Price(), hp.Price());

    Payment ads;
    ads.PaymentType = Defined::PaymentType::Ads;
    ads.AdsInfo = std::make_unique<PaymentAds>(Defined::AdsUnitType::Hp);
    EXPECT_EQ(ads.Price(), 0.0);
    EXPECT_TRUE(ads.MultiplyBy(5).Ok());
    EXPECT_EQ(ads.Clone()->AdsInfo->UnitType, Defined::AdsUnitType::Hp);
}

// Content can price a commodity at 1,000,000,000; three of them must be refused, never wrapped.
TEST(PaymentTest, AProductPastTheRangeOfAnAmountIsRefusedAndChangesNothing) {
    Config::CurrencyConfig coins;
    struct Case {
        std::int32_t num, n;
        bool ok;
        std::int32_t after;
    } cases[] = {
        {1'000'000'000, 3, false, 1'000'000'000},
        {-1'000'000'000, 3, false, -1'000'000'000},
        {std::numeric_limits<std::int32_t>::min(), -1, false, std::numeric_limits<std::int32_t>::min()},
        {1'073'741'823, 2, true, 2'147'483'646},
        {-1'073'741'824, 2, true, std::numeric_limits<std::int32_t>::min()},
        {7, 0, true, 0},
    };
    // The rows sit on both sides of the limits. 1,000,000,000 x 3 is 3,000,000,000, above the
    // maximum of 2,147,483,647. The minimum times -1 is 2,147,483,648, one too many, while
    // -1,073,741,824 x 2 lands exactly on the minimum and is accepted.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.num) + " x " + std::to_string(c.n));
        Payment payment;
        payment.PaymentType = Defined::PaymentType::Hp;
        payment.HpInfo = std::make_unique<PaymentCurrency>(&coins, c.num);
        const Engine::Status status = payment.MultiplyBy(c.n);
        EXPECT_EQ(status.Ok(), c.ok);
        if (!c.ok) {
            EXPECT_NE(status.ErrorText().find("outside the range of a price"), std::string::npos);
        }
        EXPECT_EQ(payment.HpInfo->Num, c.after);
    }
}

}  // namespace
}  // namespace Brevant::BusinessLogic::Payment
