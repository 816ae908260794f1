/*
 * Builds one-line texts of the ads entries; a channel's text carries its unit list through
 * ListToString and leaves AppName out.
 */
#include "definitions/channel/AdsChannelConfig.h"

#include "definitions/defined/EnumName.h"
#include "framework/extensions/ListExtensions.h"
#include "platform/core/Format.h"

namespace Brevant::Defined::Ads {

std::string AdsUnitConfig::ToString() const {
    // An Hp unit "u1" with Cd 30 gives "[Hp:u1:30]".
    return Engine::Format("[{0}:{1}:{2}]", EnumName(UnitType), UnitId, Cd);
}

std::string AdsChannelConfig::ToString() const {
    return Engine::Format("[AdsChannelConfig {0} / {1} / {2}]", AppId, ChannelIdName(channelId),
                          TK::Extensions::ListExtensions::ListToString(UnitConfigs));
}

}  // namespace Brevant::Defined::Ads
