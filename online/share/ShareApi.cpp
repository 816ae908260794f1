/*
 * Passes pictures to the Java share class and turns its native callbacks into signals on the bus.
 * A picture travels as a file at one fixed path, written before the Java call that names it. A
 * finished share is not announced at once: its id and a flag are kept until the game has focus
 * again, and only then is the signal fired.
 */
#include "online/share/ShareApi.h"

#include <charconv>
#include <string_view>

#include "definitions/channel/IChannelInfo.h"
#include "definitions/defined/Signals.h"
#include "framework/logging/TKLog.h"
#include "logic/signals/ShareAndGameSignals.h"
#include "platform/app/DataFolders.h"
#include "platform/device/JavaClass.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/io/AtomicFile.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"

namespace Brevant::Support::Share {

using TK::TKLog;

std::filesystem::path ShareApi::SharedImagePath() {
    return Engine::DataFolders::PersistentDataPath() / kSharedImageName;
}

// Without channel information sharing counts as available; one channel name alone turns it off.
bool ShareApi::GetShareableState() const {
    return !channelInfo_ || channelInfo_->GetChannelName() != "HuaWei";
}

Engine::Status ShareApi::Init() {
    TKLog::LogInfo("[ShareApi]Init");
    return Engine::JavaClass(kJavaClass).CallStatic("init");
}

Engine::Status ShareApi::ShareImageToWeChat(std::span<const std::uint8_t> picture, std::int32_t imageId) {
    TKLog::LogInfo("[ShareApi]分享图片{0}给微信好友", imageId);
    return Share("shareImageToWechat", picture, imageId);
}

Engine::Status ShareApi::ShareImageToWeChatMoments(std::span<const std::uint8_t> picture, std::int32_t imageId) {
    TKLog::LogInfo("[ShareApi]分享图片{0}给微信朋友圈", imageId);
    return Share("shareImageToWechatMoments", picture, imageId);
}

// The status covers only the file and the Java call; the end of the share arrives later through
// ShareCallback. Each share overwrites the picture of the one before.
Engine::Status ShareApi::Share(const char* method, std::span<const std::uint8_t> picture, std::int32_t imageId) {
    const std::filesystem::path path = SharedImagePath();
    const std::string_view bytes(reinterpret_cast<const char*>(picture.data()), picture.size());
    // Java receives only the path, so after a failed write the call is skipped; otherwise it could
    // share an older picture.
    if (auto written = Engine::WriteFileAtomically(path, bytes); !written) {
        return Engine::Error("[ShareApi]the picture was not written: " + written.Message());
    }
    return Engine::JavaClass(kJavaClass).CallStatic(method, path.string(), static_cast<int>(imageId));
}

void ShareCallback::Start() {
    Engine::DontDestroyOnLoad(GetGameObject().GetRoot());
}

void ShareCallback::OnEnable() {
    Engine::Ref<ShareCallback> self(this);
    receiver_ = Engine::NativeBridge::Current().AddCallbackReceiver(
        kReceiverObject, kReceiverMethod,
        [self](const Engine::NativeCallback& callback) {
            if (ShareCallback* receiver = self.Get()) receiver->OnShareCallBack(callback);
        },
        Engine::NativeCallback::Fields::TypeData);
}

void ShareCallback::OnDisable() {
    // Ends the native callbacks but leaves the focus subscription, so a share that finished before
    // the disable can still be announced.
    receiver_.Reset();
}

void ShareCallback::OnDestroy() {
    // The subscription exists only between a finished share and the next focus gain, so there may
    // be nothing to remove.
    if (signalBus_) signalBus_->TryUnsubscribe<Defined::Signals::OnGameFocusChangedSignal>(this, &ShareCallback::OnGameFocusChanged);
}

void ShareCallback::OnShareCallBack(const Engine::NativeCallback& callback) {
    const std::string data = callback.DataText();
    TKLog::LogInfo("[ShareCallback]OnShareCallBack callbackType = {0}, data = {1}",
                   callback.callbackType.value_or("null"), data);
    if (!callback.callbackType || !signalBus_) return;
    const std::string& type = *callback.callbackType;
    if (type == CallbackTypeWechatClientInvalid) {
        TKLog::LogInfo("[ShareCallback]微信客户端未安装");
        signalBus_->Fire(BusinessLogic::Signals::OnWeChatClientInvalidSignal{});
    } else if (type == CallbackTypeShareToSocialFinished) {
        TKLog::LogInfo("[ShareCallback]imageId：" + data + "，分享结束");
        imageId = data;
        shareFinshed = true;
        // If two shares finish before focus returns, the second id replaces the first and one
        // signal is sent, for the second.
        signalBus_->SubscribeUnique<Defined::Signals::OnGameFocusChangedSignal>(this, &ShareCallback::OnGameFocusChanged);
    }
}

void ShareCallback::OnGameFocusChanged(const Defined::Signals::OnGameFocusChangedSignal& signal) {
    // Losing focus also raises this signal; the share then goes on waiting.
    if (!signal.HasFocus || !shareFinshed) return;
    TKLog::LogInfo("[ShareCallback]imageId：" + imageId + "，发送分享完成信号");
    // The flag and the subscription are cleared before the id is parsed, so a bad id is dropped
    // and not tried again at the next focus gain.
    shareFinshed = false;
    signalBus_->TryUnsubscribe<Defined::Signals::OnGameFocusChangedSignal>(this, &ShareCallback::OnGameFocusChanged);
    std::int32_t id = 0;
    const char* end = imageId.data() + imageId.size();
    auto [at, error] = std::from_chars(imageId.data(), end, id);
    // The whole text must be a number that fits 32 bits: "12" gives 12, "12a" stops before its
    // end, and "99999999999" is out of range.
    if (imageId.empty() || error != std::errc() || at != end) {
        TKLog::LogError("[ShareCallback]imageId：" + imageId + " is not a whole number; no share is reported");
        return;
    }
    BusinessLogic::Signals::OnShareToSocialFinishedSignal finished;
    finished.Success = true;
    finished.IllustrationId = id;
    signalBus_->Fire(finished);
}

}  // namespace Brevant::Support::Share

ENGINE_REGISTER_TYPE(Brevant::Support::Share::ShareCallback);
ENGINE_INJECTABLE(Brevant::Support::Share::ShareCallback);
