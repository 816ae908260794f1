#pragma once

#include <cstdint>
#include <functional>

#include "platform/core/Event.h"
#include "platform/reflection/Type.h"

namespace Brevant::BusinessLogic::RedDot {

// The screens' view of the red-dot tree.
class IQueryRedDot {
    ENGINE_TYPE(IQueryRedDot)
    using Callback = std::function<void(std::int32_t id, bool lit)>;
    virtual ~IQueryRedDot() = default;

    virtual bool NodeExists(std::int32_t id) const = 0;
    // Lit while the tree is enabled (false while it is not). An id without a node is a
    // programming error: std::logic_error "未能找到Id={0}的红点配置".
    virtual bool Get(std::int32_t id) const = 0;
    // Every output of every node.
    virtual Engine::EventHandlerId Subscribe(Callback callback) = 0;
    virtual bool Unsubscribe(Engine::EventHandlerId subscription) = 0;
};

}  // namespace Brevant::BusinessLogic::RedDot
