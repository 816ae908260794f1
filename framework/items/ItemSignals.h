#pragma once

// The signals the item model fires or declares. The game's signal list declares them on
// the project's bus; the count and pick signals may fire while nobody listens.

#include <cstdint>
#include <string>

#include "platform/reflection/Type.h"

namespace TK::GameBase {
class ItemBase;
}

namespace Tovarek::Signal {

struct OnItemNumChangedSignal {
    ENGINE_STRUCT(OnItemNumChangedSignal)
    std::int32_t Prev = 0;
    std::int32_t Curr = 0;
    TK::GameBase::ItemBase* Item = nullptr;
};

struct OnItemPickedSignal {
    ENGINE_STRUCT(OnItemPickedSignal)
    TK::GameBase::ItemBase* Item = nullptr;
};

// Fired once at the end of every inventory load.
struct OnInventoryLoadedSignal {
    ENGINE_STRUCT(OnInventoryLoadedSignal)
};

// Fired when the game scene starts for a user.
struct OnUserLoginSignal {
    ENGINE_STRUCT(OnUserLoginSignal)
    std::string UserId;
};

}  // namespace Tovarek::Signal
