#pragma once

#include <functional>

#include "definitions/channel/AdsChannelConfig.h"
#include "platform/reflection/Type.h"

namespace Brevant::Defined::Interfaces {

// A rewarded-video player of one ad unit.
class IAdsPlayer {
    ENGINE_TYPE(IAdsPlayer)
    // Success and the unit.
    using Callback = std::function<void(bool success, const Ads::AdsUnitConfig& unit)>;
    virtual ~IAdsPlayer() = default;
    virtual void Load(Callback callback) = 0;
    virtual void Play(Callback callback) = 0;
    virtual const Ads::AdsUnitConfig& Config() const = 0;
    virtual void Initialize(const Ads::AdsUnitConfig& unit) = 0;
    virtual bool IsReadyToPlay() const = 0;
};

}  // namespace Brevant::Defined::Interfaces
