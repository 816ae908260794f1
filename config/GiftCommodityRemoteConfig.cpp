/*
 * Builds the one-line text form of the gift commodity settings, with the ids joined by the list
 * helper.
 */
#include "config/GiftCommodityRemoteConfig.h"

#include "framework/extensions/ListExtensions.h"
#include "platform/core/Format.h"

namespace Brevant::Config {

std::string GiftCommodityRemoteConfig::ToString() const {
    return Engine::Format("{0}|{1}|{2}", EngineTypeName, Enabled,
                          TK::Extensions::ListExtensions::ListToString(HideIds));
}

}  // namespace Brevant::Config
