/*
 * Decides from date texts and a list of channel names whether a seasonal event is running and
 * shown.
 */
#include "config/SeasonalEventDates.h"

#include <algorithm>

namespace Brevant::Config {

Engine::DateTime ReadEventDate(std::string_view text) {
    std::optional<Engine::DateTime> date = Engine::DateTime::Parse(text);
    if (!date) return Engine::DateTime::MinValue();
    return date->SpecifyKind(Engine::DateTimeKind::Local);
}

bool IsEventRunning(std::string_view startDate, std::string_view endDate, Engine::DateTime now) {
    // Without both texts there is no period to test, so the event is off.
    if (startDate.empty() || endDate.empty()) return false;
    return ReadEventDate(startDate) <= now && now <= ReadEventDate(endDate);
}

bool IsEventShownOnChannel(const std::vector<std::string>& hiddenChannels, std::string_view channelName) {
    // The match is exact, including case; an empty list hides nothing.
    return std::find(hiddenChannels.begin(), hiddenChannels.end(), channelName) == hiddenChannels.end();
}

}  // namespace Brevant::Config
