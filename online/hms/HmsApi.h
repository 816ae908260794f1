#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Result.h"
#include "platform/device/NativeBridge.h"
#include "platform/io/JsonValue.h"
#include "platform/reflection/Type.h"
#include "platform/scene/Component.h"

namespace Engine {
class SignalBus;
}

namespace Brevant::Support::HuaWei {

// The channel's native helper: one static call per operation, each logged first. Answers come
// back through HmsCallback (and the play state through the publisher receiver). A native
// exception is the returned error; no answer follows it.
class HmsApi {
    ENGINE_TYPE(HmsApi)
    static constexpr const char* kJavaClass = "com.tovarek.brevant.helper.HmsApi";

    virtual ~HmsApi() = default;

    Engine::Status Init();
    Engine::Status Login();
    Engine::Status GetUserPlayState();
    Engine::Status GetPlayerInfo();
    Engine::Status ShowFloatWindow();
    Engine::Status HideFloatWindow();
    Engine::Status InitAds();
    Engine::Status CreateRewardAd(std::string_view unitId);
    Engine::Status LoadRewardAd();
    Engine::Status PlayRewardAd();

private:
    static Engine::Status CallSdk(std::string_view method);
    static Engine::Status CallSdk(std::string_view method, std::string_view argument);
};

// Receives the channel helper's answers (object kReceiverObject, method kReceiverMethod) and
// fires the Hms signals. On a start-scene object that survives scene changes; listens while
// enabled. The player information's data is the access token and is never logged; the
// sign-in data is logged by its length only.
class HmsCallback : public Engine::Component {
    ENGINE_TYPE(HmsCallback, Engine::Component)
public:
    static constexpr const char* kReceiverObject = "HmsCallback";
    static constexpr const char* kReceiverMethod = "OnHmsCallback";
    static constexpr std::int32_t StatusCode_Success = 10010;

    void Construct(Engine::SignalBus* signalBus) { signalBus_ = signalBus; }
    void OnHmsCallback(const Engine::NativeCallback& callback);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnInitCallback(std::int32_t code, const std::string& data);
    void OnLoginCallback(std::int32_t code, const std::string& data);
    void OnGetPlayerInfoCallback(std::int32_t code, const std::string& data);
    void OnLoadedRewardAd(std::int32_t code, const std::string& data);
    void OnPlayedRewardAd(std::int32_t code, const std::string& data);

    Engine::SignalBus* signalBus_ = nullptr;
    Engine::NativeReceiverConnection receiver_;
};

// Hides the channel's floating button while the game is paused, shows it on resume.
class HmsFloatWindowController : public Engine::Component {
    ENGINE_TYPE(HmsFloatWindowController, Engine::Component)
public:
    void Construct(HmsApi* hmsApi) { hmsApi_ = hmsApi; }

protected:
    void Start() override;
    void OnApplicationPause(bool paused) override;

private:
    HmsApi* hmsApi_ = nullptr;
};

}  // namespace Brevant::Support::HuaWei
