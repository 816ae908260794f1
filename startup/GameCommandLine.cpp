#include "startup/GameCommandLine.h"

#include <cstdlib>

#include "logic/cipher/CipherSettings.h"
#include "logic/clock/DebugDateTime.h"
#include "startup/GameStartup.h"

namespace Brevant::Installers {

using Business::Safety::CipherSettings;
using BusinessLogic::DateTimeUtils::DebugDateTime;

bool NamesCipherSettings(const std::vector<std::string>& args) {
    const std::string option(CipherSettings::kOption);
    for (const std::string& a : args) {
        if (a == option || a.rfind(option + "=", 0) == 0) return true;
    }
    const char* env = std::getenv(CipherSettings::kEnvironment);
    return env && *env;
}

Engine::Status ApplyGameCommandLine(std::vector<std::string>& args, GameOptions& options) {
    if (NamesCipherSettings(args)) (void)CipherSettings::ApplyCommandLine(args);
    if (std::optional<std::string> date = DebugDateTime::ApplyCommandLine(args)) {
        if (!DebugDateTime::ParseDate(*date)) {
            return Engine::Error("--debug-date needs a date (yyyy-MM-dd or \"yyyy-MM-dd HH:mm:ss\"), not '" + *date +
                                 "'");
        }
        options.debugDate = *date;
    }
    return {};
}

}  // namespace Brevant::Installers
