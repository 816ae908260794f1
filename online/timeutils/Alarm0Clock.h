#pragma once

#include <cstdint>

#include "platform/di/Initializable.h"
#include "platform/di/SignalConnection.h"
#include "platform/reflection/Type.h"
#include "platform/routines/RoutineHandle.h"

namespace Engine {
class RoutineScheduler;
class SignalBus;
}  // namespace Engine
namespace TK::Date {
class IDateTime;
}

namespace Brevant::Support::TimeUtils {

// Fires OnNewDayArrivedSignal when the game clock's date moves on. Its once-a-second check
// starts at the first calibration and runs for the rest of the process (real time, so the
// scene dialogue's time scale does not speed it up). A date that moves backwards fires
// nothing; the next day comes when the date passes the last one seen.
class Alarm0Clock final : public Engine::IInitializable {
    ENGINE_TYPE(Alarm0Clock, Engine::IInitializable)

    Alarm0Clock(Engine::SignalBus& signalBus, TK::Date::IDateTime& dateTime, Engine::RoutineScheduler& scheduler);
    ~Alarm0Clock() override;

    // Takes today's date (the device's before the first calibration) and waits for a calibration.
    void Initialize() override;
    // Starts the check unless it runs.
    void RestartCountDownTimer();
    bool IsRunning() const;

private:
    void Check();
    void OnNewDayArrived();

    Engine::SignalBus& signalBus_;
    TK::Date::IDateTime& dateTime_;
    Engine::RoutineScheduler& scheduler_;
    Engine::SignalConnection calibrated_;
    Engine::RoutineHandle handle_;
    std::int64_t today_ = 0;
};

}  // namespace Brevant::Support::TimeUtils
