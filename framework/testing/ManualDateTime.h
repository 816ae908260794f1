/*
 * Serves a settable local time as the game's clock, with the day queries derived from that one
 * stored value, so tests choose exactly when time passes.
 */
#pragma once

#include "framework/helpers/IDateTime.h"
#include "platform/core/DateTime.h"
#include "platform/core/TimeSpan.h"

namespace TK::Testing {

// A game clock that stands still until told to move.
class ManualDateTime final : public TK::Date::IDateTime {
    ENGINE_TYPE(ManualDateTime, TK::Date::IDateTime)
    explicit ManualDateTime(Engine::DateTime now = Engine::DateTime(2026, 7, 15, 9, 30, 0, 0,
                                                                    Engine::DateTimeKind::Local))
        : now_(now) {}

    void Set(Engine::DateTime now) { now_ = now; }
    // Moves relative to the current value; a negative span turns the clock back.
    void Advance(Engine::TimeSpan span) { now_ = now_ + span; }
    void SetCalibrated(bool calibrated) { calibrated_ = calibrated; }

    bool HasCalibrated() const override { return calibrated_; }
    Engine::DateTime Now() const override { return now_; }
    // Midnight of the stored day, so Tomorrow() is the next midnight and not 24 hours from Now().
    Engine::DateTime Today() const override { return now_.Date(); }
    Engine::DateTime Tomorrow() const override { return Today().AddDays(1); }
    // Weekends are the only holidays here, judged by the date passed in and not by the clock.
    bool IsHoliday(Engine::DateTime date) const override {
        const auto day = date.DayOfWeek();
        return day == Engine::DayOfWeek::Saturday || day == Engine::DayOfWeek::Sunday;
    }

private:
    Engine::DateTime now_;
    bool calibrated_ = true;
};

}  // namespace TK::Testing
