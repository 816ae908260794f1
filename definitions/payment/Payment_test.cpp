#include "definitions/payment/Payment.h"

#include <gtest/gtest.h>

#include "definitions/payment/PriceInfo.h"

namespace Brevant::BusinessLogic::Payment {
namespace {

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
    coin.HpInfo = std::make_unique<PaymentCurrency>(&batteries, 99);  // editing leftover
    auto before = coin.Clone();
    coin *= 3;
    EXPECT_EQ(coin.Price(), 30.0);
    EXPECT_EQ(before->Price(), 10.0);
    EXPECT_EQ(before->HpInfo, nullptr);
    EXPECT_EQ(coin.HpInfo->Num, 99);

    Payment copy = coin;  // records copy payments whole: every info, none shared
    copy *= 2;
    EXPECT_EQ(copy.Price(), 60.0);
    EXPECT_EQ(coin.Price(), 30.0);
    ASSERT_NE(copy.HpInfo, nullptr);
    EXPECT_NE(copy.HpInfo.get(), coin.HpInfo.get());

    Payment hp;
    hp.PaymentType = Defined::PaymentType::Hp;
    hp.HpInfo = std::make_unique<PaymentCurrency>(&batteries, 4);
    EXPECT_EQ(hp.Clone()->Price(), hp.Price());

    Payment ads;
    ads.PaymentType = Defined::PaymentType::Ads;
    ads.AdsInfo = std::make_unique<PaymentAds>(Defined::AdsUnitType::Hp);
    EXPECT_EQ(ads.Price(), 0.0);
    ads *= 5;
    EXPECT_EQ(ads.Clone()->AdsInfo->UnitType, Defined::AdsUnitType::Hp);
}

}  // namespace
}  // namespace Brevant::BusinessLogic::Payment
