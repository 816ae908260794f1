#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/reflection/Type.h"
#include "platform/routines/Routine.h"
#include "platform/routines/RoutineScheduler.h"
#include "platform/scene/Component.h"
#include "platform/scene/Forward.h"

namespace Engine {

class RectTransform;
class Transform;

// A node of the scene graph: a name, an own active flag, a parent and ordered
// children (draw and hit order follow child order), and components in the
// order they were added. Roots belong to a Scene; a parent owns its children.
// Objects are made by GameObject::Create or Instantiate and ended by Destroy.
// The T* / T& that Create, GetComponent and the Find calls return are for immediate use;
// whoever keeps an object keeps a Ref<T>.
class GameObject final : public Object {
    // Described so that components can hold Ref<GameObject> fields; never created from data.
    ENGINE_TYPE(GameObject)

public:
    // A new active root object of the active scene.
    static GameObject& Create(std::string name = "GameObject");
    // A new active object, last child of `parent`.
    static GameObject& Create(std::string name, GameObject& parent);
    // A new active root object of `scene`.
    static GameObject& Create(std::string name, Scene& scene);

    ~GameObject() override;

    const std::string& GetName() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool IsLiveInHierarchy() const override { return !IsDestroyed() && activeInHierarchy_; }
    bool IsDestroying() const { return destroying_ || IsDestroyed(); }
    std::string ToString() const override;

    // ---- hierarchy ----
    GameObject* GetParent() const { return parent_; }
    GameObject& GetRoot();
    Scene& GetScene() const { return *scene_; }
    // Moves this object to the end of `parent`'s children (null: a root of its scene).
    // Refused (false, logged) for a parent inside this object's own subtree or a
    // destroyed parent. Local placement is kept; world placement comes with rect transforms.
    bool SetParent(GameObject* parent);
    // Strictly below `ancestor`.
    bool IsDescendantOf(const GameObject& ancestor) const;

    std::size_t ChildCount() const { return children_.size(); }
    GameObject& GetChild(std::size_t index) const;
    GameObject* GetLastChild() const { return children_.empty() ? nullptr : children_.back().get(); }
    int GetSiblingIndex() const;
    // Clamped to the sibling range.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // The first direct child (in child order) named exactly `name`, active or not.
    GameObject* FindChild(std::string_view name) const;
    // "a/b/c" below this object, one FindChild per segment; empty segments are skipped.
    GameObject* FindByPath(std::string_view path) const;
    // Depth-first, pre-order, this object included, active or not.
    GameObject* FindInTree(std::string_view name);
    // The path of names from the root: "/Root/Panel/Button".
    std::string GetFullName() const;
    // An object active in the hierarchy, by name, in the loaded scenes (the surviving
    // one included). A name with '/' is a path whose first segment names a root.
    static GameObject* Find(std::string_view nameOrPath);

    // ---- placement (platform/scene/Transform.h) ----
    // The object's transform; a plain Transform is added on first use when it has none.
    Transform& GetTransform();
    // The object's rect transform (UI objects), or null.
    RectTransform* GetRectTransform() const;

    // ---- components ----
    // A component added to an object active in the hierarchy gets Awake and OnEnable at once.
    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    // A component of a class known only at run time (authored content): made from its
    // description. Null (logged) for a class that is no component or cannot be created.
    Component* AddComponent(const TypeInfo& type);
    template <class T>
    T* GetComponent() const;
    template <class T>
    bool TryGetComponent(T*& out) const {
        out = GetComponent<T>();
        return out != nullptr;
    }
    template <class T>
    bool HasComponent() const {
        return GetComponent<T>() != nullptr;
    }
    template <class T>
    T& GetOrAddComponent();
    // In the order the object holds them.
    template <class T = Component>
    std::vector<T*> GetComponents() const;
    // Pre-order from this object; without includeInactive, objects not active in the hierarchy are skipped.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // The nearest ancestor's T, starting at the parent: this object itself is not searched.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    std::size_t ComponentCount() const { return components_.size(); }
    Component& GetComponentAt(std::size_t index) const { return *components_.at(index); }

    // Routines tied to this object: they end when it is destroyed or inactive in the hierarchy.
    RoutineHandle StartRoutine(Routine routine, RoutineOptions options = {});
    void StopAllRoutines();

private:
    friend class Component;
    friend class Scene;
    friend class SceneManager;
    friend struct InstantiateAccess;

    explicit GameObject(std::string name);

    Component& AttachComponent(std::unique_ptr<Component> component, bool deliver);
    void RefreshActiveInHierarchy();
    void SetSceneRecursive(Scene* scene);
    std::vector<std::unique_ptr<GameObject>>& Siblings() const;
    std::unique_ptr<GameObject> DetachFromContainer();
    void Revoke() { MarkDestroyed(); }

    template <class F>
    static bool WalkPreOrder(const GameObject& go, bool includeInactive, F&& visit);

    std::string name_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

// ---- templates ----

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent<T> needs an Engine::Component");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    AttachComponent(std::move(component), true);
    return ref;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_) {
        if (c->IsDestroyed()) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
T& GameObject::GetOrAddComponent() {
    if (T* existing = GetComponent<T>()) return *existing;
    return AddComponent<T>();
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
        if (c->IsDestroyed()) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
}

// Visits objects pre-order; `visit` returns true to stop. Returns whether it stopped.
template <class F>
bool GameObject::WalkPreOrder(const GameObject& go, bool includeInactive, F&& visit) {
    if (go.IsDestroyed() || (!includeInactive && !go.activeInHierarchy_)) return false;
    if (visit(go)) return true;
    for (const auto& child : go.children_) {
        if (WalkPreOrder(*child, includeInactive, visit)) return true;
    }
    return false;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    WalkPreOrder(*this, includeInactive, [&](const GameObject& go) {
        found = go.GetComponent<T>();
        return found != nullptr;
    });
    return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    WalkPreOrder(*this, includeInactive, [&](const GameObject& go) {
        for (T* t : go.GetComponents<T>()) out.push_back(t);
        return false;
    });
    return out;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (GameObject* p = parent_; p; p = p->parent_) {
        if (!includeInactive && !p->activeInHierarchy_) continue;
        if (T* t = p->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}

template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_->GetComponentInParent<T>(includeInactive);
}

// "object \"Panel\"", "the Label of \"Title\"", any other object by its ToString: for messages.
std::string DescribeSceneObject(const Object& object);

}  // namespace Engine
