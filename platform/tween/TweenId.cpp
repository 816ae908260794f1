#include "platform/tween/TweenId.h"

#include "platform/core/Object.h"

namespace Engine {

TweenId::TweenId(const Object* object) {
    if (object) value_ = ObjectKey{object->GetInstanceID()};
}

}  // namespace Engine
