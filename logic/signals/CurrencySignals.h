#pragma once

// Signals of the rules, story and shell: currencies, shop, seasons and secrets.
// One class per event, its members the payload in order, given to the constructor. The bus
// hands every listener the same const instance, so listeners never change a payload; one
// that keeps a payload copies it.

#include <cstdint>
#include <string>
#include <utility>

#include "framework/Forward.h"
#include "logic/Forward.h"
#include "platform/reflection/Type.h"

namespace Brevant::Config {
class AddCurrencyCommodityConfig;
class CommodityConfig;
class CurrencyConfig;
class GiftCommodityConfig;
class PriceInfo;
class SeasonConfig;
class SecretConfig;
}  // namespace Brevant::Config
namespace Brevant::BusinessLogic::Payment {
class Payment;
}  // namespace Brevant::BusinessLogic::Payment

namespace Brevant::BusinessLogic::Signals {

// Where bonus coins came from; only 2, 4 and 7 are sent.
enum class CoinSource : std::int32_t {
    Predefined1 = 1,
    GiftByDeveloper = 2,
    Predefined3 = 3,
    FromDuomi = 4,
    Recharge = 5,
    Achievement = 6,
    Ads = 7,
};

// A currency gained: amount, currency item id (coins 108001002, batteries 108002001) and the
// source tag ("r_{0}", "bs", "mail", "dh", "duomi", "e_cj_{0}").
struct OnAcquireCurrencySignal {
    ENGINE_STRUCT(OnAcquireCurrencySignal)
    explicit OnAcquireCurrencySignal(std::int32_t num = {}, std::int32_t id = {}, std::string reason = {})
        : Num(num), Id(id), Reason(std::move(reason)) {}
    std::int32_t Num = 0;
    std::int32_t Id = 0;
    std::string Reason;
};

struct OnCurrencyConsumedSignal {
    ENGINE_STRUCT(OnCurrencyConsumedSignal)
    explicit OnCurrencyConsumedSignal(const Brevant::Config::CurrencyConfig* currencyConfig = {},
                                      std::int32_t num = {}, bool showTip = {}, std::string reason = {})
        : CurrencyConfig(currencyConfig), Num(num), ShowTip(showTip), Reason(std::move(reason)) {}
    const Brevant::Config::CurrencyConfig* CurrencyConfig = nullptr;
    std::int32_t Num = 0;
    bool ShowTip = false;
    std::string Reason;
};

struct OnCurrencyShortageSignal {
    ENGINE_STRUCT(OnCurrencyShortageSignal)
    explicit OnCurrencyShortageSignal(const Brevant::Config::CurrencyConfig* currencyConfig = {})
        : CurrencyConfig(currencyConfig) {}
    const Brevant::Config::CurrencyConfig* CurrencyConfig = nullptr;
};

struct OnBonusCoinSignal {
    ENGINE_STRUCT(OnBonusCoinSignal)
    explicit OnBonusCoinSignal(double num = {}, CoinSource source = {}) : Num(num), Source(source) {}
    double Num = 0;
    CoinSource Source = CoinSource::GiftByDeveloper;
};

// A spend in coins for statistics: the price comes from a price record or from a payment's coin price.
struct OnBuyItemByCoinSignal {
    ENGINE_STRUCT(OnBuyItemByCoinSignal)
    OnBuyItemByCoinSignal() = default;
    // Price = the record's amount (0 without a record).
    OnBuyItemByCoinSignal(const Brevant::Config::PriceInfo* price, std::string itemType, std::string itemName,
                          std::int32_t num);
    // Price = the amount of the payment's coin price (0 without one).
    OnBuyItemByCoinSignal(const Brevant::BusinessLogic::Payment::Payment* payment, std::string itemType,
                          std::string itemName, std::int32_t num);
    double Price = 0;
    std::string ItemType;
    std::string ItemName;
    std::int32_t Num = 0;
};

struct OnCommodityPickedSignal {
    ENGINE_STRUCT(OnCommodityPickedSignal)
    explicit OnCommodityPickedSignal(const Brevant::Config::CommodityConfig* commodityConfig = {})
        : CommodityConfig(commodityConfig) {}
    const Brevant::Config::CommodityConfig* CommodityConfig = nullptr;
};

struct OnCommodityPurchasedSignal {
    ENGINE_STRUCT(OnCommodityPurchasedSignal)
    explicit OnCommodityPurchasedSignal(const Brevant::Config::CommodityConfig* commodityConfig = {},
                                        std::int32_t count = {},
                                        const TK::GameBase::ItemParams* acquiredItems = {})
        : CommodityConfig(commodityConfig), Count(count), AcquiredItems(acquiredItems) {}
    const Brevant::Config::CommodityConfig* CommodityConfig = nullptr;
    std::int32_t Count = 0;
    const TK::GameBase::ItemParams* AcquiredItems = nullptr;
};

struct OnExtendedCommodityPurchasedSignal {
    ENGINE_STRUCT(OnExtendedCommodityPurchasedSignal)
    explicit OnExtendedCommodityPurchasedSignal(
        Brevant::BusinessLogic::Commodity::ItemExtendedCommodity* itemExtendedCommodity = {})
        : ItemExtendedCommodity(itemExtendedCommodity) {}
    Brevant::BusinessLogic::Commodity::ItemExtendedCommodity* ItemExtendedCommodity = nullptr;
};

struct OnGiftCommodityLoadedSignal {
    ENGINE_STRUCT(OnGiftCommodityLoadedSignal)
    explicit OnGiftCommodityLoadedSignal(
        Brevant::BusinessLogic::Commodity::ItemGiftCommodity* giftCommodity = {})
        : GiftCommodity(giftCommodity) {}
    Brevant::BusinessLogic::Commodity::ItemGiftCommodity* GiftCommodity = nullptr;
};

struct OnGiftCommodityPurchasedSignal {
    ENGINE_STRUCT(OnGiftCommodityPurchasedSignal)
    explicit OnGiftCommodityPurchasedSignal(
        const Brevant::Config::GiftCommodityConfig* giftCommodityConfig = {})
        : GiftCommodityConfig(giftCommodityConfig) {}
    const Brevant::Config::GiftCommodityConfig* GiftCommodityConfig = nullptr;
};

struct OnInfiniteHpPurchasedSignal {
    ENGINE_STRUCT(OnInfiniteHpPurchasedSignal)
};

// Declared; nothing fires it.
struct OnAddCurrencyCommodityPurchasedSignal {
    ENGINE_STRUCT(OnAddCurrencyCommodityPurchasedSignal)
    explicit OnAddCurrencyCommodityPurchasedSignal(
        const Brevant::Config::AddCurrencyCommodityConfig* addCurrencyCommodityConfig = {})
        : AddCurrencyCommodityConfig(addCurrencyCommodityConfig) {}
    const Brevant::Config::AddCurrencyCommodityConfig* AddCurrencyCommodityConfig = nullptr;
};

// Declared; nothing fires it.
struct OnShowHpIncreasedTipSignal {
    ENGINE_STRUCT(OnShowHpIncreasedTipSignal)
    explicit OnShowHpIncreasedTipSignal(std::int32_t num = {}) : Num(num) {}
    std::int32_t Num = 0;
};

struct OnSeasonPickedSignal {
    ENGINE_STRUCT(OnSeasonPickedSignal)
    explicit OnSeasonPickedSignal(const Brevant::Config::SeasonConfig* seasonConfig = {})
        : SeasonConfig(seasonConfig) {}
    const Brevant::Config::SeasonConfig* SeasonConfig = nullptr;
};

struct OnSecretPickedSignal {
    ENGINE_STRUCT(OnSecretPickedSignal)
    explicit OnSecretPickedSignal(const Brevant::Config::SecretConfig* secretConfig = {})
        : SecretConfig(secretConfig) {}
    const Brevant::Config::SecretConfig* SecretConfig = nullptr;
};

struct OnSecretFinishedSignal {
    ENGINE_STRUCT(OnSecretFinishedSignal)
    explicit OnSecretFinishedSignal(const Brevant::Config::SecretConfig* secretConfig = {})
        : SecretConfig(secretConfig) {}
    const Brevant::Config::SecretConfig* SecretConfig = nullptr;
};

// Declared with no payload; nothing fires it.
struct OnCommodityOrderInDeliverySignal {
    ENGINE_STRUCT(OnCommodityOrderInDeliverySignal)
};

// Declared with no payload; nothing fires it.
struct OnMarkOrdersArrivedSucceedSignal {
    ENGINE_STRUCT(OnMarkOrdersArrivedSucceedSignal)
};

// Declared with no payload; nothing fires it.
struct OnVipCommodityPurchasedSignal {
    ENGINE_STRUCT(OnVipCommodityPurchasedSignal)
};

}  // namespace Brevant::BusinessLogic::Signals

ENGINE_ENUM(Brevant::BusinessLogic::Signals::CoinSource, Predefined1, GiftByDeveloper, Predefined3, FromDuomi, Recharge,
            Achievement, Ads);
