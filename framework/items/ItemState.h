#pragma once

#include <cstdint>

#include "platform/reflection/Type.h"

namespace TK::GameBase {

// Stored as its number; the numbers never change.
enum class ItemState : std::int32_t { NotSpecified = 0, Default = 1, Equipped = 2, Finished = 3 };

// The member's name ("Default"); the number as text for any other value.
const char* ToString(ItemState state);

}  // namespace TK::GameBase

ENGINE_ENUM(TK::GameBase::ItemState, NotSpecified, Default, Equipped, Finished);
