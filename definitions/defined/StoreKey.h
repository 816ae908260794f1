#pragma once

#include <cstdint>

namespace Brevant::Defined {

// Keys of stored flags and counters in the key-value store.
struct StoreKey {
    static constexpr std::int32_t IsScheduleNotificationEnabled = 902000005;
    static constexpr std::int32_t IsStoryScheduleNotificationEnabled = 902000006;
    static constexpr std::int32_t NewbieGiftPackClaimed = 902000007;
    static constexpr std::int32_t ExchangeHpByFixedNum = 902000008;
    static constexpr std::int32_t NewbieGiftPackActivated = 902000009;
    static constexpr std::int32_t DesktopCatClickCount = 902000010;
    // The optional-save switch is a preference with a text key.
    static constexpr const char* RequestLocalWithOptionalSaveEnabled = "RequestLocalWithOptionalSaveEnabled";
};

}  // namespace Brevant::Defined
