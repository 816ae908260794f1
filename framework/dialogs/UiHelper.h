#pragma once

#include <string>

#include "platform/scene/GameObject.h"

namespace TK {

// Making UI children in code.
struct UiHelper {
    // A new UI object with its own rect transform, last child of `parent`, placed in the
    // parent's rect with zero local placement. A null parent is an argument error.
    static Engine::GameObject& AddChild(Engine::GameObject* parent, std::string name);
    // The same with a copy of `source` (its local placement kept, not its world position).
    // A null parent or template is an argument error.
    static Engine::GameObject& AddChild(Engine::GameObject* parent, const Engine::GameObject* source);
};

}  // namespace TK
