#pragma once

// Resets its owner's daily state at local midnight: at once when initialised after its
// saved reset moment (a fresh alarm, or days that passed while the game was closed), and on
// every OnNewDayArrivedSignal. Each reset moves resetTs to the next local midnight. The owner
// keeps the alarm in a saved field of its own, so resetTs travels with the owner's record;
// it initialises the alarm when the owning item is picked and again after every load.
// The alarm listens for the new day as long as it lives and stops when it is destroyed.

#include <cstdint>
#include <functional>

#include "framework/helpers/IDateTime.h"
#include "logic/signals/ShellSignals.h"
#include "platform/di/Factory.h"
#include "platform/di/SignalBus.h"

namespace Brevant::BusinessLogic::DateTimeUtils {

class ResetByDayAlarm {
    ENGINE_TYPE(ResetByDayAlarm)
    using Factory = Engine::Factory<ResetByDayAlarm>;

    ResetByDayAlarm() = default;
    virtual ~ResetByDayAlarm();
    ResetByDayAlarm(const ResetByDayAlarm&) = delete;
    ResetByDayAlarm& operator=(const ResetByDayAlarm&) = delete;

    void Construct(TK::Date::IDateTime& clock, Engine::SignalBus& bus) {
        dateTime = &clock;
        signalBus = &bus;
    }

    // Stores the callback, resets at once when the reset moment has passed, and listens for
    // the new day (once, however often it is initialised).
    void Initialize(std::function<void()> onResetAction);
    void Reset();
    void OnNewDayArrived(const Signals::OnNewDayArrivedSignal& signal);

    std::int64_t resetTs = 0;  // saved with the owner

    static void DescribeType(Engine::TypeBuilder<ResetByDayAlarm>& t) {
        t.Field("resetTs", &ResetByDayAlarm::resetTs);
    }

private:
    TK::Date::IDateTime* dateTime = nullptr;
    Engine::SignalBus* signalBus = nullptr;
    std::function<void()> onReset;
};

}  // namespace Brevant::BusinessLogic::DateTimeUtils
