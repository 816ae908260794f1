// The dialogue layer over the real services: the hub, the game's nodes played by the runtime
// under the scripted screen, the dialogue records through a save and a load.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "definitions/configs/CommodityConfigs.h"
#include "definitions/configs/ContactConfigs.h"
#include "definitions/configs/ScheduleConfigs.h"
#include "definitions/content/ConfigRef.h"
#include "framework/inventory/IItemGetter.h"
#include "framework/testing/DialogTestScene.h"
#include "logic/dialoguetrees/ChoiceNodes.h"
#include "logic/dialoguetrees/DialogueRequestHub.h"
#include "logic/dialoguetrees/FinishedDialogueTreeRecord.h"
#include "logic/dialoguetrees/StorylineMarkerRecord.h"
#include "logic/dialoguetrees/StoryNodes.h"
#include "logic/signals/ScheduleSignals.h"
#include "logic/signals/ShellSignals.h"
#include "logic/testing/RulesProject.h"
#include "logic/testing/ScriptedDialogueScreen.h"
#include "platform/core/testing/LogCapture.h"
#include "platform/dialogue/DialogueRun.h"
#include "platform/dialogue/DialogueTreeLoader.h"

namespace Brevant::BusinessLogic::DialogueTrees {
namespace {

using Engine::LogLevel;
using Engine::Dialogue::DialogueRun;
using Engine::Dialogue::DialogueTree;
using Engine::Testing::LogCapture;
using Testing::Answer;
using Testing::RequestKind;
using Testing::RulesProject;
using Testing::ScriptedDialogueScreen;
using Lines = std::vector<std::string>;

// The user both projects of the save-and-load test log in as. The saved text is stored under this
// name and the second project is told of it, so a different name there would find no archive.
constexpr const char* kUser = "player_one";

// Registers the content readers before the loader runs. A failed load records a test failure with
// the loader's text and returns null instead of ending the test, so a caller that uses the tree
// afterwards needs its own ASSERT_TRUE.
std::shared_ptr<DialogueTree> LoadTree(const std::string& path) {
    Content::EnsureContentReaders();
    auto tree = Engine::Dialogue::DialogueTreeLoader::LoadFile(path);
    EXPECT_TRUE(tree) << tree.ErrorText();
    return tree ? tree.Value() : nullptr;
}
// Trees written for these tests, as against ContentTree, which reads the game's own dialogue
// folder: an edit to a shipped story can therefore change what the tests using ContentTree expect.
std::shared_ptr<DialogueTree> TestTree(const std::string& name) {
    return LoadTree(std::string(GAME_SOURCE_DIR) + "/logic/dialoguetrees/testdata/" + name + ".json");
}
std::shared_ptr<DialogueTree> ContentTree(const std::string& name) {
    return LoadTree(std::string(GAME_SOURCE_DIR) + "/content/dialogue/" + name + ".json");
}
// For trees short enough to read beside their expectations. The second argument stands in for a
// file name in the loader's error text. Null on a failed load, as with LoadTree.
std::shared_ptr<DialogueTree> TextTree(const std::string& text) {
    Content::EnsureContentReaders();
    auto tree = Engine::Dialogue::DialogueTreeLoader::LoadText(text, "test.json");
    EXPECT_TRUE(tree) << tree.ErrorText();
    return tree ? tree.Value() : nullptr;
}

template <class T>
void AddRecord(RulesProject& project, std::int32_t id, std::string name = {}) {
    project.AddRecord<T>(id, std::move(name));
}

// The records the sample trees name.
void AddStoryRecords(RulesProject& project) {
    // The ids have to match those in the JSON and in the expected log lines: 102001001 is the
    // contact of the UpdateProperty lines, 141001001 the end of ShowEnd and BlockByEnd, 118001001
    // the item acquired.
    AddRecord<Config::ContactConfig>(project, 102001001, "林雨");
    AddRecord<Config::PlayerConfig>(project, 102003001, "我");
    AddRecord<Config::EndConfig>(project, 141001001, "离别");
    AddRecord<Config::BranchConfig>(project, 118001001);
    AddRecord<Config::StoryConfig>(project, 122001001);
    AddRecord<Config::FileImageConfig>(project, 113002001);
    AddRecord<Config::FileItemConfig>(project, 113001001);
}

// One logged-in set of services with its own container, hub and records, so two of them in a test
// act like two runs of the game. `prefs` is declared before `rules` because the rules are built
// from it and must be destroyed first.
struct Project {
    Engine::Prefs prefs{Testing::UnwrittenPrefsFile()};
    std::unique_ptr<RulesProject> rules;
    // Null starts with nothing saved; otherwise the services start over the earlier archive with
    // kUser as its known user.
    explicit Project(const TK::Testing::InMemoryArchive* earlier = nullptr) {
        rules = earlier ? std::make_unique<RulesProject>(prefs, earlier, std::vector<std::string>{kUser})
                        : std::make_unique<RulesProject>(prefs);
        // The configs go in before the login, so that whatever the login sets going can already
        // look them up.
        AddStoryRecords(*rules);
        rules->LoginOnGameScene(kUser);
    }
    DialogueRequestHub& Hub() { return rules->Resolve<DialogueRequestHub>(); }
    FinishedDialogueTreeRecord& Record() { return rules->Resolve<FinishedDialogueTreeRecord>(); }
    // Every element of the tree is injected from this project's container, which ties its requests
    // to this project's hub. Nodes answered inside their request play before Start returns, so the
    // run handed back may have ended already and `finished` may be set. The flag has to outlive
    // the run, since it is written when the run ends, also through Stop.
    std::shared_ptr<DialogueRun> Play(std::shared_ptr<DialogueTree> tree, bool* finished = nullptr) {
        Engine::Dialogue::StartOptions options;
        Engine::Container& c = rules->container;
        options.inject = [&c](Engine::Dialogue::DialogueElement& e) { c.Inject(e); };
        if (finished) options.onFinished = [finished](bool success) { *finished = success; };
        return DialogueRun::Start(std::move(tree), std::move(options));
    }
};

// ---- the hub ---------------------------------------------------------------------------------

TEST(DialogueRequestHubTest, RaiseRules) {
    DialogueRequestHub hub;
    {
        // With nobody connected a raise is dropped with one warning naming the event, rather than
        // failing: two raises, two warnings.
        LogCapture log;
        hub.RequestSay(SayRequestInfo{});
        hub.RequestAcquireItem(AcquireItemRequestInfo{});
        ASSERT_EQ(log.Count(LogLevel::Warning), 2u);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "<b>DialogueTree:</b> Brevant SayRequest event has no subscribers."));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "<b>DialogueTree:</b> Brevant OnAcquireItem event has no subscribers."));
    }
    // Two subscribers get the same record in subscription order; one added during a raise
    // first hears the next raise, one removed is not called again.
    std::vector<std::string> heard;
    // Addresses are kept only to show that subscribers share one record. They can still be
    // compared below because `one` and `two` live to the end of the test.
    std::vector<const ThinkRequestInfo*> records;
    Engine::EventConnection late;
    auto first = hub.OnThinkRequest.Connect([&](const ThinkRequestInfo& r) {
        heard.push_back("first " + r.statement.text);
        records.push_back(&r);
        // Connects from inside a running raise, and only while `late` holds no connection, so a
        // further call of this handler would not add a second one.
        if (!late.Id()) late = hub.OnThinkRequest.Connect([&](const ThinkRequestInfo& q) {
            heard.push_back("late " + q.statement.text);
        });
    });
    auto second = hub.OnThinkRequest.Connect([&](const ThinkRequestInfo& r) {
        heard.push_back("second " + r.statement.text);
        records.push_back(&r);
    });
    ThinkRequestInfo one;
    one.statement.text = "a";
    hub.RequestThink(one);
    // Between the raises, so \"b\" must pass the first handler by. Trace: \"a\" reaches first and
    // second, while late joins too late for it; \"b\" reaches second, then late, which stands
    // behind it in subscription order.
    first.Disconnect();
    ThinkRequestInfo two;
    two.statement.text = "b";
    hub.RequestThink(two);
    EXPECT_EQ(heard, (Lines{"first a", "second a", "second b", "late b"}));
    ASSERT_EQ(records.size(), 3u);
    // Entries 0 and 1 come from the one raise of \"a\": equal addresses mean the record was not
    // copied for each subscriber. Entry 2 belongs to \"b\".
    EXPECT_EQ(records[0], records[1]);
    // Two hubs (two containers in one process) never share handlers.
    DialogueRequestHub other;
    LogCapture log;
    // The first hub still has two handlers connected here. The warning and the unchanged count of
    // 4 in `heard` show that none of them is reached through the other hub.
    other.RequestThink(one);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_EQ(heard.size(), 4u);
    ChangeBackgroundRequestInfo noCallback;
    noCallback.Finish();  // nothing to call, nothing happens
}

// ---- every node kind, played, saved and replayed -------------------------------------------

const Lines kFirstPlay = {
    "PlayAudio #1 Ambient amb_rain",
    "Say #2 林雨: 你好，小林。 effect=Shake",
    "Think #3 我: 她今天有点不一样。",
    "Choice #4 我: 0=你好 2=好久不见 keepLast",  // the hidden option's condition is false
    "Aside #5 窗外下起了雨。",
    "Choice #6 我: 0=问工作 1=问家人",  // after an aside: nothing kept
    "Say #7 林雨: 还好吧。",
    "Choice #6 我: 1=问家人",
    "Say #7 林雨: 还好吧。",
    "Choice #8 我: 0=一起走吧 1=再见",  // the menu left by its exit without a request
    "Line #8 我: 一起走吧",            // said back through the runtime's own request
    "QuizChoice #9 林雨: 0=A 1=B",
    "ChangeBackground #10 bg/street Shake",
    "ChangeBackground #11 bg/cafe Fade",
    "BackgroundEffect #12 ShakeOnce",
    "TextClue #13 展览在三楼。 clue=1001",
    "ImageClue #14 clues/ticket clue=1002",
    "ShowImage #15 pics/poster",
    "Slap #16 Zhoumingxuan",
    "StopAudio #17 Ambient",
    "ShowEnd #18 141001001",
    "SetScheduleState #19 Finished",
    "UpdateProperty #20 102001001 Confidence 3",
    "ExecuteCommand #21 1 commands",
    "AcquireItem #22 118001001 x1",
    "BlockByEnd #29 141001001",
};

// Plays a tree once by script while storing each choice, saves, then plays the same tree over new
// services with the stored choices as answers. The second log must equal the first apart from the
// menu's repeated rounds.
TEST(DialogueNodesEndToEndTest, EveryNodePlaysAndARecordedPlayReplaysAfterALoad) {
    auto tree = TestTree("nodes_all");
    ASSERT_TRUE(tree);
    // Declared outside the block because it carries the saved text from the first project, which
    // is destroyed at the block's end, to the second.
    TK::Testing::InMemoryArchive device;
    {
        Project first;
        ScriptedDialogueScreen screen(first.Hub());
        // 2 is the index in the node's list, not the place on screen: choice 1 is hidden, so the
        // request offers 0 and 2 and this takes the second one shown.
        screen.Script(RequestKind::Choice, 4, Answer::Select(2));
        // Calls the node's callback two times. The first call moves the run on; the second must
        // only add the warning checked below, or a node would be skipped and the log would differ.
        screen.Script(RequestKind::ChangeBackground, 10, Answer::Twice());
        // As the record screen does on a first play.
        FinishedDialogueTreeRecord& record = first.Record();
        // Stores the choice under the request's tree and the node's id. The menu at node 6 is
        // asked twice, with 0 and then 1, so this runs twice for it.
        screen.onChosen = [&](const MultipleChoiceWithNodeRequest& r, int nodeId, int value) {
            record.SaveOptionIndex(r.Tree, nodeId, value);
        };
        std::vector<std::string> rated;
        auto rating = first.rules->Resolve<Engine::SignalBus>().Connect<Signals::OnUserRatedSignal>(
            [&](const Signals::OnUserRatedSignal& s) { rated.push_back(s.Rating); });

        LogCapture log;
        // Set before Play because the run goes through most of the tree inside that call and stops
        // only at the first node that waits for a dialog.
        bool finished = false;
        auto run = first.Play(tree, &finished);
        // The contact introduction waits for its dialog.
        ASSERT_TRUE(run->IsRunning());
        EXPECT_EQ(run->CurrentNode()->Id(), 26);
        // Everything but the last line, BlockByEnd #29, which lies behind the dialogs. The nodes
        // between 22 and 26 raise no request to the screen; their effects are checked after the
        // run.
        EXPECT_EQ(screen.log, Lines(kFirstPlay.begin(), kFirstPlay.end() - 1));
        EXPECT_EQ(log.Count(LogLevel::Warning), 1u);  // the background answered twice
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"nodes_all\" node 10 was called a second time"));
        auto& launcher = first.rules->dialogLauncher;
        // Hiding the dialog is what answers node 26. The run reaches node 27, and launches its
        // dialog, before Hide returns.
        first.rules->dialogLauncher.Hide(Defined::UiDialogType("UIContactIntro"));
        EXPECT_EQ(run->CurrentNode()->Id(), 27);
        // Has to be set before the next Hide, because that call already starts the node that
        // launches the file item's dialog. With the template missing the node does not wait: it
        // warns and the run goes on to its end within the same call.
        launcher.missingTemplate = true;  // the file item's dialog is missing
        launcher.Hide(Defined::UiDialogType("UIShowFileImage"));
        // Three, though the last dialog never showed: the launcher also lists the attempt that
        // failed, so its argument and options can be checked as well.
        ASSERT_EQ(launcher.launches.size(), 3u);
        EXPECT_EQ(launcher.Describe(launcher.launches[0]), "UIContactIntro arg=102001001 option=0x1000 level=AboveSceneChat");
        EXPECT_EQ(launcher.Describe(launcher.launches[1]), "UIShowFileImage arg=113002001 option=0x110 level=AboveSceneChat");
        EXPECT_EQ(launcher.Describe(launcher.launches[2]), "UIFileItemIntro arg=113001001 option=0x1000 level=AboveSceneChat");
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "the dialog UIFileItemIntro was not shown"));
        EXPECT_TRUE(finished);
        EXPECT_FALSE(run->IsRunning());
        EXPECT_EQ(screen.log, kFirstPlay);

        // The acting nodes: marker recorded once, rating fired, story unlocked.
        EXPECT_EQ(first.rules->Resolve<StorylineMarkerRecord>().MarkerTypes(), (std::vector<std::int32_t>{1}));
        EXPECT_EQ(rated, (Lines{"5"}));
        // 122001001 is the story config added with the sample records; unlocking a story shows up
        // as owning it as an item.
        EXPECT_TRUE(first.rules->Resolve<TK::GameBase::IItemGetter>().HasItem(122001001));

        // Playing to the end does not stand in for this call here: the test marks the tree itself,
        // and does so before Save so that the mark is part of the saved text.
        record.MarkDialogueTreeFinish(*tree);
        first.rules->Request().Save([] {});
        // Read straight after Save, without waiting for its callback, so this relies on the
        // in-memory archive being written by the time Save returns.
        device.SetText(kUser, first.rules->archive.Text(kUser));
    }

    // Fresh services over the saved archive: the replay answers every choice from the record.
    Project next(&device);
    // Taken from the new services, so what it knows can only come from the archive text; the tree
    // object is the same one as before.
    FinishedDialogueTreeRecord& record = next.Record();
    EXPECT_TRUE(record.HasDialogueTreeFinished(*tree));
    // The index given by the script for node 4 comes back from the archive.
    EXPECT_EQ(record.LoadOptionIndex(tree.get(), 4), 2);
    EXPECT_EQ(record.LoadOptionIndex(tree.get(), 6), -1);  // the menu is left by its exit
    EXPECT_EQ(next.rules->Resolve<StorylineMarkerRecord>().MarkerTypes(), (std::vector<std::int32_t>{1}));

    ScriptedDialogueScreen screen(next.Hub());
    // Feeds the stored index back for each choice asked. Node 4 gets 2 again, while node 6 gets -1
    // and so leaves the menu after one request instead of going round.
    screen.answerChoice = [&](const MultipleChoiceWithNodeRequest& r, int nodeId) {
        return record.LoadOptionIndex(r.Tree, nodeId);
    };
    // Makes all three dialogs unavailable, so no node waits for a hide and the replay ends inside
    // Play.
    next.rules->dialogLauncher.missingTemplate = true;
    bool finished = false;
    auto run = next.Play(tree, &finished);
    EXPECT_TRUE(finished);
    Lines replay = kFirstPlay;
    // Takes out entries 6 to 8: the first reply of node 7, the second request of node 6 and the
    // second reply. Entry 5, the first request of node 6, stays, because the menu is still asked
    // once and answered with -1.
    replay.erase(replay.begin() + 6, replay.begin() + 9);  // the menu's loop is not played again
    EXPECT_EQ(screen.log, replay);
}

// ---- waiting nodes: answers that come twice, late, or never -------------------------------

TEST(DialogueNodesTest, AnswersTwiceLateOrNever) {
    Project project;
    auto tree = ContentTree("chat_c1");
    ASSERT_TRUE(tree);
    // Each case answers the first line in its own way and then looks where the run stands and how
    // many warnings were logged.
    struct Case {
        const char* name;
        Answer answer;
        bool stopFirst;       // the tree is stopped before the held answer comes
        int nodeAfter;        // where the run stands after the answer (-1: ended)
        std::size_t warnings;
    };
    // A second answer to a running tree is ignored with a warning. An answer that comes late is
    // accepted like a prompt one, and one that comes after the stop is dropped without a warning.
    const Case cases[] = {
        {"twice", Answer::Twice(), false, 2, 1},
        {"held then given", Answer::None(), false, 2, 0},
        {"after the stop", Answer::AfterStop(), true, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new screen for each case, so the scripts of the case before do not answer along with
        // it.
        ScriptedDialogueScreen screen(project.Hub());
        screen.Script(RequestKind::Say, 1, c.answer);
        // Holds the run at node 2. Without this, node 2 would be answered at once and a second
        // answer wrongly passed on from node 1 could not be told from normal progress.
        screen.Script(RequestKind::Say, 2, Answer::None());
        LogCapture log;
        auto run = project.Play(tree);
        // Stopping here is also what releases an AfterStop answer, so that case needs no call of
        // AnswerHeld.
        if (c.stopFirst) run->Stop(false);
        if (c.answer.kind == Answer::Kind::None) screen.AnswerHeld();  // node 1's held answer
        // A run that has ended has no current node; -1 stands for that in the table.
        EXPECT_EQ(run->CurrentNode() ? run->CurrentNode()->Id() : -1, c.nodeAfter);
        EXPECT_EQ(log.Count(LogLevel::Warning), c.warnings);
        // Ends the runs still waiting at node 2 before the next case. In the stopped case it is a
        // second Stop on a run that is already over.
        run->Stop(false);
    }
}

TEST(DialogueNodesTest, ChecksOfNoticeAndPictureNodes) {
    Project project;
    ScriptedDialogueScreen screen(project.Hub());
    LogCapture log;
    // The first three nodes are faulty in ways that only skip them: number 0, no commands, no
    // item. That node 4 gets to log its missing picture proves the run went on. Node 4 ends the
    // tree, so the line of node 5 is never said.
    auto run = project.Play(TextTree(R"({"name": "checks", "start": 1, "nodes": [
        {"id": 1, "$type": "AcquireItem", "connections": [2], "ItemConfig": 118001001, "Num": 0},
        {"id": 2, "$type": "ExecuteCommand", "connections": [3], "Commands": []},
        {"id": 3, "$type": "AcquireItem", "connections": [4], "Num": 2},
        {"id": 4, "$type": "ShowImage", "connections": [5]},
        {"id": 5, "$type": "SayNode", "statement": "never said"}]})"));
    // None of the faulty nodes raises a request; the screen hears nothing from the whole tree.
    EXPECT_TRUE(screen.log.empty());
    EXPECT_FALSE(run->IsRunning());
    // The two AcquireItem texts differ on purpose: the config is put in brackets only when the
    // node has one, as node 1 does and node 3 does not.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[对话执行错误][AcquireItem]获得物品配置[118001001/]或数量0有误，请检查"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[对话执行错误][AcquireItem]获得物品配置或数量2有误，请检查"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[ExecuteCommand]未配置命令，忽略，请检查配置"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[ShowImage]未设置图片，请检查"));

    // A background without picture stops the tree; one whose tree stopped meanwhile is let be.
    log.Clear();
    screen.log.clear();
    // Keeps the background's answer back until the run has been stopped, so it arrives for a tree
    // that is no longer playing.
    screen.Script(RequestKind::ChangeBackground, 2, Answer::AfterStop());
    // Starts as true so that the false passed on by Stop(false) can be seen.
    bool finished = true;
    auto background = project.Play(TextTree(R"({"name": "bg", "start": 1, "nodes": [
        {"id": 1, "$type": "SayNode", "connections": [2], "statement": "a"},
        {"id": 2, "$type": "ChangeBackground", "connections": [3], "BackgroundRef": "bg/a"},
        {"id": 3, "$type": "ChangeBackground"}]})"),
                                   &finished);
    EXPECT_EQ(background->CurrentNode()->Id(), 2);
    background->Stop(false);  // the held change now completes, late
    EXPECT_FALSE(finished);
    // No line for node 3, and no error either: had the late answer moved the run on, node 3 would
    // have complained about its missing picture.
    EXPECT_EQ(screen.log, (Lines{"Say #1 -: a", "ChangeBackground #2 bg/a Fade"}));
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST(DialogueNodesTest, ActorTypeOtherThanLeftOrRightIsRefused) {
    Content::EnsureContentReaders();
    // The kinds checked here for a bad ActorType, each one by itself, so that a kind that lost its
    // check fails under its own name.
    for (const char* kind : {"SayNode", "ActionTextClue", "ActionImageClue", "ShowImage"}) {
        SCOPED_TRACE(kind);
        // The values next to the valid range on both sides: 1 and 2 are accepted, 0 and 3 are not.
        for (const char* value : {"0", "3"}) {
            const std::string json = std::string(R"({"name": "t", "start": 1, "nodes": [{"id": 1, "$type": ")") + kind +
                                     R"(", "ActorType": )" + value + "}]}";
            auto tree = Engine::Dialogue::DialogueTreeLoader::LoadText(json, "t.json");
            ASSERT_FALSE(tree);
            // The message must lead a content author to the spot: file, node, member and value,
            // for example `t.json: node 1: member \"ActorType\": 3`.
            EXPECT_NE(tree.ErrorText().find("t.json: node 1: member \"ActorType\": " + std::string(value)),
                      std::string::npos)
                << tree.ErrorText();
        }
        // A tree made in code meets the same check when sealed.
        DialogueTree tree;
        auto node = std::make_unique<SayNode>();
        // The cast brings in a value that the content reader would have refused, so only Seal is
        // left to catch it.
        node->ActorType = static_cast<Defined::VornChatActorType>(0);
        // AddNode returns an error text, empty on success: the bad value is not noticed before
        // Seal. The text from Seal has no file name in front, since there is no file.
        ASSERT_TRUE(tree.AddNode(std::move(node), 1).empty());
        tree.SetStartNodeId(1);
        EXPECT_EQ(tree.Seal(), "node 1: member \"ActorType\": 0 is neither Left (1, the contact) nor Right (2, the player)");
    }
}

// ---- choices ---------------------------------------------------------------------------------

TEST(ChoiceNodesTest, ShowLastStatementFollowsTheNodeBefore) {
    Project project;
    ScriptedDialogueScreen screen(project.Hub());
    // Node id -1 scripts all requests of that kind. The choices are held, so the run waits at them
    // while the request is examined.
    screen.Script(RequestKind::Choice, -1, Answer::None());
    screen.Script(RequestKind::QuizChoice, -1, Answer::None());
    struct Case {
        const char* before;  // the node kind leading in; empty: the choice comes first
        const char* choice;
        bool kept;
    };
    // The kinds of choice differ: after a ThinkNode the ordinary and the quiz choice keep the last
    // statement but the forced-all menu does not, while a plain StatementNode does count for the
    // menu. After an aside, or with nothing before it, an ordinary choice keeps nothing.
    const Case cases[] = {
        {"SayNode", "MultipleChoiceWithNode", true},       {"ThinkNode", "MultipleChoiceWithNode", true},
        {"ThinkNode", "QuizMultipleChoiceWithNode", true}, {"ThinkNode", "MultipleChoiceForceAll", false},
        {"StatementNode", "MultipleChoiceForceAll", true}, {"Aside", "MultipleChoiceWithNode", false},
        {"", "MultipleChoiceWithNode", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.before) + " -> " + c.choice);
        std::string nodes = std::string(R"({"id": 2, "$type": ")") + c.choice +
                            R"(", "connections": [3], "availableChoices": [{"statement": "x"}]}, {"id": 3, "$type": "FinishNode"})";
        // The choice is node 2 in every case. The tree starts at 1 when a node leads in and at 2
        // when `before` is empty, in which case node 1 is not written at all.
        std::string text = R"({"name": "c", "start": )" + std::string(*c.before ? "1" : "2") + R"(, "nodes": [)";
        if (*c.before) text += std::string(R"({"id": 1, "$type": ")") + c.before + R"(", "connections": [2]}, )";
        text += nodes + "]}";
        // Cleared for each case, or a request left from the case before would satisfy the ASSERT
        // below.
        screen.lastChoice.reset();
        auto run = project.Play(TextTree(text));
        screen.AnswerHeld();  // the line before, if any
        ASSERT_TRUE(screen.lastChoice);
        EXPECT_EQ(screen.lastChoice->showLastStatement, c.kept);
        run->Stop(false);
        // Gives out whatever is still held for the stopped run, so that no old answer is left for
        // the next case's AnswerHeld.
        screen.AnswerHeld();
    }
}

TEST(ChoiceNodesTest, IndicesOutsideTheChoicesEndOrExitWithoutMarking) {
    Project project;
    ScriptedDialogueScreen screen(project.Hub());
    // Two choices but three connections: 0 and 1 belong to the choices, and the one after them,
    // index 2, is the exit to node 3. Node 2 leads back into the menu, which is how it comes round
    // again.
    const char* menu = R"({"name": "menu", "start": 1, "nodes": [
        {"id": 1, "$type": "MultipleChoiceForceAll", "saySelection": true, "connections": [2, 2, 3],
         "availableChoices": [{"statement": "甲"}, {"statement": "乙"}]},
        {"id": 2, "$type": "SayNode", "connections": [1], "statement": "回到菜单"},
        {"id": 3, "$type": "SayNode", "statement": "出口"}]})";
    struct Case {
        const char* name;
        std::vector<int> answers;
        Lines log;
    };
    // In the last case, 1 says 乙 and returns through node 2, so only 0 is offered; 0 says 甲 and
    // returns again, and with nothing left the menu takes its exit without a third request.
    // keepLast stands even in the first request, before any line has played: the line at node 2
    // leads into the menu.
    const std::vector<Case> cases = {
        {"-1 leaves at once", {-1}, {"Choice #1 -: 0=甲 1=乙 keepLast", "Say #3 -: 出口"}},
        {"the number of choices is the exit, unmarked, nothing said",
         {2},
         {"Choice #1 -: 0=甲 1=乙 keepLast", "Say #3 -: 出口"}},
        {"beyond the exit ends the tree", {7}, {"Choice #1 -: 0=甲 1=乙 keepLast"}},
        {"each taken once, then the exit",
         {1, 0},
         {"Choice #1 -: 0=甲 1=乙 keepLast", "Line #1 -: 乙", "Say #2 -: 回到菜单", "Choice #1 -: 0=甲 keepLast",
          "Line #1 -: 甲", "Say #2 -: 回到菜单", "Say #3 -: 出口"}},
    };
    // One tree serves all the cases, so each case also shows that choices taken in an earlier run
    // are on offer again.
    auto tree = TextTree(menu);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        screen.log.clear();
        std::size_t next = 0;
        // Holds this pass's `next` and `c` by reference, so it must not be called after the pass.
        // The next pass replaces it, and it is cleared after the loop before another tree is
        // played.
        screen.answerChoice = [&](const MultipleChoiceWithNodeRequest&, int) -> std::optional<int> {
            return next < c.answers.size() ? c.answers[next++] : 0;
        };
        bool finished = false;
        auto run = project.Play(tree, &finished);
        EXPECT_EQ(screen.log, c.log);
        // True for index 7 as well: an index that no connection belongs to ends the tree as a
        // normal finish, not as a failure.
        EXPECT_TRUE(finished);
    }
    // A second play offers everything again: the marks lived in the first play only.
    screen.log.clear();
    // Without the function the script below decides, and the request is held so that only the
    // first menu is logged.
    screen.answerChoice = nullptr;
    screen.Script(RequestKind::Choice, 1, Answer::None());
    auto again = project.Play(tree);
    EXPECT_EQ(screen.log, (Lines{"Choice #1 -: 0=甲 1=乙 keepLast"}));
    again->Stop(false);

    // An ordinary choice with saySelection and an index without choice says nothing.
    screen.log.clear();
    // The node has one choice and one connection, so 5 matches neither. There is no \"Line\" in
    // the log despite saySelection, and the tree ends as finished.
    screen.Script(RequestKind::Choice, 1, Answer::Select(5));
    bool finished = false;
    auto plain = project.Play(TextTree(R"({"name": "p", "start": 1, "nodes": [
        {"id": 1, "$type": "MultipleChoiceWithNode", "saySelection": true, "connections": [2],
         "availableChoices": [{"statement": "好"}]},
        {"id": 2, "$type": "FinishNode"}]})"),
                              &finished);
    EXPECT_EQ(screen.log, (Lines{"Choice #1 -: 0=好"}));
    EXPECT_TRUE(finished);
}

TEST(ChoiceNodesTest, NoOfferedChoiceAndNoConnection) {
    Project project;
    ScriptedDialogueScreen screen(project.Hub());
    LogCapture log;
    // True beforehand, so that the false reported for a choice node with nothing to offer is
    // visible.
    bool finished = true;
    // The only choice asks for v to equal 1, and the tree sets no such variable, so it is not
    // offered. The node fails without sending the screen an empty menu, and node 2 is not reached.
    auto none = project.Play(TextTree(R"({"name": "n", "start": 1, "nodes": [
        {"id": 1, "$type": "MultipleChoiceWithNode", "connections": [2], "availableChoices": [
          {"statement": "x", "condition": {"$type": "CheckVariable", "variable": "v", "compare": "EqualTo", "value": 1}}]},
        {"id": 2, "$type": "FinishNode"}]})"),
                             &finished);
    EXPECT_FALSE(finished);
    EXPECT_TRUE(screen.log.empty());
    auto empty = project.Play(TextTree(R"({"name": "e", "start": 1, "nodes": [
        {"id": 1, "$type": "QuizMultipleChoiceWithNode"}]})"),
                              &finished);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "There are no connections to the Multiple Choice Node!"));
    // The format is the node kind, the number of choices, then each statement followed by a comma,
    // the last one included.
    EXPECT_EQ(TextTree(R"({"name": "s", "start": 1, "nodes": [{"id": 1, "$type": "MultipleChoiceForceAll",
        "availableChoices": [{"statement": "甲"}, {"statement": "乙"}]}]})")->NodeById(1)->ToString(),
              "[MultipleChoiceForceAll|2:甲,乙,]");
}

// ---- records ---------------------------------------------------------------------------------

TEST(FinishedDialogueTreeRecordTest, MarksAndOptions) {
    Project project;
    FinishedDialogueTreeRecord& record = project.Record();
    auto tree = TestTree("nodes_all");
    int fired = 0;
    // Adds 1 only when the signal names this very tree, so a signal carrying another tree would
    // leave the count short.
    auto heard = project.rules->Resolve<Engine::SignalBus>().Connect<Signals::OnRecordDialogTreeFinishSignal>(
        [&](const Signals::OnRecordDialogTreeFinishSignal& s) { fired += s.DialogueTree == tree.get(); });
    EXPECT_FALSE(record.HasDialogueTreeFinished(*tree));
    // A node without a stored choice reads as 0, the same as a stored first choice; the result
    // alone does not tell the two apart.
    EXPECT_EQ(record.LoadOptionIndex(tree.get(), 4), 0);
    // Marks are counted, not just set: two marks less one removal leave one, so the tree still
    // counts as finished, and the second removal brings it back to unfinished. Each mark fires the
    // signal, also the repeated one, which is why `fired` is 2.
    record.MarkDialogueTreeFinish(*tree);
    record.MarkDialogueTreeFinish(*tree);
    record.RemoveDialogueTreeRecord(*tree);
    EXPECT_TRUE(record.HasDialogueTreeFinished(*tree));
    EXPECT_EQ(fired, 2);
    record.RemoveDialogueTreeRecord(*tree);
    EXPECT_FALSE(record.HasDialogueTreeFinished(*tree));

    // A later save for the same node replaces the earlier one, so node 4 reads 2. Node 6 is the
    // forced-all menu and reads -1 although 2 was saved, which makes a replay leave it at once.
    record.SaveOptionIndex(tree.get(), 4, 1);
    record.SaveOptionIndex(tree.get(), 4, 2);
    record.SaveOptionIndex(tree.get(), 6, 2);
    EXPECT_EQ(record.LoadOptionIndex(tree.get(), 4), 2);
    EXPECT_EQ(record.LoadOptionIndex(tree.get(), 6), -1);
    EXPECT_EQ(record.LoadOptionIndex(tree.get(), 99), 0);

    LogCapture log;
    // A null tree is refused with a warning on both paths; loading then falls back to 0, as for a
    // node without a stored choice.
    record.SaveOptionIndex(nullptr, 4, 1);
    EXPECT_EQ(record.LoadOptionIndex(nullptr, 4), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[FinishedDialogueTreeRecord]Save failed, tree is null"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[FinishedDialogueTreeRecord]Load failed, tree is null"));

    // Three markers of one kind: kept once.
    auto& bus = project.rules->Resolve<Engine::SignalBus>();
    // The record listens on the bus, so firing is enough and nothing is called on it directly.
    for (int i = 0; i < 3; ++i) bus.Fire(Signals::OnStorylineMarkedSignal{});
    EXPECT_EQ(project.rules->Resolve<StorylineMarkerRecord>().MarkerTypes(), (std::vector<std::int32_t>{1}));
}

// ---- the sample story's trees ----------------------------------------------------------------

TEST(SampleTreesTest, ChatC1PlaysEachBranch) {
    Project project;
    auto tree = ContentTree("chat_c1");
    ASSERT_TRUE(tree);
    for (const char* answer : {"好啊", "下次吧"}) {
        SCOPED_TRACE(answer);
        // Lives for one pass. Two screens on the same hub would both hear each request and both
        // answer it.
        ScriptedDialogueScreen screen(project.Hub());
        // Picks by the choice's wording, so the case still takes the branch it names if the
        // choices are put in another order.
        screen.Script(RequestKind::Choice, 3, Answer::SelectText(answer));
        bool finished = false;
        auto run = project.Play(tree, &finished);
        EXPECT_TRUE(finished);
        const bool yes = std::string(answer) == "好啊";
        // The branches run 4, 5, 8 for 好啊 and 6, 7, 8 for 下次吧: both end in the same clue at node
        // 8, and only the property notice and the reply differ.
        EXPECT_EQ(screen.log, (Lines{"Say #1 周明轩: 在吗？", "Say #2 周明轩: 周末一起去看展吗？",
                                     "Choice #3 我: 0=好啊 1=下次吧 keepLast",
                                     yes ? "UpdateProperty #4 102001001 FavorToZMX 10"
                                         : "UpdateProperty #6 102001001 Confidence -5",
                                     yes ? "Say #5 周明轩: 太好了，周六见！" : "Say #7 周明轩: 好吧，那下次再约。",
                                     "TextClue #8 展览在美术馆三楼。 clue=1001"}));
    }
    // These are checked for loading without an error; of them only scene_s4 is also played, just
    // below.
    for (const char* name : {"scene_s4", "memory_m1", "chat_c2", "chat_tip"}) EXPECT_TRUE(ContentTree(name)) << name;
    // The robot answers lines and choices only.
    ScriptedDialogueScreen robot(project.Hub(), ScriptedDialogueScreen::Mode::Robot);
    bool finished = false;
    auto run = project.Play(ContentTree("scene_s4"), &finished);
    EXPECT_TRUE(finished);
    // The item and property notices appear in the log too: they carry no callback, so they need no
    // answer for the run to reach its end.
    EXPECT_EQ(robot.log, (Lines{"Aside #1 雨夜，咖啡店里只剩下你们两个人。", "Say #2 林雨: 那件事……是我不对。",
                                "Choice #3 我: 0=原谅他 1=离开 keepLast", "AcquireItem #4 118001001 x1",
                                "UpdateProperty #6 102001001 Confidence 10"}));
}

// ---- the arrived-order list on a real dialog stack -------------------------------------------

class ArrivedOrderListTest : public TK::GameBase::Testing::DialogTest {
protected:
    // Order matters: the base class sets up the dialog stack first, and the screen needs the
    // project's hub.
    void SetUp() override {
        DialogTest::SetUp();
        project = std::make_unique<Project>();
        screen = std::make_unique<ScriptedDialogueScreen>(project->Hub());
    }
    // The screen goes before the project whose hub it listens to, and the scene's container before
    // the project's container, which is its parent. The base class comes last.
    void TearDown() override {
        screen.reset();
        scene.reset();
        project.reset();
        DialogTest::TearDown();
    }
    // The game scene's container over the project: the dialog manager, and the list's template
    // when there is one.
    void MakeScene(bool withTemplate) {
        // A child container: the list's node finds the dialog manager here, and what is not bound
        // here, such as the request hub, in the project's container above.
        scene = std::make_unique<Engine::Container>(&project->rules->container);
        scene->Bind<TK::GameBase::UiManager>().FromInstance(&Manager());
        // Left out, the id has no binding, which is the case of a scene without the list.
        if (withTemplate) scene->Bind<Engine::GameObject>().WithId("UIArrivedList").FromInstance(&MakeTemplate("UIArrivedList"));
        scene->Start();
    }
    // Injects from the scene's container, unlike Project::Play, because the dialog manager is
    // bound only there. MakeScene therefore has to come first. The line after the list shows in
    // the screen's log whether the run went on.
    std::shared_ptr<DialogueRun> Play(bool* finished) {
        Engine::Dialogue::StartOptions options;
        options.inject = [this](Engine::Dialogue::DialogueElement& e) { scene->Inject(e); };
        options.onFinished = [finished](bool success) { *finished = success; };
        return DialogueRun::Start(TextTree(R"({"name": "arrived", "start": 1, "nodes": [
            {"id": 1, "$type": "ShowArrivedOrderList", "connections": [2]},
            {"id": 2, "$type": "SayNode", "statement": "到了"}]})"),
                                  std::move(options));
    }
    // Null when no dialog is showing, so callers check it before using it.
    TK::GameBase::UiDialog* TopDialog() {
        TK::GameBase::UiDialogHandlePtr top = Manager().TopHandle();
        return top ? top->Dialog.Get() : nullptr;
    }

    std::unique_ptr<Project> project;
    std::unique_ptr<ScriptedDialogueScreen> screen;
    std::unique_ptr<Engine::Container> scene;
};

TEST_F(ArrivedOrderListTest, TheListShowsOverACurtainAndTheDialogueGoesOnOnceItHides) {
    MakeScene(true);
    LogCapture log;
    bool finished = false;
    auto run = Play(&finished);
    ASSERT_NE(TopDialog(), nullptr);
    EXPECT_EQ(TopDialog()->GetGameObject().GetName(), "UIArrivedList");
    // Drawn from back to front, the curtain lies under the list and covers what is behind it.
    EXPECT_EQ(DrawOrder(), (Lines{"Curtain", "UIArrivedList"}));
    // Time passes with the list left open; the node must wait for the hide and not go on by
    // itself.
    Run(0.5);
    EXPECT_EQ(run->CurrentNode()->Id(), 1) << "waits while the list shows";
    EXPECT_TRUE(screen->log.empty());

    // Hiding the dialog is the only thing done to answer the node. The log is checked after Run,
    // when the hide has had time to complete.
    ASSERT_TRUE(Manager().HideModal(TopDialog(), {}));
    Run(0.5);
    EXPECT_EQ(screen->log, (Lines{"Say #2 -: 到了"}));
    EXPECT_TRUE(finished);
    EXPECT_EQ(Manager().GetModalCount(), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);

    // Hidden after its tree stopped: the late hide moves nothing.
    screen->log.clear();
    // Set back to true, since the first run left it so by finishing and the Stop below has to turn
    // it to false.
    finished = true;
    auto stopped = Play(&finished);
    ASSERT_NE(TopDialog(), nullptr);
    // Stopping the tree does not take the list down: it is still the top dialog and is hidden by
    // hand afterwards. That hide must neither say node 2's line nor report a finish.
    stopped->Stop(false);
    ASSERT_TRUE(Manager().HideModal(TopDialog(), {}));
    Run(0.5);
    EXPECT_FALSE(finished);
    EXPECT_TRUE(screen->log.empty());
}

TEST_F(ArrivedOrderListTest, WithoutItsTemplateTheDialogueGoesOnAtOnce) {
    MakeScene(false);
    LogCapture log;
    bool finished = false;
    // No Run follows: the node neither waits nor leaves a curtain behind, so the next line is said
    // and the tree finished before Play returns.
    auto run = Play(&finished);
    EXPECT_EQ(Manager().GetModalCount(), 0);
    EXPECT_EQ(screen->log, (Lines{"Say #2 -: 到了"}));
    EXPECT_TRUE(finished);
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "[ShowArrivedOrderList]the arrived-order list was not shown; the dialogue goes on"));
}

}  // namespace
}  // namespace Brevant::BusinessLogic::DialogueTrees
