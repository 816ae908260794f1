#pragma once

#include <cstdint>
#include <string>

#include "platform/device/NativeBridge.h"
#include "platform/io/JsonValue.h"
#include "platform/scene/Component.h"

namespace Engine {
class SignalBus;
}
namespace Brevant::Support::Channel {
class HalvoApi;
class SessionData;
}  // namespace Brevant::Support::Channel

namespace Brevant::UI::BeginGame {

// Receives the publisher helper's answers {"callbackType", "code", "data"} (the bridge
// delivers them to the object kReceiverObject, method kReceiverMethod), stores the session's
// tokens and fires the channel signals. Lives on a start-scene object that survives scene
// changes; it listens while enabled. A text that is not a well-formed answer is dropped with
// an error by the bridge. Tokens and save texts are never logged.
//
// A "login" or "refreshToken" success is read whole first ("uid", "refreshToken",
// "accessToken", "starToken", each a string): a missing or mistyped member stores nothing and
// fires that kind's failure, so a waiting login screen hears of it. With the bridge injected,
// such an answer counts only while a bridge call waits for it: a repeated one is ignored.
class HalvoCallback : public Engine::Component {
    ENGINE_TYPE(HalvoCallback, Engine::Component)
public:
    static constexpr const char* kReceiverObject = "HalvoCallback";
    static constexpr const char* kReceiverMethod = "OnHalvoCallback";
    static constexpr std::int32_t StatusCodeSuccess = 10010;

    void Construct(Engine::SignalBus* signalBus, Support::Channel::SessionData* session,
                   Support::Channel::HalvoApi* halvoApi) {
        signalBus_ = signalBus;
        session_ = session;
        halvoApi_ = halvoApi;
    }

    // The entry: a parsed answer (the bridge parses the text).
    void OnHalvoCallback(const Engine::NativeCallback& callback);

protected:
    virtual void OnLogin(std::int32_t code, const Engine::JsonValue& data);
    virtual void OnRefreshToken(std::int32_t code, const Engine::JsonValue& data);
    virtual void OnDownloadArchive(std::int32_t code, const Engine::JsonValue& data);
    virtual void OnUploadArchive(std::int32_t code, const Engine::JsonValue& data);
    virtual void OnCheckRealNameStatus(std::int32_t code, const std::string& text);
    void OnLoadedRewardAd(std::int32_t code, const std::string& data);
    void OnPlayedRewardAd(std::int32_t code, const std::string& data);
    void OnAdError(const std::string& data);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    Engine::SignalBus* signalBus_ = nullptr;
    Support::Channel::SessionData* session_ = nullptr;
    Support::Channel::HalvoApi* halvoApi_ = nullptr;

private:
    // Stores the four session values of a good answer; false (nothing stored) when the data
    // is not an object of four strings or the session refuses a write.
    bool StoreLogin(const Engine::JsonValue& data, const char* kind);

    Engine::NativeReceiverConnection receiver_;
};

}  // namespace Brevant::UI::BeginGame

namespace Brevant::Support::HuaWei {

// This build's receiver: the real-name answer is the channel's play state (10010 adult,
// anything else a minor) and fires OnHmsCheckRealNameStatusSignal.
class HmsHalvoCallback : public UI::BeginGame::HalvoCallback {
    ENGINE_TYPE(HmsHalvoCallback, UI::BeginGame::HalvoCallback)
protected:
    void OnCheckRealNameStatus(std::int32_t code, const std::string& text) override;
};

}  // namespace Brevant::Support::HuaWei
