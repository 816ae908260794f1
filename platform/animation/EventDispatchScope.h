#pragma once

#include "platform/scene/SceneManager.h"

namespace Engine {

// Held while animation events run: an event handler may destroy its own object at once, and
// the memory of what it destroys must outlive the animation code still on the stack. The
// scene manager then releases it at its next safe point, as it does for any callback.
class EventDispatchScope {
public:
    EventDispatchScope() : scenes_(SceneManager::TryCurrent()) {
        if (scenes_) scenes_->BeginFrame();
    }
    ~EventDispatchScope() {
        if (scenes_) scenes_->EndFrame();
    }
    EventDispatchScope(const EventDispatchScope&) = delete;
    EventDispatchScope& operator=(const EventDispatchScope&) = delete;

private:
    SceneManager* scenes_;
};

}  // namespace Engine
