#include "platform/core/StateMachine.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace Engine {
namespace {

enum class ScheduleLike { Invalid = 0, Ongoing = 1, Finished = 2, EndBlocked = 3 };

TEST(StateMachineTest, EnterRunsOnEverySetEvenWhenAlreadyCurrent) {
    StateMachine<ScheduleLike> m;
    std::vector<std::string> log;
    m.AddState(ScheduleLike::Invalid);
    m.AddState(ScheduleLike::Ongoing, [&] { log.push_back("ongoing"); });
    m.AddState(ScheduleLike::Finished, [&] {
        // The current state is already the new one while its callback runs.
        log.push_back(m.CurrentState() == ScheduleLike::Finished ? "finished" : "wrong");
    });
    EXPECT_FALSE(m.HasCurrentState());
    m.SetCurrentState(ScheduleLike::Invalid);  // no callback: only the state changes
    EXPECT_EQ(m.CurrentState(), ScheduleLike::Invalid);
    m.SetCurrentState(ScheduleLike::Ongoing);
    m.SetCurrentState(ScheduleLike::Ongoing);
    m.SetCurrentState(ScheduleLike::Finished);
    EXPECT_EQ(log, (std::vector<std::string>{"ongoing", "ongoing", "finished"}));
    EXPECT_EQ(m.CurrentState(), ScheduleLike::Finished);
}

// A schedule loaded with a saved Invalid: Invalid's enter moves on to Ongoing. The nested set
// waits until Invalid's callback is done, so each callback reads its own state throughout.
TEST(StateMachineTest, SetFromAnEnterCallbackRunsAfterItInOrder) {
    StateMachine<ScheduleLike> m;
    std::vector<std::string> log;
    m.AddState(ScheduleLike::Invalid, [&] {
        log.push_back("invalid:enter");
        m.SetCurrentState(ScheduleLike::Ongoing);
        m.SetCurrentState(ScheduleLike::Finished);
        log.push_back(std::string("invalid:still ") +
                      (m.CurrentState() == ScheduleLike::Invalid ? "invalid" : "moved"));
    });
    m.AddState(ScheduleLike::Ongoing, [&] { log.push_back("ongoing"); });
    m.AddState(ScheduleLike::Finished, [&] {
        log.push_back("finished");
        m.SetCurrentState(ScheduleLike::EndBlocked);
    });
    m.AddState(ScheduleLike::EndBlocked, [&] { log.push_back("blocked"); });
    m.SetCurrentState(ScheduleLike::Invalid);
    EXPECT_EQ(log, (std::vector<std::string>{"invalid:enter", "invalid:still invalid", "ongoing", "finished",
                                             "blocked"}));
    EXPECT_EQ(m.CurrentState(), ScheduleLike::EndBlocked);
}

// Exit runs before the next enter, reading the state it leaves; setting the current state again
// leaves it and enters it anew; a state without an exit callback is left silently.
TEST(StateMachineTest, ExitOfTheOldStateRunsBeforeTheEnterOfTheNew) {
    StateMachine<std::string> m;
    std::vector<std::string> log;
    auto enter = [&](std::string name) { return [&, name] { log.push_back("enter " + name + "@" + m.CurrentState()); }; };
    auto exit = [&](std::string name) { return [&, name] { log.push_back("exit " + name + "@" + m.CurrentState()); }; };
    m.AddState("Default", enter("Default"));
    m.AddState("Locked", enter("Locked"), exit("Locked"));
    m.AddState("Unlocked", enter("Unlocked"), exit("Unlocked"));
    m.SetCurrentState("Default");
    m.SetCurrentState("Locked");
    m.SetCurrentState("Locked");
    m.SetCurrentState("Unlocked");
    m.SetCurrentState("Default");
    EXPECT_EQ(log, (std::vector<std::string>{"enter Default@Default", "enter Locked@Locked", "exit Locked@Locked",
                                             "enter Locked@Locked", "exit Locked@Locked", "enter Unlocked@Unlocked",
                                             "exit Unlocked@Unlocked", "enter Default@Default"}));
}

TEST(StateMachineTest, MisuseIsAProgrammingError) {
    StateMachine<ScheduleLike> m;
    EXPECT_THROW(m.CurrentState(), std::logic_error);
    m.AddState(ScheduleLike::Ongoing);
    EXPECT_THROW(m.AddState(ScheduleLike::Ongoing), std::logic_error);
    try {
        m.SetCurrentState(ScheduleLike::Finished);
        FAIL() << "a missing state must throw";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("state 2 was never added"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(m.HasCurrentState());  // the failed set changed nothing
}

TEST(StateMachineTest, AThrowingCallbackLeavesTheMachineUsable) {
    StateMachine<int> m;
    int entered = 0;
    m.AddState(1, [&] {
        m.SetCurrentState(2);  // queued, then dropped by the throw
        throw std::runtime_error("boom");
    });
    m.AddState(2, [&] { ++entered; });
    EXPECT_THROW(m.SetCurrentState(1), std::runtime_error);
    EXPECT_EQ(m.CurrentState(), 1);
    EXPECT_EQ(entered, 0);
    m.SetCurrentState(2);
    EXPECT_EQ(entered, 1);
}

}  // namespace
}  // namespace Engine
