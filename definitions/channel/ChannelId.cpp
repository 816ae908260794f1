/*
 * Turns channel ids into text and checks names by a linear search of one shared list.
 */
#include "definitions/channel/ChannelId.h"

#include "definitions/defined/EnumName.h"

namespace Brevant::Defined {

std::string ChannelIdName(ChannelId id) {
    return EnumName(id);
}

const std::vector<std::string_view>& ChannelName::All() {
    // Built at the first call; the views point at string literals, so they stay valid.
    static const std::vector<std::string_view> kAll{AppStore, Bili, HuaWei, Orvel,  TapTap,
                                                    HaoYou,   Tvk,  Mmy,    For4399};
    return kAll;
}

bool ChannelName::IsKnown(std::string_view name) {
    for (std::string_view known : All())
        if (known == name) return true;
    return false;
}

}  // namespace Brevant::Defined
