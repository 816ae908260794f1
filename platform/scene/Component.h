#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Object.h"
#include "platform/reflection/Type.h"
#include "platform/routines/Routine.h"
#include "platform/routines/RoutineScheduler.h"
#include "platform/scene/Forward.h"

namespace Engine {

// Base of every scene component. A component belongs to exactly one game
// object, which owns it; other holders keep a Ref<T>.
//
// Lifecycle (the engine calls these; override what you need):
//   Awake      once, the first time the object is active in the hierarchy
//              (also for a component that is disabled)
//   OnEnable   each time it becomes enabled and active in the hierarchy
//   Start      once, before its first FixedUpdate/Update (never while disabled)
//   FixedUpdate, Update, LateUpdate   per frame while started, enabled and active
//   OnDisable  each time it stops being enabled and active (also before OnDestroy)
//   OnDestroy  once, when destroyed, if Awake ran
//
// Order:
// - An object becoming active in the hierarchy walks its subtree pre-order; per object, per
//   component in held order: Awake (first time only), then OnEnable (if enabled).
// - AddComponent on an object active in the hierarchy runs Awake and OnEnable inside the call.
// - Start runs in the next frame's start pass, in the order components were enabled.
// - Updates run in the order components entered the update list.
// - OnDisable stops the component's (and the object's) routines at once.
// - Destroy marks the whole subtree first (nothing can wake), then OnDisable pre-order, then
//   OnDestroy pre-order, then revokes the handles.
// - OnApplicationPause/Focus/Quit go to every enabled component in tree order, then to the
//   application's listeners; a repeated value tells nobody.
// A callback that changes the activation it is part of (an Awake that deactivates its object)
// takes over: the outer walk stops where it is. Re-entering the tree runs OnEnable again, never
// Awake or Start. Components enabled during a walk join the update list in the next frame.
//
// Every component class states its type (Instantiate copies through it):
//   class Blinker : public Engine::Component {
//       ENGINE_TYPE(Blinker, Engine::Component)
//   public:
//       float interval = 0.5f;
//       static void DescribeType(Engine::TypeBuilder<Blinker>& t) { t.Field("interval", &Blinker::interval);
//       }
//   };
class Component : public Object {
    ENGINE_TYPE(Component)

public:
    ~Component() override;

    // Valid as long as the component is; null only inside the constructor.
    GameObject& GetGameObject() const { return *gameObject_; }
    const std::string& GetName() const;

    // The component's own flag, separate from the object's active flag.
    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in the hierarchy (OnEnable delivered, OnDisable not yet).
    bool IsActiveAndEnabled() const { return enableDelivered_; }
    // Answers for the game object: disabling only the component does not count.
    bool IsLiveInHierarchy() const override;
    // True from the start of its destruction (OnDisable/OnDestroy running) on.
    bool IsDestroying() const { return destroying_ || IsDestroyed(); }
    std::string ToString() const override;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // Routines tied to this component: they end when it is destroyed or its object
    // becomes inactive in the hierarchy (not when only the component is disabled).
    RoutineHandle StartRoutine(Routine routine, RoutineOptions options = {});
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}
    // After this object or one of its ancestors got a new parent.
    virtual void OnTransformParentChanged() {}
    // On a copy made by Instantiate, after all fields were copied and before Awake;
    // the place for rect transforms to fix up what a plain field copy cannot.
    virtual void OnAfterCopy(const Component& /*source*/) {}

private:
    friend class GameObject;
    friend class SceneManager;
    friend struct InstantiateAccess;

    // Delivers OnEnable/OnDisable so that the delivered state matches the wanted one.
    void RefreshEnabledState();
    void Revoke() { MarkDestroyed(); }

    GameObject* gameObject_ = nullptr;
    std::int32_t updateIndex_ = -1;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableDelivered_ = false;
    bool started_ = false;
    bool pendingStart_ = false;
    bool destroying_ = false;
};

}  // namespace Engine

// Component's templates forward to GameObject.
#include "platform/scene/GameObject.h"  // IWYU pragma: export
