/*
 * Keeps a heartbeat going as a timer that renews itself: the answer to each request sets the
 * delay, and the timer's callback sends the next request. The handle next_ holds the pending timer
 * and is shared by scheduling, the query and the destructor.
 */
#include "online/sessionutils/HeartBeatReporter.h"

#include "online/remoterequest/IAntiAddictionApi.h"
#include "platform/routines/RoutineScheduler.h"

namespace Brevant::Support::SessionUtils {

HeartBeatReporter::HeartBeatReporter(RemoteRequest::IAntiAddictionApi& api, Engine::RoutineScheduler& scheduler)
    : api_(api), scheduler_(scheduler) {}

HeartBeatReporter::~HeartBeatReporter() {
    *alive_ = false;
    // The timer's callback captures a bare this, so a pending timer must not outlive the object.
    if (scheduler_.IsRunning(next_)) scheduler_.Stop(next_);
}

void HeartBeatReporter::Report() {
    std::weak_ptr<bool> alive = alive_;
    api_.StartHeartBeat().Then(
        [this, alive](float minutes) {
            if (alive.expired()) return;
            ScheduleNextReport(minutes);
        },
        [this, alive]() {
            if (alive.expired()) return;
            ScheduleNextReport(1);
        });
}

void HeartBeatReporter::ScheduleNextReport(float minutes) {
    if (scheduler_.IsRunning(next_)) scheduler_.Stop(next_);
    Engine::RoutineOptions options;
    options.segment = Engine::RoutineSegment::Realtime;
    next_ = scheduler_.CallAfter(static_cast<double>(minutes) * 60.0, [this] {
        // Cleared first, so that scheduling from Report does not try to stop the timer now
        // running.
        next_ = {};
        Report();
    }, options);
}

bool HeartBeatReporter::IsScheduled() const {
    return scheduler_.IsRunning(next_);
}

}  // namespace Brevant::Support::SessionUtils
