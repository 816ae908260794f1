/*
 * Destroys a transform's children, all or by name, finds the last child and creates new ones. Both
 * removals share one template that gathers the matching children as handles before destroying
 * them.
 */
#include "framework/extensions/TransformExtensions.h"

#include <vector>

#include "platform/core/Ref.h"
#include "platform/scene/SceneManager.h"

namespace TK::Extensions {

namespace {

template <class Keep>
void DestroyChildren(Engine::Transform& t, Keep&& matches) {
    const Engine::GameObject& go = t.GetGameObject();
    std::vector<Engine::Ref<Engine::GameObject>> doomed;
    // Nothing is destroyed inside this loop, since losing a child would shift the indices of those
    // after it.
    for (std::size_t i = 0; i < go.ChildCount(); ++i) {
        Engine::GameObject& child = go.GetChild(i);
        if (matches(child)) doomed.emplace_back(&child);
    }
    // Destroying may run callbacks that change the tree; the handles tell what is still there.
    for (const auto& child : doomed) {
        if (auto* c = child.Get()) Engine::DestroyImmediate(*c);
    }
}

}  // namespace

Engine::Transform* TransformExtensions::GetLastChild(const Engine::Transform& t) {
    Engine::GameObject* last = t.GetGameObject().GetLastChild();
    return last ? &last->GetTransform() : nullptr;
}

void TransformExtensions::DestroyChildrenImmediate(Engine::Transform& t) {
    DestroyChildren(t, [](const Engine::GameObject&) { return true; });
}

void TransformExtensions::DestroyChildrenImmediateWithName(Engine::Transform& t, std::string_view name) {
    // The name view is read only while gathering, before the first child is destroyed.
    DestroyChildren(t, [name](const Engine::GameObject& child) { return child.GetName() == name; });
}

Engine::GameObject& GameObjectExtensions::CreateChild(Engine::GameObject& go, std::string name) {
    Engine::GameObject& child = Engine::GameObject::Create(std::move(name), go.GetScene());
    // Under an unrotated, unscaled parent at (5, 0, 0), a child at the world origin gets the local
    // position (-5, 0, 0).
    child.GetTransform().SetParent(&go.GetTransform(), true);
    return child;
}

}  // namespace TK::Extensions
