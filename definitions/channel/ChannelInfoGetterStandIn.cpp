/*
 * Answers the two channel-info calls from the object's own public fields. Register hands the
 * object to the bridge and returns it shared, so a caller can change the answers later.
 */
#include "definitions/channel/ChannelInfoGetterStandIn.h"

#include "definitions/channel/ChannelSettings.h"
#include "platform/device/NativeCall.h"

namespace Brevant::Config {

ChannelInfoGetterStandIn::ChannelInfoGetterStandIn(std::string name, int id)
    : Engine::NativeClass(ChannelSettings::kChannelInfoGetterClass),
      channelName(std::move(name)),
      channelId(id) {
    // Both handlers capture this and read the field at call time, so they rely on the object
    // staying at its address.
    Static("getChannelName", [this](Engine::NativeCall& call) -> Engine::Result<Engine::JavaValue> {
        // A call with arguments returns the error here, before a value is made.
        ENGINE_TRY_STATUS(call.ExpectArgCount(0));
        return Engine::ToJavaValue(std::string_view(channelName));
    });
    Static("getChannelId", [this](Engine::NativeCall& call) -> Engine::Result<Engine::JavaValue> {
        ENGINE_TRY_STATUS(call.ExpectArgCount(0));
        return Engine::ToJavaValue(channelId);
    });
}

std::shared_ptr<ChannelInfoGetterStandIn> ChannelInfoGetterStandIn::Register(Engine::NativeBridge& bridge,
                                                                             std::string channelName,
                                                                             int channelId) {
    return bridge.Add<ChannelInfoGetterStandIn>(std::move(channelName), channelId);
}

}  // namespace Brevant::Config
