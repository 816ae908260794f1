/*
 * Runs the actions that templates wire to events, once or in a timed loop. LoopTrigger calls
 * Execute on whatever ActionBase it refers to, from a routine whose handle lets a loop be stopped
 * or replaced.
 */
#include "ui/effects/TriggerActions.h"

#include "platform/scene/AuthoredEvent.h"
#include "platform/scene/GameObject.h"

namespace Brevant::UI::TriggerAction {

void ToggleAction::Execute() {
    const bool was = value;
    // Flipped before the event is raised, so a handler reading value sees the new state, and one
    // calling Execute again gets the other event.
    value = !value;
    if (was) {
        evtFalse.Invoke();
    } else {
        evtTrue.Invoke();
    }
}

void TweenPlayerAction::Execute() {
    Engine::TweenPlayer* player = tweenPlayer.Get();
    if (!player) return;
    // The rewind comes before PlayForward, so a player left midway or at its end starts again from
    // 0.
    player->SetEnabled(true);
    player->SetNormalizedTime(0);
    player->PlayForward();
}

void LoopTrigger::DescribeType(Engine::TypeBuilder<LoopTrigger>& t) {
    t.Field("infiniteLoop", &LoopTrigger::infiniteLoop)
        .Field("loopTime", &LoopTrigger::loopTime)
        .Field("remainLoopTime", &LoopTrigger::remainLoopTime)
        .Field("interval", &LoopTrigger::interval)
        .Field("actionBase", &LoopTrigger::actionBase)
        .Field("waitThenTrigger", &LoopTrigger::waitThenTrigger);
}

void LoopTrigger::StartLoop() {
    handle_.Stop();
    handle_ = Engine::RoutineScheduler::Current().Start(GetGameObject(), Loop(Engine::Ref<LoopTrigger>(this)));
}

void LoopTrigger::StopLoop() {
    handle_.Stop();
    handle_ = {};
}

void LoopTrigger::ExecuteAction() {
    if (ActionBase* action = actionBase.Get()) action->Execute();
}

Engine::Routine LoopTrigger::Loop(Engine::Ref<LoopTrigger> self) {
    LoopTrigger* loop = self.Get();
    if (!loop) co_return;
    // The interval and the mode are read once, so changes to them wait for the next StartLoop.
    const double interval = loop->interval;
    if (loop->infiniteLoop) {
        if (loop->waitThenTrigger) co_await Engine::Wait::Seconds(interval);
        while (true) {
            loop = self.Get();
            if (!loop) co_return;
            loop->ExecuteAction();
            co_await Engine::Wait::Seconds(interval);
        }
    }
    loop->remainLoopTime = loop->loopTime;
    if (loop->waitThenTrigger) co_await Engine::Wait::Seconds(interval);
    while (true) {
        loop = self.Get();
        // The remaining count is read anew each turn. With loopTime 2, interval 1 and no first
        // wait, the action runs at 0 s and 1 s, and the loop ends at 2 s.
        if (!loop || loop->remainLoopTime <= 0) co_return;
        loop->ExecuteAction();
        --loop->remainLoopTime;
        co_await Engine::Wait::Seconds(interval);
    }
}

}  // namespace Brevant::UI::TriggerAction

ENGINE_REGISTER_TYPE(Brevant::UI::TriggerAction::ActionBase);
ENGINE_REGISTER_TYPE(Brevant::UI::TriggerAction::ToggleAction);
ENGINE_REGISTER_TYPE(Brevant::UI::TriggerAction::TweenPlayerAction);
ENGINE_REGISTER_TYPE(Brevant::UI::TriggerAction::EnableTrigger);
ENGINE_REGISTER_TYPE(Brevant::UI::TriggerAction::DisableTrigger);
ENGINE_REGISTER_TYPE(Brevant::UI::TriggerAction::LoopTrigger);

namespace {
const bool kInvokables = [] {
    using namespace Brevant::UI::TriggerAction;
    // Calling through a pointer to a virtual method reaches the override, so this entry runs the
    // actual action's Execute.
    Engine::RegisterInvokable<ActionBase>("Execute", &ActionBase::Execute);
    Engine::RegisterInvokable<LoopTrigger>("StartLoop", &LoopTrigger::StartLoop);
    Engine::RegisterInvokable<LoopTrigger>("StopLoop", &LoopTrigger::StopLoop);
    return true;
}();
}  // namespace
