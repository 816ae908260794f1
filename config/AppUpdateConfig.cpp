/*
 * Formats an update offer as bracketed text, putting the force flag before the strings.
 */
#include "config/AppUpdateConfig.h"

#include "platform/core/Format.h"

namespace Brevant::Config {

std::string AppUpdateConfig::ToString() const {
    return Engine::Format("[AppUpdateConfig {0} / {1} / {2} / {3}]", ForceUpdate, Title, Content, Url);
}

}  // namespace Brevant::Config
