#pragma once

#include <cstdint>
#include <functional>

#include "framework/notifications/NotificationData.h"
#include "framework/pools/Pools.h"

namespace TK::Notification {

// The record a subscriber receives. Pooled: valid only while its delivery runs; a
// subscriber that needs a value later copies it out.
class Notification final : public GameBase::ITKPooledObject {
public:
    std::int32_t Key = 0;
    NotificationData Data;       // the object form of Publish
    std::int64_t LongValue = 0;  // the number form of Publish
    // Carried to the subscribers, never called by the centre.
    std::function<void(bool)> OnFinish;

    // The low 32 bits of LongValue, read as signed (cut, not clamped).
    std::int32_t IntValue() const {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(LongValue)));
    }

    void OnEnterPool() override {
        Key = 0;
        Data = nullptr;
        LongValue = 0;
        OnFinish = nullptr;
    }
};

}  // namespace TK::Notification
