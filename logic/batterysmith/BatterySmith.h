#pragma once

// The battery smith app (item 101001018): every 8 hours a batch of 2 batteries is ready to
// claim; claiming starts the next batch. Once an hour the running batch may be sped up by a
// random 1 to 50 minutes. Two timers of the timer service drive it: 30006 (the batch, 28800 s)
// and 30007 (the speed-up cool-down, 3600 s). The item keeps no timer state of its own: at pick
// and at every load it subscribes to the timers still running and runs the finish step of
// each one that is not (so a new game starts with a batch ready and the speed-up available).
//
// The timer service keeps the item as a watcher: a removal unsubscribes it; a load replaces the
// timers (and their watchers) before the items, and nothing ticks once the container ends, so
// the item never reaches the service from its destructor (which may already be gone).
//
// Saved: speedUpCount, and through the item base the count (raised by every claim) and the
// dirty flag, which also lights the app's red dot (902001024) under the app's id.

#include <cstdint>
#include <string>
#include <utility>

#include "logic/app/ItemApp.h"
#include "logic/timer/ITimer.h"
#include "platform/di/BindingId.h"

namespace TK::GameBase {
class DiceRoller;
class IItemUpdater;
}  // namespace TK::GameBase
namespace Brevant::BusinessLogic::RedDot {
class IRedDotNode;
}

namespace Brevant::BusinessLogic {

class BatterySmith final : public App::ItemApp, public Timer::ITimerWatcher {
    ENGINE_TYPE(BatterySmith, App::ItemApp, Timer::ITimerWatcher)
public:
    static constexpr std::int32_t MinutesPerHour = 60;
    static constexpr std::int32_t SecondsPerMinute = 60;
    static constexpr std::int32_t AssembleTimerId = 30006;
    static constexpr std::int32_t SpeedUpTimerId = 30007;
    static constexpr std::int32_t BatchCount = 2;

    BatterySmith() = default;

    // Null where unbound (the item factory's own tests): that part is skipped.
    void Construct(Timer::ITimer* timerService, TK::GameBase::IItemUpdater* updater,
                   Engine::Id<RedDot::IRedDotNode*, 902001024> redDot, TK::GameBase::DiceRoller* dice);

    std::int32_t TimeCost() const { return timeCost; }
    std::int32_t ClaimableCount() const { return claimableCount; }
    std::int32_t SpeedUpCount() const { return speedUpCount; }
    bool CanSpeedUp() const;
    std::int32_t RefreshClaimableCount() const { return BatchCount; }

    // Also sets the red-dot entry keyed by the app's id.
    void SetIsDirty(bool value) override;
    // Nothing ready: nothing. Else +2 batteries ("bs"), the item's own count +2, a new batch.
    void Claim();
    // During the cool-down: nothing. Else the batch loses 1 to 50 minutes and the cool-down starts.
    void SpeedUp();

    void OnTimerUpdate(std::int32_t timerId, float remainSeconds) override;
    void OnTimerFinish(std::int32_t timerId) override;

    std::string ToString() const override;
    void OnPicked() override;
    void OnLoaded() override;
    void OnRemoved() override;

    static std::int32_t HourToSeconds(std::int32_t h) { return h * MinutesPerHour * SecondsPerMinute; }
    static std::int32_t MinuteToSeconds(std::int32_t m) { return m * SecondsPerMinute; }

    static void DescribeType(Engine::TypeBuilder<BatterySmith>& t) {
        t.Field("speedUpCount", &BatterySmith::speedUpCount);
    }

private:
    void RefreshTimerState();
    void Unwatch();

    std::int32_t speedUpCount = 0;
    const std::int32_t timeCost = 28800;
    const std::int32_t speedUpCd = 3600;
    const std::pair<std::int32_t, std::int32_t> speedUpRange{1, 50};
    std::int32_t claimableCount = 0;
    Timer::ITimer* timer = nullptr;
    TK::GameBase::IItemUpdater* itemUpdater = nullptr;
    RedDot::IRedDotNode* unreadSetter = nullptr;
    TK::GameBase::DiceRoller* diceRoller = nullptr;
};

}  // namespace Brevant::BusinessLogic
