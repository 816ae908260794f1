#include "online/channel/HalvoCallback.h"

#include <charconv>

#include "framework/logging/TKLog.h"
#include "online/channel/ChannelSignals.h"
#include "online/channel/HalvoApi.h"
#include "online/channel/SessionData.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"

namespace Brevant::UI::BeginGame {

using TK::TKLog;
namespace Signals = Support::Channel::Signals;

namespace {

// The data as text: a string as it is, null as nothing, anything else as its JSON.
std::string TextOf(const Engine::JsonValue& data) {
    if (data.IsString()) return data.AsString().ValueOr({});
    if (data.IsNull()) return {};
    return data.Raw().dump();
}

}  // namespace

void HalvoCallback::Start() {
    Engine::DontDestroyOnLoad(GetGameObject().GetRoot());
}

void HalvoCallback::OnEnable() {
    Engine::Ref<HalvoCallback> self(this);
    receiver_ = Engine::NativeBridge::Current().AddCallbackReceiver(
        kReceiverObject, kReceiverMethod, [self](const Engine::NativeCallback& callback) {
            if (HalvoCallback* receiver = self.Get()) receiver->OnHalvoCallback(callback);
        });
}

void HalvoCallback::OnDisable() {
    receiver_.Reset();
}

void HalvoCallback::OnHalvoCallback(const Engine::NativeCallback& callback) {
    const std::int32_t code = callback.code.value_or(0);
    TKLog::LogInfo("[HalvoCallback]OnHalvoCallback callbackType = {0}, code = {1}",
                   callback.callbackType.value_or("null"), code);
    if (!callback.callbackType) return;
    if (!signalBus_) {
        TKLog::LogError("[HalvoCallback]no signal bus; the answer is dropped");
        return;
    }
    const std::string& type = *callback.callbackType;
    if ((type == "login" || type == "refreshToken") && halvoApi_ && !halvoApi_->TakeAwaitedAnswer(type)) {
        TKLog::LogWarning("[HalvoCallback]no call waits for a \"{0}\" answer; ignored", type);
        return;
    }
    if (type == "login") {
        OnLogin(code, callback.data);
    } else if (type == "refreshToken") {
        OnRefreshToken(code, callback.data);
    } else if (type == "downloadArchive") {
        OnDownloadArchive(code, callback.data);
    } else if (type == "uploadArchive") {
        OnUploadArchive(code, callback.data);
    } else if (type == "checkRealNameStatus") {
        OnCheckRealNameStatus(code, TextOf(callback.data));
    } else if (type == "loadRewardAd") {
        OnLoadedRewardAd(code, TextOf(callback.data));
    } else if (type == "playRewardAd") {
        OnPlayedRewardAd(code, TextOf(callback.data));
    } else if (type == "adError") {
        OnAdError(TextOf(callback.data));
    }
}

bool HalvoCallback::StoreLogin(const Engine::JsonValue& data, const char* kind) {
    if (!session_) {
        TKLog::LogError("[HalvoCallback]{0}: no session to store the login in", kind);
        return false;
    }
    if (!data.IsObject()) {
        TKLog::LogError("[HalvoCallback]{0}: data is not an object; nothing stored", kind);
        return false;
    }
    Support::Channel::LoginReply reply;
    struct Member {
        const char* Name;
        std::string* Slot;
    };
    const Member members[] = {{"uid", &reply.PlatformId},
                              {"refreshToken", &reply.RefreshToken},
                              {"accessToken", &reply.AccessToken},
                              {"starToken", &reply.StarToken}};
    for (const Member& member : members) {
        auto value = data.GetString(member.Name);
        if (!value) {
            TKLog::LogError("[HalvoCallback]{0}: \"{1}\" is missing or not a string; nothing stored", kind,
                            member.Name);
            return false;
        }
        *member.Slot = std::move(value).Value();
    }
    // The SDK's login carries no short id nor account token: those stay as they are.
    reply.UserIdShort = session_->HalvoUserIdShort();
    reply.AccountToken = session_->AccountTokenRaw();
    if (Engine::Status stored = session_->StoreLogin(reply); !stored) {
        TKLog::LogError("[HalvoCallback]{0}: the session was not stored: {1}", kind, stored.ErrorText());
        return false;
    }
    return true;
}

void HalvoCallback::OnLogin(std::int32_t code, const Engine::JsonValue& data) {
    TKLog::LogInfo("[HalvoCallback]OnLogin code = {0}", code);
    if (code != StatusCodeSuccess || !StoreLogin(data, "login")) {
        signalBus_->Fire(Signals::OnHalvoLoginSignal{false, {}});
        return;
    }
    signalBus_->Fire(Signals::OnHalvoLoginSignal{true, session_->HalvoUserId()});
}

void HalvoCallback::OnRefreshToken(std::int32_t code, const Engine::JsonValue& data) {
    TKLog::LogInfo("[HalvoCallback]OnRefreshToken code = {0}", code);
    if (code != StatusCodeSuccess || !StoreLogin(data, "refreshToken")) {
        signalBus_->Fire(Signals::OnHalvoRefreshTokenSignal{false, {}});
        return;
    }
    signalBus_->Fire(Signals::OnHalvoLoginSignal{true, session_->HalvoUserId()});
}

void HalvoCallback::OnDownloadArchive(std::int32_t code, const Engine::JsonValue& data) {
    TKLog::LogInfo("[HalvoCallback]OnDownloadArchive code = {0}", code);
    if (code != StatusCodeSuccess) {
        signalBus_->Fire(Signals::OnHalvoDownloadArchiveSignal{false, {}});
        return;
    }
    std::string content = data.IsString() ? data.AsString().ValueOr({}) : std::string();
    signalBus_->Fire(Signals::OnHalvoDownloadArchiveSignal{true, std::move(content)});
}

void HalvoCallback::OnUploadArchive(std::int32_t code, const Engine::JsonValue&) {
    TKLog::LogInfo("[HalvoCallback]OnUploadArchive code = {0}", code);
    signalBus_->Fire(Signals::OnHalvoUploadArchiveSignal{code == StatusCodeSuccess});
}

void HalvoCallback::OnCheckRealNameStatus(std::int32_t code, const std::string& text) {
    TKLog::LogInfo("[HalvoCallback]OnCheckRealNameStatus code = {0}, data = {1}", code, text);
    std::int32_t age = 0;
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, age);
    if (error != std::errc() || at != end || text.empty()) {
        TKLog::LogError("[HalvoCallback]OnCheckRealNameStatus: the age is not a whole number");
        return;
    }
    if (age > 17) return;
    signalBus_->Fire(Signals::OnUnderAgeSignal{});
}

void HalvoCallback::OnLoadedRewardAd(std::int32_t code, const std::string&) {
    TKLog::LogInfo("[HalvoCallback]加载广告结束回调结果 code = {0}", code);
    if (code == StatusCodeSuccess) signalBus_->Fire(Signals::OnPlanBLoadedRewardAdSignal{true});
}

void HalvoCallback::OnPlayedRewardAd(std::int32_t code, const std::string& data) {
    TKLog::LogInfo("[HalvoCallback]播放广告结束回调结果 code = {0}", code);
    if (code != StatusCodeSuccess) TKLog::LogWarning("[HalvoCallback]" + data);
    signalBus_->Fire(Signals::OnPlanBPlayedRewardAdSignal{code == StatusCodeSuccess});
}

void HalvoCallback::OnAdError(const std::string& data) {
    TKLog::LogWarning("[HalvoCallback]广告异常回调，错误信息：" + data);
    signalBus_->Fire(Signals::OnPlanBRewardAdErrorSignal{});
}

}  // namespace Brevant::UI::BeginGame

namespace Brevant::Support::HuaWei {

using TK::TKLog;

void HmsHalvoCallback::OnCheckRealNameStatus(std::int32_t code, const std::string& text) {
    TKLog::LogInfo("[HmsHalvoCallback]OnCheckRealNameStatus code = {0}, data = {1}", code, text);
    const bool underage = code != StatusCodeSuccess;
    TKLog::LogInfo(underage ? "[HmsHalvoCallback]玩家未成年" : "[HmsHalvoCallback]玩家成年");
    signalBus_->Fire(Channel::Signals::OnHmsCheckRealNameStatusSignal{underage});
}

}  // namespace Brevant::Support::HuaWei

ENGINE_REGISTER_TYPE(Brevant::UI::BeginGame::HalvoCallback);
ENGINE_INJECTABLE(Brevant::UI::BeginGame::HalvoCallback);
ENGINE_REGISTER_TYPE(Brevant::Support::HuaWei::HmsHalvoCallback);
ENGINE_INJECTABLE(Brevant::Support::HuaWei::HmsHalvoCallback);
