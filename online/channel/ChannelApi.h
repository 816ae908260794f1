#pragma once

#include <functional>
#include <string>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include <vector>

#include "platform/di/SignalConnection.h"
#include "platform/reflection/Type.h"

namespace Engine {
class SignalBus;
}
namespace Brevant::Support::HuaWei {
class HmsApi;
}

namespace Brevant::Support::Channel {

class HalvoApi;
class HalvoHmsApi;
class SessionData;
namespace Signals {
struct OnHalvoLoginSignal;
struct OnHalvoDownloadArchiveSignal;
struct OnHalvoUploadArchiveSignal;
struct OnHmsInitSignal;
struct OnHmsLoginSignal;
struct OnHmsCheckRealNameStatusSignal;
struct OnHmsGetPlayerInfoSignal;
}  // namespace Signals

// A caller's callback held with its owner's weak handle: once the owner is destroyed the
// callback is dropped, never called.
template <class... Args>
class OwnedCallback {
public:
    OwnedCallback() = default;
    OwnedCallback(const Engine::Object& owner, std::function<void(Args...)> callback)
        : owner_(&owner), callback_(std::move(callback)) {}
    bool IsSet() const { return static_cast<bool>(callback_); }
    // False when there is none or its owner is gone (then it is dropped).
    bool Call(Args... args) {
        if (!callback_) return false;
        if (!owner_.Get()) {
            callback_ = nullptr;
            return false;
        }
        // A copy: the callback may replace itself (a retry from inside the result).
        auto callback = callback_;
        callback(args...);
        return true;
    }

private:
    Engine::Ref<Engine::Object> owner_;
    std::function<void(Args...)> callback_;
};

// The channel adapter: keeps the callers' completion callbacks, forwards the cloud-save calls
// to the publisher bridge and turns the publisher's login signal into the login result. Every
// request of ChannelApi gets this build's ChannelHmsApi. Initialize runs once, at start-up,
// before the start button can be pressed.
//
// Each Login, DownloadArchive and UploadArchive replaces the stored callback of its kind; a
// result calls whichever is stored then, and the login callback stays for later logins (a
// phone or refresh-token login through the REST client fires the same signal).
class ChannelApi {
    ENGINE_TYPE(ChannelApi)
    using LoginCallback = OwnedCallback<bool, const std::string&>;
    using DownloadCallback = OwnedCallback<bool, const std::string&>;
    using UploadCallback = OwnedCallback<bool>;

    ChannelApi() = default;
    virtual ~ChannelApi();
    ChannelApi(const ChannelApi&) = delete;
    ChannelApi& operator=(const ChannelApi&) = delete;

    void Construct(Engine::SignalBus& signalBus, HalvoApi& halvoApi, SessionData& session);

    virtual void Initialize();
    virtual void Login(LoginCallback onLogin);
    virtual void UploadArchive(const std::string& saveText, UploadCallback onUploaded);
    void DownloadArchive(DownloadCallback onDownloaded);

    bool IsInitialized() const { return initialized_; }

protected:
    virtual void OnHalvoLogin(const Signals::OnHalvoLoginSignal& signal);
    virtual void OnLoginResult(bool success, const std::string& userId);
    void OnHalvoDownloadArchive(const Signals::OnHalvoDownloadArchiveSignal& signal);
    void OnHalvoUploadArchive(const Signals::OnHalvoUploadArchiveSignal& signal);

    Engine::SignalBus* SignalBus = nullptr;
    HalvoApi* halvoApiBase = nullptr;
    SessionData* Session = nullptr;
    LoginCallback onLogin;
    DownloadCallback onArchiveDownloaded;
    UploadCallback onArchiveUploaded;
    std::vector<Engine::SignalConnection> connections_;

private:
    bool initialized_ = false;
};

// This build's adapter: the channel's sign-in chain "init", "signIn", the play state,
// "getGamePlayer", then the publisher login with the channel's access token. The chain
// remembers the one answer it waits for and acts once on it; any other answer (late, repeated,
// from an earlier try) is logged and ignored. Login starts it afresh. A failure at any step,
// a native call that throws included, ends it with OnLoginResult(false); a minor ends it with
// OnUnderAgeSignal only.
class ChannelHmsApi : public ChannelApi {
    ENGINE_TYPE(ChannelHmsApi, ChannelApi)
    enum class Step { Idle, Init, SignIn, PlayState, PlayerInfo, PublisherLogin };

    void Construct(Engine::SignalBus& signalBus, HalvoApi& halvoApi, SessionData& session, HuaWei::HmsApi& hmsApi);

    void Initialize() override;
    void Login(LoginCallback onLogin) override;

    // The bound bridge as the channel's variant (null when it is another class).
    HalvoHmsApi* halvoApi() const;
    Step WaitingFor() const { return waiting_; }

protected:
    void OnHalvoLogin(const Signals::OnHalvoLoginSignal& signal) override;

private:
    void OnHmsInit(const Signals::OnHmsInitSignal& signal);
    void OnHmsLogin(const Signals::OnHmsLoginSignal& signal);
    void OnOnHmsCheckRealNameStatus(const Signals::OnHmsCheckRealNameStatusSignal& signal);
    void OnHmsGetPlayerInfo(const Signals::OnHmsGetPlayerInfoSignal& signal);
    // False (logged) when the chain does not wait for `step`'s answer.
    bool Expect(Step step, const char* answer);
    void Fail(const std::string& warning);

    HuaWei::HmsApi* hmsApi_ = nullptr;
    Step waiting_ = Step::Idle;
};

}  // namespace Brevant::Support::Channel
