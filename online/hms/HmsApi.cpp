/*
 * Sends each channel operation to the Java helper as a static call and, separately, turns the
 * helper's answers into signals. The two directions share no state: HmsApi returns how the call
 * itself went, while the outcome arrives later in HmsCallback::OnHmsCallback, which picks a
 * handler by the answer's type text. A further component drives the floating button from the
 * application's pause state. Both components mark their root object to outlive scene changes.
 */
#include "online/hms/HmsApi.h"

#include "framework/logging/TKLog.h"
#include "online/channel/ChannelSignals.h"
#include "platform/device/JavaClass.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"

namespace Brevant::Support::HuaWei {

using TK::TKLog;
namespace Signals = Channel::Signals;

// The JavaClass is made anew from kJavaClass for each call, so nothing is held between calls. The
// returned Status does not tell whether the operation later succeeded.
Engine::Status HmsApi::CallSdk(std::string_view method) {
    return Engine::JavaClass(kJavaClass).CallStatic(method);
}

Engine::Status HmsApi::CallSdk(std::string_view method, std::string_view argument) {
    return Engine::JavaClass(kJavaClass).CallStatic(method, argument);
}

Engine::Status HmsApi::Init() {
    TKLog::LogInfo("[HmsApi]Init");
    return CallSdk("init");
}

// The helper's method is "signIn", but the answer is matched in OnHmsCallback under the type
// "login".
Engine::Status HmsApi::Login() {
    TKLog::LogInfo("[HmsApi]Login");
    return CallSdk("signIn");
}

// OnHmsCallback has no case for the play state, so no Hms signal is fired for it there.
Engine::Status HmsApi::GetUserPlayState() {
    TKLog::LogInfo("[HmsApi]GetUserPlayState");
    return CallSdk("getUserPlayState");
}

// Calls "getGamePlayer"; the answer is matched under the type "getPlayerInfo".
Engine::Status HmsApi::GetPlayerInfo() {
    TKLog::LogInfo("[HmsApi]GetPlayerInfo");
    return CallSdk("getGamePlayer");
}

Engine::Status HmsApi::ShowFloatWindow() {
    TKLog::LogInfo("[HmsApi]ShowFloatWindow");
    return CallSdk("showFloatWindow");
}

Engine::Status HmsApi::HideFloatWindow() {
    TKLog::LogInfo("[HmsApi]HideFloatWindow");
    return CallSdk("hideFloatWindow");
}

Engine::Status HmsApi::InitAds() {
    TKLog::LogInfo("[HmsApi]初始华为广告SDK");
    return CallSdk("initAds");
}

// Must come before LoadRewardAd and PlayRewardAd, which both need the ad object created here for
// unitId.
Engine::Status HmsApi::CreateRewardAd(std::string_view unitId) {
    TKLog::LogInfo("[HmsApi]创建rewardAd对象，加载或播放广告时都需要该对象");
    return CallSdk("createRewardAd", unitId);
}

Engine::Status HmsApi::LoadRewardAd() {
    TKLog::LogInfo("[HmsApi]加载激励广告");
    return CallSdk("loadRewardAd");
}

Engine::Status HmsApi::PlayRewardAd() {
    TKLog::LogInfo("[HmsApi]播放激励广告");
    return CallSdk("playRewardAd");
}

void HmsCallback::Start() {
    Engine::DontDestroyOnLoad(GetGameObject().GetRoot());
}

void HmsCallback::OnEnable() {
    // The callback holds a Ref instead of the bare pointer, so an answer that arrives after the
    // component is gone finds null and is dropped.
    Engine::Ref<HmsCallback> self(this);
    receiver_ = Engine::NativeBridge::Current().AddCallbackReceiver(
        kReceiverObject, kReceiverMethod, [self](const Engine::NativeCallback& callback) {
            if (HmsCallback* receiver = self.Get()) receiver->OnHmsCallback(callback);
        });
}

void HmsCallback::OnDisable() {
    receiver_.Reset();
}

void HmsCallback::OnHmsCallback(const Engine::NativeCallback& callback) {
    // The type is optional and is dereferenced further down, so an answer without one ends here.
    if (!callback.callbackType) return;
    // Checked once for all handlers, which use signalBus_ without a check of their own.
    if (!signalBus_) {
        TKLog::LogError("[HmsCallback]no signal bus; the answer is dropped");
        return;
    }
    // A missing code becomes 0, which differs from StatusCode_Success (10010), so such an answer
    // counts as a failure.
    const std::int32_t code = callback.code.value_or(0);
    const std::string data = callback.DataText();
    const std::string& type = *callback.callbackType;
    // The comparison is exact and case-sensitive; an answer of a type not listed here fires
    // nothing and logs nothing.
    if (type == "init") {
        OnInitCallback(code, data);
    } else if (type == "login") {
        OnLoginCallback(code, data);
    } else if (type == "getPlayerInfo") {
        OnGetPlayerInfoCallback(code, data);
    } else if (type == "loadRewardAd") {
        OnLoadedRewardAd(code, data);
    } else if (type == "playRewardAd") {
        OnPlayedRewardAd(code, data);
    }
}

void HmsCallback::OnInitCallback(std::int32_t code, const std::string& data) {
    TKLog::LogInfo("[HmsCallback]初始化回调结果 code = {0}, data = {1}", code, data);
    signalBus_->Fire(Signals::OnHmsInitSignal{code == StatusCode_Success});
}

void HmsCallback::OnLoginCallback(std::int32_t code, const std::string& data) {
    // Sign-in data of unknown content: its length only.
    TKLog::LogInfo("[HmsCallback]渠道登录回调结果 code = {0}, data = {1}", code, data.size());
    // The signal carries only success or failure; the sign-in data goes no further.
    signalBus_->Fire(Signals::OnHmsLoginSignal{code == StatusCode_Success});
}

void HmsCallback::OnGetPlayerInfoCallback(std::int32_t code, const std::string& data) {
    TKLog::LogInfo("[HmsCallback]获取玩家信息回调结果 code = {0}", code);
    const bool success = code == StatusCode_Success;
    // On failure the listeners get an empty string, so whatever text came with the error cannot be
    // taken for player information.
    signalBus_->Fire(Signals::OnHmsGetPlayerInfoSignal(success, success ? data : std::string()));
}

void HmsCallback::OnLoadedRewardAd(std::int32_t code, const std::string& data) {
    TKLog::LogInfo("[HmsCallback]加载广告结束回调结果 code = {0}", code);
    // The data is logged only on failure, as the reason. The signal is fired either way, so that a
    // listener waiting for the ad learns of a failure too.
    if (code != StatusCode_Success) TKLog::LogWarning("[HmsCallback]" + data);
    signalBus_->Fire(Signals::OnHmsLoadedRewardAdSignal{code == StatusCode_Success});
}

void HmsCallback::OnPlayedRewardAd(std::int32_t code, const std::string& data) {
    TKLog::LogInfo("[HmsCallback]播放广告结束回调结果 code = {0}", code);
    if (code != StatusCode_Success) TKLog::LogWarning("[HmsCallback]" + data);
    signalBus_->Fire(Signals::OnHmsPlayedRewardAdSignal{code == StatusCode_Success});
}

void HmsFloatWindowController::Start() {
    Engine::DontDestroyOnLoad(GetGameObject().GetRoot());
}

void HmsFloatWindowController::OnApplicationPause(bool paused) {
    TKLog::LogInfo(std::string("[FloatWindowController]pauseStatus = ") + (paused ? "True" : "False"));
    // Without an HmsApi the pause is only logged.
    if (!hmsApi_) return;
    // The Status is discarded in both branches: a failed call changes nothing here, and the next
    // pause or resume calls again.
    if (paused) {
        TKLog::LogInfo("[FloatWindowController]隐藏浮标");
        (void)hmsApi_->HideFloatWindow();
    } else {
        TKLog::LogInfo("[FloatWindowController]显示浮标");
        (void)hmsApi_->ShowFloatWindow();
    }
}

}  // namespace Brevant::Support::HuaWei

// signalBus_ and hmsApi_ stay null until Construct has run, which is why the methods above test
// them.
ENGINE_REGISTER_TYPE(Brevant::Support::HuaWei::HmsCallback);
ENGINE_INJECTABLE(Brevant::Support::HuaWei::HmsCallback);
ENGINE_REGISTER_TYPE(Brevant::Support::HuaWei::HmsFloatWindowController);
ENGINE_INJECTABLE(Brevant::Support::HuaWei::HmsFloatWindowController);
