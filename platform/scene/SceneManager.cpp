/*
 * Owns the scenes and their objects, delivers the frame and application callbacks, and carries out
 * destruction. A component waits in the start queue until RunStarts calls its Start and puts it on
 * the update list, which the fixed, normal and late passes share. Destroy only queues a request;
 * FlushDestroyed turns requests into DestroyImmediate calls, which run the last callbacks, empty
 * the handles and take the object out of the tree. Memory is released separately: dead objects
 * wait in a graveyard, because a callback further up the stack may still be running inside one of
 * them.
 */
#include "platform/scene/SceneManager.h"

#include <algorithm>
#include <cassert>
#include <exception>
#include <string>

#include "platform/core/EngineLog.h"
#include "platform/core/LogMessages.h"
#include "platform/routines/RoutineScheduler.h"

namespace Engine {

namespace {
// Does not own the manager. Set by the constructor and cleared by the destructor.
SceneManager* g_current = nullptr;
// Destroys requested from OnDestroy are flushed in further rounds of the same flush.
constexpr int kMaxFlushRounds = 64;
}  // namespace

SceneManager::SceneManager(RoutineScheduler& routines) : routines_(routines) {
    assert(!g_current && "only one Engine::SceneManager at a time");
    g_current = this;
    // The survivor and prototype scenes are kept outside scenes_, so listing, finding by name and
    // unloading do not reach them. Plain new is used because the constructor of Scene is private,
    // which rules out make_unique.
    survivorScene_.reset(new Scene("DontDestroyOnLoad", true));
    survivor_ = survivorScene_.get();
    prototypeScene_.reset(new Scene("Prototypes", false));
    // CreateScene does not change the active scene, so the first one is set by hand.
    active_ = &CreateScene("Main");
}

SceneManager::~SceneManager() {
    // Has to run while the two special scenes still exist, since it empties them as well.
    // g_current is cleared last, so that OnDestroy callbacks can still reach the manager.
    UnloadAll();
    FreeGraveyard();
    survivorScene_->Revoke();
    survivorScene_.reset();
    prototypeScene_->Revoke();
    prototypeScene_.reset();
    if (g_current == this) g_current = nullptr;
}

SceneManager& SceneManager::Current() {
    assert(g_current && "no Engine::SceneManager: create an Engine::Application first");
    return *g_current;
}

// Returns null when there is no manager, for callers that cannot rule that out; Current asserts
// instead.
SceneManager* SceneManager::TryCurrent() {
    return g_current;
}

// While this is true, component code may be on the stack, and the graveyard must not be freed on
// the spot.
bool SceneManager::IsBusy() const {
    return dispatchDepth_ > 0 || frameDepth_ > 0 || routines_.IsStepping();
}

// ---- scenes ----

Scene& SceneManager::CreateScene(std::string name) {
    scenes_.push_back(std::unique_ptr<Scene>(new Scene(std::move(name), false)));
    return *scenes_.back();
}

bool SceneManager::UnloadScene(Scene& scene) {
    if (scene.survivor_) {
        LogError("[SceneManager]The DontDestroyOnLoad scene cannot be unloaded");
        return false;
    }
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == &scene; });
    if (it == scenes_.end() || !scene.loaded_) return false;
    // Keeping one scene guarantees a replacement for the active scene further down.
    if (scenes_.size() == 1) {
        LogError("[SceneManager]Cannot unload '" + scene.name_ + "': it is the last loaded scene");
        return false;
    }
    const Ref<Scene> ref(&scene);
    while (!scene.roots_.empty()) DestroyImmediate(*scene.roots_.front());
    scene.loaded_ = false;
    if (active_ == &scene) active_ = nullptr;
    // Searched again because callbacks run by the destroys above may have added or removed scenes,
    // which invalidates the first iterator.
    it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == &scene; });
    std::unique_ptr<Scene> owned = std::move(*it);
    scenes_.erase(it);
    // The oldest remaining scene takes over.
    if (!active_) active_ = scenes_.front().get();
    // Revoked first, so handles read empty even while the memory waits in the graveyard.
    owned->Revoke();
    Bury(std::move(owned));
    if (!IsBusy()) FreeGraveyard();
    return true;
}

bool SceneManager::SetActiveScene(Scene& scene) {
    if (scene.survivor_ || &scene == prototypeScene_.get() || !scene.loaded_ || scene.IsDestroyed()) {
        LogError("[SceneManager]Scene '" + scene.name_ + "' cannot be the active scene");
        return false;
    }
    active_ = &scene;
    return true;
}

Scene* SceneManager::FindScene(std::string_view name) const {
    // Names need not be unique; the scene created first wins.
    for (const auto& s : scenes_) {
        if (s->loaded_ && s->name_ == name) return s.get();
    }
    return nullptr;
}

std::vector<Scene*> SceneManager::GetLoadedScenes() const {
    std::vector<Scene*> out;
    for (const auto& s : scenes_) {
        if (s->loaded_) out.push_back(s.get());
    }
    return out;
}

void SceneManager::DontDestroyOnLoad(GameObject& root) {
    if (root.IsDestroying()) return;
    // A child is owned by its parent's list, so it cannot move to another scene without its root.
    if (root.parent_) {
        LogWarning("[SceneManager]DontDestroyOnLoad only works on root objects: '" + root.GetFullName() +
                   "' is not one; mark its root instead");
        return;
    }
    if (root.scene_ == survivor_ || root.scene_ == prototypeScene_.get()) return;
    std::unique_ptr<GameObject> owned = root.DetachFromContainer();
    survivor_->roots_.push_back(std::move(owned));
    // Objects in the subtree store their scene too; without this the children would still point at
    // the old one.
    root.SetSceneRecursive(survivor_);
}

GameObject& SceneManager::CreateGameObject(std::string name, GameObject* parent, Scene* scene) {
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
    // Taken now because ownership moves into a container before the function returns.
    GameObject& go = *owned;
    if (parent && parent->IsDestroyed()) {
        LogWarning("[SceneManager]'" + go.GetName() +
                   "' was created under a destroyed parent; it is a root instead");
        parent = nullptr;
    }
    // A missing or unloaded scene falls back to the active one. After UnloadAll there is no active
    // scene, and the assert below fires.
    if (!scene || !scene->loaded_) scene = active_;
    assert(scene && "no scene to create objects in: the application has shut down");
    go.parent_ = parent;
    // The parent's scene wins over the one passed in, since a tree lies in a single scene.
    go.scene_ = parent ? parent->scene_ : scene;
    (parent ? parent->children_ : go.scene_->roots_).push_back(std::move(owned));
    // Must come after linking, because the result depends on the parent.
    go.RefreshActiveInHierarchy();
    return go;
}

// ---- finding ----

GameObject* SceneManager::Find(std::string_view nameOrPath) const {
    // A plain name is matched at any depth. Returning true from the callback ends the walk at the
    // first hit.
    if (nameOrPath.find('/') == std::string_view::npos) {
        const GameObject* found = nullptr;
        ForEachObject(false, [&](const GameObject& go) {
            if (go.name_ != nameOrPath) return false;
            found = &go;
            return true;
        });
        return const_cast<GameObject*>(found);
    }
    std::string_view path = nameOrPath;
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    const std::size_t slash = path.find('/');
    // "/Root/Panel/Label" gives the root name "Root" and the rest "Panel/Label". Without a further
    // slash the rest is empty and the root itself is the hit.
    const std::string_view rootName = path.substr(0, slash);
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    auto search = [&](const Scene& scene) -> GameObject* {
        for (const auto& root : scene.roots_) {
            if (root->IsDestroyed() || root->name_ != rootName) continue;
            GameObject* at = rest.empty() ? root.get() : root->FindByPath(rest);
            // An inactive or missing hit does not end the search, since another root may have the
            // same name.
            if (at && at->activeInHierarchy_) return at;
        }
        return nullptr;
    };
    for (const auto& s : scenes_) {
        if (!s->loaded_) continue;
        if (GameObject* g = search(*s)) return g;
    }
    // Survivors come last, so an object in a loaded scene is preferred over a survivor with the
    // same path.
    return search(*survivor_);
}

// ---- lifecycle lists ----

void SceneManager::QueueStart(Component& c) {
    // The flag keeps a component from being queued twice. RunStarts clears it.
    if (c.pendingStart_) return;
    c.pendingStart_ = true;
    pendingStarts_.emplace_back(&c);
}

void SceneManager::AddToUpdate(Component& c) {
    // The index doubles as the membership flag: a negative value means not in the list.
    if (c.updateIndex_ >= 0) return;
    c.updateIndex_ = static_cast<std::int32_t>(updateList_.size());
    updateList_.push_back(&c);
}

void SceneManager::RemoveFromUpdate(Component& c) {
    if (c.updateIndex_ < 0) return;
    // Leaves a hole instead of erasing, because a pass may be walking the list by index and
    // erasing would make it skip a component.
    updateList_[static_cast<std::size_t>(c.updateIndex_)] = nullptr;
    c.updateIndex_ = -1;
    ++updateHoles_;
    if (iteratingUpdates_ == 0) CompactUpdateList();
}

void SceneManager::CompactUpdateList() {
    if (updateHoles_ == 0) return;
    // Closes the holes, after which the stored indices have to be renewed: in [a, null, c] the
    // index of c goes from 2 to 1.
    std::erase(updateList_, nullptr);
    for (std::size_t i = 0; i < updateList_.size(); ++i)
        updateList_[i]->updateIndex_ = static_cast<std::int32_t>(i);
    updateHoles_ = 0;
}

namespace {
// A component's frame callback that throws is reported (as the error report sees it) and the
// frame goes on with the next component.
template <class F>
void Guarded(const char* callback, const Component& c, F&& call) {
    // Naming the component in the handlers works even if the callback destroyed it, because the
    // calling pass holds a DispatchScope and the memory is still there.
    try {
        call();
    } catch (const std::exception& e) {
        LogException(std::string("[FrameLoop]Unhandled exception in ") + callback + " of " + c.ToString() + ": " + e.what());
    } catch (...) {
        LogException(std::string("[FrameLoop]Unhandled exception in ") + callback + " of " + c.ToString());
    }
}
}  // namespace

void SceneManager::RunStarts() {
    DispatchScope busy(*this);
    // Starts queued by a Start run in the same pass.
    for (std::size_t i = 0; i < pendingStarts_.size(); ++i) {
        // Read by index each time, since a Start may queue more components and make the vector
        // reallocate.
        Component* c = pendingStarts_[i].Get();
        if (!c) continue;
        // Cleared before the checks, so a component skipped for being disabled can be queued again
        // when it is enabled.
        c->pendingStart_ = false;
        if (!c->enableDelivered_ || c->started_ || c->destroying_) continue;
        const Ref<Component> ref(c);
        // Set before the call, so a Start that throws or queues its own component again is not
        // repeated.
        c->started_ = true;
        Guarded("Start", *c, [c] { c->Start(); });
        // Start may have destroyed or disabled the component. The handle is tested first, and only
        // one that is still enabled goes on to receive updates.
        if (ref.Get() && c->enableDelivered_) AddToUpdate(*c);
    }
    pendingStarts_.clear();
}

namespace {
template <class F>
void IterateUpdates(std::vector<Component*>& list, int& iterating, F&& call) {
    // A counter rather than a flag, so nested passes work. While it is above zero, removals leave
    // holes. The callers wrap their calls in Guarded, so a throwing callback does not leave the
    // counter raised.
    ++iterating;
    const std::size_t end = list.size();  // components added meanwhile wait for the next frame
    for (std::size_t i = 0; i < end; ++i) {
        // An empty slot belongs to a component removed since the last compaction, perhaps by an
        // earlier callback in this pass.
        if (Component* c = list[i]) call(*c);
    }
    --iterating;
}
}  // namespace

void SceneManager::RunFixedUpdate() {
    DispatchScope busy(*this);
    IterateUpdates(updateList_, iteratingUpdates_, [](Component& c) { Guarded("FixedUpdate", c, [&c] { c.FixedUpdate(); }); });
    // Removes the holes made during the pass, but only after the outermost one; a nested pass must
    // not shift entries under the outer one.
    if (iteratingUpdates_ == 0) CompactUpdateList();
}

void SceneManager::RunUpdate() {
    DispatchScope busy(*this);
    IterateUpdates(updateList_, iteratingUpdates_, [](Component& c) { Guarded("Update", c, [&c] { c.Update(); }); });
    if (iteratingUpdates_ == 0) CompactUpdateList();
}

void SceneManager::RunLateUpdate() {
    DispatchScope busy(*this);
    IterateUpdates(updateList_, iteratingUpdates_, [](Component& c) { Guarded("LateUpdate", c, [&c] { c.LateUpdate(); }); });
    if (iteratingUpdates_ == 0) CompactUpdateList();
}

// ---- application callbacks ----

std::vector<Ref<Component>> SceneManager::EnabledComponentsInTreeOrder() const {
    std::vector<Ref<Component>> out;
    ForEachObject(false, [&](const GameObject& go) {
        for (const auto& c : go.components_) {
            if (c->enableDelivered_) out.emplace_back(c.get());
        }
        return false;
    });
    return out;
}

template <class F>
void SceneManager::DispatchToEnabled(F&& call) {
    DispatchScope busy(*this);
    // Works on a list of handles taken beforehand, because a callback may add, move or destroy
    // objects. The check below drops components that an earlier callback destroyed or disabled.
    for (const Ref<Component>& ref : EnabledComponentsInTreeOrder()) {
        if (Component* c = ref.Get(); c && c->enableDelivered_) call(*c);
    }
}

void SceneManager::DispatchApplicationPause(bool paused) {
    DispatchToEnabled([paused](Component& c) { c.OnApplicationPause(paused); });
}

void SceneManager::DispatchApplicationFocus(bool focused) {
    DispatchToEnabled([focused](Component& c) { c.OnApplicationFocus(focused); });
}

void SceneManager::DispatchApplicationQuit() {
    DispatchToEnabled([](Component& c) { c.OnApplicationQuit(); });
}

// ---- destruction ----

void SceneManager::Destroy(GameObject& go) {
    // The same object can be queued more than once before the flush. After the first entry is
    // handled the others read empty and are skipped.
    if (!go.IsDestroying()) destroyQueue_.emplace_back(&go);
}

void SceneManager::Destroy(Component& component) {
    if (!component.IsDestroying()) destroyQueue_.emplace_back(&component);
}

void SceneManager::DestroyImmediate(Component& c) {
    if (c.IsDestroying()) return;
    {
        DispatchScope busy(*this);
        const Ref<Component> ref(&c);
        // Set before any callback, so a destroy requested again from OnDisable or OnDestroy
        // returns at once.
        c.destroying_ = true;
        c.RefreshEnabledState();  // OnDisable first, if it was enabled
        routines_.StopAllOf(c);
        if (c.awoken_) c.OnDestroy();
        routines_.StopAllOf(c);  // OnDestroy may have started one
        RemoveFromUpdate(c);
        c.Revoke();
        GameObject& go = *c.gameObject_;
        auto it = std::find_if(go.components_.begin(), go.components_.end(),
                               [&](const auto& p) { return p.get() == &c; });
        if (it != go.components_.end()) {
            // Ownership is taken out before the erase, which would otherwise free the component
            // while one of its own methods may be running.
            std::unique_ptr<Component> owned = std::move(*it);
            go.components_.erase(it);
            Bury(std::move(owned));
        }
    }
    // Placed after the block so that its own DispatchScope has ended; inside it, IsBusy would be
    // true.
    if (!IsBusy()) FreeGraveyard();
}

void SceneManager::DestroyImmediate(GameObject& go) {
    if (go.IsDestroying()) return;
    {
        DispatchScope busy(*this);
        const Ref<GameObject> ref(&go);
        // 1. Nothing in the subtree may come alive again from here on.
        GameObject::WalkPreOrder(go, true, [](const GameObject& g) {
            // The walk hands out const objects, hence the cast.
            auto& m = const_cast<GameObject&>(g);
            m.destroying_ = true;
            for (auto& c : m.components_) c->destroying_ = true;
            return false;
        });
        // 2. OnDisable through the subtree (pre-order); routines stop.
        go.RefreshActiveInHierarchy();
        // 3. OnDestroy for every component that woke up, pre-order.
        std::vector<Ref<Component>> awake;
        // Handles are collected before the first OnDestroy, because those callbacks may change the
        // tree being walked.
        GameObject::WalkPreOrder(go, true, [&](const GameObject& g) {
            for (const auto& c : g.components_) {
                if (c->awoken_) awake.emplace_back(c.get());
            }
            return false;
        });
        for (const Ref<Component>& r : awake) {
            if (Component* c = r.Get()) {
                if (c->enableDelivered_) c->RefreshEnabledState();  // enabled from a callback meanwhile
                c->OnDestroy();
            }
        }
        // 4. Revoke the whole subtree (including anything added from the callbacks).
        GameObject::WalkPreOrder(go, true, [&](const GameObject& g) {
            auto& m = const_cast<GameObject&>(g);
            for (auto& c : m.components_) {
                if (c->IsDestroyed()) continue;
                c->destroying_ = true;
                routines_.StopAllOf(*c);
                RemoveFromUpdate(*c);
                c->Revoke();
            }
            // Routines can belong to the object as well as to its components, so they are stopped
            // separately.
            routines_.StopAllOf(m);
            m.destroying_ = true;
            m.activeInHierarchy_ = false;
            m.Revoke();
            return false;
        });
        // 5. Leave the tree now; memory goes at the next safe point.
        Bury(go.DetachFromContainer());
    }
    // Child objects went into the graveyard inside their parent. When a callback is still running,
    // a later call frees them.
    if (!IsBusy()) FreeGraveyard();
}

void SceneManager::Bury(std::unique_ptr<Object> object) {
    graveyard_.push_back(std::move(object));
}

void SceneManager::FreeGraveyard() {
    while (!graveyard_.empty()) {
        // Moved to a local list, so destructors do not run on a vector that might change under
        // them. If something is buried meanwhile, the loop comes round again.
        std::vector<std::unique_ptr<Object>> dead = std::move(graveyard_);
        graveyard_.clear();
        dead.clear();  // member destructors run here; they may not touch the engine
    }
}

void SceneManager::FlushDestroyed() {
    for (int round = 0; !destroyQueue_.empty(); ++round) {
        // Rounds 0 to 63 run in full. What is still queued then stays in the queue for the next
        // flush.
        if (round == kMaxFlushRounds) {
            LogError(
                "[SceneManager]Destroy requests keep coming from OnDestroy; the rest waits for the next "
                "frame");
            break;
        }
        // Taking the queue away lets requests made by the callbacks collect in a new one, which
        // the next round handles.
        std::vector<Ref<Object>> queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (const Ref<Object>& ref : queue) {
            Object* o = ref.Get();
            if (!o) continue;  // already gone
            // The queue holds objects and components alike as Object, so the type is found out
            // here.
            if (auto* go = dynamic_cast<GameObject*>(o)) {
                DestroyImmediate(*go);
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                DestroyImmediate(*c);
            }
        }
    }
    // Frees without asking IsBusy, so call this only where no component code is on the stack.
    FreeGraveyard();
}

void SceneManager::UnloadAll() {
    for (const auto& scene : scenes_) {
        while (!scene->roots_.empty()) DestroyImmediate(*scene->roots_.front());
    }
    while (!survivor_->roots_.empty()) DestroyImmediate(*survivor_->roots_.front());
    while (!prototypeScene_->roots_.empty()) DestroyImmediate(*prototypeScene_->roots_.front());
    // Drops requests left over from the callbacks, since the objects in the scenes are already
    // gone.
    destroyQueue_.clear();
    for (auto& scene : scenes_) {
        scene->loaded_ = false;
        scene->Revoke();
        // Leaves empty pointers behind in scenes_, which the clear below removes.
        Bury(std::move(scene));
    }
    scenes_.clear();
    active_ = nullptr;
    pendingStarts_.clear();
    FreeGraveyard();
}

void Destroy(GameObject& go, double seconds) {
    // Zero or a negative delay means the ordinary destroy at the end of the frame.
    if (seconds <= 0) {
        Destroy(go);
        return;
    }
    const Ref<GameObject> target(&go);
    // Not owned by the object: a routine of its own would end when it is deactivated.
    RoutineScheduler::Current().CallAfter(seconds, [target] {
        // If the object is already gone when the delay ends, nothing happens. Otherwise the
        // request is queued and takes effect at the next flush.
        if (GameObject* g = target.Get()) Destroy(*g);
    });
}

}  // namespace Engine
