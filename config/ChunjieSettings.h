#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/DateTime.h"

namespace Brevant::Config {

// The spring-festival event's settings, filled from the downloaded "Chunjie.json".
class ChunjieSettings {
public:
    static constexpr std::string_view FileName = "Chunjie.json";

    std::string StartDate;
    std::string EndDate;
    std::int32_t SignInDays = 0;
    std::vector<std::string> HiddenChannels;

    // Empty text changes nothing. Any failure logs a warning and puts every field back to
    // the fixed defaults (7 days, 2024-01-25 to 2024-02-25, no hidden channel), also the
    // fields read before the failure.
    void Initialize(std::string_view json);

    bool IsRunning(Engine::DateTime now) const;
    bool IsShownOnChannel(std::string_view channelName) const;
};

}  // namespace Brevant::Config
