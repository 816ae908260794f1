/*
 * Registers the game clock and the objects that depend on it in the project container. The
 * bindings written here store factories, which read the install environment only when they run.
 * The counters and the alarm resolve the clock as IDateTime, while the clock itself is built
 * without its api and gets it from a separate wiring step. The order of the bindings is therefore
 * part of the behaviour.
 */
#include "online/install/TimeUtilsInstaller.h"

#include <chrono>
#include <functional>
#include <memory>

#include "definitions/defined/Signals.h"
#include "definitions/interfaces/IServerTimeApi.h"
#include "framework/helpers/IDateTime.h"
#include "logic/clock/ClockBindings.h"
#include "online/install/OnlineInstallers.h"
#include "online/timeutils/Alarm0Clock.h"
#include "online/timeutils/ServerTime.h"
#include "online/timeutils/UserOnlineTime.h"
#include "platform/core/Time.h"
#include "platform/di/Container.h"
#include "platform/routines/RoutineScheduler.h"

namespace Brevant::Support::TimeUtils {

namespace {

// Made last at start: hands the clock its api, which breaks the cycle
// client -> session -> clock -> client.
struct ServerTimeWiring {
    ENGINE_STRUCT(ServerTimeWiring)
    static void DescribeType(Engine::TypeBuilder<ServerTimeWiring>&) {}
};

// Picks the source of seconds once, when called: the environment's function, else the current
// Engine::Time, else the steady clock. The second choice keeps a bare pointer, so that Time object
// must outlive the returned function.
std::function<double()> UnscaledClock(const Install::OnlineEnvironment& environment) {
    if (environment.UnscaledSeconds) return environment.UnscaledSeconds;
    if (const Engine::Time* time = Engine::Time::TryCurrent()) {
        return [time] { return time->UnscaledTime(); };
    }
    // Counts from this call, so a reading taken 2.5 seconds later gives about 2.5. Changes of the
    // wall clock do not move it.
    const auto start = std::chrono::steady_clock::now();
    return
        [start] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
}

}  // namespace

void TimeUtilsInstaller::InstallBindings() {
    Engine::Container& c = GetContainer();
    // The factories capture the environment by reference and run after this method has returned,
    // so it must outlive them.
    Install::OnlineEnvironment& env = environment_;
    c.Bind<ServerTime, TK::Date::IDateTime, Engine::IInitializable>()
        .FromMethod([&env] {
            Engine::RoutineScheduler& scheduler =
                env.Scheduler ? *env.Scheduler : Engine::RoutineScheduler::Current();
            return std::make_unique<ServerTime>(scheduler, UnscaledClock(env),
                                                env.Settings.CalibrationMaxWaitSeconds);
        })
        .AsCached()
        .NonLazy();
    // The online-time counters, eager, after the clock.
    c.Bind<UserOnlineTime, Engine::IInitializable>()
        .FromMethod([&env](Engine::Container& container) {
            // Prefs must be set by the time this factory runs, since it is dereferenced here.
            return std::make_unique<UserOnlineTime>(container.InstallSignalBus(),
                                                    container.Resolve<TK::Date::IDateTime>(), *env.Prefs);
        })
        .AsCached()
        .NonLazy();
    c.Bind<UserOnlineTimeToday, Engine::IInitializable>()
        .FromMethod([&env](Engine::Container& container) {
            return std::make_unique<UserOnlineTimeToday>(
                container.InstallSignalBus(), container.Resolve<TK::Date::IDateTime>(), *env.Prefs);
        })
        .AsCached()
        .NonLazy();
    BusinessLogic::InstallResetByDayAlarmBindings(c);
    c.DeclareSignal<Defined::Signals::OnTimeCalibratedSignal>();
    // The value carries no data; the binding exists for what its factory does to the cached
    // ServerTime.
    c.Bind<ServerTimeWiring>()
        .FromMethod([](Engine::Container& container) {
            container.Resolve<ServerTime>().Construct(
                container.Resolve<Defined::Interfaces::IServerTimeApi>(), container.InstallSignalBus());
            return ServerTimeWiring{};
        })
        .AsCached()
        .NonLazy();
    // Last: the day-change alarm.
    c.Bind<Alarm0Clock, Engine::IInitializable>()
        .FromMethod([&env](Engine::Container& container) {
            Engine::RoutineScheduler& scheduler =
                env.Scheduler ? *env.Scheduler : Engine::RoutineScheduler::Current();
            return std::make_unique<Alarm0Clock>(container.InstallSignalBus(),
                                                 container.Resolve<TK::Date::IDateTime>(), scheduler);
        })
        .AsCached();
}

}  // namespace Brevant::Support::TimeUtils
