#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "definitions/defined/Signals.h"
#include "framework/helpers/IDateTime.h"
#include "platform/di/Initializable.h"
#include "platform/di/SignalConnection.h"
#include "platform/routines/RoutineHandle.h"

namespace Engine {
class RoutineScheduler;
class SignalBus;
}  // namespace Engine
namespace Brevant::Defined::Interfaces {
class IServerTimeApi;
}

namespace Brevant::Support::TimeUtils {

// The game clock: the server's time at the last calibration plus the unscaled time elapsed
// since, so moving the device clock does not move game time. Calibrates at start and on every
// focus gain, one calibration at a time: a focus gain cancels a pending retry and asks afresh,
// and a reply to a superseded query is ignored. After a failure the next query goes out 0.1 s
// later ten times, then the wait doubles up to the longest wait (30 s by default).
class ServerTime final : public TK::Date::IDateTime, public Engine::IInitializable {
    ENGINE_TYPE(ServerTime, TK::Date::IDateTime, Engine::IInitializable)

    static constexpr double kQuickRetrySeconds = 0.1;
    static constexpr int kQuickRetries = 10;

    // `unscaledSeconds` reads the engine's unscaled real time; retries are delayed calls of
    // `scheduler` in its real-time segment.
    ServerTime(Engine::RoutineScheduler& scheduler, std::function<double()> unscaledSeconds,
               double maxRetryWaitSeconds = 30);
    ~ServerTime() override;

    // Injection; breaks the cycle client -> session -> clock -> client.
    void Construct(Defined::Interfaces::IServerTimeApi& api, Engine::SignalBus& signalBus);
    void Initialize() override;

    void Calibrate();
    void OnTimeFetched(std::int64_t milliseconds);
    void OnGameFocusChanged(const Defined::Signals::OnGameFocusChangedSignal& signal);

    bool HasCalibrated() const override { return hasCalibrated_; }
    Engine::DateTime Now() const override;
    Engine::DateTime Tomorrow() const override { return Today().AddDays(1); }
    Engine::DateTime Today() const override { return Now().Date(); }
    bool IsHoliday(Engine::DateTime date) const override;

    // The wait before retry number `failures` (1-based).
    double RetryDelay(int failures) const;
    bool IsRetryPending() const;

private:
    void ScheduleCalibrate();

    Engine::RoutineScheduler& scheduler_;
    std::function<double()> unscaledSeconds_;
    double maxRetryWaitSeconds_;
    Defined::Interfaces::IServerTimeApi* api_ = nullptr;
    Engine::SignalBus* signalBus_ = nullptr;
    Engine::SignalConnection focus_;
    Engine::RoutineHandle retry_;
    bool hasCalibrated_ = false;
    std::int64_t serverUnixTs_ = 0;
    double chkPtTime_ = 0;  // double: single precision drifts seconds within weeks
    std::uint64_t generation_ = 0;
    int failures_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Brevant::Support::TimeUtils
