/*
 * Makes a cat graphic hop at random intervals while its component is enabled. Enabling restores
 * the rest pose and starts a routine that waits, jumps and repeats; each jump is one tween
 * sequence that ends by restoring the pose. Disabling stops both the routine and the running
 * tween.
 */
#include "ui/schedule/UICatJumpLoop.h"

#include <algorithm>

#include "platform/core/Random.h"
#include "platform/routines/Wait.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/RectTransform.h"

ENGINE_REGISTER_TYPE(Brevant::UI::Schedule::UICatJumpLoop);

namespace Brevant::UI::Schedule {

void UICatJumpLoop::DescribeType(Engine::TypeBuilder<UICatJumpLoop>& t) {
    t.Field("jumpIntervalRange", &UICatJumpLoop::jumpIntervalRange)
        .Field("jumpHeight", &UICatJumpLoop::jumpHeight)
        .Field("ScaleX", &UICatJumpLoop::ScaleX)
        .Field("ScaleY", &UICatJumpLoop::ScaleY)
        .Field("initialXScale", &UICatJumpLoop::initialXScale)
        .Field("initialYScale", &UICatJumpLoop::initialYScale)
        .Field("initPos", &UICatJumpLoop::initPos)
        .Field("recCat", &UICatJumpLoop::recCat);
}

// Keeps the current z scale and sets only x and y. Without initPos the scale is still restored and
// the position left as it is.
void UICatJumpLoop::Reset() {
    Engine::RectTransform* cat = recCat.Get();
    if (!cat) return;
    const Engine::Vector3 scale = cat->LocalScale();
    cat->SetLocalScale({initialXScale, initialYScale, scale.z});
    if (Engine::RectTransform* rest = initPos.Get()) cat->SetPosition(rest->Position());
}

void UICatJumpLoop::OnEnable() {
    // Counts the jumps since the last enable, not over the component's lifetime.
    jumps = 0;
    Reset();
    loop = StartRoutine(Loop(Engine::Ref<UICatJumpLoop>(this)));
}

void UICatJumpLoop::OnDisable() {
    StopRoutine(loop);
    loop = {};
    // Stopping the routine only prevents further jumps; the one in progress has its own handle. A
    // pose cut off halfway is put right by Reset at the next enable.
    jump.Kill();
}

Engine::Routine UICatJumpLoop::Loop(Engine::Ref<UICatJumpLoop> self) {
    while (true) {
        UICatJumpLoop* cat = self.Get();
        if (!cat) co_return;
        // The range may be entered in either order: (5, 2) gives low 2 and high 5. It is read
        // again each round, so a change applies from the next wait.
        const float low = std::min(cat->jumpIntervalRange.x, cat->jumpIntervalRange.y);
        const float high = std::max(cat->jumpIntervalRange.x, cat->jumpIntervalRange.y);
        co_await Engine::Wait::Seconds(Engine::Random::Global().Range(low, high));
        // The component may be gone after the wait, so the Ref is resolved again. If it is null
        // the next pass ends the routine.
        if ((cat = self.Get())) cat->Jump();
    }
}

void UICatJumpLoop::Jump() {
    Engine::RectTransform* cat = recCat.Get();
    if (!cat) return;
    ++jumps;
    // Ends the previous jump first, so two sequences do not write the same transform.
    jump.Kill();
    Engine::TweenManager& tweens = Engine::TweenManager::Default();
    // The tween callbacks hold a Ref, so a step after the transform is gone reads a default and
    // writes nothing.
    const Engine::Ref<Engine::RectTransform> target(cat);
    auto position = tweens.Punch([target] { return target.Get() ? target.Get()->LocalPosition() : Engine::Vector3{}; },
                                 [target](Engine::Vector3 v) {
                                     if (Engine::RectTransform* t = target.Get()) t->SetLocalPosition(v);
                                 },
                                 Engine::Vector3{0, jumpHeight, 0}, 0.3f, 1, 0.5f);
    auto squash = tweens.Punch([target] { return target.Get() ? target.Get()->LocalScale() : Engine::Vector3{1, 1, 1}; },
                               [target](Engine::Vector3 v) {
                                   if (Engine::RectTransform* t = target.Get()) t->SetLocalScale(v);
                               },
                               Engine::Vector3{ScaleX, ScaleY, 0}, 0.3f, 1, 0.5f);
    const Engine::Ref<UICatJumpLoop> self(this);
    jump = tweens.Sequence();
    // Joining the squash to the hop puts both under one handle, so a single Kill stops them. Reset
    // on completion keeps small offsets from adding up over many jumps.
    jump.Append(position).Join(squash).SetLink(*this).OnComplete([self] {
        if (UICatJumpLoop* c = self.Get()) c->Reset();
    });
}

}  // namespace Brevant::UI::Schedule
