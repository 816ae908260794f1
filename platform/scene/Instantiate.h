#pragma once

#include <functional>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace Engine {

struct InstantiateOptions {
    // Give the copy exactly the source's name instead of adding "(Clone)".
    bool keepName = false;
};

// Copies an object tree: names, active flags, child order and every component
// with its described fields (reflection). References to objects inside the
// copied tree point into the copy; references outside it are kept.
//
// The copy goes under `parent` (null: a root of the active scene) with its local
// placement; each copied component's OnAfterCopy(source) runs, then the process-wide
// instantiate hook sees the copy, and only then do its components wake up
// (Awake/OnEnable) if it is active in the hierarchy.
// A component class without its own ENGINE_TYPE cannot be copied: it is left out (logged).
// Returns null (logged) when the source or the parent is destroyed.
GameObject* Instantiate(const GameObject& source, GameObject* parent = nullptr,
                        InstantiateOptions options = {});

// Copies the component's object tree and returns the copy's counterpart of `component`.
template <class T>
T* Instantiate(const T& component, GameObject* parent = nullptr, InstantiateOptions options = {});

// Called on every copy, after its fields are copied and before any Awake: the
// game's container injects the copy's components here. Empty: no hook.
using InstantiateHook = std::function<void(GameObject& copy)>;
// Replaces the hook and returns the previous one.
InstantiateHook SetInstantiateHook(InstantiateHook hook);

struct InstantiateAccess {
    static GameObject* Copy(const GameObject& source, GameObject* parent, InstantiateOptions options,
                            const Component* find, Component** counterpart);
};

template <class T>
T* Instantiate(const T& component, GameObject* parent, InstantiateOptions options) {
    Component* counterpart = nullptr;
    if (!InstantiateAccess::Copy(component.GetGameObject(), parent, options, &component, &counterpart)) {
        return nullptr;
    }
    return dynamic_cast<T*>(counterpart);
}

}  // namespace Engine
