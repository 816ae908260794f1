#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "platform/core/Result.h"
#include "platform/device/NativeBridge.h"
#include "platform/reflection/Type.h"
#include "platform/scene/Component.h"

namespace Engine {
class SignalBus;
}
namespace Brevant::Config {
class IChannelInfo;
}
namespace Brevant::Defined::Signals {
struct OnGameFocusChangedSignal;
}

namespace Brevant::Support::Share {

// Shares a picture through the native share helper: decides whether sharing is offered
// (not on the "HuaWei" channel, so this build hides it), writes the picture over "shared.png"
// in the persistent data folder and calls the helper; its answers reach ShareCallback. A
// failed write is the returned error and the helper is not called.
class ShareApi {
    ENGINE_TYPE(ShareApi)
    static constexpr const char* kJavaClass = "com.tovarek.brevant.share.ShareApi";
    static constexpr const char* kSharedImageName = "shared.png";

    virtual ~ShareApi() = default;
    void Construct(Engine::SignalBus* signalBus, Config::IChannelInfo* channelInfo) {
        signalBus_ = signalBus;
        channelInfo_ = channelInfo;
    }

    bool GetShareableState() const;
    Engine::Status Init();
    // Nothing to report in this build (the first login after the privacy consent calls it).
    virtual void UploadPrivacyPermissionStatus() { ++PrivacyReports; }
    Engine::Status ShareImageToWeChat(std::span<const std::uint8_t> picture, std::int32_t imageId);
    Engine::Status ShareImageToWeChatMoments(std::span<const std::uint8_t> picture, std::int32_t imageId);

    static std::filesystem::path SharedImagePath();

    // Calls of UploadPrivacyPermissionStatus (the login's tests read it).
    int PrivacyReports = 0;

private:
    Engine::Status Share(const char* method, std::span<const std::uint8_t> picture, std::int32_t imageId);

    Engine::SignalBus* signalBus_ = nullptr;
    Config::IChannelInfo* channelInfo_ = nullptr;
};

// Receives the share helper's answers {"callbackType", "data"} (object kReceiverObject, method
// kReceiverMethod). A finished share is reported only when the game has the focus again (the
// player came back from the messenger): idle -> (finished answer) waiting for focus -> (focus
// gained) OnShareToSocialFinishedSignal with the image id -> idle. A second finished answer
// while waiting replaces the id; an id that is not a whole number ends the wait with no signal.
class ShareCallback : public Engine::Component {
    ENGINE_TYPE(ShareCallback, Engine::Component)
public:
    static constexpr const char* kReceiverObject = "ShareCallback";
    static constexpr const char* kReceiverMethod = "OnShareCallBack";
    static constexpr const char* CallbackTypeWechatClientInvalid = "wechatClientInvalid";
    static constexpr const char* CallbackTypeShareToSocialFinished = "shareToSocialFinished";

    void Construct(Engine::SignalBus* signalBus) { signalBus_ = signalBus; }
    void OnShareCallBack(const Engine::NativeCallback& callback);
    bool IsWaitingForFocus() const { return shareFinshed; }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnGameFocusChanged(const Defined::Signals::OnGameFocusChangedSignal& signal);

    Engine::SignalBus* signalBus_ = nullptr;
    Engine::NativeReceiverConnection receiver_;
    std::string imageId;
    bool shareFinshed = false;
};

}  // namespace Brevant::Support::Share
