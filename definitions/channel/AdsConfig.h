#pragma once

#include <vector>

#include "definitions/channel/AdsChannelConfig.h"
#include "definitions/channel/IChannelInfo.h"
#include "framework/config/BaseConfig.h"

namespace Brevant::Config {

// The ads entries of every channel.
class AdsConfig : public TK::GameBase::BaseConfig {
    ENGINE_TYPE(AdsConfig, TK::GameBase::BaseConfig)
public:
    std::vector<Defined::Ads::AdsChannelConfig> Configs;

    // The exact entry of the channel, else the first sharing a bit with it (65535 entries
    // excepted), else the first 65535 entry; null (logged) when there is none.
    const Defined::Ads::AdsChannelConfig* GetActiveConfig(IChannelInfo& channelInfo) const;

    static void DescribeType(Engine::TypeBuilder<AdsConfig>& t) { t.Field("Configs", &AdsConfig::Configs); }
};

}  // namespace Brevant::Config
