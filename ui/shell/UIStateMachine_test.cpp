/*
 * Checks the state machine through processors that write each callback into a journal, so a test
 * can compare the exact order of enter, exit and reset. The fixture builds a card with one
 * recording processor per label, the tests drive transitions, and the journal is compared as a
 * whole.
 */
#include "ui/shell/UIStateMachine.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/app/testing/EngineTest.h"
#include "platform/scene/GameObject.h"

namespace Brevant::UI {
namespace {

// Points at the running fixture's log. It is global because AddComponent creates the processors
// without a way to pass the log in.
std::vector<std::string>* journal = nullptr;

class RecordingState : public UIStateBase {
    ENGINE_TYPE(RecordingState, UIStateBase)
public:
    std::string label;
    void OnEnter(const std::any& context) override {
        // The cast throws if the context is anything but a std::string, so the machine under test
        // must supply exactly that type.
        journal->push_back(label + ":enter " + std::any_cast<std::string>(context));
    }
    void OnExit() override { journal->push_back(label + ":exit"); }
    void OnReset() override { journal->push_back(label + ":reset"); }
};

class CardMachine : public UIStateMachine {
    ENGINE_TYPE(CardMachine, UIStateMachine)
public:
    // Public so that a test can change it between transitions and see that it is fetched anew on
    // entry.
    std::string context = "card";

protected:
    std::any GetContext() override { return context; }
};

class UIStateMachineTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        journal = &log;
    }
    void TearDown() override {
        journal = nullptr;
        EngineTest::TearDown();
    }
    // A card whose settings name these labels, each with a processor of its own.
    CardMachine& MakeCard(const std::vector<std::string>& labels) {
        Engine::GameObject& go = Engine::GameObject::Create("Card");
        // Kept inactive while it is filled: Awake reads the settings, and running it at
        // AddComponent would find an empty list and add only the default state.
        go.SetActive(false);
        CardMachine& machine = go.AddComponent<CardMachine>();
        for (const std::string& label : labels) {
            auto& processor = go.AddComponent<RecordingState>();
            processor.label = label;
            machine.processorSettings.push_back({label, Engine::Ref<UIStateBase>(&processor)});
        }
        go.SetActive(true);  // created: the states are added
        return machine;
    }
    std::vector<std::string> log;
};

TEST_F(UIStateMachineTest, TransitionsRunExitThenEnterAndRepeatOnlyWhenForced) {
    CardMachine& card = MakeCard({"Locked", "Unlocked"});
    card.TransitToState("Locked", false);  // no state yet: always transits
    // Already current and not forced, so it leaves no journal entry.
    card.TransitToState("Locked", false);
    card.context = "again";
    // Forcing the current state runs its exit and then its enter, now with the changed context.
    card.TransitToState("Locked", true);
    card.TransitToState("Unlocked", false);
    // Unlocked exits first, then both processors reset in the order of the settings, including
    // Locked, which was not current.
    card.ResetToDefaultState();
    EXPECT_EQ(log, (std::vector<std::string>{"Locked:enter card", "Locked:exit", "Locked:enter again", "Locked:exit",
                                             "Unlocked:enter again", "Unlocked:exit", "Locked:reset", "Unlocked:reset"}));
    EXPECT_EQ(card.CurrentState(), "Default");

    // Leaving Default runs nothing; resetting twice resets every processor twice.
    log.clear();
    card.ResetToDefaultState();
    card.TransitToState("Unlocked", false);
    EXPECT_EQ(log, (std::vector<std::string>{"Locked:reset", "Unlocked:reset", "Unlocked:enter again"}));
}

// Labels are exact keys, processors are found ignoring case: the first setting wins.
TEST_F(UIStateMachineTest, LabelsDifferingInCaseAreTwoStatesSharingTheFirstProcessor) {
    CardMachine& card = MakeCard({"Folded", "folded"});
    // The journal says "Folded" although "folded" was entered: the handler's lookup ignores case
    // and stops at the first setting. Going on to "Folded" is still a real transition, with an
    // exit and an enter on that same processor.
    card.TransitToState("folded", false);
    card.TransitToState("Folded", false);
    EXPECT_EQ(log, (std::vector<std::string>{"Folded:enter card", "Folded:exit", "Folded:enter card"}));
    EXPECT_EQ(card.GetStateProcessor("FOLDED"), card.GetStateProcessor("Folded"));
}

TEST_F(UIStateMachineTest, AnUnknownLabelOrARepeatedOneIsAnErrorThatChangesNothing) {
    CardMachine& card = MakeCard({"Locked", "Locked"});
    // log_ holds the engine's messages, while log is the journal of the processors.
    EXPECT_TRUE(log_.Contains(Engine::LogLevel::Error, "Locked"));
    card.TransitToState("Locked", false);
    // Force does not get past the check for an unknown label, so Locked stays current and receives
    // no exit.
    card.TransitToState("Purchased", true);
    EXPECT_EQ(card.CurrentState(), "Locked");
    EXPECT_EQ(log, (std::vector<std::string>{"Locked:enter card"}));
}

}  // namespace
}  // namespace Brevant::UI
