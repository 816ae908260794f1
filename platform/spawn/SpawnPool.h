#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

namespace Engine {

// A pool of template copies: despawned copies wait, inactive, under the pool's object and are
// handed out again for the same template. How a copy is made and how one is let go are hooks: a
// pool's own hooks win over the process-wide ones, which the game scene sets so that copies are
// made through its container (injected before they wake up).
class SpawnPool : public Component {
    ENGINE_TYPE(SpawnPool, Component)

public:
    static void DescribeType(TypeBuilder<SpawnPool>& t) { t.Field("recycle", &SpawnPool::recycle); }

    // Makes an active copy of the template at the local position and rotation, without a parent.
    using MakeHook = std::function<GameObject*(const GameObject& prefab, Vector3 position, Quaternion rotation)>;
    // Lets a copy go for good (or takes it back, for a preloader).
    using DestroyHook = std::function<void(GameObject& copy)>;

    // Process-wide hooks; each setter returns the previous one. Empty: Instantiate and Destroy.
    static MakeHook SetGlobalMakeHook(MakeHook hook);
    static DestroyHook SetGlobalDestroyHook(DestroyHook hook);

    void SetMakeHook(MakeHook hook) { makeHook_ = std::move(hook); }
    void SetDestroyHook(DestroyHook hook) { destroyHook_ = std::move(hook); }
    // False: despawned copies go to the destroy hook instead of waiting for reuse.
    bool recycle = true;

    // An active copy of the template under `parent` (the last child), a waiting one when there is
    // one. Null (logged) when the template is gone or the copy could not be made.
    GameObject* Spawn(const GameObject& prefab, GameObject* parent = nullptr);
    GameObject* Spawn(const GameObject& prefab, Vector3 position, Quaternion rotation, GameObject* parent = nullptr);
    template <class T>
    T* Spawn(const T& prefabComponent, GameObject* parent = nullptr) {
        GameObject* copy = Spawn(prefabComponent.GetGameObject(), parent);
        return copy ? copy->GetComponent<T>() : nullptr;
    }

    bool IsSpawned(const GameObject& go) const;
    // Takes a spawned copy back; false (logged) for an object this pool did not hand out.
    bool Despawn(GameObject& go);
    bool DespawnAfter(GameObject& go, float seconds);
    void DespawnAll();

    int SpawnedCount() const { return static_cast<int>(spawned_.size()); }
    int WaitingCount() const;

protected:
    void Update() override;

private:
    struct Spawned {
        Ref<GameObject> copy;
        Ref<GameObject> prefab;
    };
    struct Delayed {
        Ref<GameObject> copy;
        double remaining = 0;
    };
    static std::uint64_t Key(const Object& o) {
        return (std::uint64_t(o.HandleSlot()) << 32) | o.HandleGeneration();
    }
    GameObject* Make(const GameObject& prefab, Vector3 position, Quaternion rotation);
    void Release(GameObject& go);

    MakeHook makeHook_;
    DestroyHook destroyHook_;
    std::unordered_map<std::uint64_t, Spawned> spawned_;                         // by copy
    std::unordered_map<std::uint64_t, std::vector<Ref<GameObject>>> waiting_;  // by template
    std::vector<Delayed> delayed_;
};

}  // namespace Engine
