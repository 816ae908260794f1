#pragma once

#include "definitions/channel/ChannelId.h"
#include "definitions/interfaces/IAdsPlayer.h"
#include "platform/reflection/Type.h"

namespace Brevant::Defined::Interfaces {

// The players of the ads screens by unit type.
class IAdsController {
    ENGINE_TYPE(IAdsController)
    virtual ~IAdsController() = default;
    virtual void Initialize() = 0;
    // The player stays owned by the controller; null and false without one.
    virtual bool TryGetPlayer(AdsUnitType unitType, IAdsPlayer*& player) = 0;
};

}  // namespace Brevant::Defined::Interfaces
