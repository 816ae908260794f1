/*
 * Chooses a layout by the span's total length, then fills it with the span's separate parts.
 */
#include "ui/widgets/TimeSpanFormatter.h"

#include "platform/core/Format.h"

namespace Brevant::UI {

std::string TimeSpanFormatter::GetFormattedTimeDHM(Engine::TimeSpan span) const {
    // A span of 26 hours 5 minutes gives "1天2小时5分钟".
    if (span.TotalDays() >= 1) return Engine::Format("{0}天{1}小时{2}分钟", span.Days(), span.Hours(), span.Minutes());
    if (span.TotalHours() >= 1) return Engine::Format("{0}小时{1}分钟", span.Hours(), span.Minutes());
    return Engine::Format("{0}分钟", span.Minutes());
}

std::string TimeSpanFormatter::GetFormattedTimeHMSAutoOmitH(Engine::TimeSpan span) const {
    // Tests the total, not the hour part: at exactly 24 hours Hours() is 0, yet the result is
    // "00:00:00".
    if (span.TotalHours() >= 1)
        return Engine::Format("{0:D2}:{1:D2}:{2:D2}", span.Hours(), span.Minutes(), span.Seconds());
    return Engine::Format("{0:D2}:{1:D2}", span.Minutes(), span.Seconds());
}

std::string TimeSpanFormatter::GetFormattedTimeHMS(Engine::TimeSpan span) const {
    return Engine::Format("{0:D2}:{1:D2}:{2:D2}", span.Hours(), span.Minutes(), span.Seconds());
}

}  // namespace Brevant::UI
