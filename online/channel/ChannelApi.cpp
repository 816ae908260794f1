/*
 * Runs the channel login and the cloud-save requests, whose answers come back as signals on the
 * bus. The base class stores a callback, sends the request and passes the matching signal's result
 * to that callback. The derived class puts a chain of sign-in steps in front of the publisher
 * login, in which each answer starts the next native call. Construct must come before Initialize,
 * which connects the signals, and Initialize before any request, or the answers find no handler.
 */
#include "online/channel/ChannelApi.h"

#include "framework/logging/TKLog.h"
#include "online/channel/ChannelSignals.h"
#include "online/channel/HalvoApi.h"
#include "online/channel/SessionData.h"
#include "online/hms/HmsApi.h"
#include "platform/di/SignalBus.h"

namespace Brevant::Support::Channel {

using TK::TKLog;

ChannelApi::~ChannelApi() = default;

void ChannelApi::Construct(Engine::SignalBus& signalBus, HalvoApi& halvoApi, SessionData& session) {
    SignalBus = &signalBus;
    halvoApiBase = &halvoApi;
    Session = &session;
}

void ChannelApi::Initialize() {
    TKLog::LogInfo("[ChannelApi]Initialize");
    // A second run would connect every handler again, and each result would then be delivered
    // twice.
    if (initialized_) {
        TKLog::LogWarning("[ChannelApi]Initialize was called again; ignored");
        return;
    }
    initialized_ = true;
    connections_.push_back(SignalBus->Connect<Signals::OnHalvoLoginSignal>(
        [this](const Signals::OnHalvoLoginSignal& signal) { OnHalvoLogin(signal); }));
    connections_.push_back(SignalBus->Connect<Signals::OnHalvoDownloadArchiveSignal>(
        [this](const Signals::OnHalvoDownloadArchiveSignal& signal) { OnHalvoDownloadArchive(signal); }));
    connections_.push_back(SignalBus->Connect<Signals::OnHalvoUploadArchiveSignal>(
        [this](const Signals::OnHalvoUploadArchiveSignal& signal) { OnHalvoUploadArchive(signal); }));
}

void ChannelApi::Login(LoginCallback callback) {
    TKLog::LogInfo("[ChannelApi]Login");
    // Only stores the callback; the derived class starts the actual sign-in.
    onLogin = std::move(callback);
}

void ChannelApi::DownloadArchive(DownloadCallback callback) {
    // Stored before the request goes out, so a result that arrives during the call already finds
    // it. If sending fails, the caller hears of it before this method returns.
    onArchiveDownloaded = std::move(callback);
    if (Engine::Status sent = halvoApiBase->DownloadArchive(); !sent) {
        TKLog::LogWarning("[ChannelApi]DownloadArchive: {0}", sent.ErrorText());
        onArchiveDownloaded.Call(false, std::string());
    }
}

void ChannelApi::UploadArchive(const std::string& saveText, UploadCallback callback) {
    onArchiveUploaded = std::move(callback);
    if (Engine::Status sent = halvoApiBase->UploadArchive(saveText); !sent) {
        TKLog::LogWarning("[ChannelApi]UploadArchive: {0}", sent.ErrorText());
        onArchiveUploaded.Call(false);
    }
}

void ChannelApi::OnHalvoLogin(const Signals::OnHalvoLoginSignal& signal) {
    // The session's id, which the publisher callback stored before it fired.
    OnLoginResult(signal.Success, Session->HalvoUserId());
}

void ChannelApi::OnLoginResult(bool success, const std::string& userId) {
    onLogin.Call(success, userId);
}

void ChannelApi::OnHalvoDownloadArchive(const Signals::OnHalvoDownloadArchiveSignal& signal) {
    onArchiveDownloaded.Call(signal.Success, signal.Content);
}

void ChannelApi::OnHalvoUploadArchive(const Signals::OnHalvoUploadArchiveSignal& signal) {
    onArchiveUploaded.Call(signal.Success);
}

void ChannelHmsApi::Construct(Engine::SignalBus& signalBus, HalvoApi& halvoApi, SessionData& session,
                              HuaWei::HmsApi& hmsApi) {
    ChannelApi::Construct(signalBus, halvoApi, session);
    hmsApi_ = &hmsApi;
}

HalvoHmsApi* ChannelHmsApi::halvoApi() const {
    return dynamic_cast<HalvoHmsApi*>(halvoApiBase);
}

void ChannelHmsApi::Initialize() {
    // Read before the base call, which sets the flag. Read afterwards it would be true even on the
    // first run, and the channel's signals would never be connected.
    const bool first = !IsInitialized();
    ChannelApi::Initialize();
    if (!first) return;
    connections_.push_back(SignalBus->Connect<Signals::OnHmsInitSignal>(
        [this](const Signals::OnHmsInitSignal& signal) { OnHmsInit(signal); }));
    connections_.push_back(SignalBus->Connect<Signals::OnHmsLoginSignal>(
        [this](const Signals::OnHmsLoginSignal& signal) { OnHmsLogin(signal); }));
    connections_.push_back(SignalBus->Connect<Signals::OnHmsCheckRealNameStatusSignal>(
        [this](const Signals::OnHmsCheckRealNameStatusSignal& signal) { OnOnHmsCheckRealNameStatus(signal); }));
    connections_.push_back(SignalBus->Connect<Signals::OnHmsGetPlayerInfoSignal>(
        [this](const Signals::OnHmsGetPlayerInfoSignal& signal) { OnHmsGetPlayerInfo(signal); }));
}

void ChannelHmsApi::Login(LoginCallback callback) {
    ChannelApi::Login(std::move(callback));
    // Set before the native call, so an answer that fires during Init is already expected. A login
    // started in the middle of a chain also comes back here, and answers to later steps of the old
    // try are then ignored.
    waiting_ = Step::Init;
    if (Engine::Status sent = hmsApi_->Init(); !sent) Fail("[ChannelHmsApi]华为初始化失败");
}

// Leaves the step unchanged; the handlers move it. If a second login answer comes while the chain
// waits for the play state, it is logged and the chain goes on waiting.
bool ChannelHmsApi::Expect(Step step, const char* answer) {
    if (waiting_ == step) return true;
    TKLog::LogWarning("[ChannelHmsApi]the login does not wait for the \"{0}\" answer now; ignored", answer);
    return false;
}

void ChannelHmsApi::Fail(const std::string& warning) {
    // Idle comes before the result, because the callback may call Login again at once. Set
    // afterwards, it would wipe out the step of that new try.
    waiting_ = Step::Idle;
    TKLog::LogWarning(warning);
    OnLoginResult(false, Session->HalvoUserId());
}

void ChannelHmsApi::OnHmsInit(const Signals::OnHmsInitSignal& signal) {
    if (!Expect(Step::Init, "init")) return;
    if (!signal.Success) return Fail("[ChannelHmsApi]华为初始化失败");
    // As in each later handler, the chain moves on before the next native call, so that call's
    // answer is accepted even if it arrives before the call returns.
    waiting_ = Step::SignIn;
    if (!hmsApi_->Login()) Fail("[ChannelHmsApi]华为渠道登录失败");
}

void ChannelHmsApi::OnHmsLogin(const Signals::OnHmsLoginSignal& signal) {
    if (!Expect(Step::SignIn, "login")) return;
    if (!signal.Success) return Fail("[ChannelHmsApi]华为渠道登录失败");
    waiting_ = Step::PlayState;
    if (!hmsApi_->GetUserPlayState()) Fail("[ChannelHmsApi]华为渠道登录失败");
}

void ChannelHmsApi::OnOnHmsCheckRealNameStatus(const Signals::OnHmsCheckRealNameStatusSignal& signal) {
    if (!Expect(Step::PlayState, "checkRealNameStatus")) return;
    if (signal.IsUnderage) {
        // No login result: the minors' rules show their message and quit.
        waiting_ = Step::Idle;
        // The chain is already idle here, so a login started by a handler of this signal keeps its
        // own step.
        SignalBus->Fire(Signals::OnUnderAgeSignal{});
        return;
    }
    waiting_ = Step::PlayerInfo;
    if (!hmsApi_->GetPlayerInfo()) Fail("[ChannelHmsApi]华为获取玩家信息失败");
}

void ChannelHmsApi::OnHmsGetPlayerInfo(const Signals::OnHmsGetPlayerInfoSignal& signal) {
    if (!Expect(Step::PlayerInfo, "getPlayerInfo")) return;
    if (!signal.Success) return Fail("[ChannelHmsApi]华为获取玩家信息失败");
    HalvoHmsApi* bridge = halvoApi();
    // Without the channel's bridge the access token has nowhere to go, so the login ends as failed
    // instead of waiting for an answer.
    if (!bridge) return Fail("[ChannelHmsApi]the publisher bridge is not the channel's; no login");
    waiting_ = Step::PublisherLogin;
    if (!bridge->LoginByHms(signal.AccessToken)) Fail("[ChannelHmsApi]the publisher login call failed");
}

void ChannelHmsApi::OnHalvoLogin(const Signals::OnHalvoLoginSignal& signal) {
    // Also the REST client's logins: every result reaches the stored callback.
    if (waiting_ == Step::PublisherLogin) waiting_ = Step::Idle;
    ChannelApi::OnHalvoLogin(signal);
}

}  // namespace Brevant::Support::Channel
