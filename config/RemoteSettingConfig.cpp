/*
 * Gives a group entry its readable one-line text form.
 */
#include "config/RemoteSettingConfig.h"

namespace Brevant::Config {

std::string QQGroupConfig::ToString() const {
    return "[QQGroupConfig:" + Title + " / " + Link + "]";
}

}  // namespace Brevant::Config
