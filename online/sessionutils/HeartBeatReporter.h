#pragma once

#include <memory>

#include "platform/reflection/Type.h"
#include "platform/routines/RoutineHandle.h"

namespace Engine {
class RoutineScheduler;
}
namespace Brevant::Support::RemoteRequest {
class IAntiAddictionApi;
}

namespace Brevant::Support::SessionUtils {

// Reports the online heartbeat at the interval the account service answers (1 minute), and a
// minute after a failure. Idle until Report is called (nothing in the game starts it); then it
// reports until it is destroyed.
class HeartBeatReporter {
public:
    HeartBeatReporter(RemoteRequest::IAntiAddictionApi& api, Engine::RoutineScheduler& scheduler);
    ~HeartBeatReporter();
    HeartBeatReporter(const HeartBeatReporter&) = delete;
    HeartBeatReporter& operator=(const HeartBeatReporter&) = delete;

    void Report();
    void ScheduleNextReport(float minutes);
    bool IsScheduled() const;

private:
    RemoteRequest::IAntiAddictionApi& api_;
    Engine::RoutineScheduler& scheduler_;
    Engine::RoutineHandle next_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Brevant::Support::SessionUtils
