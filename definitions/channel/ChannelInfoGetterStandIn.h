#pragma once

#include <memory>
#include <string>

#include "platform/device/NativeBridge.h"
#include "platform/device/NativeClass.h"

namespace Brevant::Config {

// The desktop stand-in of the native channel-info class: its two static calls answer
// the channel name and id given here (change them through the returned class's fields).
class ChannelInfoGetterStandIn : public Engine::NativeClass {
public:
    ChannelInfoGetterStandIn(std::string channelName, int channelId);

    std::string channelName;
    int channelId;

    // Registers a stand-in on `bridge`; null when the class is already registered.
    static std::shared_ptr<ChannelInfoGetterStandIn> Register(Engine::NativeBridge& bridge,
                                                              std::string channelName, int channelId);
};

}  // namespace Brevant::Config
