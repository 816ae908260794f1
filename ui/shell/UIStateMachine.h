#pragma once

// Cells and widgets that switch between a few looks ("Locked" / "Unlocked" of a card, the
// purchase states of a shop card, "None" / "Folded" / "UnFolded" of a chat choice) build on
// UIStateMachine: a string-keyed state machine whose states hand their enter and exit to the
// processor (UIStateBase) set for the label in the template. The reserved state "Default"
// resets every processor. The owner decides when to switch and supplies the context that
// processors receive on entry.

#include <any>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/StateMachine.h"
#include "platform/scene/Component.h"

namespace Brevant::UI {

class UIStateBase : public Engine::Component {
    ENGINE_TYPE(UIStateBase, Engine::Component)
public:
    // The state begins; the context comes from the machine's owner.
    virtual void OnEnter(const std::any& /*context*/) {}
    virtual void OnExit() {}
    // Back to the neutral look.
    virtual void OnReset() {}
};

class UIStateMachine : public Engine::Component {
    ENGINE_TYPE(UIStateMachine, Engine::Component)
public:
    static constexpr std::string_view DefaultState = "Default";

    struct StateSetting {
        ENGINE_STRUCT(StateSetting)
        std::string State;
        Engine::Ref<UIStateBase> Processor;
        static void DescribeType(Engine::TypeBuilder<StateSetting>& t) {
            t.Field("State", &StateSetting::State).Field("Processor", &StateSetting::Processor);
        }
    };

    static void DescribeType(Engine::TypeBuilder<UIStateMachine>& t) {
        t.Field("processorSettings", &UIStateMachine::processorSettings);
    }

    std::vector<StateSetting> processorSettings;

    // Always sets "Default" (also when it is current), so every processor resets again.
    void ResetToDefaultState() { TransitToState(std::string(DefaultState), true); }
    // To the label when it is not the current state (exact comparison) or when forced; before the
    // first state was set it always transits. A label with no state (or a machine not yet awake)
    // is an error and changes nothing.
    void TransitToState(const std::string& label, bool force);
    // The current label; empty before the first.
    std::string CurrentState() const { return stateMachine.HasCurrentState() ? stateMachine.CurrentState() : ""; }

    // The processor of a label: the first setting whose State matches it ignoring case.
    UIStateBase* GetStateProcessor(std::string_view label) const;

protected:
    // What processors receive on entry.
    virtual std::any GetContext() = 0;
    // Adds the states; a subclass that overrides it calls this first.
    void Awake() override;

    Engine::StateMachine<std::string> stateMachine;

private:
    void OnDefaultStart();
    void OnEnterNewState(const std::string& label);
    void OnExitCurrentState(const std::string& label);
};

}  // namespace Brevant::UI
