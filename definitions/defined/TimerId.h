/*
 * Gives the timer service's persistent timers fixed 32-bit ids as compile-time constants, running
 * from 30001 to 30009 without a gap or a repeat. A new timer needs a number of its own, or it
 * could not be told from an existing one.
 */
#pragma once

#include <cstdint>

namespace Brevant::Defined {

// Ids of the persistent timers of the timer service.
struct TimerId {
    static constexpr std::int32_t ChatRoomBtnClueHint = 30001;
    static constexpr std::int32_t ScheduleTip = 30002;
    static constexpr std::int32_t DetectiveMarketDateTracker = 30003;
    static constexpr std::int32_t DetectiveMarketPreviewAnimation = 30004;
    static constexpr std::int32_t VerifyPhone = 30005;
    static constexpr std::int32_t BatteryAssemble = 30006;
    static constexpr std::int32_t BatteryAssembleSpeedUp = 30007;
    static constexpr std::int32_t BatteryPermVipRetire = 30008;
    static constexpr std::int32_t BatteryPeriodVipExpire = 30009;
};

}  // namespace Brevant::Defined
