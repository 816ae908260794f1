/*
 * Runs a game clock from a chosen date instead of the device's. ApplyCommandLine takes the date
 * text out of the arguments, BindDebugDateTime builds the clock from such a text and puts it
 * behind the game's clock interface, and the constructor parses it once into a fixed start. Now
 * derives each reading from that start, and Today and Tomorrow follow from Now.
 */
#include "logic/clock/DebugDateTime.h"

#include <memory>

#include "definitions/defined/Signals.h"
#include "framework/logging/TKLog.h"
#include "logic/clock/SimpleDateTime.h"
#include "platform/core/Time.h"
#include "platform/core/TimeSpan.h"
#include "platform/di/Container.h"

namespace Brevant::BusinessLogic::DateTimeUtils {

std::optional<Engine::DateTime> DebugDateTime::ParseDate(std::string_view text) {
    for (std::string_view format : {std::string_view("yyyy-MM-dd HH:mm:ss"), std::string_view("yyyy-MM-dd")}) {
        if (auto parsed = Engine::DateTime::ParseExact(text, format)) {
            // The digits are kept and only the kind is set, so the typed hour is the hour the
            // clock shows.
            return Engine::DateTime(parsed->Ticks(), Engine::DateTimeKind::Local);
        }
    }
    // Other spellings get a general parse. A result that is not local is relabelled, not
    // converted, so its hour does not shift.
    if (auto parsed = Engine::DateTime::Parse(text)) {
        return parsed->Kind() == Engine::DateTimeKind::Local ? *parsed
                                                              : Engine::DateTime(parsed->Ticks(), Engine::DateTimeKind::Local);
    }
    return std::nullopt;
}

DebugDateTime::DebugDateTime(const std::string& initDate) {
    if (auto parsed = ParseDate(initDate)) {
        startDate = *parsed;
    } else {
        TK::TKLog::LogError("[DebugDateTime]not a date: {0}; the clock starts from now", initDate);
        startDate = Engine::DateTime::Now();
    }
}

void DebugDateTime::Initialize() {
    if (signalBus) signalBus->Fire(Defined::Signals::OnTimeCalibratedSignal(this));
}

Engine::DateTime DebugDateTime::Now() const {
    const Engine::Time* time = Engine::Time::TryCurrent();
    // With no engine time available the clock stands at the start date.
    return startDate + Engine::TimeSpan::FromSeconds(time ? time->ScaledTime() : 0.0);
}

bool DebugDateTime::IsHoliday(Engine::DateTime date) const { return IsWeekend(date); }

std::optional<std::string> DebugDateTime::ApplyCommandLine(std::vector<std::string>& args) {
    std::optional<std::string> date;
    for (std::size_t i = 0; i < args.size();) {
        // The option as the last argument has no value to take, so it stays in the list.
        if (args[i] == kOption && i + 1 < args.size()) {
            date = args[i + 1];
            // The index stays put after an erase because the next argument has moved into its
            // place. If the option is given twice, the last date wins.
            args.erase(args.begin() + static_cast<std::ptrdiff_t>(i), args.begin() + static_cast<std::ptrdiff_t>(i + 2));
        } else if (args[i].rfind(std::string(kOption) + "=", 0) == 0) {
            date = args[i].substr(kOption.size() + 1);
            args.erase(args.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    return date;
}

void BindDebugDateTime(Engine::Container& container, const std::string& initDate) {
    container.Bind<DebugDateTime, Engine::IInitializable>()
        .FromMethod([initDate](Engine::Container& owner) {
            auto clock = std::make_unique<DebugDateTime>(initDate);
            // The signal bus must be injected before Initialize, which fires nothing without it.
            owner.Inject(*clock);
            return clock;
        })
        .AsSingle()
        .NonLazy();
    container.Rebind<TK::Date::IDateTime>().FromResolve<DebugDateTime>();
}

}  // namespace Brevant::BusinessLogic::DateTimeUtils
