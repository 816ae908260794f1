/*
 * Gives access to the root objects of a scene, which the scene itself keeps owning.
 */
#include "platform/scene/Scene.h"

#include <cassert>

#include "platform/scene/GameObject.h"

namespace Engine {

Scene::Scene(std::string name, bool survivor) : name_(std::move(name)), survivor_(survivor) {}

// Defined here because destroying the roots needs the full GameObject type, which the header only
// declares.
Scene::~Scene() = default;

GameObject& Scene::GetRoot(std::size_t index) const {
    assert(index < roots_.size());
    return *roots_[index];
}

// The list is a copy, so callers may add or destroy roots while walking it.
std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (const auto& r : roots_) out.push_back(r.get());
    return out;
}

}  // namespace Engine
