/*
 * Turns periodic reachability readings into change signals. Initialize starts an endless routine
 * that waits a second and then calls Poll, whose mapped reading goes through SetNetworkState. That
 * setter drops repeated values, so a steady connection stays silent. The routine holds a raw
 * pointer to the watcher, which is why the destructor stops it.
 */
#include "logic/network/NetworkStateWatcher.h"

#include "definitions/defined/EnumName.h"
#include "framework/logging/TKLog.h"
#include "logic/network/NetworkSignals.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/routines/Routine.h"
#include "platform/routines/RoutineScheduler.h"
#include "platform/routines/Wait.h"

namespace Brevant::BusinessLogic::Network {

ENGINE_INJECTABLE(NetworkStateWatcher);

namespace {
Engine::Routine PollEverySecond(NetworkStateWatcher* watcher) {
    for (;;) {
        co_await Engine::Wait::SecondsRealtime(1.0);
        watcher->Poll();
    }
}
}  // namespace

NetworkStateWatcher::~NetworkStateWatcher() { routine.Stop(); }

void NetworkStateWatcher::Initialize() {
    // A repeated call must not start a second routine beside the running one.
    if (routine.IsRunning()) return;
    Engine::RoutineScheduler* scheduler = Engine::RoutineScheduler::TryCurrent();
    if (!scheduler) {
        TK::TKLog::LogWarning("[NetworkStatusWatcher]no routine scheduler: the network state is not watched");
        return;
    }
    routine = scheduler->Start(PollEverySecond(this),
                               {.tag = "NetworkStateWatcher", .segment = Engine::RoutineSegment::Realtime});
}

void NetworkStateWatcher::SetNetworkState(Defined::NetworkState state) {
    if (state == networkState) return;
    // Stored before the signal fires, so a listener that asks the watcher already gets the new
    // state.
    networkState = state;
    TK::TKLog::LogInfo("[NetworkStatusWatcher]网络状态改变为：{0}", Defined::EnumName(state));
    if (signalBus) signalBus->Fire(OnNetworkStateChangedSignal(state));
}

Defined::NetworkState NetworkStateWatcher::FromReachability(Engine::NetworkReachability reachability) {
    switch (reachability) {
        case Engine::NetworkReachability::Carrier:
            return Defined::NetworkState::MobileNetwork;
        case Engine::NetworkReachability::LocalNetwork:
            return Defined::NetworkState::WifiNetwork;
        // Shares the final return with any value outside the enum.
        case Engine::NetworkReachability::None:
            break;
    }
    return Defined::NetworkState::NoNetwork;
}

}  // namespace Brevant::BusinessLogic::Network
