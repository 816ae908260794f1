#pragma once

#include <cstdint>

#include "framework/config/BaseConfig.h"
#include "platform/reflection/Type.h"

namespace TK::Interface {

// Config lookup by id. Records are read-only content, so they are handed out const.
class IConfigGetter {
    ENGINE_TYPE(IConfigGetter)
    virtual ~IConfigGetter() = default;

    // The record of that id, or null.
    virtual const GameBase::BaseConfig* GetBaseConfig(std::int32_t itemId) const = 0;

    // The record when it is a T (or derived), else null.
    template <class T>
    const T* GetConfig(std::int32_t itemId) const {
        return dynamic_cast<const T*>(GetBaseConfig(itemId));
    }
};

}  // namespace TK::Interface
