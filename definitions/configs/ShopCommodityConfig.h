/*
 * Plain authored data for a commodity's shop entry, added on top of what CommodityConfig holds.
 * There is no behaviour here: DescribeType hands each member declared in this class to the
 * reflection layer under a text name equal to its C++ name.
 */
#pragma once

#include <cstdint>
#include <string>

#include "definitions/configs/CommodityConfig.h"
#include "definitions/configs/CurrencyConfigs.h"
#include "definitions/content/ConfigRef.h"
#include "platform/reflection/Type.h"

namespace Brevant::Config {

using Content::ConfigRef;

// A commodity listed in the shop.
class ShopCommodityConfig : public CommodityConfig {
    // The reference below has the same name as its type, so the type is written with Config:: in
    // front to keep the two apart.
    ENGINE_TYPE(ShopCommodityConfig, CommodityConfig)
    ConfigRef<Config::JumpToShoppingLinkConfig> JumpToShoppingLinkConfig;
    bool ShowInShop = false;
    std::int32_t Order = 0;
    bool IsAutoUnlocked = false;  // granted with the shop app
    bool IsGoldenFingerCommodity = false;
    bool IsShowZeliLogo = false;
    bool ShowPreferential = false;
    std::string UnlockedDescription;
    // Lists this class's own members; a member added above needs a matching Field call here to be
    // described.
    static void DescribeType(Engine::TypeBuilder<ShopCommodityConfig>& t) {
        t.Field("JumpToShoppingLinkConfig", &ShopCommodityConfig::JumpToShoppingLinkConfig)
            .Field("ShowInShop", &ShopCommodityConfig::ShowInShop)
            .Field("Order", &ShopCommodityConfig::Order)
            .Field("IsAutoUnlocked", &ShopCommodityConfig::IsAutoUnlocked)
            .Field("IsGoldenFingerCommodity", &ShopCommodityConfig::IsGoldenFingerCommodity)
            .Field("IsShowZeliLogo", &ShopCommodityConfig::IsShowZeliLogo)
            .Field("ShowPreferential", &ShopCommodityConfig::ShowPreferential)
            .Field("UnlockedDescription", &ShopCommodityConfig::UnlockedDescription);
    }
};

}  // namespace Brevant::Config
