#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace Engine {

class RoutineScheduler;

// Owner of the scenes and the lifecycle dispatcher: pending starts, the
// per-frame update list, deferred destruction and the application callbacks.
// Main thread only. The frame loop drives the Run* and Flush* steps.
//
// Walks are safe against edits from the callbacks they run: activation and application
// callbacks walk snapshots of handles, the update list leaves holes that are compacted after
// the walk, and a component enabled during a walk first updates in the next frame.
class SceneManager {
public:
    explicit SceneManager(RoutineScheduler& routines);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    static SceneManager& Current();
    static SceneManager* TryCurrent();

    // ---- scenes ----
    // A new loaded, empty scene after the others; the first scene made is "Main".
    Scene& CreateScene(std::string name);
    // Destroys the scene's objects at once and drops the scene. The last loaded scene
    // and the survivor scene cannot be unloaded (false, logged).
    [[nodiscard]] bool UnloadScene(Scene& scene);
    Scene& GetActiveScene() const { return *active_; }
    [[nodiscard]] bool SetActiveScene(Scene& scene);
    Scene* FindScene(std::string_view name) const;
    // Loaded scenes in load order, without the survivor scene.
    std::vector<Scene*> GetLoadedScenes() const;
    Scene& GetSurvivorScene() const { return *survivor_; }
    // Where template prototypes sleep (under an inactive holder): never listed, never
    // searched by Find/FindObjectsOfType, never unloaded before shutdown.
    Scene& GetPrototypeScene() const { return *prototypeScene_; }
    // Moves a root object (and its tree) to the survivor scene. A non-root object is
    // refused with a warning: mark its root instead.
    void DontDestroyOnLoad(GameObject& root);

    // ---- finding (loaded scenes in load order, then the survivor scene) ----
    GameObject* Find(std::string_view nameOrPath) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

    // ---- destruction ----
    // At the end of the frame (the flush point); the object lives until then. The flush goes
    // by handle: objects already dead are skipped, and destroys requested from OnDestroy run
    // in the same flush.
    void Destroy(GameObject& go);
    void Destroy(Component& component);
    // At once: callbacks run, handles are revoked and the object leaves the tree
    // now; its memory is released at the next safe point (at once when no
    // callback or routine is on the stack, else at the end of the frame), so an
    // object may end itself from its own Update.
    void DestroyImmediate(GameObject& go);
    void DestroyImmediate(Component& component);

    // ---- frame loop ----
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    // Deferred destroys, then release of objects destroyed at once.
    void FlushDestroyed();
    void BeginFrame() { ++frameDepth_; }
    void EndFrame() { --frameDepth_; }

    // ---- application callbacks (to every component enabled and active, tree order) ----
    void DispatchApplicationPause(bool paused);
    void DispatchApplicationFocus(bool focused);
    void DispatchApplicationQuit();
    // Destroys every object of every scene (shutdown).
    void UnloadAll();

    // True while engine callbacks, routine steps or a frame are on the stack.
    bool IsBusy() const;

private:
    friend class Component;
    friend class GameObject;
    friend struct InstantiateAccess;

    class DispatchScope {
    public:
        explicit DispatchScope(SceneManager& s) : s_(s) { ++s_.dispatchDepth_; }
        ~DispatchScope() { --s_.dispatchDepth_; }
        DispatchScope(const DispatchScope&) = delete;
        DispatchScope& operator=(const DispatchScope&) = delete;

    private:
        SceneManager& s_;
    };

    GameObject& CreateGameObject(std::string name, GameObject* parent, Scene* scene);
    void QueueStart(Component& c);
    void AddToUpdate(Component& c);
    void RemoveFromUpdate(Component& c);
    void CompactUpdateList();
    void Bury(std::unique_ptr<Object> object);
    void FreeGraveyard();
    template <class F>
    void ForEachObject(bool includeInactive, F&& visit) const;
    std::vector<Ref<Component>> EnabledComponentsInTreeOrder() const;
    template <class F>
    void DispatchToEnabled(F&& call);
    RoutineScheduler& Routines() const { return routines_; }

    RoutineScheduler& routines_;
    std::vector<std::unique_ptr<Scene>> scenes_;  // load order; the survivor scene is kept apart
    std::unique_ptr<Scene> survivorScene_;
    std::unique_ptr<Scene> prototypeScene_;
    Scene* active_ = nullptr;
    Scene* survivor_ = nullptr;

    std::vector<Ref<Component>> pendingStarts_;
    std::vector<Component*> updateList_;  // holes (null) are compacted after iteration
    std::size_t updateHoles_ = 0;
    int iteratingUpdates_ = 0;
    std::vector<Ref<Object>> destroyQueue_;
    std::vector<std::unique_ptr<Object>> graveyard_;
    int dispatchDepth_ = 0;
    int frameDepth_ = 0;
};

// Shorthands on the current scene manager.
inline void Destroy(GameObject& go) {
    SceneManager::Current().Destroy(go);
}
inline void Destroy(Component& component) {
    SceneManager::Current().Destroy(component);
}
// Destroys `go` after `seconds` of scaled time (0 or less: as Destroy). Nothing happens
// when it is gone by then.
void Destroy(GameObject& go, double seconds);
inline void DestroyImmediate(GameObject& go) {
    SceneManager::Current().DestroyImmediate(go);
}
inline void DestroyImmediate(Component& component) {
    SceneManager::Current().DestroyImmediate(component);
}
inline void DontDestroyOnLoad(GameObject& root) {
    SceneManager::Current().DontDestroyOnLoad(root);
}
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return SceneManager::Current().FindObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return SceneManager::Current().FindObjectsOfType<T>(includeInactive);
}

// ---- templates ----

template <class F>
void SceneManager::ForEachObject(bool includeInactive, F&& visit) const {
    auto walkScene = [&](const Scene& scene) {
        for (const auto& root : scene.roots_) {
            if (GameObject::WalkPreOrder(*root, includeInactive, visit)) return true;
        }
        return false;
    };
    for (const auto& scene : scenes_) {
        if (scene->loaded_ && walkScene(*scene)) return;
    }
    walkScene(*survivorScene_);
}

template <class T>
T* SceneManager::FindObjectOfType(bool includeInactive) const {
    T* found = nullptr;
    ForEachObject(includeInactive, [&](const GameObject& go) {
        found = go.GetComponent<T>();
        return found != nullptr;
    });
    return found;
}

template <class T>
std::vector<T*> SceneManager::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    ForEachObject(includeInactive, [&](const GameObject& go) {
        for (T* t : go.GetComponents<T>()) out.push_back(t);
        return false;
    });
    return out;
}

}  // namespace Engine
