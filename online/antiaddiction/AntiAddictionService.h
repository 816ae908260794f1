#pragma once

#include <memory>

#include "platform/di/Initializable.h"
#include "platform/di/Promise.h"
#include "platform/reflection/Type.h"
#include "platform/routines/RoutineHandle.h"

namespace Engine {
class RoutineScheduler;
class SignalBus;
}  // namespace Engine
namespace TK::Date {
class IDateTime;
}
namespace Brevant::Defined::Interfaces {
class IUser;
}
namespace Brevant::Defined::Signals {
struct OnGameFocusChangedSignal;
}
namespace Brevant::Support::RemoteRequest {
class IAntiAddictionApi;
}
namespace Brevant::Support::TimeUtils {
class UserOnlineTimeToday;
}

namespace Brevant::Support::AntiAddiction {

// The strict policy of this build: a logged-in player under 18 may not play. A refusal fires
// OnUnderAgeSignal and rejects with -9001 (HalvoRequestError::AntiAddictionFailed).
class AntiAddictionService {
    ENGINE_TYPE(AntiAddictionService)
    AntiAddictionService() = default;
    virtual ~AntiAddictionService();
    AntiAddictionService(const AntiAddictionService&) = delete;
    AntiAddictionService& operator=(const AntiAddictionService&) = delete;

    void Construct(Defined::Interfaces::IUser& user, RemoteRequest::IAntiAddictionApi& api, Engine::SignalBus& signalBus);

    // Asks the anti-addiction service for the real-name status (on -1, once the partner
    // service's), then checks; other rejections pass through unchanged.
    virtual Engine::Promise<void> Query();
    // The check alone, on the session as it is.
    virtual Engine::Promise<void> Check();
    // What the login processor calls after a real-name dialog: the check alone.
    Engine::Promise<void> CheckInternal() { return Check(); }

    static constexpr const char* kMinorMessage = "本游戏暂不支持实名认证18周岁以下的用户登录体验";

protected:
    // Steps 1 to 3 of both checks: true when the player may play without more rules.
    bool PassesWithoutRules();

    Defined::Interfaces::IUser* user_ = nullptr;
    RemoteRequest::IAntiAddictionApi* api_ = nullptr;
    Engine::SignalBus* signalBus_ = nullptr;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The time-window policy, kept beside the strict one and not bound in this build: minors may
// play on Fridays, Saturdays, Sundays and holidays, from 20:00 to before 21:00, under 3600 s a
// day. A refusal fires OnAntiAddictionStopPlaySignal and rejects with -9001; a running re-check
// repeats the check once a second until a refusal or a focus loss.
class AntiAddictionServiceFullAge final : public AntiAddictionService, public Engine::IInitializable {
    ENGINE_TYPE(AntiAddictionServiceFullAge, AntiAddictionService, Engine::IInitializable)
    explicit AntiAddictionServiceFullAge(Engine::RoutineScheduler& scheduler) : scheduler_(scheduler) {}
    ~AntiAddictionServiceFullAge() override;

    void Construct(Defined::Interfaces::IUser& user, RemoteRequest::IAntiAddictionApi& api, Engine::SignalBus& signalBus,
                   TK::Date::IDateTime& dateTime, TimeUtils::UserOnlineTimeToday& onlineToday);

    static constexpr float UnderageTimeLimit = 3600.0f;

    Engine::Promise<void> Check() override;
    void ScheduleCheck();
    void OnGameFocusChanged(const Defined::Signals::OnGameFocusChangedSignal& signal);
    void Initialize() override {}
    bool IsRechecking() const;

private:
    void RunCheck();

    Engine::RoutineScheduler& scheduler_;
    TK::Date::IDateTime* dateTime_ = nullptr;
    TimeUtils::UserOnlineTimeToday* onlineToday_ = nullptr;
    Engine::RoutineHandle handle_;
};

}  // namespace Brevant::Support::AntiAddiction
