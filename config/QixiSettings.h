#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/DateTime.h"

namespace Brevant::Config {

// The double-seventh event's settings, filled from the downloaded "Qixi.json".
class QixiSettings {
public:
    static constexpr std::string_view FileName = "Qixi.json";

    std::string EventId;
    std::string StartDate;
    std::string EndDate;
    std::vector<std::string> HiddenChannels;
    // Handed to the platform's URL opener only.
    std::string TaobaoLink;

    // Empty text changes nothing. On a failure the fields read before it keep their new
    // values and the rest keep their earlier ones (a warning is logged; no defaults).
    void Initialize(std::string_view json);

    bool IsRunning(Engine::DateTime now) const;
    bool IsShownOnChannel(std::string_view channelName) const;
};

}  // namespace Brevant::Config
