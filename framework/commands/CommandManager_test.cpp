#include "framework/commands/CommandManager.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/commands/CommandBase.h"
#include "platform/core/testing/LogCapture.h"

namespace TK::GameBase {
namespace {

using Engine::LogLevel;

// A guide-like step: records its start and keeps its finished action for later.
struct Steps {
    std::vector<std::string> log;
    std::vector<OnFinishedAction> pending;

    CommandCallback0* Step(std::string name, std::int32_t priority = 1, bool finishAtOnce = false) {
        CommandCallback0* cmd = CommandCallback0::Claim();
        cmd->SetName(name);
        cmd->SetPriority(priority);
        cmd->OnDone().Add([this, name](TK::Interface::ICommand&) { log.push_back("done " + name); });
        cmd->SetCallback([this, name, finishAtOnce](const OnFinishedAction& finished) {
            log.push_back("run " + name);
            if (finishAtOnce) {
                finished();
            } else {
                pending.push_back(finished);
            }
        });
        return cmd;
    }
    // Finishes the oldest step still waiting.
    void FinishNext() {
        OnFinishedAction f = pending.front();
        pending.erase(pending.begin());
        f();
    }
};

// Pooled commands keep their OnDone handlers; give the tests fresh ones.
class CommandManagerTest : public ::testing::Test {
protected:
    CommandManagerTest() { ObjectPool<CommandCallback0>::Clear(); }
    ~CommandManagerTest() override { ObjectPool<CommandCallback0>::Clear(); }
};

TEST_F(CommandManagerTest, PausedAddsRunInPriorityOrderEqualsAsAdded) {
    CommandManager manager("guide");
    Steps steps;
    manager.SetPause(true);
    const std::int32_t priorities[] = {5, 1, 1, 3};
    const char* names[] = {"p5", "p1a", "p1b", "p3"};
    for (int i = 0; i < 4; ++i) manager.Add(steps.Step(names[i], priorities[i], /*finishAtOnce=*/true));
    EXPECT_TRUE(steps.log.empty());
    EXPECT_EQ(manager.Count(), 4);
    manager.SetPause(false);  // the whole synchronous chain runs inside this call
    EXPECT_EQ(steps.log, (std::vector<std::string>{"run p1a", "done p1a", "run p1b", "done p1b", "run p3",
                                                   "done p3", "run p5", "done p5"}));
    EXPECT_TRUE(manager.Empty());
}

TEST_F(CommandManagerTest, AGuideChainWaitsForEachStepAndPausingLetsTheRunningStepFinish) {
    Engine::Testing::LogCapture log;
    CommandManager* manager = CommandManager::Claim();
    Steps steps;
    manager->SetPause(true);
    for (const char* name : {"highlight", "wait-tap", "hide-mask", "finish"}) manager->Add(steps.Step(name));
    manager->SetPause(false);
    manager->Begin();  // harmless once a step runs
    EXPECT_EQ(steps.log, (std::vector<std::string>{"run highlight"}));

    steps.FinishNext();
    EXPECT_EQ(steps.log.back(), "run wait-tap");
    manager->SetPause(true);
    steps.FinishNext();  // the running step completes normally; the next waits
    EXPECT_EQ(steps.log.back(), "done wait-tap");
    EXPECT_EQ(manager->Count(), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[CommandManager() is pausing, wait for resume..."));

    manager->SetPause(false);
    EXPECT_EQ(steps.log.back(), "run hide-mask");
    steps.FinishNext();
    steps.FinishNext();
    EXPECT_EQ(steps.log.back(), "done finish");
    EXPECT_TRUE(manager->Empty());
    ObjectPool<CommandManager>::Release(manager);
}

TEST_F(CommandManagerTest, APreemptingAddWaitsAndCompletionRemovesTheCommandThatFinished) {
    CommandManager manager;
    Steps steps;
    manager.Add(steps.Step("running", 1));
    manager.Add(steps.Step("later", 1));
    CommandCallback0* urgent = steps.Step("urgent", 0);
    manager.Add(urgent);  // jumps the queue, but one command runs at a time
    EXPECT_EQ(steps.log, (std::vector<std::string>{"run running"}));
    EXPECT_FALSE(urgent->IsExecuting());

    steps.FinishNext();  // "running" reported done: it is the one removed, not the head
    EXPECT_EQ(steps.log, (std::vector<std::string>{"run running", "done running", "run urgent"}));
    EXPECT_EQ(manager.Count(), 2);
    steps.FinishNext();
    EXPECT_EQ(steps.log.back(), "run later");
    steps.FinishNext();
    EXPECT_TRUE(manager.Empty());
}

TEST_F(CommandManagerTest, DoneFromACommandNoLongerQueuedIsIgnored) {
    CommandManager manager;
    Steps steps;
    manager.Add(steps.Step("a"));
    manager.Add(steps.Step("b"));
    OnFinishedAction stale = steps.pending.front();
    manager.Clear();  // disposes both, while "a" runs
    EXPECT_TRUE(manager.Empty());
    manager.Add(steps.Step("c"));
    stale();  // "a" is gone from this manager: nothing happens to "c"
    stale();  // nor twice
    EXPECT_EQ(manager.Count(), 1);
    EXPECT_EQ(std::count(steps.log.begin(), steps.log.end(), "run c"), 1);
    EXPECT_EQ(std::count(steps.log.begin(), steps.log.end(), "done c"), 0);
}

TEST_F(CommandManagerTest, AFinishedActionFromAnEarlierUseDoesNothing) {
    CommandCallback0* cmd = CommandCallback0::Claim();
    std::vector<OnFinishedAction> actions;
    cmd->SetCallback([&](const OnFinishedAction& f) { actions.push_back(f); });
    cmd->Execute();
    cmd->Execute();  // a later use of the same pooled command
    actions[0]();
    EXPECT_TRUE(cmd->IsExecuting());
    actions[1]();
    EXPECT_FALSE(cmd->IsExecuting());
    cmd->Dispose();
}

TEST_F(CommandManagerTest, ACallbackCommandWithoutCallbackStallsTheQueueWithAnError) {
    Engine::Testing::LogCapture log;
    CommandManager manager;
    Steps steps;
    CommandCallback0* empty = CommandCallback0::Claim();
    empty->SetCallback(nullptr);
    manager.Add(empty);
    manager.Add(steps.Step("never"));
    EXPECT_TRUE(empty->IsExecuting());
    EXPECT_TRUE(steps.log.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "without a callback"));
}

TEST_F(CommandManagerTest, QuietCasesAndText) {
    Engine::Testing::LogCapture log;
    CommandManager manager("quiet");
    manager.Begin();
    manager.SetPause(true);
    manager.SetPause(false);
    EXPECT_TRUE(log.Lines().empty());  // an empty queue is silently idle
    Steps steps;
    manager.SetPause(true);
    manager.Add(steps.Step("s"));
    manager.Begin();
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[CommandManager(quiet) is pausing, wait for resume..."));

    CommandCallback0 a, b;
    EXPECT_EQ(b.Id(), a.Id() + 1);
    EXPECT_GT(a.Id(), 10000);
    EXPECT_EQ(a.Priority(), 1);
    a.SetName("step");
    EXPECT_EQ(a.ToString(), "[CommandCallback0: Id=" + std::to_string(a.Id()) + " Priority=1 Name=step]");

    CommandCallback1<int> one;
    int got = 0;
    one.param = 7;
    one.callback = [&](const int& p, const OnFinishedAction& f) {
        got = p;
        f();
    };
    one.Execute();
    EXPECT_EQ(got, 7);
    EXPECT_FALSE(one.IsExecuting());
}

TEST_F(CommandManagerTest, ReturningAManagerToItsPoolDisposesWhatIsQueued) {
    CommandManager* manager = CommandManager::Claim();
    Steps steps;
    manager->SetPause(true);
    manager->Add(steps.Step("a"));
    manager->Add(steps.Step("b"));
    const int idle = ObjectPool<CommandCallback0>::GetSize();
    ObjectPool<CommandManager>::Release(manager);
    EXPECT_EQ(ObjectPool<CommandCallback0>::GetSize(), idle + 2);
}

// A step's callback goes on after it has finished its step (or cleared the queue) and a
// later step claims a command meanwhile: its own command must not be handed out again
// while the callback runs (the claimant would replace the running callback).
TEST_F(CommandManagerTest, ACommandGoesBackToItsPoolOnlyAfterItsOwnCallReturned) {
    enum class Ends { Finishing, Clearing };
    for (Ends ends : {Ends::Finishing, Ends::Clearing}) {
        SCOPED_TRACE(ends == Ends::Finishing ? "finishing" : "clearing");
        ObjectPool<CommandCallback0>::Clear();
        CommandManager manager;
        std::vector<std::string> log;
        std::vector<CommandCallback0*> claimed;
        auto claimStep = [&] {
            CommandCallback0* next = CommandCallback0::Claim();
            claimed.push_back(next);
            next->SetCallback([&log](const OnFinishedAction& f) {
                log.push_back("claimed ran");
                f();
            });
            manager.Add(next);
        };
        CommandCallback0* first = CommandCallback0::Claim();
        const std::string name(64, 'x');  // keeps the callback's captures on the heap
        first->SetCallback([&, name, ends](const OnFinishedAction& finished) {
            if (ends == Ends::Finishing) {
                finished();  // the second step starts (and claims) inside this call
            } else {
                manager.Clear();
                claimStep();
            }
            log.push_back(name);  // still this callback
        });
        CommandCallback0* second = CommandCallback0::Claim();
        second->SetCallback([&](const OnFinishedAction& finished) {
            claimStep();
            finished();
        });
        manager.SetPause(true);
        manager.Add(first);
        manager.Add(second);
        manager.SetPause(false);

        ASSERT_EQ(claimed.size(), 1u);
        EXPECT_NE(claimed[0], first);
        EXPECT_EQ(log, (std::vector<std::string>{"claimed ran", name}));
        EXPECT_TRUE(manager.Empty());
        // Every command is back once its call ended (clearing gave the second one out again).
        const int distinct = claimed[0] == second ? 2 : 3;
        EXPECT_EQ(ObjectPool<CommandCallback0>::GetSize(), distinct);
    }
}

// A command cleared while it waits for its step to finish goes back clean: claimed again,
// it runs, and the finished action from the cleared use does nothing.
TEST_F(CommandManagerTest, ACommandClearedWhileExecutingStartsCleanWhenClaimedAgain) {
    CommandManager manager;
    Steps steps;
    CommandCallback0* waiting = steps.Step("waiting");
    manager.Add(waiting);
    OnFinishedAction stale = steps.pending.front();
    manager.Clear();

    CommandCallback0* again = CommandCallback0::Claim();
    ASSERT_EQ(again, waiting);  // the pool hands back the cleared command
    EXPECT_FALSE(again->IsExecuting());
    steps.pending.clear();
    again->SetCallback([&](const OnFinishedAction& f) { steps.pending.push_back(f); });
    manager.Add(again);
    ASSERT_EQ(steps.pending.size(), 1u);  // it started
    stale();
    EXPECT_EQ(manager.Count(), 1);
    steps.FinishNext();
    EXPECT_TRUE(manager.Empty());
}

// The guide's last step ends the guide: its manager goes (to its pool, or destroyed) inside
// the step's callback; the step still returns to its pool afterwards.
TEST_F(CommandManagerTest, AManagerMayGoInsideTheLastStepsCallback) {
    for (bool pooled : {true, false}) {
        SCOPED_TRACE(pooled ? "pooled" : "destroyed");
        ObjectPool<CommandCallback0>::Clear();
        CommandManager* manager = pooled ? CommandManager::Claim() : new CommandManager("guide");
        CommandCallback0* last = CommandCallback0::Claim();
        last->SetCallback([&](const OnFinishedAction& finished) {
            finished();
            if (pooled) {
                ObjectPool<CommandManager>::Release(manager);
            } else {
                delete manager;
            }
        });
        manager->SetPause(true);  // as a guide does
        manager->Add(last);
        manager->SetPause(false);
        EXPECT_EQ(ObjectPool<CommandCallback0>::GetSize(), 1);
        EXPECT_FALSE(last->IsExecuting());
    }
}

}  // namespace
}  // namespace TK::GameBase
