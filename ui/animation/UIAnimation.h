#pragma once

#include <functional>

#include "platform/scene/Component.h"

namespace Brevant::UI::UIAnimation {

// The one contract of the UI's small animation components: a screen holds an animation of
// any kind (set in its template) and drives it without knowing the kind. Routines an
// animation starts are tied to `host` and end, silently, when it is destroyed or inactive.
// Completion is reported only through the action given to StartAnimation (endless kinds
// never report it).
class UIAnimation : public Engine::Component {
    ENGINE_TYPE(UIAnimation, Engine::Component)
public:
    virtual bool IsRunning() const = 0;
    virtual void StartAnimation(Engine::Component* host, std::function<void()> onComplete) = 0;
    // Stops at once; some kinds run `onComplete` afterwards.
    virtual void StopAnimation(std::function<void()> onComplete) = 0;
    // Stops and puts the animated objects back to rest. Kinds that have no rest state keep
    // this base, which only logs that the kind does not do it.
    virtual void StopAndResetAnimation();
};

}  // namespace Brevant::UI::UIAnimation
