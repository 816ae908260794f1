/*
 * Counts the declared signal types that carry the given missing-subscriber policy, passing over
 * null slots.
 */
#include "platform/di/SignalBus.h"

namespace Engine {

std::size_t SignalBus::DeclaredCount(MissingSubscriber missing) const {
    std::size_t count = 0;
    for (const auto& type : state_->types) {
        if (type && type->declared && type->missing == missing) ++count;
    }
    return count;
}

}  // namespace Engine
