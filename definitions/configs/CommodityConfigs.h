#pragma once

// Commodities (anything that can be bought), files handed out in chats and reward tables.

#include <cstdint>
#include <string>
#include <vector>

#include "definitions/condition/TkCommand.h"
#include "definitions/condition/TkCondition.h"
#include "definitions/configs/CommodityConfig.h"
#include "definitions/configs/ContactConfigs.h"
#include "definitions/configs/CurrencyConfigs.h"
#include "definitions/configs/ScheduleConfigs.h"
#include "definitions/configs/ShopCommodityConfig.h"
#include "definitions/content/ConfigRef.h"
#include "definitions/defined/CountingItem.h"
#include "definitions/defined/CountingItemWithWeight.h"
#include "definitions/defined/Enums.h"
#include "definitions/helpers/ConfigHolder.h"
#include "definitions/payment/Payment.h"
#include "framework/config/BaseConfig.h"
#include "framework/lists/OsaBaseModel.h"
#include "platform/reflection/Type.h"

namespace Brevant::Config {

// Bought once: batteries become unlimited.
class InfiniteHpCommodityConfig : public ShopCommodityConfig {
    ENGINE_TYPE(InfiniteHpCommodityConfig, ShopCommodityConfig)
    static void DescribeType(Engine::TypeBuilder<InfiniteHpCommodityConfig>&) {}
};

// Adds Num of the currency, times the count bought.
class RecoverConstantHPCommodityConfig : public ShopCommodityConfig {
    ENGINE_TYPE(RecoverConstantHPCommodityConfig, ShopCommodityConfig)
    ConfigRef<Config::CurrencyConfig> CurrencyConfig;
    std::int32_t Num = 0;
    static void DescribeType(Engine::TypeBuilder<RecoverConstantHPCommodityConfig>& t) {
        t.Field("CurrencyConfig", &RecoverConstantHPCommodityConfig::CurrencyConfig)
            .Field("Num", &RecoverConstantHPCommodityConfig::Num);
    }
};

// Bought once: unlocks the contact, offers the schedule, grants the gains, runs the commands.
class GiftCommodityConfig : public ShopCommodityConfig {
    ENGINE_TYPE(GiftCommodityConfig, ShopCommodityConfig)
    std::string StrTip;
    ConfigRef<ScheduleConfig> Schedule;
    ConfigRef<Config::ContactConfig> ContactConfig;
    std::vector<Defined::CountingItem> ExtraGains;
    Defined::Condition::TkCommandPack CommandOnPurchase;
    static void DescribeType(Engine::TypeBuilder<GiftCommodityConfig>& t) {
        t.Field("StrTip", &GiftCommodityConfig::StrTip)
            .Field("Schedule", &GiftCommodityConfig::Schedule)
            .Field("ContactConfig", &GiftCommodityConfig::ContactConfig)
            .Field("ExtraGains", &GiftCommodityConfig::ExtraGains)
            .Field("CommandOnPurchase", &GiftCommodityConfig::CommandOnPurchase);
    }
};

// Adds each pack's amount of its currency, times the count bought.
class AddCurrencyCommodityConfig : public ShopCommodityConfig {
    ENGINE_TYPE(AddCurrencyCommodityConfig, ShopCommodityConfig)
    struct CurrencyPack {
        ENGINE_STRUCT(CurrencyPack)
        ConfigRef<Config::CurrencyConfig> CurrencyConfig;
        std::int32_t Num = 0;
        static void DescribeType(Engine::TypeBuilder<CurrencyPack>& t) {
            t.Field("CurrencyConfig", &CurrencyPack::CurrencyConfig).Field("Num", &CurrencyPack::Num);
        }
    };
    std::vector<CurrencyPack> CurrencyPacks;
    static void DescribeType(Engine::TypeBuilder<AddCurrencyCommodityConfig>& t) {
        t.Field("CurrencyPacks", &AddCurrencyCommodityConfig::CurrencyPacks);
    }
};

// Purchase n (counted from 0) grants from entry n of PurchasedItems (the last once past the end);
// the remote configuration may replace the list.
class ExtendedCommodityConfig : public ShopCommodityConfig {
    ENGINE_TYPE(ExtendedCommodityConfig, ShopCommodityConfig)
    std::vector<CountingItemWithWeight> PurchasedItems;
    Defined::PurchaseCountResetType ResetType = Defined::PurchaseCountResetType::NeverReset;
    std::int32_t PurchaseLimit = -1;  // -1: no limit
    std::vector<Defined::CountingItem> ExtraGains;

    // Purchases so far plus the new count stay within the limit.
    bool IsPurchasable(std::int32_t purchased, std::int32_t count) const;
    // The entry purchase n (from 0) grants from; null without entries.
    const CountingItemWithWeight* EntryForPurchase(std::int32_t n) const;

    static void DescribeType(Engine::TypeBuilder<ExtendedCommodityConfig>& t) {
        t.Field("PurchasedItems", &ExtendedCommodityConfig::PurchasedItems)
            .Field("ResetType", &ExtendedCommodityConfig::ResetType)
            .Field("PurchaseLimit", &ExtendedCommodityConfig::PurchaseLimit)
            .Field("ExtraGains", &ExtendedCommodityConfig::ExtraGains);
    }
};

// Runs the commands when bought.
class CommandBoundCommodityConfig : public ShopCommodityConfig {
    ENGINE_TYPE(CommandBoundCommodityConfig, ShopCommodityConfig)
    Defined::Condition::TkCommandPack CommandPack;
    static void DescribeType(Engine::TypeBuilder<CommandBoundCommodityConfig>& t) {
        t.Field("CommandPack", &CommandBoundCommodityConfig::CommandPack);
    }
};

// Batteries and coins (times the count bought) plus the gains.
class HpPackCommodityConfig : public ShopCommodityConfig {
    ENGINE_TYPE(HpPackCommodityConfig, ShopCommodityConfig)
    std::int32_t HpCount = 0;
    std::int32_t GCoinCount = 0;
    std::vector<Defined::CountingItem> ExtraGains;
    std::int32_t PurchaseLimit = 1;
    std::int32_t OriginalPrice = 0;  // shown on the offer
    std::string DiscountInfo;        // shown on the offer

    bool IsPurchasable(std::int32_t purchased, std::int32_t count) const;

    static void DescribeType(Engine::TypeBuilder<HpPackCommodityConfig>& t) {
        t.Field("HpCount", &HpPackCommodityConfig::HpCount)
            .Field("GCoinCount", &HpPackCommodityConfig::GCoinCount)
            .Field("ExtraGains", &HpPackCommodityConfig::ExtraGains)
            .Field("PurchaseLimit", &HpPackCommodityConfig::PurchaseLimit)
            .Field("OriginalPrice", &HpPackCommodityConfig::OriginalPrice)
            .Field("DiscountInfo", &HpPackCommodityConfig::DiscountInfo);
    }
};

// Bought once: each target not yet owned is granted once.
class UnlockItemCommodityConfig : public CommodityConfig {
    ENGINE_TYPE(UnlockItemCommodityConfig, CommodityConfig)
    std::vector<ConfigRef<TK::GameBase::BaseConfig>> Targets;
    static void DescribeType(Engine::TypeBuilder<UnlockItemCommodityConfig>& t) {
        t.Field("Targets", &UnlockItemCommodityConfig::Targets);
    }
};

// A file shown in a chat; offers its commodity as a link when it has one.
class FileItemConfig : public TK::GameBase::BaseConfig {
    ENGINE_TYPE(FileItemConfig, TK::GameBase::BaseConfig)
    std::string Description;
    ConfigRef<ShopCommodityConfig> CommodityConfig;
    static void DescribeType(Engine::TypeBuilder<FileItemConfig>& t) {
        t.Field("Description", &FileItemConfig::Description)
            .Field("CommodityConfig", &FileItemConfig::CommodityConfig);
    }
};

// A picture file.
class FileImageConfig : public TK::GameBase::BaseConfig {
    ENGINE_TYPE(FileImageConfig, TK::GameBase::BaseConfig)
    ConfigRef<ShopCommodityConfig> CommodityConfig;
    bool ShowInBorder = false;
    static void DescribeType(Engine::TypeBuilder<FileImageConfig>& t) {
        t.Field("CommodityConfig", &FileImageConfig::CommodityConfig)
            .Field("ShowInBorder", &FileImageConfig::ShowInBorder);
    }
};

// A reward entry: a record (by id) and a count. Text "{short description}x{Num}".
class ItemDataV2 {
    ENGINE_TYPE(ItemDataV2)
    virtual ~ItemDataV2() = default;
    Configs::Helpers::ConfigHolder Config;
    std::int32_t Num = 0;
    virtual std::string ToString() const;
    static void DescribeType(Engine::TypeBuilder<ItemDataV2>& t) {
        t.Field("Config", &ItemDataV2::Config).Field("Num", &ItemDataV2::Num);
    }
};

// A reward entry of a weighted draw. Text "{base text}(w:{Weight})".
class ItemDataWeightV2 : public ItemDataV2 {
    ENGINE_TYPE(ItemDataWeightV2, ItemDataV2)
    std::int32_t Weight = 0;
    std::string ToString() const override;
    static void DescribeType(Engine::TypeBuilder<ItemDataWeightV2>& t) {
        t.Field("Weight", &ItemDataWeightV2::Weight);
    }
};

// One slot of the looping commodity spinner.
class CommoditySpriteModel : public TK::OsaExtensions::OsaBaseModel {
    ENGINE_TYPE(CommoditySpriteModel, TK::OsaExtensions::OsaBaseModel)
    std::string Sprite;
    ConfigRef<ShopCommodityConfig> CommodityConfig;
    static void DescribeType(Engine::TypeBuilder<CommoditySpriteModel>& t) {
        t.Field("Sprite", &CommoditySpriteModel::Sprite)
            .Field("CommodityConfig", &CommoditySpriteModel::CommodityConfig);
    }
};

// Settings asset: the slots the spinner cycles through.
class LoopingCommoditySpinnerSetting {
    ENGINE_TYPE(LoopingCommoditySpinnerSetting)
    virtual ~LoopingCommoditySpinnerSetting() = default;
    std::vector<CommoditySpriteModel> Models;
    static void DescribeType(Engine::TypeBuilder<LoopingCommoditySpinnerSetting>& t) {
        t.Field("Models", &LoopingCommoditySpinnerSetting::Models);
    }
};

}  // namespace Brevant::Config
