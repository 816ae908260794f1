#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/events/EventHandlers.h"

namespace Engine::ExecuteEvents {

// Whether `go` has an active and enabled component implementing H.
template <class H>
bool CanHandle(const GameObject& go) {
    if (go.IsDestroying() || !go.ActiveInHierarchy()) return false;
    for (std::size_t i = 0; i < go.ComponentCount(); ++i) {
        Component& c = go.GetComponentAt(i);
        if (!c.IsDestroying() && c.IsActiveAndEnabled() && dynamic_cast<H*>(&c)) return true;
    }
    return false;
}

// Calls `call(handler)` on every active and enabled H component of `go`, in component
// order. The list is taken first and each component is checked again before its call, so
// a handler may disable or destroy the others (or the object). True when one was called.
template <class H, class F>
bool Execute(GameObject* go, F&& call) {
    if (!go || go->IsDestroying()) return false;
    std::vector<Ref<Component>> targets;
    for (std::size_t i = 0; i < go->ComponentCount(); ++i) {
        Component& c = go->GetComponentAt(i);
        if (!c.IsDestroying() && c.IsActiveAndEnabled() && dynamic_cast<H*>(&c)) targets.emplace_back(&c);
    }
    bool called = false;
    for (const Ref<Component>& ref : targets) {
        Component* c = ref.Get();
        if (!c || c->IsDestroying() || !c->IsActiveAndEnabled()) continue;
        call(*dynamic_cast<H*>(c));
        called = true;
    }
    return called;
}

// The nearest object, from `go` up through its ancestors, that can handle H (null: none).
template <class H>
GameObject* GetEventHandler(GameObject* go) {
    for (GameObject* o = go; o; o = o->GetParent()) {
        if (CanHandle<H>(*o)) return o;
    }
    return nullptr;
}

// Sends H to the nearest handler (bubbling) and answers the object that took it.
template <class H, class F>
GameObject* ExecuteHierarchy(GameObject* go, F&& call) {
    GameObject* target = GetEventHandler<H>(go);
    if (!target) return nullptr;
    Ref<GameObject> keep(target);
    Execute<H>(target, call);
    return keep.Get();
}

}  // namespace Engine::ExecuteEvents
