/*
 * Adds a config record to an item list under its Id, labels it for logs and registers its type for
 * reflection.
 */
#include "framework/config/BaseConfig.h"

#include "framework/items/ItemParams.h"
#include "platform/core/Format.h"

namespace TK::GameBase {

void BaseConfig::AddToItemParams(std::int32_t num, ItemParams& items) const {
    items.Add(Id, num, ItemState::Default);
}

std::string BaseConfig::ShortDesc() const {
    return Engine::Format("[{0}/{1}]", Id, Name);
}

}  // namespace TK::GameBase

ENGINE_REGISTER_TYPE(TK::GameBase::BaseConfig);
