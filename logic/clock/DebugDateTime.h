#pragma once

// A game clock for developers that runs from a chosen date: the start date plus the engine's
// scaled time since the application started (so a raised time scale speeds it up). Bound in
// place of the server clock by the developer option --debug-date DATE ("yyyy-MM-dd" or
// "yyyy-MM-dd HH:mm:ss", local time). Like the device clock it needs no calibration and
// fires OnTimeCalibratedSignal once when initialised, so that nothing waiting for
// calibration stalls under it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/helpers/IDateTime.h"
#include "platform/di/Initializable.h"
#include "platform/di/SignalBus.h"

namespace Engine {
class Container;
}

namespace Brevant::BusinessLogic::DateTimeUtils {

class DebugDateTime final : public TK::Date::IDateTime, public Engine::IInitializable {
    ENGINE_TYPE(DebugDateTime, TK::Date::IDateTime, Engine::IInitializable)
    static constexpr std::string_view kOption = "--debug-date";

    // A text that is no date: an error log, and the clock starts from the device's now.
    explicit DebugDateTime(const std::string& initDate);

    void Construct(Engine::SignalBus& bus) { signalBus = &bus; }
    void Initialize() override;

    bool HasCalibrated() const override { return true; }
    Engine::DateTime Now() const override;
    Engine::DateTime Today() const override { return Now().Date(); }
    Engine::DateTime Tomorrow() const override { return Today().AddDays(1); }
    bool IsHoliday(Engine::DateTime date) const override;
    Engine::DateTime DateTime(std::int64_t ticks) const {
        return Engine::DateTime(ticks, Engine::DateTimeKind::Local);
    }
    Engine::DateTime StartDate() const { return startDate; }

    static std::optional<Engine::DateTime> ParseDate(std::string_view text);
    // Consumes "--debug-date DATE" / "--debug-date=DATE" from `args`; the date text, if given.
    static std::optional<std::string> ApplyCommandLine(std::vector<std::string>& args);

private:
    Engine::DateTime startDate;
    Engine::SignalBus* signalBus = nullptr;
};

// Binds a DebugDateTime starting at `initDate` as the game clock (TK::Date::IDateTime) in
// place of whatever was bound before in this container, with the container's initialise
// call. For the developer option; nothing else changes.
void BindDebugDateTime(Engine::Container& container, const std::string& initDate);

}  // namespace Brevant::BusinessLogic::DateTimeUtils
