#pragma once

// What a gift commodity needs of the schedule unlocker: offer the gift's schedule for
// unlocking. Bound to the schedule unlocker once it exists; unbound, gifts offer nothing.

#include "platform/reflection/Type.h"

namespace Brevant::Config {
class ScheduleConfig;
}

namespace Brevant::BusinessLogic::Commodity {

class IScheduleUnlockerSeam {
    ENGINE_TYPE(IScheduleUnlockerSeam)
    virtual ~IScheduleUnlockerSeam() = default;
    virtual void TryToUnlock(const Config::ScheduleConfig* schedule) = 0;
};

}  // namespace Brevant::BusinessLogic::Commodity
