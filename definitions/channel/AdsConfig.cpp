#include "definitions/channel/AdsConfig.h"

#include "framework/logging/TKLog.h"

namespace Brevant::Config {

using Defined::ChannelId;

ENGINE_REGISTER_TYPE(AdsConfig);

const Defined::Ads::AdsChannelConfig* AdsConfig::GetActiveConfig(IChannelInfo& channelInfo) const {
    // The channel is asked anew at every comparison, as the channel information may answer
    // through the native side.
    for (const auto& c : Configs)
        if (c.channelId == channelInfo.GetChannelId()) return &c;
    for (const auto& c : Configs)
        if (c.channelId != ChannelId::Default && Defined::SharesBit(c.channelId, channelInfo.GetChannelId()))
            return &c;
    for (const auto& c : Configs)
        if (c.channelId == ChannelId::Default) return &c;
    TK::TKLog::LogError("[AdsConfig]当前渠道未配置广告:" +
                        Defined::ChannelIdName(channelInfo.GetChannelId()));
    return nullptr;
}

}  // namespace Brevant::Config
