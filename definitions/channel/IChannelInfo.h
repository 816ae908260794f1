#pragma once

#include <string>

#include "definitions/channel/ChannelId.h"
#include "platform/reflection/Type.h"

namespace Brevant::Config {

// What the build's channel is.
class IChannelInfo {
    ENGINE_TYPE(IChannelInfo)
    virtual ~IChannelInfo() = default;
    virtual std::string GetChannelName() = 0;
    virtual Defined::ChannelId GetChannelId() = 0;
    virtual std::string GetVersion() = 0;
    // The mask shares a bit with the channel id.
    virtual bool IsValidChannel(Defined::ChannelId mask) = 0;
};

}  // namespace Brevant::Config
