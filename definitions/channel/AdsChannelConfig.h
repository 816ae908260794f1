#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "definitions/channel/ChannelId.h"
#include "platform/reflection/Type.h"

namespace Brevant::Defined::Ads {

// One rewarded-video unit.
struct AdsUnitConfig {
    ENGINE_STRUCT(AdsUnitConfig)
    AdsUnitType UnitType = AdsUnitType::GCoin;
    std::string UnitId;
    std::int32_t Cd = 0;  // seconds of cool-down after an ad of the unit

    // The timer id of the cool-down.
    std::int32_t Id() const { return 911001000 + static_cast<std::int32_t>(UnitType); }
    // "[UnitType:UnitId:Cd]"
    std::string ToString() const;

    static void DescribeType(Engine::TypeBuilder<AdsUnitConfig>& t) {
        t.Field("UnitType", &AdsUnitConfig::UnitType)
            .Field("UnitId", &AdsUnitConfig::UnitId)
            .Field("Cd", &AdsUnitConfig::Cd);
    }
};

// The ads set-up of one channel; 65535 marks the entry for every channel without its own.
struct AdsChannelConfig {
    ENGINE_STRUCT(AdsChannelConfig)
    std::string AppId;
    std::string AppName;
    ChannelId channelId = ChannelId::Default;
    std::vector<AdsUnitConfig> UnitConfigs;

    std::string ToString() const;

    static void DescribeType(Engine::TypeBuilder<AdsChannelConfig>& t) {
        t.Field("AppId", &AdsChannelConfig::AppId)
            .Field("AppName", &AdsChannelConfig::AppName)
            .Field("channelId", &AdsChannelConfig::channelId)
            .Field("UnitConfigs", &AdsChannelConfig::UnitConfigs);
    }
};

// The remote configuration's "CrazyAds" section.
struct CrazyAdsConfig {
    ENGINE_STRUCT(CrazyAdsConfig)
    bool Enabled = false;
    std::int32_t Prob = 0;                // percent
    std::vector<std::int32_t> CrazyDays;  // days of the week, Sunday 0

    std::int32_t GetProb() const { return Prob < 0 ? 0 : (Prob > 100 ? 100 : Prob); }

    static void DescribeType(Engine::TypeBuilder<CrazyAdsConfig>& t) {
        t.Field("Enabled", &CrazyAdsConfig::Enabled)
            .Field("Prob", &CrazyAdsConfig::Prob)
            .Field("CrazyDays", &CrazyAdsConfig::CrazyDays);
    }
};

}  // namespace Brevant::Defined::Ads
