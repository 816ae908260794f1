#pragma once

#include <functional>
#include <string>

#include "platform/scene/Forward.h"

namespace Engine {

// A call at a time of a clip (the clip's end included). The function is looked up by name
// among the members registered with AnimationEvents and called on every component of the
// animated object that has it, with the parameter its signature takes. A clip built in code
// may carry a callback instead.
struct AnimationEvent {
    double time = 0;
    std::string functionName;
    int intParameter = 0;
    float floatParameter = 0;
    std::string stringParameter;
    // When set, called instead of the lookup by name, with the animated object.
    std::function<void(GameObject& target, const AnimationEvent& event)> callback;
};

}  // namespace Engine
