#pragma once

// What the conditions and commands need of a schedule item; the schedule item implements it.

#include "definitions/defined/Enums.h"
#include "platform/reflection/Type.h"

namespace Brevant::Config {
class EndConfig;
}

namespace Brevant::BusinessLogic::Schedule {

class IScheduleItem {
    ENGINE_TYPE(IScheduleItem)
    virtual ~IScheduleItem() = default;
    virtual Defined::ScheduleState GetScheduleState() const = 0;
    // Finishes the schedule (its finish commands, then the finished signal).
    virtual void Finish() = 0;
    // Unlocks the ending and blocks the schedule by it (EndBlocked).
    virtual void BlockByEnd(const Config::EndConfig* end) = 0;
};

}  // namespace Brevant::BusinessLogic::Schedule
