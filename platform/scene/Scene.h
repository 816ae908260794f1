#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/scene/Forward.h"

namespace Engine {

// One collection of root objects. Several scenes can be loaded at once; one of
// them is the active scene (new roots go there) and a separate one holds the
// objects marked to survive scene loads. Made and unloaded by the SceneManager.
class Scene final : public Object {
public:
    ~Scene() override;

    const std::string& GetName() const { return name_; }
    bool IsLoaded() const { return loaded_; }
    // The scene of DontDestroyOnLoad objects.
    bool IsSurvivorScene() const { return survivor_; }
    bool IsLiveInHierarchy() const override { return !IsDestroyed() && loaded_; }
    std::string ToString() const override { return name_ + " (Scene)"; }

    std::size_t RootCount() const { return roots_.size(); }
    GameObject& GetRoot(std::size_t index) const;
    std::vector<GameObject*> GetRootGameObjects() const;

private:
    friend class GameObject;
    friend class SceneManager;
    friend struct InstantiateAccess;
    Scene(std::string name, bool survivor);
    void Revoke() { MarkDestroyed(); }

    std::string name_;
    bool loaded_ = true;
    bool survivor_ = false;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace Engine
