/*
 * Hands out copies of template objects and takes them back for reuse. Spawn prefers a waiting copy
 * of the same template and otherwise makes one through a hook or Instantiate, then records it as
 * spawned. Despawn drops that record and either parks the copy, inactive, under the pool's own
 * object or releases it. Update runs the countdowns set by DespawnAfter. Copies are held by
 * handle, so one destroyed elsewhere shows up as null.
 */
#include "platform/spawn/SpawnPool.h"

#include <fmt/format.h>

#include "platform/core/EngineLog.h"
#include "platform/core/Time.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"

ENGINE_REGISTER_TYPE(Engine::SpawnPool);

namespace Engine {
namespace {

// One hook shared by all pools, consulted when a pool has none of its own; empty means the
// built-in way is used.
SpawnPool::MakeHook& GlobalMake() {
    static SpawnPool::MakeHook hook;
    return hook;
}
SpawnPool::DestroyHook& GlobalDestroy() {
    static SpawnPool::DestroyHook hook;
    return hook;
}

}  // namespace

// Returns the previous hook, so a caller can put it back later.
SpawnPool::MakeHook SpawnPool::SetGlobalMakeHook(MakeHook hook) { return std::exchange(GlobalMake(), std::move(hook)); }
SpawnPool::DestroyHook SpawnPool::SetGlobalDestroyHook(DestroyHook hook) {
    return std::exchange(GlobalDestroy(), std::move(hook));
}

GameObject* SpawnPool::Spawn(const GameObject& prefab, GameObject* parent) {
    return Spawn(prefab, Vector3{}, Quaternion::Identity(), parent);
}

GameObject* SpawnPool::Spawn(const GameObject& prefab, Vector3 position, Quaternion rotation, GameObject* parent) {
    if (prefab.IsDestroyed() || (parent && parent->IsDestroying())) {
        LogError("SpawnPool: cannot spawn from a destroyed template or under a destroyed parent");
        return nullptr;
    }
    GameObject* copy = nullptr;
    auto& waiting = waiting_[Key(prefab)];
    // Takes the most recently parked copy first and discards dead handles on the way: with [A,
    // dead, dead], two entries are dropped and A is used.
    while (!copy && !waiting.empty()) {
        copy = waiting.back().Get();  // null when someone destroyed a waiting copy
        waiting.pop_back();
    }
    if (copy) {
        // Placed before it moves, as a new copy is: a rect copy then takes its place from its
        // anchors under the new parent instead of keeping a local position meant for the pool.
        copy->GetTransform().SetLocalPositionAndRotation(position, rotation);
        copy->SetParent(parent);
        // Activated last, so the copy already has its placement and parent when it wakes.
        copy->SetActive(true);
    } else {
        copy = Make(prefab, position, rotation);
        if (!copy) {
            LogError(fmt::format("SpawnPool: no copy could be made of '{}'", prefab.GetName()));
            return nullptr;
        }
        // A hook may have parented the copy already; the check avoids a needless move.
        if (copy->GetParent() != parent) copy->SetParent(parent);
        // A hook copies the template as it is: a copy of a hidden template is handed out shown.
        copy->SetActive(true);
    }
    copy->SetAsLastSibling();
    // Assignment replaces an entry left under the same key by a copy that has since died.
    spawned_[Key(*copy)] = {copy, &prefab};
    return copy;
}

GameObject* SpawnPool::Make(const GameObject& prefab, Vector3 position, Quaternion rotation) {
    const MakeHook& hook = makeHook_ ? makeHook_ : GlobalMake();
    // The hook receives the placement and its result is not placed again here, so applying it is
    // up to the hook.
    if (hook) return hook(prefab, position, rotation);
    GameObject* copy = Instantiate(prefab);
    if (copy) {
        copy->GetTransform().SetLocalPositionAndRotation(position, rotation);
        copy->SetActive(true);
    }
    return copy;
}

bool SpawnPool::IsSpawned(const GameObject& go) const {
    auto it = spawned_.find(Key(go));
    // Finding the key is not enough: a stale entry may remain for a dead copy, so the handle must
    // still lead to this very object.
    return it != spawned_.end() && it->second.copy.Get() == &go;
}

bool SpawnPool::Despawn(GameObject& go) {
    auto it = spawned_.find(Key(go));
    if (it == spawned_.end() || it->second.copy.Get() != &go) {
        LogWarning(fmt::format("SpawnPool: '{}' was not spawned by this pool", go.GetName()));
        return false;
    }
    // Copied out, because erasing the entry destroys it.
    const Ref<GameObject> prefab = it->second.prefab;
    spawned_.erase(it);
    // Cancels a running countdown, which could otherwise end a later use of the same recycled
    // copy.
    std::erase_if(delayed_, [&](const Delayed& d) { return d.copy.Get() == &go; });
    // A copy is parked only while its template is alive and the pool itself is not being
    // destroyed, since waiting copies are filed by template and live under the pool's object.
    if (recycle && prefab.Get() && !IsDestroying()) {
        go.SetActive(false);
        go.SetParent(&GetGameObject());
        waiting_[Key(*prefab.Get())].push_back(&go);
    } else {
        Release(go);
    }
    return true;
}

void SpawnPool::Release(GameObject& go) {
    const DestroyHook& hook = destroyHook_ ? destroyHook_ : GlobalDestroy();
    if (hook) {
        hook(go);
    } else {
        Destroy(go);
    }
}

bool SpawnPool::DespawnAfter(GameObject& go, float seconds) {
    if (!IsSpawned(go)) {
        LogWarning(fmt::format("SpawnPool: '{}' was not spawned by this pool", go.GetName()));
        return false;
    }
    // A second call restarts the countdown instead of adding one: with 2 seconds left, asking for
    // 5 leaves 5.
    for (Delayed& d : delayed_) {
        if (d.copy.Get() == &go) {
            d.remaining = seconds;
            return true;
        }
    }
    delayed_.push_back({&go, seconds});
    return true;
}

void SpawnPool::DespawnAll() {
    // Walks a snapshot, as Despawn erases from spawned_. Handles are used because despawning one
    // copy can run callbacks that destroy another.
    std::vector<Ref<GameObject>> copies;
    copies.reserve(spawned_.size());
    for (auto& [key, s] : spawned_) copies.push_back(s.copy);
    for (const Ref<GameObject>& ref : copies) {
        if (GameObject* go = ref.Get()) Despawn(*go);
    }
    // Copies destroyed by someone else leave stale entries behind.
    std::erase_if(spawned_, [](const auto& kv) { return !kv.second.copy.Get(); });
    delayed_.clear();
}

int SpawnPool::WaitingCount() const {
    int n = 0;
    for (const auto& [key, list] : waiting_) {
        // Dead handles stay listed until Spawn pops them, so they are skipped in the count.
        for (const auto& ref : list) n += ref.Get() ? 1 : 0;
    }
    return n;
}

void SpawnPool::Update() {
    if (delayed_.empty()) return;
    const double dt = Time::Current().DeltaTime();
    std::vector<Ref<GameObject>> due;
    for (Delayed& d : delayed_) {
        // With 0.05 seconds left and frames of 0.02, the copy falls due in the third Update, at
        // about -0.01.
        d.remaining -= dt;
        if (d.remaining <= 0) due.push_back(d.copy);
    }
    // Due entries leave the list before anything is despawned, since Despawn edits delayed_ too.
    std::erase_if(delayed_, [](const Delayed& d) { return d.remaining <= 0 || !d.copy.Get(); });
    for (const Ref<GameObject>& ref : due) {
        // Checked again, because despawning an earlier copy may have destroyed or despawned this
        // one.
        if (GameObject* go = ref.Get(); go && IsSpawned(*go)) Despawn(*go);
    }
}

}  // namespace Engine
