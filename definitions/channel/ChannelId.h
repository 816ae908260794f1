#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/reflection/Type.h"

namespace Brevant::Defined {

// The distribution channel: an entry names one bit, a mask several; Default is every
// one of the 16 low bits.
enum class ChannelId : std::int32_t {
    AppStore = 1,
    TapTap = 2,
    HaoYou = 4,
    BiliBili = 8,
    HuaWei = 16,
    ZhangYue = 32,
    Oppo = 64,
    For4399 = 128,
    Tvk = 256,
    Mmy = 512,
    Orvel = 1024,
    Default = 65535,
};
constexpr ChannelId operator|(ChannelId a, ChannelId b) {
    return static_cast<ChannelId>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr bool SharesBit(ChannelId a, ChannelId b) {
    return (static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b)) != 0;
}
// The member name of a value, or its number when it names no single member.
std::string ChannelIdName(ChannelId id);

enum class PlatformType : std::int16_t { IOS = 1, Android = 2 };
enum class AppEnvironment : std::int16_t { Development = 0, Production = 1 };
enum class AdsUnitType : std::int16_t { GCoin = 1, Hp = 2 };

// The channel names of the channel entries and of download paths.
struct ChannelName {
    static constexpr const char* AppStore = "AppStore";
    static constexpr const char* Bili = "bilibili";
    static constexpr const char* HuaWei = "HuaWei";
    static constexpr const char* Orvel = "Orvel";
    static constexpr const char* TapTap = "TapTap";
    static constexpr const char* HaoYou = "HaoYou";
    static constexpr const char* Tvk = "tvk";
    static constexpr const char* Mmy = "mmy";
    static constexpr const char* For4399 = "For4399";

    static const std::vector<std::string_view>& All();
    // Exact (ordinal) match with one of the names above.
    static bool IsKnown(std::string_view name);
};

}  // namespace Brevant::Defined

ENGINE_FLAGS_ENUM(Brevant::Defined::ChannelId, AppStore, TapTap, HaoYou, BiliBili, HuaWei, ZhangYue, Oppo,
                  For4399, Tvk, Mmy, Orvel, Default);
ENGINE_ENUM(Brevant::Defined::PlatformType, IOS, Android);
ENGINE_ENUM(Brevant::Defined::AppEnvironment, Development, Production);
ENGINE_ENUM(Brevant::Defined::AdsUnitType, GCoin, Hp);
