/*
 * Keeps the scene tree, its ownership and its cached active state in step while component
 * callbacks run in the middle of changes. Ownership moves between a parent's child list and a
 * scene's root list, and the active state then flows down from parent to child. SetActive and
 * SetParent both end up in RefreshActiveInHierarchy, which wakes, enables or disables the
 * components. Since a callback may destroy, move or toggle objects, those loops walk lists of Ref
 * taken beforehand and check again before acting.
 */
#include "platform/scene/GameObject.h"

#include <algorithm>
#include <cassert>

#include "platform/core/EngineLog.h"
#include "platform/routines/RoutineScheduler.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace Engine {

namespace {

// Holds Refs instead of raw pointers, so an item that a callback destroys reads as null, and
// changes to the live vector do not disturb the loop. Items added after the snapshot are not in
// it.
template <class T>
std::vector<Ref<T>> Snapshot(const std::vector<std::unique_ptr<T>>& items) {
    std::vector<Ref<T>> out;
    out.reserve(items.size());
    for (const auto& item : items) out.emplace_back(item.get());
    return out;
}

// Next non-empty segment of a '/' path, advancing `rest`.
std::string_view NextSegment(std::string_view& rest) {
    // For "a//b" the first call returns "a" and leaves "/b"; the next finds a slash at 0, drops
    // the empty piece and returns "b".
    while (!rest.empty()) {
        const std::size_t slash = rest.find('/');
        std::string_view segment = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
        if (!segment.empty()) return segment;
    }
    // Segments returned above are never empty, so an empty result can only mean the path is used
    // up.
    return {};
}

}  // namespace

// A new object has no scene and is inactive in the hierarchy although its own flag is true; it
// must be linked and refreshed before components wake.
GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name) {
    SceneManager& s = SceneManager::Current();
    return s.CreateGameObject(std::move(name), nullptr, &s.GetActiveScene());
}

// Passes the parent's scene, not the active one, since the two can differ.
GameObject& GameObject::Create(std::string name, GameObject& parent) {
    return SceneManager::Current().CreateGameObject(std::move(name), &parent, parent.scene_);
}

GameObject& GameObject::Create(std::string name, Scene& scene) {
    return SceneManager::Current().CreateGameObject(std::move(name), nullptr, &scene);
}

std::string GameObject::ToString() const {
    return name_ + " (GameObject)";
}

std::string DescribeSceneObject(const Object& object) {
    if (auto* go = dynamic_cast<const GameObject*>(&object)) return "object \"" + go->GetName() + "\"";
    if (auto* c = dynamic_cast<const Component*>(&object))
        return "the " + c->GetType().Name() + " of \"" + c->GetGameObject().GetName() + "\"";
    return object.ToString();
}

// Under an inactive parent this only records the flag: the hierarchy state stays false and no
// callback runs until the parent becomes active.
void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActiveInHierarchy();
}

// Derives the state from this object's own flag and the parent's cached one, so a parent has to be
// up to date before its children. A root looks at whether its scene is loaded instead.
void GameObject::RefreshActiveInHierarchy() {
    const bool want = !destroying_ && !IsDestroyed() && activeSelf_ &&
                      (parent_ ? parent_->activeInHierarchy_ : (scene_ && scene_->IsLoaded()));
    // Children depend on this cached value, so when it does not change there is nothing to pass
    // down.
    if (want == activeInHierarchy_) return;
    // Stored before any callback, so that callbacks see the new state and a nested call compares
    // against it.
    activeInHierarchy_ = want;
    SceneManager& scenes = SceneManager::Current();
    SceneManager::DispatchScope busy(scenes);
    // Routines tied to an object that goes inactive end now and never resume.
    if (!want) scenes.Routines().StopAllOf(*this);

    // A callback may flip this object again: the nested call then owns the
    // propagation and this one stops where it is.
    for (const Ref<Component>& ref : Snapshot(components_)) {
        if (activeInHierarchy_ != want) return;
        Component* c = ref.Get();
        // An earlier callback may have destroyed this component or left it without this owner.
        if (!c || c->gameObject_ != this) continue;
        if (want) {
            if (c->destroying_) continue;
            if (!c->awoken_) {
                // Set before the call: if Awake switches the object off and on again, the nested
                // pass must not run Awake a second time.
                c->awoken_ = true;
                c->Awake();
                if (activeInHierarchy_ != want) return;
                if (!ref.Get() || c->destroying_) continue;
            }
        } else {
            // Routines can be tied to a component as well as to the object, so stopping the
            // object's own is not enough.
            scenes.Routines().StopAllOf(*c);
        }
        c->RefreshEnabledState();
    }
    for (const Ref<GameObject>& ref : Snapshot(children_)) {
        if (activeInHierarchy_ != want) return;
        GameObject* child = ref.Get();
        // A child that a callback moved elsewhere was already refreshed by its own SetParent,
        // under its new parent.
        if (child && child->parent_ == this) child->RefreshActiveInHierarchy();
    }
}

GameObject& GameObject::GetRoot() {
    GameObject* g = this;
    while (g->parent_) g = g->parent_;
    return *g;
}

bool GameObject::IsDescendantOf(const GameObject& ancestor) const {
    for (const GameObject* p = parent_; p; p = p->parent_) {
        if (p == &ancestor) return true;
    }
    return false;
}

// The list that owns this object. Without a parent it reads scene_, so a root must already belong
// to a scene.
std::vector<std::unique_ptr<GameObject>>& GameObject::Siblings() const {
    return parent_ ? parent_->children_ : scene_->roots_;
}

// Hands ownership to the caller but leaves parent_ and scene_ as they were; the caller must link
// the object again before anything asks for its siblings.
std::unique_ptr<GameObject> GameObject::DetachFromContainer() {
    auto& siblings = Siblings();
    auto it =
        std::find_if(siblings.begin(), siblings.end(), [this](const auto& p) { return p.get() == this; });
    assert(it != siblings.end());
    // Moved out before the erase, because erasing a slot that still owns the object would delete
    // it.
    std::unique_ptr<GameObject> self = std::move(*it);
    siblings.erase(it);
    return self;
}

void GameObject::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (const auto& child : children_) child->SetSceneRecursive(scene);
}

bool GameObject::SetParent(GameObject* parent) {
    if (IsDestroying()) {
        LogError("[GameObject]SetParent on destroyed object '" + name_ + "' ignored");
        return false;
    }
    // Asking for the current parent succeeds without changing the sibling order or calling
    // anything.
    if (parent == parent_) return true;
    // IsDescendantOf is strict, so the object itself needs its own test. Either case would make a
    // cycle cut off from the scene's roots, on which GetRoot would never end.
    if (parent && (parent == this || parent->IsDescendantOf(*this))) {
        LogError("[GameObject]Cannot put '" + name_ + "' under its own descendant '" + parent->name_ + "'");
        return false;
    }
    if (parent && parent->IsDestroying()) {
        LogError("[GameObject]Cannot put '" + name_ + "' under destroyed object '" + parent->name_ + "'");
        return false;
    }
    std::unique_ptr<GameObject> self = DetachFromContainer();
    if (parent) {
        parent_ = parent;
        parent->children_.push_back(std::move(self));
        // Done for the whole subtree before the refresh, so callbacks find the new scene on each
        // object.
        if (scene_ != parent->scene_) SetSceneRecursive(parent->scene_);
    } else {
        parent_ = nullptr;
        scene_->roots_.push_back(std::move(self));
    }
    SceneManager& scenes = SceneManager::Current();
    SceneManager::DispatchScope busy(scenes);
    // Callbacks in the refresh may destroy this object, after which its members must not be read.
    const Ref<GameObject> me(this);
    RefreshActiveInHierarchy();
    if (!me.Get()) return true;
    // Gathered from the whole subtree, inactive objects included, before the first call, since
    // OnTransformParentChanged may itself change the tree.
    std::vector<Ref<Component>> moved;
    WalkPreOrder(*this, true, [&](const GameObject& go) {
        for (const auto& c : go.components_) moved.emplace_back(c.get());
        return false;
    });
    for (const Ref<Component>& ref : moved) {
        if (Component* c = ref.Get(); c && !c->destroying_) c->OnTransformParentChanged();
    }
    return true;
}

GameObject& GameObject::GetChild(std::size_t index) const {
    assert(index < children_.size());
    return *children_[index];
}

int GameObject::GetSiblingIndex() const {
    const auto& siblings = Siblings();
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) return static_cast<int>(i);
    }
    return -1;
}

void GameObject::SetSiblingIndex(int index) {
    auto& siblings = Siblings();
    const int current = GetSiblingIndex();
    // A linked object is in its own sibling list, so the upper bound is at least 0, as std::clamp
    // requires.
    const int target = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (current < 0 || current == target) return;
    auto from = siblings.begin() + current;
    auto to = siblings.begin() + target;
    // Rotating keeps the order of the others. In A B C D, moving A to 2 rotates A B C into B C A,
    // giving B C A D; moving D to 1 rotates B C D into D B C, giving A D B C.
    if (current < target) {
        std::rotate(from, from + 1, to + 1);
    } else {
        std::rotate(to, from, from + 1);
    }
}

void GameObject::SetAsLastSibling() {
    SetSiblingIndex(static_cast<int>(Siblings().size()) - 1);
}

GameObject* GameObject::FindChild(std::string_view name) const {
    for (const auto& child : children_) {
        if (!child->IsDestroyed() && child->name_ == name) return child.get();
    }
    return nullptr;
}

GameObject* GameObject::FindByPath(std::string_view path) const {
    const GameObject* at = this;
    std::string_view rest = path;
    // Tells a path with no segments, such as "" or "//", from a real match; without it such a path
    // would return this object.
    bool any = false;
    for (std::string_view segment = NextSegment(rest); !segment.empty(); segment = NextSegment(rest)) {
        at = at->FindChild(segment);
        if (!at) return nullptr;
        any = true;
    }
    return any ? const_cast<GameObject*>(at) : nullptr;
}

GameObject* GameObject::FindInTree(std::string_view name) {
    const GameObject* found = nullptr;
    WalkPreOrder(*this, true, [&](const GameObject& go) {
        if (go.name_ != name) return false;
        found = &go;
        return true;
    });
    return const_cast<GameObject*>(found);
}

// Collects names from this object upwards and writes them in reverse. Siblings may share a name
// and a '/' inside a name is not escaped, so the result need not identify one object.
std::string GameObject::GetFullName() const {
    std::vector<const GameObject*> chain;
    for (const GameObject* g = this; g; g = g->parent_) chain.push_back(g);
    std::string out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        out += '/';
        out += (*it)->name_;
    }
    return out;
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    return SceneManager::Current().Find(nameOrPath);
}

Component* GameObject::AddComponent(const TypeInfo& type) {
    std::unique_ptr<Component> component = type.IsA<Component>() ? type.Create<Component>() : nullptr;
    // A class without its own ENGINE_TYPE reports a base's description, so the new component must
    // answer with the very TypeInfo that was asked for, compared by address.
    if (!component || &component->GetType() != &type) {
        LogError("[GameObject]Cannot add a component of class " + type.Name() + " to '" + name_ +
                 "': it must derive from Engine::Component and have its own ENGINE_TYPE and a default "
                 "constructor");
        return nullptr;
    }
    return &AttachComponent(std::move(component), true);
}

// Takes ownership and sets the owner before Awake, which may use it. With `deliver` false, or on
// an inactive object, awoken_ stays false and a later refresh to active runs Awake.
Component& GameObject::AttachComponent(std::unique_ptr<Component> component, bool deliver) {
    Component& c = *component;
    c.gameObject_ = this;
    components_.push_back(std::move(component));
    if (deliver && activeInHierarchy_ && !destroying_) {
        SceneManager::DispatchScope busy(SceneManager::Current());
        const Ref<Component> ref(&c);
        c.awoken_ = true;
        c.Awake();
        // Awake may have destroyed the component or deactivated the object, and then it must not
        // be enabled here.
        if (ref.Get() && activeInHierarchy_) c.RefreshEnabledState();
    }
    return c;
}

RoutineHandle GameObject::StartRoutine(Routine routine, RoutineOptions options) {
    return RoutineScheduler::Current().Start(*this, std::move(routine), std::move(options));
}

void GameObject::StopAllRoutines() {
    RoutineScheduler::Current().StopAllOf(*this);
}

}  // namespace Engine
