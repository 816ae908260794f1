#pragma once

// Building blocks wired in templates so that objects react without code: an event when an
// object is shown or hidden, an action repeated at an interval, two events in turn, a tween
// player replayed from its start.

#include "platform/core/Ref.h"
#include "platform/routines/RoutineHandle.h"
#include "platform/scene/Component.h"
#include "platform/ui/TweenPlayer.h"
#include "platform/ui/widgets/UIEvent.h"

namespace Brevant::UI::TriggerAction {

class ActionBase : public Engine::Component {
    ENGINE_TYPE(ActionBase, Engine::Component)
public:
    virtual void Execute() {}
};

// Raises evtTrue, evtFalse, evtTrue ... (starting from value false).
class ToggleAction : public ActionBase {
    ENGINE_TYPE(ToggleAction, ActionBase)
public:
    static void DescribeType(Engine::TypeBuilder<ToggleAction>& t) {
        t.Field("value", &ToggleAction::value).Field("evtTrue", &ToggleAction::evtTrue).Field("evtFalse", &ToggleAction::evtFalse);
    }
    bool value = false;
    Engine::UIEvent<> evtTrue;
    Engine::UIEvent<> evtFalse;

    void Execute() override;
};

class TweenPlayerAction : public ActionBase {
    ENGINE_TYPE(TweenPlayerAction, ActionBase)
public:
    static void DescribeType(Engine::TypeBuilder<TweenPlayerAction>& t) {
        t.Field("tweenPlayer", &TweenPlayerAction::tweenPlayer);
    }
    Engine::Ref<Engine::TweenPlayer> tweenPlayer;

    void Execute() override;
};

class EnableTrigger : public Engine::Component {
    ENGINE_TYPE(EnableTrigger, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<EnableTrigger>& t) { t.Field("evtOnEnable", &EnableTrigger::evtOnEnable); }
    Engine::UIEvent<> evtOnEnable;

protected:
    void OnEnable() override { evtOnEnable.Invoke(); }
};

class DisableTrigger : public Engine::Component {
    ENGINE_TYPE(DisableTrigger, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<DisableTrigger>& t) {
        t.Field("evtOnDisable", &DisableTrigger::evtOnDisable);
    }
    Engine::UIEvent<> evtOnDisable;

protected:
    void OnDisable() override { evtOnDisable.Invoke(); }
};

// Executes actionBase every `interval` seconds (game time): endlessly, or loopTime times and
// ends one interval after the last. waitThenTrigger waits one interval before the first.
// Tied to the object: hiding it ends the loop, showing it again does not restart it.
class LoopTrigger : public Engine::Component {
    ENGINE_TYPE(LoopTrigger, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<LoopTrigger>& t);

    bool infiniteLoop = true;
    int loopTime = 0;
    int remainLoopTime = 0;
    float interval = 0;
    Engine::Ref<ActionBase> actionBase;
    bool waitThenTrigger = false;

    // Restarts: a running loop is ended first.
    void StartLoop();
    void StopLoop();
    bool IsLooping() const { return handle_.IsRunning(); }

private:
    static Engine::Routine Loop(Engine::Ref<LoopTrigger> self);
    void ExecuteAction();

    Engine::RoutineHandle handle_;
};

}  // namespace Brevant::UI::TriggerAction
