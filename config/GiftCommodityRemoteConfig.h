#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/reflection/Type.h"

namespace Brevant::Config {

// The "GiftCommodity" section: gift commodities the shop leaves out of its lists.
struct GiftCommodityRemoteConfig {
    ENGINE_STRUCT(GiftCommodityRemoteConfig)
    // Parsed, not consulted by the shop.
    bool Enabled = false;
    std::vector<std::int32_t> HideIds;

    // "GiftCommodityRemoteConfig|flag|ids".
    std::string ToString() const;

    static void DescribeType(Engine::TypeBuilder<GiftCommodityRemoteConfig>& t) {
        t.Field("Enabled", &GiftCommodityRemoteConfig::Enabled)
            .Field("HideIds", &GiftCommodityRemoteConfig::HideIds);
    }
};

}  // namespace Brevant::Config
