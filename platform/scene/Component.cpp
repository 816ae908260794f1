/*
 * Decides when a component's OnEnable and OnDisable run, and starts and stops its routines through
 * the current scheduler. SetEnabled only records the flag; RefreshEnabledState then compares the
 * wanted state with the one last delivered. It acts only on a difference, so calling it again
 * without a change does nothing.
 */
#include "platform/scene/Component.h"

#include "platform/routines/RoutineScheduler.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"

namespace Engine {

Component::~Component() = default;

const std::string& Component::GetName() const {
    return gameObject_->GetName();
}

bool Component::IsLiveInHierarchy() const {
    return !IsDestroyed() && !destroying_ && gameObject_ && gameObject_->ActiveInHierarchy();
}

std::string Component::ToString() const {
    return (gameObject_ ? gameObject_->GetName() : std::string("?")) + " (Component#" +
           std::to_string(GetInstanceID()) + ")";
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    RefreshEnabledState();
}

void Component::RefreshEnabledState() {
    const bool want =
        enabled_ && awoken_ && !destroying_ && !IsDestroyed() && gameObject_->ActiveInHierarchy();
    if (want == enableDelivered_) return;
    SceneManager& scenes = SceneManager::Current();
    SceneManager::DispatchScope busy(scenes);
    // Set before the callback, so a SetEnabled(false) inside OnEnable finds the component
    // delivered as enabled and runs OnDisable at once.
    enableDelivered_ = want;
    if (want) {
        OnEnable();
        if (enableDelivered_) {  // OnEnable may have disabled it again
            // Until started_ is set, enabling goes through the start queue; after that the
            // component joins the update list directly.
            if (!started_) {
                scenes.QueueStart(*this);
            } else {
                scenes.AddToUpdate(*this);
            }
        }
    } else {
        scenes.RemoveFromUpdate(*this);
        OnDisable();
    }
}

RoutineHandle Component::StartRoutine(Routine routine, RoutineOptions options) {
    return RoutineScheduler::Current().Start(*this, std::move(routine), std::move(options));
}

void Component::StopRoutine(RoutineHandle handle) {
    RoutineScheduler::Current().Stop(handle);
}

void Component::StopAllRoutines() {
    RoutineScheduler::Current().StopAllOf(*this);
}

}  // namespace Engine
