#pragma once

#include <cstdint>

namespace TK::Notification {

// The framework's notification keys. The game's key class derives from this one so that
// both read as one vocabulary; the two sets share one table, so values never overlap
// (the game's start at 20011).
struct NotifyKeys {
    static constexpr std::int32_t kOnItemUpdated = 10001;       // never published
    static constexpr std::int32_t kOnItemPicked = 10002;        // Data = the item
    static constexpr std::int32_t kOnItemRemoved = 10003;       // Data = the item
    static constexpr std::int32_t kOnGameIsReady = 10004;       // never published
    static constexpr std::int32_t kOnItemConsumed = 10005;      // LongValue = the item id
    static constexpr std::int32_t kSaveUserData = 10006;        // never published
    static constexpr std::int32_t kForceSaveUserData = 10007;   // never published
    static constexpr std::int32_t kOnApplicationPause = 10008;  // never published
};

}  // namespace TK::Notification
