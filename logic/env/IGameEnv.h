#pragma once

#include "definitions/defined/Enums.h"
#include "logic/Forward.h"
#include "logic/schedule/IScheduleItem.h"
#include "platform/reflection/Type.h"

namespace Brevant::BusinessLogic::Env {

// What is being played: the schedule the player opened (set by the schedule player, the
// memoir and the replay context; read by the dialogue commands). Not saved.
class IGameEnv {
    ENGINE_TYPE(IGameEnv)
    virtual ~IGameEnv() = default;

    virtual Schedule::IScheduleItem* CurrentSchedule() const = 0;
    virtual void SetCurrentSchedule(Schedule::IScheduleItem* schedule) = 0;
    virtual Defined::ScheduleVisitState ScheduleVisitState() const = 0;
    virtual void SetScheduleVisitState(Defined::ScheduleVisitState state) = 0;
};

}  // namespace Brevant::BusinessLogic::Env
