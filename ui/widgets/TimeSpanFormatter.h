#pragma once

#include <string>

#include "platform/core/TimeSpan.h"
#include "platform/reflection/Type.h"

namespace Brevant::UI {

// Time spans as the game writes them; one for the whole game (the project container).
class ITimeSpanFormatter {
    ENGINE_TYPE(ITimeSpanFormatter)
public:
    virtual ~ITimeSpanFormatter() = default;
    // "{0}天{1}小时{2}分钟" from a day on, "{0}小时{1}分钟" from an hour on, else "{0}分钟".
    virtual std::string GetFormattedTimeDHM(Engine::TimeSpan span) const = 0;
    // "{0:D2}:{1:D2}:{2:D2}" (hours of the day, minutes, seconds) from an hour on, else "{0:D2}:{1:D2}".
    virtual std::string GetFormattedTimeHMSAutoOmitH(Engine::TimeSpan span) const = 0;
    // Always "{0:D2}:{1:D2}:{2:D2}".
    virtual std::string GetFormattedTimeHMS(Engine::TimeSpan span) const = 0;
};

// Seconds never show in the first form; the hour forms show the hours of the day (0 to 23),
// so whole days are not part of them.
class TimeSpanFormatter : public ITimeSpanFormatter {
    ENGINE_TYPE(TimeSpanFormatter, ITimeSpanFormatter)
public:
    std::string GetFormattedTimeDHM(Engine::TimeSpan span) const override;
    std::string GetFormattedTimeHMSAutoOmitH(Engine::TimeSpan span) const override;
    std::string GetFormattedTimeHMS(Engine::TimeSpan span) const override;
};

}  // namespace Brevant::UI
