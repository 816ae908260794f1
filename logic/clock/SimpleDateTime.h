#pragma once

// The device's clock as the game clock. It needs no calibration, so it fires
// OnTimeCalibratedSignal once when the container initialises it, releasing whatever waits
// for calibration as the server clock does.

#include "framework/helpers/IDateTime.h"
#include "platform/di/Initializable.h"
#include "platform/di/SignalBus.h"

namespace Brevant::BusinessLogic::DateTimeUtils {

class SimpleDateTime final : public TK::Date::IDateTime, public Engine::IInitializable {
    ENGINE_TYPE(SimpleDateTime, TK::Date::IDateTime, Engine::IInitializable)

    void Construct(Engine::SignalBus& bus) { signalBus = &bus; }
    void Initialize() override;

    bool HasCalibrated() const override { return true; }
    Engine::DateTime Now() const override { return Engine::DateTime::Now(); }
    Engine::DateTime Today() const override { return Engine::DateTime::Today(); }
    // Now plus one day, cut to its date.
    Engine::DateTime Tomorrow() const override { return Now().AddDays(1).Date(); }
    bool IsHoliday(Engine::DateTime date) const override;

private:
    Engine::SignalBus* signalBus = nullptr;
};

// Saturday and Sunday, for every clock.
bool IsWeekend(Engine::DateTime date);

}  // namespace Brevant::BusinessLogic::DateTimeUtils
