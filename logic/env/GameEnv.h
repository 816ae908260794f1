/*
 * Holds the current schedule and its visit state as two plain values that callers set separately.
 * Setting one does not touch the other, and nobody is notified.
 */
#pragma once

#include "logic/env/IGameEnv.h"

namespace Brevant::BusinessLogic::Env {

class GameEnv final : public IGameEnv {
    ENGINE_TYPE(GameEnv, IGameEnv)

    Schedule::IScheduleItem* CurrentSchedule() const override { return schedule; }
    void SetCurrentSchedule(Schedule::IScheduleItem* value) override { schedule = value; }
    Defined::ScheduleVisitState ScheduleVisitState() const override { return visitState; }
    void SetScheduleVisitState(Defined::ScheduleVisitState state) override { visitState = state; }

private:
    // Not owned: nothing here deletes it. Null until one is set.
    Schedule::IScheduleItem* schedule = nullptr;
    Defined::ScheduleVisitState visitState = Defined::ScheduleVisitState::Default;
};

}  // namespace Brevant::BusinessLogic::Env
