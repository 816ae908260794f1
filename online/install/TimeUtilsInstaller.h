#pragma once

// The time installer of the project container (module 14), in this order: ServerTime (the game
// clock: IDateTime and initializable, made at start; its api is handed over once everything is
// made), UserOnlineTime and UserOnlineTimeToday (eager), the factory of reset-by-day alarms,
// OnTimeCalibratedSignal, last Alarm0Clock (initializable).

#include "platform/di/Installer.h"

namespace Brevant::Support::Install {
struct OnlineEnvironment;
}

namespace Brevant::Support::TimeUtils {

class TimeUtilsInstaller : public Engine::Installer {
public:
    explicit TimeUtilsInstaller(Install::OnlineEnvironment& environment) : environment_(environment) {}
    void InstallBindings() override;

private:
    Install::OnlineEnvironment& environment_;
};

}  // namespace Brevant::Support::TimeUtils
