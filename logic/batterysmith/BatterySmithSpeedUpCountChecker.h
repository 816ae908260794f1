#pragma once

// Met when the battery smith's speed-up count compares with Num. The count is read only once
// the battery-smith app (item 101001018) is owned: until then the checker waits for its pick
// (the waiting step); from then every speed-up re-checks. Latched once met.

#include "logic/batterysmith/BatterySmithSignals.h"
#include "logic/condition/TkConditionChecker.h"

namespace Brevant::Business::Condition {

class TkConditionBatterySmithSpeedUpCountChecker final : public TkConditionChecker {
    ENGINE_TYPE(TkConditionBatterySmithSpeedUpCountChecker, TkConditionChecker)
    using TkConditionChecker::TkConditionChecker;
    static constexpr std::int32_t BatterySmithItemId = 101001018;
    void Run() override;
    void Dispose() override;

private:
    void OnBatterySmithUnlocked();
    void CheckInternal();
    void OnSpeedUp(const BusinessLogic::OnBatterySmithSpeedUpSignal&) { CheckInternal(); }
};

}  // namespace Brevant::Business::Condition
