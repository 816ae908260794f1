/*
 * Fills the cached class name on the first PersistKey call and returns it afterwards.
 */
#include "framework/persistence/PersistableObject.h"

namespace TK::Interface {

const std::string& PersistableObject::PersistKey() const {
    if (persistKey.empty()) persistKey = GetType().Name();
    return persistKey;
}

}  // namespace TK::Interface
