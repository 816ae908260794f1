/*
 * Makes children under a given parent, either empty or copied, checking the pointers first so that
 * a rejected call adds nothing to the scene.
 */
#include "framework/dialogs/UiHelper.h"

#include <stdexcept>
#include <utility>

#include "platform/ui/RectTransform.h"

namespace TK {

Engine::GameObject& UiHelper::AddChild(Engine::GameObject* parent, std::string name) {
    if (!parent) throw std::invalid_argument("UiHelper::AddChild: the argument 'parent' is missing");
    return Engine::RectTransform::CreateObject(std::move(name), &parent->GetTransform()).GetGameObject();
}

Engine::GameObject& UiHelper::AddChild(Engine::GameObject* parent, const Engine::GameObject* source) {
    if (!parent) throw std::invalid_argument("UiHelper::AddChild: the argument 'parent' is missing");
    if (!source) throw std::invalid_argument("UiHelper::AddChild: the argument 'source' is missing");
    Engine::GameObject* copy = Engine::Instantiate(*source, &parent->GetTransform(), false);
    // Passing the null check is not enough: a destroyed source yields no copy to dereference
    // below.
    if (!copy) throw std::invalid_argument("UiHelper::AddChild: the argument 'source' is destroyed");
    // A source without a rect transform gains one here, matching what the named overload creates.
    Engine::RectTransform::GetOrAdd(*copy);
    return *copy;
}

}  // namespace TK
