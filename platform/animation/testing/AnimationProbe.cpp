/*
 * Hooks the probe component into the animation bindings, the event table and the type registry, so
 * that its fields and members can be reached by name.
 */
#include "platform/animation/testing/AnimationProbe.h"

#include "platform/animation/AnimationBindings.h"
#include "platform/animation/AnimationEvents.h"

namespace Engine::Testing {

void AnimationProbe::OnHit() {
    calls.push_back("OnHit");
    // Runs after the call is recorded, so the hook already finds it in `calls`.
    if (onHit) onHit(*this);
}

void RegisterAnimationProbe() {
    // The initializer of a local static runs once, so calling the function again registers nothing
    // twice.
    static const bool registered = [] {
        AnimationBindings::Register<AnimationProbe>("x", [](AnimationProbe& p, float v) {
            p.x = v;
            ++p.writes;
        });
        AnimationBindings::Register<AnimationProbe>("y", [](AnimationProbe& p, float v) { p.y = v; });
        AnimationEvents::Register<AnimationProbe>("OnHit", &AnimationProbe::OnHit);
        AnimationEvents::Register<AnimationProbe>("OnCount", &AnimationProbe::OnCount);
        AnimationEvents::Register<AnimationProbe>("OnScale", &AnimationProbe::OnScale);
        AnimationEvents::Register<AnimationProbe>("OnSay", &AnimationProbe::OnSay);
        TypeRegistry::Register(TypeOf<AnimationProbe>());
        TypeRegistry::Register(TypeOf<DerivedAnimationProbe>());
        return true;
    }();
    (void)registered;
}

}  // namespace Engine::Testing
