/*
 * Builds an object's id; null leaves the id empty, matching nothing.
 */
#include "platform/tween/TweenId.h"

#include "platform/core/Object.h"

namespace Engine {

TweenId::TweenId(const Object* object) {
    if (!object) return;
    kind_ = Kind::Object;
    number_ = object->GetInstanceID();
}

}  // namespace Engine
