/*
 * Plays small trees from start to end and checks what nodes, screens, listeners and logs saw.
 * Trees come from the sample file, from inline JSON or from generated chains. A ScriptedScreen
 * either answers requests at once, so that a whole tree plays inside Start, or holds them until
 * the test calls Answer or the held callback. Test nodes write to the shared NodeLog, an Outcome
 * collects events and the result, and LogCapture collects messages. NodeLog and the held callbacks
 * are global, so the fixture resets them before each test.
 */
#include "platform/dialogue/DialogueRun.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/testing/LogCapture.h"
#include "platform/dialogue/DialogueTreeLibrary.h"
#include "platform/dialogue/DialogueTreeLoader.h"
#include "platform/dialogue/MultipleChoiceNode.h"
#include "platform/dialogue/StatementNode.h"
#include "platform/dialogue/testing/ScriptedScreen.h"
#include "platform/dialogue/testing/TestNodes.h"

namespace Engine::Dialogue {
namespace {

using Testing::NodeLog;
using Testing::ScriptedScreen;
using Lines = std::vector<std::string>;

// Joined by literal concatenation, so GAME_SOURCE_DIR has to be defined as a string literal by the
// build.
const char* const kSample = GAME_SOURCE_DIR "/content/dialogue/sample_chat.json";

// A load error is recorded here but does not end the calling test, since EXPECT only marks a
// failure; callers therefore assert on the returned pointer before using it.
std::shared_ptr<DialogueTree> LoadSample() {
    auto result = DialogueTreeLoader::LoadFile(kSample);
    EXPECT_TRUE(result.Ok()) << result.ErrorText();
    return result.Ok() ? result.Value() : nullptr;
}

std::shared_ptr<DialogueTree> LoadText(const std::string& text) {
    auto result = DialogueTreeLoader::LoadText(text, "test.json");
    EXPECT_TRUE(result.Ok()) << result.ErrorText();
    return result.Ok() ? result.Value() : nullptr;
}

// Records the global events and the finish callback.
struct Outcome {
    // Stays empty until the callback arrives, which keeps "not finished yet" apart from "finished
    // with failure".
    std::optional<bool> finished;
    int finishCalls = 0;
    Lines events;
    // The events are global, so runs of other trees are recorded as well, nested ones included;
    // the tree name in each entry tells them apart. The listeners capture this, so an Outcome must
    // stay at its address.
    EventConnection started = DialogueTree::OnDialogueStarted.Connect(
        [this](DialogueRun& run) { events.push_back("started " + run.Tree().Name()); });
    EventConnection paused = DialogueTree::OnDialoguePaused.Connect(
        [this](DialogueRun& run) { events.push_back("paused " + run.Tree().Name()); });
    EventConnection ended = DialogueTree::OnDialogueFinished.Connect(
        [this](DialogueRun& run) { events.push_back("finished " + run.Tree().Name()); });

    // Replaces only onFinished and passes the other options through. The callback points back at
    // this Outcome, so it is declared before the run: a run still playing at the end of the test
    // is then destroyed first and can report its failure.
    StartOptions Options(StartOptions options = {}) {
        options.onFinished = [this](bool success) {
            finished = success;
            ++finishCalls;
        };
        return options;
    }
};

// The shape of the game's force-all menu: every option is offered until taken once (marks kept
// per run), then the node leaves by its extra exit connection.
class TestForceAllNode : public MultipleChoiceNode {
    ENGINE_TYPE(TestForceAllNode, MultipleChoiceNode)
public:
    // One connection for each choice plus the exit, which takes the index after the last choice:
    // with two choices, 0 and 1 are the options and 2 is the exit.
    int MaxOutConnections() const override { return static_cast<int>(availableChoices.size()) + 1; }
    Status Execute(DialogueRun& run) override {
        std::vector<bool>& visited = run.NodeState<std::vector<bool>>(*this);
        // On the first visit this creates the marks as false; on later visits the size already
        // fits and the marks stay.
        visited.resize(availableChoices.size());
        MultipleChoiceRequestInfo info;
        for (std::size_t i = 0; i < availableChoices.size(); ++i) {
            // Each option carries its original index. With option 0 taken, the list has one entry
            // at position 0 that still answers with 1, and so leads to out-connection 1.
            if (!visited[i]) info.options.emplace_back(availableChoices[i].statement, static_cast<int>(i));
        }
        const int exit = static_cast<int>(availableChoices.size());
        if (info.options.empty()) {
            // Continue only records the exit node here, as the run loop is still inside this
            // Execute. Success is accepted because the step has changed by the time it returns.
            run.Continue(exit);
            return Status::Success;
        }
        info.SelectOption = run.Callback<int>(*this, [this, exit](DialogueRun& r, int index) {
            // Set before moving on. If the screen answers inside the request, Execute still
            // returns Running afterwards, and the loop keeps the Success written here.
            r.SetStatus(*this, Status::Success);
            // A negative index stands for no option: nothing is marked and the menu is left by its
            // exit.
            if (index < 0) {
                r.Continue(exit);
                return;
            }
            // The mark must precede Continue, which may come back to this menu before it returns
            // and would then offer the same option again. The state is fetched from the run passed
            // in, so it is that run's own.
            r.NodeState<std::vector<bool>>(*this)[static_cast<std::size_t>(index)] = true;
            r.Continue(index);
        });
        // Raised last, since a screen may call SelectOption before this returns.
        DialogueTree::RequestMultipleChoice(info);
        return Status::Running;
    }
};
// Lets the JSON below name the class in "$type".
ENGINE_REGISTER_TYPE(TestForceAllNode);

class DialogueRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        // These outlive a single test, so leftovers would show up in the next test's comparisons.
        NodeLog().clear();
        Testing::HeldWait() = nullptr;
        Testing::HeldAction() = nullptr;
    }
};

// One row of the parameterized test: the option to pick, the lines the screen should log, and the
// value the run should end up with in the variable 回应.
struct SamplePath {
    int choice;
    Lines screen;
    std::string response;
};

class SampleTreeTest : public DialogueRunTest, public ::testing::WithParamInterface<SamplePath> {};

// Statements, a choice with a failing condition, actions, a condition, a finish node, and (for
// the second option) a statement without connection whose Continue ends the tree.
TEST_P(SampleTreeTest, PlaysUnderAScriptedScreen) {
    auto tree = LoadSample();
    ASSERT_TRUE(tree);
    ScriptedScreen screen;
    // The answer is queued before Start, because the choice is requested and answered during that
    // call.
    screen.script = {GetParam().choice};
    Outcome outcome;
    // The run has already ended when Start returns, so the checks below read its final state.
    auto run = DialogueRun::Start(tree, outcome.Options());
    EXPECT_EQ(screen.log, GetParam().screen);
    EXPECT_TRUE(screen.lastChoice.showLastStatement);  // the choice follows a statement
    ASSERT_NE(screen.lastChoice.actor, nullptr);
    EXPECT_EQ(screen.lastChoice.actor->Name(), "我");
    EXPECT_EQ(outcome.finished, std::optional<bool>(true));
    EXPECT_EQ(outcome.events, (Lines{"started sample_chat", "finished sample_chat"}));
    EXPECT_FALSE(run->IsRunning());
    EXPECT_EQ(run->CurrentNode(), nullptr);
    ASSERT_NE(run->Variables().Find("回应"), nullptr);
    EXPECT_EQ(*run->Variables().Find("回应"), GetParam().response);
    EXPECT_EQ(tree->Variables().Find("回应"), nullptr);  // the asset's variables are untouched
}

// Both rows share the greeting and the two-option menu and part after the choice: option 0 stores
// "1" and option 1 stores "2", each with its own closing line. The third option is missing because
// its condition fails without a 好感 value passed in.
INSTANTIATE_TEST_SUITE_P(
    BothBranches, SampleTreeTest,
    ::testing::Values(SamplePath{0,
                                 {"林雨: 你好，小林！今天过得怎么样？", "choice: 0=还不错，谢谢。 1=有点累……",
                                  "林雨: 那晚上一起吃饭吧？"},
                                 "1"},
                      SamplePath{1,
                                 {"林雨: 你好，小林！今天过得怎么样？", "choice: 0=还不错，谢谢。 1=有点累……",
                                  "林雨: 那我先去忙了，小林。"},
                                 "2"}));

TEST_F(DialogueRunTest, ChoicesFollowTheirConditionsAndTheSelectedIndex) {
    auto tree = LoadSample();
    ASSERT_TRUE(tree);
    ScriptedScreen screen;
    screen.script = {2};
    Outcome outcome;
    StartOptions options = outcome.Options();
    options.variables = {{"好感", "6"}};  // the third option's condition now holds
    auto run = DialogueRun::Start(tree, std::move(options));
    ASSERT_EQ(screen.lastChoice.options.size(), 3u);
    // The second member is the index handed back on selection, here equal to the position because
    // no option was filtered out.
    EXPECT_EQ(screen.lastChoice.options[2].second, 2);
    EXPECT_EQ(screen.lastChoice.options[2].first.text, "（保持沉默）");
    // Option 2 leads to node 5 ("……"), then the condition (no 回应 set) goes to node 8.
    EXPECT_EQ(screen.log, (Lines{"林雨: 你好，小林！今天过得怎么样？",
                                 "choice: 0=还不错，谢谢。 1=有点累…… 2=（保持沉默）", "林雨: ……",
                                 "林雨: 那我先去忙了，小林。"}));
    EXPECT_EQ(outcome.finished, std::optional<bool>(true));
}

TEST_F(DialogueRunTest, ChoiceEdgeCases) {
    // Every condition false: the tree stops with failure.
    auto none = LoadText(R"({"name": "none", "start": 1, "nodes": [
        {"id": 1, "$type": "MultipleChoiceNode", "connections": [2], "availableChoices": [
            {"statement": "甲", "condition": {"$type": "TestCondition", "result": false}}]},
        {"id": 2, "$type": "TestPassNode"}]})");
    ASSERT_TRUE(none);
    ScriptedScreen screen;
    Outcome outcome;
    auto first = DialogueRun::Start(none, outcome.Options());
    // With no option left the node fails without moving on, which the run loop turns into a finish
    // with failure; the screen is never asked.
    EXPECT_EQ(outcome.finished, std::optional<bool>(false));
    EXPECT_TRUE(screen.log.empty());
    EXPECT_EQ(NodeLog(), (Lines{"enable", "check false", "disable"}));  // one-shot check

    // saySelection: the chosen option is said as a line before the tree goes on; the first node
    // of a tree shows no last statement.
    auto say = LoadText(R"({"name": "say", "start": 1, "actors": [{"name": "我"}], "nodes": [
        {"id": 1, "$type": "MultipleChoiceNode", "actor": "我", "saySelection": true, "availableTime": 5,
         "connections": [2, 3], "availableChoices": [{"statement": "好"}, {"statement": "不好"}]},
        {"id": 2, "$type": "TestPassNode", "label": "yes"},
        {"id": 3, "$type": "TestPassNode", "label": "no"}]})");
    ASSERT_TRUE(say);
    NodeLog().clear();
    screen.log.clear();
    // Index 1 picks the second option, so out-connection 1 leads to node 3 and only "pass no" is
    // logged.
    screen.script = {1};
    auto second = DialogueRun::Start(say);
    EXPECT_EQ(screen.log, (Lines{"choice: 0=好 1=不好", "我: 不好"}));
    EXPECT_FALSE(screen.lastChoice.showLastStatement);
    EXPECT_FLOAT_EQ(screen.lastChoice.availableTime, 5.0f);
    EXPECT_EQ(NodeLog(), (Lines{"pass no"}));
}

TEST_F(DialogueRunTest, AForceAllMenuLoopsUntilEveryOptionIsTakenWithMarksPerRun) {
    auto tree = LoadText(R"({"name": "menu", "start": 1, "nodes": [
        {"id": 1, "$type": "TestForceAllNode", "connections": [2, 3, 4],
         "availableChoices": [{"statement": "问地址"}, {"statement": "问时间"}]},
        {"id": 2, "$type": "TestPassNode", "label": "address", "connections": [1]},
        {"id": 3, "$type": "TestPassNode", "label": "time", "connections": [1]},
        {"id": 4, "$type": "TestPassNode", "label": "exit"}]})");
    ASSERT_TRUE(tree);
    // Hold mode leaves each request open, so the test can look at the menu between answers.
    ScriptedScreen screen(ScriptedScreen::Mode::Hold);
    Outcome outcome;
    auto run = DialogueRun::Start(tree, outcome.Options());
    EXPECT_EQ(screen.log, (Lines{"choice: 0=问地址 1=问时间"}));
    screen.script = {1};
    // Answer 1 marks option 1 and goes to node 3, which connects back to node 1; the menu is asked
    // again within this call.
    screen.Answer();
    EXPECT_EQ(screen.log.back(), "choice: 0=问地址");  // back at the menu, option 1 taken
    // Copied because the second run's request replaces the held callback.
    auto firstRunMenu = screen.heldSelect;

    auto other = DialogueRun::Start(tree);  // a second run of the same tree offers everything again
    EXPECT_EQ(screen.log.back(), "choice: 0=问地址 1=问时间");
    other->Stop(false);

    // Choice 0 leads through node 2 back to node 1. Nothing is left to offer, so it continues
    // along connection 2 to node 4, where the tree ends.
    firstRunMenu(0);  // the last option: back at the menu, the node leaves by its exit at once
    EXPECT_EQ(screen.log.back(), "choice: 0=问地址 1=问时间");  // nothing more was asked
    EXPECT_EQ(NodeLog(), (Lines{"pass time", "pass address", "pass exit"}));
    EXPECT_EQ(outcome.finished, std::optional<bool>(true));
}

TEST_F(DialogueRunTest, ErrorsStopTheTreeWithFailure) {
    // The second member is the error text expected in the log; null means the case checks the
    // outcome only.
    struct Case {
        const char* node;
        const char* logged;
    };
    const Case cases[] = {
        {R"({"id": 2, "$type": "TestErrorNode"})", "broken on purpose"},
        {R"({"id": 2, "$type": "MultipleChoiceNode", "availableChoices": [{"statement": "甲"}]})",
         "There are no connections to the Multiple Choice Node!"},
        {R"({"id": 2, "$type": "ActionNode", "action": {"$type": "TestResultAction", "result": "Error"}})",
         nullptr},
        {R"({"id": 2, "$type": "ActionNode", "action": {"$type": "TestResultAction", "result": "Failure"}})",
         nullptr},
        {R"({"id": 2, "$type": "TestLazyNode"})", "returned Success without continuing"},
        {R"({"id": 2, "$type": "SubTreeNode", "subTree": "nowhere"})",
         "the sub-tree \"nowhere\" is not loaded"},
    };
    for (const Case& c : cases) {
        // The failing node always comes second, which shows that the error leaves the status of
        // the node already passed untouched.
        auto tree = LoadText(std::string(R"({"name": "broken", "start": 1, "nodes": [
            {"id": 1, "$type": "TestPassNode", "connections": [2]}, )") +
                             c.node + "]}");
        ASSERT_TRUE(tree) << c.node;
        // Created after loading and anew for each case, so only messages from this run are
        // matched.
        Engine::Testing::LogCapture capture;
        Outcome outcome;
        auto run = DialogueRun::Start(tree, outcome.Options());
        EXPECT_EQ(outcome.finished, std::optional<bool>(false)) << c.node;
        EXPECT_EQ(outcome.finishCalls, 1) << c.node;
        EXPECT_FALSE(run->IsRunning());
        EXPECT_EQ(run->StatusOf(*tree->NodeById(1)), Status::Success);
        if (c.logged) {
            EXPECT_TRUE(capture.Contains(LogLevel::Error, c.logged)) << c.node;
            // The place is checked apart from the message: tree name and node id must both appear
            // in an error.
            EXPECT_TRUE(capture.Contains(LogLevel::Error, "\"broken\" node 2")) << c.node;
        }
    }
}

TEST_F(DialogueRunTest, StopTellsEveryNodeAndLaterCallbacksDoNothing) {
    auto tree = LoadText(R"({"name": "waits", "start": 1, "nodes": [
        {"id": 1, "$type": "TestWaitNode", "label": "a", "connections": [2]},
        {"id": 2, "$type": "TestWaitNode", "label": "b"}]})");
    ASSERT_TRUE(tree);
    Outcome outcome;
    auto run = DialogueRun::Start(tree, outcome.Options());
    ASSERT_TRUE(run->IsRunning());
    EXPECT_EQ(run->CurrentNode(), tree->NodeById(1));
    EXPECT_EQ(run->StatusOf(*tree->NodeById(1)), Status::Running);
    // Copied out of the global slot, as a screen would keep it for its timer.
    auto late = Testing::HeldWait();

    run->Stop(false);
    EXPECT_EQ(outcome.finished, std::optional<bool>(false));
    // Node 2 was never entered and is still told, because the notice goes to the whole tree.
    EXPECT_EQ(NodeLog(), (Lines{"wait a", "stopped a failed", "stopped b failed"}));
    EXPECT_EQ(outcome.events, (Lines{"started waits", "finished waits"}));

    Engine::Testing::LogCapture capture;
    late();  // a screen timer firing after the stop
    late();
    run->Stop(true);  // stopping twice changes nothing
    EXPECT_EQ(outcome.finishCalls, 1);
    // The first late call finds a changed step and logs at info level; the second finds the guard
    // used and already logged. The extra Stop logs nothing either, so one line remains.
    EXPECT_EQ(capture.Lines().size(), 1u);
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "came after its tree stopped"));
    EXPECT_EQ(NodeLog().size(), 3u);
}

TEST_F(DialogueRunTest, PauseHoldsTheNextNodeUntilResume) {
    auto tree = LoadText(R"({"name": "pausing", "start": 1, "nodes": [
        {"id": 1, "$type": "TestWaitNode", "label": "a", "connections": [2]},
        {"id": 2, "$type": "TestPassNode", "label": "b", "connections": [3]},
        {"id": 3, "$type": "TestWaitNode", "label": "c"}]})");
    ASSERT_TRUE(tree);
    Outcome outcome;
    auto run = DialogueRun::Start(tree, outcome.Options());
    run->Pause();
    EXPECT_TRUE(run->IsPaused());
    // Pausing does not change the step, so the callback is still valid. Its Continue makes node 2
    // current, but the loop does not execute while the run is paused.
    Testing::HeldWait()();  // the screen finishes the line while paused
    EXPECT_EQ(run->CurrentNode(), tree->NodeById(2));
    EXPECT_EQ(NodeLog(), (Lines{"wait a"}));  // node 2 has not executed yet
    // Executes the pending node 2, which passes straight on to node 3 in the same loop; node 3
    // then waits again.
    run->Resume();
    EXPECT_EQ(NodeLog(), (Lines{"wait a", "pass b", "wait c"}));
    EXPECT_EQ(outcome.events, (Lines{"started pausing", "paused pausing", "started pausing"}));
    // Node 3 has no connection, so index 0 has no target and the run stops with success.
    Testing::HeldWait()();
    EXPECT_EQ(outcome.finished, std::optional<bool>(true));  // Continue past the last node
}

TEST_F(DialogueRunTest, StartingAtAnotherNodeLeavesTheSharedTreeAlone) {
    auto tree = LoadSample();
    ASSERT_TRUE(tree);
    ScriptedScreen screen(ScriptedScreen::Mode::Hold);
    StartOptions at7;
    at7.startNodeId = 7;
    // Started first on purpose: the request of early then replaces the one held by the screen, and
    // the answers below go to early.
    auto late = DialogueRun::Start(tree, at7);
    auto early = DialogueRun::Start(tree);
    EXPECT_EQ(late->CurrentNode()->Id(), 7);
    EXPECT_EQ(early->CurrentNode()->Id(), 1);
    EXPECT_EQ(tree->StartNode()->Id(), 1);
    EXPECT_EQ(late->StatusOf(*tree->NodeById(1)), Status::Resting);
    EXPECT_EQ(early->StatusOf(*tree->NodeById(1)), Status::Running);

    // Two runs of one tree: answering one moves only that one.
    screen.Answer();  // early's greeting
    EXPECT_EQ(early->CurrentNode()->Id(), 2);
    EXPECT_EQ(late->CurrentNode()->Id(), 7);
    // No other handle exists, as callbacks hold the run weakly, so this destroys it at once.
    late.reset();  // dropped while waiting: stops with failure, early is unaffected
    EXPECT_TRUE(early->IsRunning());
    screen.script = {0};
    // The first of these answers picks option 0 and brings up the closing line; the second
    // confirms that line and ends the run.
    screen.Answer();
    screen.Answer();
    EXPECT_FALSE(early->IsRunning());
    EXPECT_EQ(screen.log.back(), "林雨: 那晚上一起吃饭吧？");
    EXPECT_EQ(screen.lastLine.statement.audio, "vo_linyu_007");

    // Per-run node state is per run too.
    auto counted = Testing::MakeChain(1, [](int) {
        auto n = std::make_unique<Testing::TestCounterNode>();
        n->label = std::string("x");
        return n;
    });
    auto one = DialogueRun::Start(counted);
    auto two = DialogueRun::Start(counted);
    // Both runs count to 1. A counter kept in the shared node would have given 2 for the second
    // run.
    EXPECT_EQ(NodeLog(), (Lines{"count x 1", "count x 1"}));
}

TEST_F(DialogueRunTest, AStartIdThatNamesNoNodeFinishesAtOnceWithFailure) {
    auto tree = LoadSample();
    ASSERT_TRUE(tree);
    Engine::Testing::LogCapture capture;
    Outcome outcome;
    StartOptions options = outcome.Options();
    // An id the sample does not contain. The start is refused before the started event, so the
    // list of events stays empty and no finished event follows.
    options.startNodeId = 4242;
    auto run = DialogueRun::Start(tree, std::move(options));
    EXPECT_EQ(outcome.finished, std::optional<bool>(false));
    EXPECT_FALSE(run->IsRunning());
    EXPECT_TRUE(outcome.events.empty());
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "\"sample_chat\" has no node 4242 to start at"));

    Outcome noTree;
    // A null tree takes the same path and still reports to the callback, so a caller waiting for
    // the result is not left hanging.
    auto none = DialogueRun::Start(nullptr, noTree.Options());
    EXPECT_EQ(noTree.finished, std::optional<bool>(false));
}

// A recursive runner would need 10,000 nested Execute/Continue frames here (beyond the stack
// under the sanitizers); the run loop needs none.
TEST_F(DialogueRunTest, TenThousandNodeChainsRunWithoutRecursion) {
    constexpr int kCount = 10000;
    // Each node passes on inside its own Execute, so this covers nodes that never wait.
    auto passes = Testing::MakeChain(kCount, [](int) { return std::make_unique<Testing::TestPassNode>(); });
    Outcome outcome;
    auto run = DialogueRun::Start(passes, outcome.Options());
    EXPECT_EQ(outcome.finished, std::optional<bool>(true));
    EXPECT_EQ(run->StatusOf(*passes->NodeById(kCount)), Status::Success);

    // Lines answered inside their own request continue through the same loop.
    auto lines = Testing::MakeChain(kCount, [](int id) {
        // Here the screen answers while the request is being raised, so Continue comes from a
        // callback rather than from the node, yet still inside Execute.
        auto n = std::make_unique<StatementNode>();
        n->statement.text = "第" + std::to_string(id) + "句";
        return n;
    });
    ScriptedScreen screen;
    Outcome second;
    auto lineRun = DialogueRun::Start(lines, second.Options());
    EXPECT_EQ(second.finished, std::optional<bool>(true));
    // The count shows that no line was skipped or repeated, and the text of the last one that the
    // chain was played to its end.
    ASSERT_EQ(screen.log.size(), static_cast<std::size_t>(kCount));
    EXPECT_EQ(screen.log.back(), "?: 第10000句");
}

TEST_F(DialogueRunTest, SecondCallsOfACallbackAreIgnoredAndLoggedOnce) {
    auto tree = LoadSample();
    ASSERT_TRUE(tree);
    ScriptedScreen screen(ScriptedScreen::Mode::Hold);
    auto run = DialogueRun::Start(tree);
    // Kept by copy, because the choice that follows brings a new request to the screen.
    auto greeting = screen.heldContinue;
    Engine::Testing::LogCapture capture;
    greeting();
    EXPECT_EQ(run->CurrentNode()->Id(), 2);
    // Node 2 is already current. If this call were let through, it would continue from the menu
    // along connection 0 without a choice.
    greeting();
    greeting();
    EXPECT_EQ(run->CurrentNode()->Id(), 2);
    // Two extra calls, one warning: the guard remembers that it has logged.
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "\"sample_chat\" node 1 was called a second time"));

    auto select = screen.heldSelect;
    select(1);
    select(0);  // the player tapped twice
    EXPECT_EQ(screen.log.back(), "林雨: 那我先去忙了，小林。");
    // The choice has a guard of its own, so its repeat adds a second warning to that of the
    // greeting.
    EXPECT_EQ(capture.Count(LogLevel::Warning), 2u);
    // Option 1 stored "2"; had the second tap counted, the value or the last line would differ.
    EXPECT_EQ(*run->Variables().Find("回应"), "2");
}

TEST_F(DialogueRunTest, InjectionReachesEveryNodeAndTaskBeforeTheStart) {
    auto tree = LoadSample();
    ASSERT_TRUE(tree);
    Lines seen;
    Outcome outcome;
    // Puts a marker into the same list, so one comparison covers both the order of injection and
    // its place before the start.
    EventConnection started =
        DialogueTree::OnDialogueStarted.Connect([&](DialogueRun&) { seen.push_back("-- started"); });
    StartOptions options;
    options.inject = [&](DialogueElement& element) { seen.push_back(element.GetType().Name()); };
    ScriptedScreen screen(ScriptedScreen::Mode::Hold);
    auto run = DialogueRun::Start(tree, std::move(options));
    // Nodes appear in tree order, each followed directly by its tasks: the menu by the
    // CheckVariable of its conditional option, each ActionNode by its SetVariable.
    EXPECT_EQ(seen, (Lines{"StatementNode", "MultipleChoiceNode", "CheckVariable", "ActionNode",
                           "SetVariable", "ActionNode", "SetVariable", "StatementNode", "ConditionNode",
                           "CheckVariable", "StatementNode", "StatementNode", "FinishNode", "-- started"}));
}

TEST_F(DialogueRunTest, ANoticeReachesItsScreenBeforeTheNextNodeExecutes) {
    auto tree = LoadText(R"({"name": "notice", "start": 1, "nodes": [
        {"id": 1, "$type": "TestPassNode", "label": "play audio", "connections": [2]},
        {"id": 2, "$type": "StatementNode", "statement": "台词"}]})");
    ASSERT_TRUE(tree);
    ScriptedScreen screen;
    // Writes to the log the test nodes use, which makes the order of node and line comparable.
    EventConnection line = DialogueTree::OnSubtitlesRequest.Connect(
        [](const SubtitlesRequestInfo&) { NodeLog().push_back("line shown"); });
    auto run = DialogueRun::Start(tree);
    EXPECT_EQ(NodeLog(), (Lines{"pass play audio", "line shown"}));
}

TEST_F(DialogueRunTest, ActionsThatFinishLater) {
    auto tree = LoadText(R"({"name": "actions", "start": 1, "nodes": [
        {"id": 1, "$type": "ActionNode", "action": {"$type": "TestHeldAction"}, "connections": [2]},
        {"id": 2, "$type": "TestPassNode", "label": "after"}]})");
    ASSERT_TRUE(tree);
    Outcome outcome;
    auto run = DialogueRun::Start(tree, outcome.Options());
    // The action has not reported back, so the run waits at node 1 and node 2 has logged nothing.
    EXPECT_TRUE(run->IsRunning());
    EXPECT_TRUE(NodeLog().empty());
    auto done = Testing::HeldAction();
    // Reporting success continues to node 2, which passes on and ends the tree within this call.
    done(true);
    EXPECT_EQ(NodeLog(), (Lines{"pass after"}));
    EXPECT_EQ(outcome.finished, std::optional<bool>(true));

    Outcome failed;
    auto failedRun = DialogueRun::Start(tree, failed.Options());
    EXPECT_FALSE(failed.finished.has_value());
    // The same tree again, with the action reporting failure: the run ends and does not go on to
    // node 2.
    Testing::HeldAction()(false);
    EXPECT_EQ(failed.finished, std::optional<bool>(false));
}

TEST_F(DialogueRunTest, SubTreesPlayNestedAndStopWithTheirParent) {
    DialogueTreeLibrary library;
    auto inner = LoadText(R"({"name": "inner", "start": 1, "nodes": [
        {"id": 1, "$type": "TestPassNode", "label": "[where]", "connections": [2]},
        {"id": 2, "$type": "TestWaitNode", "label": "inner"}]})");
    auto outer = LoadText(R"({"name": "outer", "start": 1, "variables": {"where": "nested"}, "nodes": [
        {"id": 1, "$type": "SubTreeNode", "subTree": "inner", "connections": [2]},
        {"id": 2, "$type": "TestPassNode", "label": "back"}]})");
    ASSERT_TRUE(inner && outer);
    ASSERT_EQ(library.Add(inner), "");
    ASSERT_EQ(library.Add(outer), "");
    // Adding a name twice is refused with a message, where a successful Add returns an empty
    // string.
    EXPECT_NE(library.Add(inner).find("already loaded"), std::string::npos);

    Outcome outcome;
    StartOptions options = outcome.Options();
    options.resolveTree = library.Resolver();
    // The inner tree waits at its second node, so Start returns with the nested run still in
    // place.
    auto run = DialogueRun::Start(outer, options);
    ASSERT_NE(run->SubRun(), nullptr);
    EXPECT_EQ(run->SubRun()->Tree().Name(), "inner");
    ASSERT_NE(run->SubRun()->Variables().Find("where"), nullptr);  // the outer run's variables are passed in
    run->Pause();
    EXPECT_TRUE(run->SubRun()->IsPaused());
    run->Resume();
    // Ends the inner tree with success. Its nodes are told first, then its finish callback moves
    // the outer run to node 2, hence "stopped inner ok" before "pass back".
    Testing::HeldWait()();
    EXPECT_EQ(NodeLog(), (Lines{"pass [where]", "wait inner", "stopped inner ok", "pass back"}));
    EXPECT_EQ(outcome.finished, std::optional<bool>(true));
    // Pause and resume reach the outer run's listeners before the nested run's, while the ends
    // come in the opposite order.
    EXPECT_EQ(outcome.events, (Lines{"started outer", "started inner", "paused outer", "paused inner",
                                     "started outer", "started inner", "finished inner", "finished outer"}));

    NodeLog().clear();
    Outcome stopped;
    StartOptions again = stopped.Options();
    again.resolveTree = library.Resolver();
    run = DialogueRun::Start(outer, again);
    // The temporary shared_ptr is gone after this line, so the weak one observes the child without
    // keeping it alive.
    std::weak_ptr<DialogueRun> child = run->SubRun()->shared_from_this();
    run->Stop(false);
    // The outer run is still held here, so the child was released by the stop itself.
    EXPECT_TRUE(child.expired());
    EXPECT_EQ(stopped.finished, std::optional<bool>(false));
    // There is no "pass back": the child's finish callback is removed before it is stopped, so its
    // end cannot move the outer run on.
    EXPECT_EQ(NodeLog(), (Lines{"pass [where]", "wait inner", "stopped inner failed"}));
}

TEST_F(DialogueRunTest, DroppingARunningRunReleasesWhoeverWaits) {
    auto tree = LoadText(R"({"name": "dropped", "start": 1, "nodes": [{"id": 1, "$type": "TestWaitNode"}]})");
    ASSERT_TRUE(tree);
    Outcome outcome;
    auto run = DialogueRun::Start(tree, outcome.Options());
    // Holding the callback does not keep the run alive, since its guard has only a weak pointer.
    auto late = Testing::HeldWait();
    run.reset();
    EXPECT_EQ(outcome.finished, std::optional<bool>(false));
    EXPECT_EQ(outcome.events, (Lines{"started dropped", "finished dropped"}));
    Engine::Testing::LogCapture capture;
    late();  // the run is gone: nothing happens
    // The guard stores tree name and node id itself, so it can log even though the run no longer
    // exists.
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "came after its tree stopped"));
}

TEST_F(DialogueRunTest, ARequestNobodyAnswersIsDroppedWithAWarning) {
    auto tree = LoadText(R"({"name": "unheard", "start": 1, "nodes": [{"id": 1, "$type": "StatementNode"}]})");
    ASSERT_TRUE(tree);
    Engine::Testing::LogCapture capture;
    // No screen is created in this test, so the subtitles request finds no listener.
    auto run = DialogueRun::Start(tree);
    EXPECT_TRUE(run->IsRunning());  // the node waits for good
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning,
                                 "<b>DialogueTree:</b> Subtitles Request event has no subscribers."));
}

TEST_F(DialogueRunTest, SkipperEntersNodesDirectly) {
    auto tree = LoadSample();
    ASSERT_TRUE(tree);
    ScriptedScreen screen(ScriptedScreen::Mode::Hold);
    auto run = DialogueRun::Start(tree);
    auto stale = screen.heldContinue;
    // Jumps past the menu without answering the greeting; entering node 8 raises the step, which
    // makes the greeting's callback stale.
    run->EnterNode(*tree->NodeById(8));
    EXPECT_EQ(run->CurrentNode()->Id(), 8);
    Engine::Testing::LogCapture capture;
    stale();  // the greeting's callback no longer applies
    EXPECT_EQ(run->CurrentNode()->Id(), 8);
    // Node 8 has no connection, so confirming its line ends the run.
    screen.Answer();
    EXPECT_FALSE(run->IsRunning());
}

}  // namespace
}  // namespace Engine::Dialogue
