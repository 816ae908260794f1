#pragma once

#include <cstdint>

#include "platform/reflection/Type.h"

namespace TK::GameBase {

class IItemRemover {
    ENGINE_TYPE(IItemRemover)
    virtual ~IItemRemover() = default;
    // Through the request layer.
    virtual void RemoveItem(std::int32_t itemId) = 0;
};

}  // namespace TK::GameBase
