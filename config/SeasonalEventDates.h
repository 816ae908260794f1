#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/DateTime.h"

namespace Brevant::Config {

// The date texts of the downloaded event settings as local date-times. A missing or
// unreadable text reads as the earliest date-time, so the event counts as not running.
Engine::DateTime ReadEventDate(std::string_view text);

// Start and end both included: an end "2024-02-25" means its midnight.
bool IsEventRunning(std::string_view startDate, std::string_view endDate, Engine::DateTime now);

// Whether the build's channel is not one of the hidden ones.
bool IsEventShownOnChannel(const std::vector<std::string>& hiddenChannels, std::string_view channelName);

}  // namespace Brevant::Config
