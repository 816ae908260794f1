// Unlock-graph nodes on small graphs over the rules' real container, inventory, signals and
// dialogue record; the schedules' content items are the test support's stand-ins and the
// unlocker is a direct one (adds the schedule) that a test may hold back.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "definitions/configs/ChatConfigs.h"
#include "definitions/configs/ContactConfigs.h"
#include "definitions/configs/InvestigationConfigs.h"
#include "definitions/configs/ScheduleConfigs.h"
#include "definitions/configs/TimelineConfigs.h"
#include "definitions/content/ConfigRef.h"
#include "framework/inventory/IItemGetter.h"
#include "framework/inventory/IItemUpdater.h"
#include "logic/chat/ItemRoomChat.h"
#include "logic/commodity/IScheduleUnlockerSeam.h"
#include "logic/contact/IContactItem.h"
#include "logic/dialoguetrees/FinishedDialogueTreeRecord.h"
#include "logic/keyvalue/ValueContracts.h"
#include "logic/schedule/IScheduleContent.h"
#include "logic/schedule/ItemSchedule.h"
#include "logic/signals/InvestigationSignals.h"
#include "logic/signals/MessengerSignals.h"
#include "logic/signals/ScheduleSignals.h"
#include "logic/testing/ItemClassStandIns.h"
#include "logic/testing/RulesProject.h"
#include "logic/unlockgraph/UnlockGraphNodes.h"
#include "platform/core/testing/LogCapture.h"
#include "platform/di/SignalBus.h"
#include "platform/dialogue/DialogueTree.h"
#include "platform/dialogue/DialogueTreeLoader.h"
#include "platform/graph/InjectionContext.h"
#include "platform/graph/NodeGraphLoader.h"

namespace Brevant::BusinessLogic::UnlockScheduleGraph {

// A source whose value a test sets, and a sink that records each input it hears.
class GateTestSource : public BaseNode {
    ENGINE_TYPE(GateTestSource, BaseNode)
public:
    GateTestSource() { AddOutput(std::string(kOutput)); }
    bool AllowAsStart() const override { return true; }
    void OnInputChanged() override {}
    // Empty, so starting a graph sends nothing from a source; its value reaches the other nodes
    // only through Set.
    void Execute() override {}
    bool GetValue(const Engine::Graph::NodePort&) override { return value; }
    // The value is stored before the signal goes out, because a node that hears a change reads its
    // input back through GetValue. Sent first, the gates would still compute with the old value.
    void Set(bool v) {
        value = v;
        SendSignal(kOutput);
    }
    bool value = false;
    static void DescribeType(Engine::TypeBuilder<GateTestSource>&) {}
};

class GateTestSink : public BaseNode {
    ENGINE_TYPE(GateTestSink, BaseNode)
public:
    GateTestSink() { AddInput(std::string(kInput)); }
    bool AllowAsStart() const override { return false; }
    // Records every arrival, repeated values too, so a gate that sends twice without an edge shows
    // up as an extra entry.
    void OnInputChanged() override { heard.push_back(GetInputValue()); }
    std::vector<bool> heard;
    static void DescribeType(Engine::TypeBuilder<GateTestSink>&) {}
};

// The graph texts below create these nodes by class name through their "$type" field, so a rename
// here must be repeated in the texts.
ENGINE_REGISTER_TYPE(GateTestSource);
ENGINE_REGISTER_TYPE(GateTestSink);

namespace {

using Defined::ScheduleState;
using Engine::LogLevel;
using Engine::Testing::LogCapture;
using Schedule::ItemSchedule;
using Testing::RulesProject;
namespace Cfg = Brevant::Config;

constexpr const char* kUser = "player_one";
// The graph texts repeat these ids as plain numbers (109001001 is kS1, 104001001 is kPost1), so a
// constant and the texts must change together.
constexpr std::int32_t kS1 = 109001001, kS2 = 109001002, kS3 = 109001003;
constexpr std::int32_t kPost1 = 104001001, kPost2 = 104001002, kPost3 = 104001003;
// Derives a clue id from the last three digits of the post's id: post 104001002 gives
// 637900000000000002. Two posts ending in the same three digits would share a clue.
std::int64_t PostClue(std::int32_t post) { return 637900000000000000 + post % 1000; }
constexpr std::int32_t kChat = 107001001, kSpecial = 107002001, kLead = 103001001;
constexpr std::int32_t kBranch = 118001001, kContact = 102001001;

// Adds the schedule at once, unless held; counts its calls.
class DirectUnlocker final : public Commodity::IScheduleUnlockerSeam {
    ENGINE_TYPE(DirectUnlocker, Commodity::IScheduleUnlockerSeam)
public:
    void TryToUnlock(const Cfg::ScheduleConfig* schedule) override {
        // Recorded before the hold check, so calls counts requests, not schedules added. The
        // config is read without a null check, so a node must ask only with a resolved schedule.
        calls.push_back(schedule->Id);
        // The pick is announced while AddItem runs, so with hold off the asking node's schedule is
        // already picked when TryToUnlock returns.
        if (!hold) rules->Resolve<TK::GameBase::IItemUpdater>().AddItem(schedule->Id, 1);
    }
    RulesProject* rules = nullptr;
    bool hold = false;
    std::vector<std::int32_t> calls;
};

template <class T>
T* Add(RulesProject& project, std::int32_t id) {
    return project.AddRecord<T>(id);
}

// The order of the members matters, as they are destroyed in reverse: the graph, whose nodes point
// into the container and its bus, goes before rules, and rules goes before the unlocker and prefs
// it was given.
struct Project {
    Engine::Prefs prefs{Testing::UnwrittenPrefsFile()};
    DirectUnlocker unlocker;
    std::unique_ptr<RulesProject> rules;
    std::shared_ptr<Engine::Graph::NodeGraph> graph;
    std::vector<std::unique_ptr<Engine::Dialogue::DialogueTree>> trees;

    // Without an archive the player starts with an empty inventory; with one, the login brings
    // back what an earlier project saved.
    explicit Project(const TK::Testing::InMemoryArchive* earlier = nullptr) {
        // Takes the project as a parameter because the member rules is still null until
        // make_unique has returned.
        auto prepare = [this](RulesProject& r) {
            unlocker.rules = &r;
            r.container.Bind<Commodity::IScheduleUnlockerSeam>().FromInstance(&unlocker);
            // Only the first pair spells out its type; the list's element type is deduced from it
            // and the other braces convert to that.
            for (auto [schedule, post] : {std::pair{kS1, kPost1}, {kS2, kPost2}, {kS3, kPost3}}) {
                // A post hides one clue: picked, it waits for that clue (its replies, none, are done).
                auto* timeline = Add<Cfg::TimelineConfig>(r, post);
                auto clue = std::make_unique<Cfg::TextClue>();
                clue->IsClue = true;
                clue->Id = PostClue(post);
                timeline->Clues.push_back(std::move(clue));
                auto* config = Add<Cfg::ScheduleConfig>(r, schedule);
                config->ScheduleType = Defined::ScheduleType::Normal;
                // The link takes the post's record, so the post has to be registered before its
                // schedule, as it is at the top of this loop.
                config->ItemAutoUnlocked.SetTarget(r.configs.GetBaseConfig(post));
            }
            Add<Cfg::ChatConfig>(r, kChat);
            // The special chat says one line and ends.
            auto tree = Engine::Dialogue::DialogueTreeLoader::LoadText(
                R"({"name": "special_one", "$type": "BrevantDialogueTree", "start": 1,
                    "nodes": [{"id": 1, "$type": "SayNode", "statement": "嗯"}]})",
                "special_one.json");
            r.dialogueTrees.Add(tree.Value());
            // The name must equal the "name" in the tree's text above, as it is the only link
            // between this config and the dialogue.
            Add<Cfg::SpecialChatConfig>(r, kSpecial)->Dialogue.Name = "special_one";
            Add<Cfg::LeadConfig>(r, kLead);
            Add<Cfg::BranchConfig>(r, kBranch);
            Add<Cfg::ContactConfig>(r, kContact);
            // The contact's confidence, unbounded enough for the cases.
            auto* confidence = Add<Cfg::ContactPropertyConfig>(r, 102002001);
            confidence->PropertyType = Defined::ContactPropertyType::Confidence;
            confidence->PropertyValueFloor = -1000;
        };
        rules = earlier ? std::make_unique<RulesProject>(prefs, earlier, std::vector<std::string>{kUser}, prepare)
                        : std::make_unique<RulesProject>(prefs, nullptr, std::vector<std::string>{}, prepare);
        // The login comes last, after the records are registered, and before any graph starts, so
        // a started graph finds the restored inventory.
        rules->LoginOnGameScene(kUser);
    }

    // Loads the graph and starts it as the graph controller does.
    void Start(const std::string& text) {
        Content::EnsureContentReaders();
        auto loaded = Engine::Graph::NodeGraphLoader::LoadText(text, "test.json");
        ASSERT_TRUE(loaded.Ok()) << loaded.ErrorText();
        graph = loaded.Value();
        // Injection must come before the start: nodes hold null pointers to the bus and the item
        // getter until then, and a start node's Execute uses them at once.
        graph->OnWillInject(Engine::Graph::InjectionContext(rules->container));
        // Runs the start node synchronously: with the unlocker not held, the first schedule is
        // already picked when Start returns.
        graph->StartGraph();
    }
    // Gives null when the node has another type than T, so a test must name the type its graph
    // text uses for that id.
    template <class T>
    T* Node(int id) {
        return dynamic_cast<T*>(graph->NodeById(id));
    }
    TK::GameBase::IItemGetter& Getter() { return rules->Resolve<TK::GameBase::IItemGetter>(); }
    TK::GameBase::IItemUpdater& Updater() { return rules->Resolve<TK::GameBase::IItemUpdater>(); }
    Engine::SignalBus& Bus() { return rules->Resolve<Engine::SignalBus>(); }
    // Looked up anew on each call, like the nodes do, so a test never holds an item across an
    // inventory change.
    ItemSchedule* Item(std::int32_t id) { return Getter().GetItem<ItemSchedule>(id); }
    // Invalid while not owned.
    ScheduleState State(std::int32_t id) {
        auto* item = Item(id);
        return item ? item->ScheduleState() : ScheduleState::Invalid;
    }
    // A stand-in is done silently; a post by finding its clue and the special chat by its line
    // delivered, which they announce at once.
    void Done(std::int32_t contentId) {
        // Content that came with its schedule is kept; the rest, such as a special chat no
        // schedule here unlocks, is added first, since content not owned cannot count as done.
        if (!Getter().HasItem(contentId)) Updater().AddItem(contentId, 1);
        if (auto* special = Getter().GetItem<VornChat::SpecialChat::ItemSpecialChat>(contentId)) {
            special->OnMessageSentToPlayer(1);
            return;
        }
        if (Getter().GetItem<Schedule::IScheduleContent>(contentId) && !Getter().GetItem<Testing::ScheduleContentStandIn>(contentId)) {
            rules->Resolve<Storage::IKeyValueMap<std::int64_t, bool>>().Set(PostClue(contentId), true);
            return;
        }
        auto* content = Getter().GetItem<Testing::ScheduleContentStandIn>(contentId);
        ASSERT_NE(content, nullptr) << contentId;
        content->SetEnded(true);
        content->SetAllCluesFound(true);
    }
    void MarkTree(const std::string& name) {
        // A bare tree with a name is enough, because the conditions refer to a tree by name. The
        // list keeps each tree alive as long as the project.
        trees.push_back(std::make_unique<Engine::Dialogue::DialogueTree>());
        trees.back()->SetName(name);
        // The mark announces itself: listening nodes have reacted before this returns, which is
        // why the dialogue cases below need no signal of their own.
        rules->Resolve<DialogueTrees::FinishedDialogueTreeRecord>().MarkDialogueTreeFinish(*trees.back());
    }
    // The payload is null on purpose of the tests' shape: a node judges by its own content from
    // the inventory, not by what the signal carries, so any signal of the right kind makes it
    // check again.
    void PostSignal() { Bus().Fire(Signals::OnTimelineReplyFinishedSignal(nullptr)); }
    void SpecialSignal() { Bus().Fire(Signals::OnSpecialChatNoMoreProcessingRequiredSignal(nullptr)); }
};

// Both schedules share one finish condition, so the content that finishes S1 is already done when
// S2 is picked. That makes any signal too many visible, as it would finish S2 as well.
std::string Chain(const std::string& condition) {
    return R"({"name": "g", "$type": "UnlockScheduleNodeGraph", "startNode": 1, "nodes": [
        {"id": 1, "$type": "ScheduleNode", "ScheduleConfig": 109001001, "finishCondition": )" + condition + R"(},
        {"id": 2, "$type": "ScheduleNode", "ScheduleConfig": 109001002, "finishCondition": )" + condition + R"(}],
      "connections": [{"from": 1, "to": 2}]})";
}
const std::string kPostCondition = R"({"ConditionType": "FinishTimeline", "TimelineConfig": 104001001})";
const std::string kSpecialCondition = R"({"ConditionType": "FinishSpecialChat", "SpecialChatConfig": 107002001})";

TEST(UnlockGraphNodes, ChainWaitsForTheNextSignalAndSubscriptionsMadeInADeliveryHearTheNextOne) {
    Project p;
    p.Start(Chain(kSpecialCondition));
    EXPECT_EQ(p.State(kS1), ScheduleState::Ongoing);
    EXPECT_EQ(p.State(kS2), ScheduleState::Invalid);
    EXPECT_TRUE(p.Node<ScheduleNode>(1)->ListeningForFinish());

    // A signal before the chat is done changes nothing; its end announces it and finishes S1.
    p.SpecialSignal();
    EXPECT_EQ(p.State(kS1), ScheduleState::Ongoing);
    // Everything happens inside this one delivery: node 1 finishes S1 and continues, node 2 asks
    // the unlocker, S2 is picked and node 2 subscribes.
    p.Done(kSpecial);
    EXPECT_EQ(p.State(kS1), ScheduleState::Finished);
    EXPECT_FALSE(p.Node<ScheduleNode>(1)->ListeningForFinish());
    // S2 (same chat, already done) was picked inside that delivery: not called in it.
    EXPECT_EQ(p.State(kS2), ScheduleState::Ongoing);
    // One request for each schedule, in graph order; the finish of S1 does not ask for it again.
    EXPECT_EQ(p.unlocker.calls, (std::vector<std::int32_t>{kS1, kS2}));
    // The next delivery is the first one node 2 hears. Its chat was done long before, so this
    // signal alone finishes S2.
    p.SpecialSignal();
    EXPECT_EQ(p.State(kS2), ScheduleState::Finished);
}

TEST(UnlockGraphNodes, EachFinishTypeFinishesOnItsSignalOnceItsContentIsDone) {
    // Each case splits the finish in two steps: done completes the content, signal announces it
    // where the content has not done so itself.
    struct Case {
        const char* name;
        std::string condition;
        std::function<void(Project&)> done;
        std::function<void(Project&)> signal;
    };
    const std::vector<Case> cases = {
        {"dialogue", R"({"ConditionType": "FinishDialogue", "DialogueTree": "scene_x"})",
         [](Project& p) { p.MarkTree("scene_x"); }, [](Project&) {}},
        // A real post or lead announces itself when it is done: S2, picked in that delivery, must
        // not hear a second signal here.
        {"post", kPostCondition, [](Project& p) { p.Done(kPost1); },
         [](Project& p) {
             if (p.State(kS1) != ScheduleState::Finished) p.PostSignal();
         }},
        {"special chat", R"({"ConditionType": "FinishSpecialChat", "SpecialChatConfig": 107002001})",
         [](Project& p) { p.Done(kSpecial); },
         [](Project& p) {
             if (p.State(kS1) != ScheduleState::Finished)
                 p.Bus().Fire(Signals::OnSpecialChatNoMoreProcessingRequiredSignal(nullptr));
         }},
        {"lead", R"({"ConditionType": "FinishLead", "LeadConfig": 103001001})",
         [](Project& p) {
             p.Updater().AddItem(kLead, 1);
             Testing::SetStandInLeadType(p.Getter().GetItem(kLead), Defined::LeadType::Investigated);
         },
         [](Project& p) {
             if (p.State(kS1) != ScheduleState::Finished) p.Bus().Fire(Signals::OnLeadFinishedSignal(nullptr));
         }},
        {"end attached", R"({"ConditionType": "FinishEndAttachedSchedule", "DialogueTree": "scene_y"})",
         [](Project& p) { p.MarkTree("scene_y"); }, [](Project&) {}},
    };
    // Each case gets a fresh project, so content or dialogue marks of one case cannot finish the
    // next one's schedules.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Project p;
        p.Start(Chain(c.condition));
        // A signal before the content is done changes nothing.
        c.signal(p);
        // For the cases that finish on something other than a post this is a signal of a foreign
        // kind, which must change nothing either.
        p.PostSignal();
        ASSERT_EQ(p.State(kS1), ScheduleState::Ongoing);
        c.done(p);
        c.signal(p);
        EXPECT_EQ(p.State(kS1), ScheduleState::Finished);
        // Ongoing proves two things: node 1 continued to node 2, and node 2 did not finish on the
        // delivery it was picked in.
        EXPECT_EQ(p.State(kS2), ScheduleState::Ongoing);
    }
}

TEST(UnlockGraphNodes, ContentNotOwnedOrNotDoneAndUndefinedTypesNeverFinish) {
    {
        // A lead not owned, then owned but only unlocked.
        Project p;
        p.Start(Chain(R"({"ConditionType": "FinishLead", "LeadConfig": 103001001})"));
        // The first signal finds no lead at all, the second one finds a lead that is owned but not
        // investigated; neither meets the condition.
        p.Bus().Fire(Signals::OnLeadFinishedSignal(nullptr));
        p.Updater().AddItem(kLead, 1);
        p.Bus().Fire(Signals::OnLeadFinishedSignal(nullptr));
        EXPECT_EQ(p.State(kS1), ScheduleState::Ongoing);
    }
    {
        // Blocked by an ending: never finished while blocked, even with its tree recorded.
        Project p;
        p.Start(Chain(R"({"ConditionType": "FinishEndAttachedSchedule", "DialogueTree": "scene_y"})"));
        // Blocked after the start, so node 1 is already listening when the mark below meets its
        // condition. It must then neither finish S1 nor continue to S2.
        p.Item(kS1)->BlockByEnd(nullptr);
        ASSERT_EQ(p.State(kS1), ScheduleState::EndBlocked);
        p.MarkTree("scene_y");
        EXPECT_EQ(p.State(kS1), ScheduleState::EndBlocked);
        EXPECT_EQ(p.State(kS2), ScheduleState::Invalid);
    }
    {
        // Created before the project so that it also catches what is logged while the graph
        // starts.
        LogCapture log;
        Project p;
        p.Start(Chain(R"({"ConditionType": "UnDefined"})"));
        p.Done(kPost1);
        p.PostSignal();
        EXPECT_EQ(p.State(kS1), ScheduleState::Ongoing);
        // The 0 is the number of UnDefined in the condition's enum. The text is matched literally,
        // so rewording the node's message breaks this check.
        EXPECT_TRUE(log.Contains(LogLevel::Error, "未定义的结束条件 0"));
    }
    {
        LogCapture log;
        Project p;
        // The node has neither a schedule nor a finish condition; it warns and stops before it
        // reaches the unlocker.
        p.Start(R"({"name": "g", "$type": "UnlockScheduleNodeGraph", "startNode": 1,
                    "nodes": [{"id": 1, "$type": "ScheduleNode"}], "connections": []})");
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "ScheduleNode配置有误:行程配置为空"));
        EXPECT_TRUE(p.unlocker.calls.empty());
    }
}

TEST(UnlockGraphNodes, ARestartReplaysTheFinishedPrefixAndAsksOnlyForTheRest) {
    // Plays the device's storage: it outlives the first project, whose own archive is gone at the
    // end of the block.
    TK::Testing::InMemoryArchive device;
    {
        Project p;
        p.Start(Chain(kSpecialCondition));
        p.Done(kSpecial);
        ASSERT_EQ(p.State(kS2), ScheduleState::Ongoing);
        p.rules->Request().Save([] {});
        // Copied right after the save and still inside the block, since the archive belongs to the
        // first project.
        device.SetText(kUser, p.rules->archive.Text(kUser));
    }
    Project again(&device);
    // Checked before the graph starts, so the finished state is known to come from the save and
    // not from the replay.
    ASSERT_EQ(again.State(kS1), ScheduleState::Finished);
    again.Start(Chain(kSpecialCondition));
    // This project has its own unlocker, so an empty list means the replay asked for nothing: S1
    // is finished and passed through, S2 is owned and only listened for.
    EXPECT_TRUE(again.unlocker.calls.empty());
    EXPECT_FALSE(again.Node<ScheduleNode>(1)->ListeningForFinish());
    EXPECT_TRUE(again.Node<ScheduleNode>(2)->ListeningForFinish());
}

TEST(UnlockGraphNodes, AWaitingNodeHoldsOnePickSubscriptionAndListensOnceUnlocked) {
    Project p;
    // Set before the start, because the start already makes node 1 ask; otherwise S1 would be
    // picked and there would be nothing to wait for.
    p.unlocker.hold = true;
    p.Start(Chain(kPostCondition));
    auto& bus = p.Bus();
    // Taken after the start, so the count already includes node 1's own subscription; the test
    // then compares for no growth.
    const std::size_t before = bus.SubscriberCount<Signals::OnSchedulePickedSignal>();
    auto* node = p.Node<ScheduleNode>(1);
    node->Execute();
    node->Execute();
    EXPECT_EQ(bus.SubscriberCount<Signals::OnSchedulePickedSignal>(), before);
    // One request from the start and two from the calls above: each Execute asks again but
    // replaces its subscription, so the subscriber count stays the same.
    EXPECT_EQ(p.unlocker.calls.size(), 3u);
    EXPECT_TRUE(node->WaitingForPick());
    // Picked later (a contact's chat ended): the node listens for its finish.
    p.Updater().AddItem(kS1, 1);
    EXPECT_FALSE(node->WaitingForPick());
    EXPECT_TRUE(node->ListeningForFinish());
}

TEST(UnlockGraphNodes, WaitingNodesStartAGraphOnAPickOrAFinish) {
    for (const char* kind : {"WaitForScheduleUnlockNode", "WaitForScheduleFinishNode"}) {
        SCOPED_TRACE(kind);
        // Compared as a string, because kind is a character pointer and == on two of those would
        // compare addresses.
        const bool onFinish = std::string(kind) == "WaitForScheduleFinishNode";
        Project p;
        p.Start(std::string(R"({"name": "g", "$type": "UnlockScheduleNodeGraph", "startNode": 1, "nodes": [
            {"id": 1, "$type": ")") + kind + R"(", "ScheduleConfig": 109001001},
            {"id": 2, "$type": "ScheduleNode", "ScheduleConfig": 109001002, "finishCondition": )" +
                kPostCondition + R"(}], "connections": [{"from": 1, "to": 2}]})");
        EXPECT_EQ(p.State(kS2), ScheduleState::Invalid);
        // The test picks S1 itself; a waiting node never asks for its schedule. The unlock node
        // continues here, the finish node only after Finish below.
        p.Updater().AddItem(kS1, 1);
        EXPECT_EQ(p.State(kS2), onFinish ? ScheduleState::Invalid : ScheduleState::Ongoing);
        p.Item(kS1)->Finish();
        EXPECT_EQ(p.State(kS2), ScheduleState::Ongoing);
        // S2 is asked for once for both kinds, so the finish of S1 does not make the unlock node
        // continue a second time.
        EXPECT_EQ(p.unlocker.calls, (std::vector<std::int32_t>{kS2}));
    }
}

TEST(UnlockGraphNodes, GatesSendOnTheirEdges) {
    // No start nodes are listed, so nothing runs until a source is set. Both sources feed both
    // gates; sink 5 hears the And, sink 6 the Or.
    const std::string gates = R"({"name": "g", "$type": "UnlockScheduleNodeGraph", "allowMultiStartNode": true,
        "startNodes": [], "nodes": [
        {"id": 1, "$type": "GateTestSource"}, {"id": 2, "$type": "GateTestSource"},
        {"id": 3, "$type": "AndNode"}, {"id": 4, "$type": "OrNode"},
        {"id": 5, "$type": "GateTestSink"}, {"id": 6, "$type": "GateTestSink"}],
      "connections": [{"from": 1, "to": 3}, {"from": 2, "to": 3}, {"from": 1, "to": 4}, {"from": 2, "to": 4},
                      {"from": 3, "to": 5}, {"from": 4, "to": 6}]})";
    // The two lists hold everything the sinks have heard so far, not just this step's share, so a
    // silent step repeats the lists of the step before.
    struct Step {
        int source;
        bool value;
        std::vector<bool> andHeard, orHeard;
    };
    const std::vector<Step> steps = {
        {1, true, {}, {true}},                   // Or rises
        {2, true, {true}, {true}},               // And rises on the second
        {1, false, {true}, {true}},              // And falls silently; Or still true
        {1, true, {true, true}, {true}},         // And rises again
        {1, false, {true, true}, {true}},        //
        {2, false, {true, true}, {true, false}}, // Or falls and says so
    };
    // One project for all steps, since an edge depends on the values the earlier steps left
    // behind.
    Project p;
    p.Start(gates);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        p.Node<GateTestSource>(steps[i].source)->Set(steps[i].value);
        EXPECT_EQ(p.Node<GateTestSink>(5)->heard, steps[i].andHeard);
        EXPECT_EQ(p.Node<GateTestSink>(6)->heard, steps[i].orHeard);
    }
    // The And's last fall sent nothing, yet its Output must have followed the inputs down from
    // true; otherwise its next rise would go unnoticed.
    EXPECT_FALSE(p.Node<AndNode>(3)->Output);

    // A schedule node behind an Or ignores the falling edge.
    Project q;
    q.Start(R"({"name": "g", "$type": "UnlockScheduleNodeGraph", "allowMultiStartNode": true, "startNodes": [], "nodes": [
        {"id": 1, "$type": "GateTestSource"}, {"id": 2, "$type": "OrNode"},
        {"id": 3, "$type": "ScheduleNode", "ScheduleConfig": 109001001, "finishCondition": {"ConditionType": 3}}],
      "connections": [{"from": 1, "to": 2}, {"from": 2, "to": 3}]})");
    // Held so that S1 stays unowned: if the node reacted to the falling edge, it would ask again
    // and show up as a second call. Setting it after the start is early enough, as this graph has
    // no start node.
    q.unlocker.hold = true;
    q.Node<GateTestSource>(1)->Set(true);
    q.Node<GateTestSource>(1)->Set(false);
    EXPECT_EQ(q.unlocker.calls.size(), 1u);
}

TEST(UnlockGraphNodes, ConditionsAndTheirModes) {
    auto branch = [](bool has) {
        return std::string(R"({"ConditionType": "CheckBranch", "BranchConfig": 118001001, "HasBranch": )") +
               (has ? "true" : "false") + "}";
    };
    // Takes the operator by its enum name; compare("Less", 5) holds for a confidence of 4 but not
    // for 5.
    auto compare = [](const char* op, int target) {
        return std::string(R"({"ConditionType": "CompareNpcValue", "ContactConfig": 102001001, "Property": "Confidence", "RelationalOperator": ")") +
               op + R"(", "TargetValue": )" + std::to_string(target) + "}";
    };
    struct Case {
        std::string mode;
        std::vector<std::string> conditions;
        bool branchOwned;
        int confidence;  // -1: the contact is not owned
        bool met;
    };
    // The edges matter most: an empty list is met when all are required and not met when any
    // suffices; 50 passes "at least 50" and 49 fails. In the last case NotEqual on a contact not
    // owned is still not met, so a missing contact is not read as some other number.
    const std::vector<Case> cases = {
        {"AllTrueRequired", {}, false, 0, true},
        {"AnyTrueSuffice", {}, false, 0, false},
        {"AllTrueRequired", {branch(true)}, true, 0, true},
        {"AllTrueRequired", {branch(true)}, false, 0, false},
        {"AllTrueRequired", {branch(false)}, false, 0, true},
        {"AllTrueRequired", {branch(false)}, true, 0, false},
        {"AllTrueRequired", {branch(true), compare("GreaterThanOrEqualTo", 50)}, true, 50, true},
        {"AllTrueRequired", {branch(true), compare("GreaterThanOrEqualTo", 50)}, true, 49, false},
        {"AnyTrueSuffice", {branch(true), compare("GreaterThanOrEqualTo", 50)}, false, 50, true},
        {"AllTrueRequired", {compare("Greater", 5)}, false, 5, false},
        {"AllTrueRequired", {compare("Less", 5)}, false, 4, true},
        {"AllTrueRequired", {compare("LessThanOrEqualTo", 5)}, false, 5, true},
        {"AllTrueRequired", {compare("Equal", 5)}, false, 5, true},
        {"AllTrueRequired", {compare("NotEqual", 5)}, false, 5, false},
        {"AllTrueRequired", {compare("NotEqual", 5)}, false, -1, false},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        const Case& c = cases[i];
        std::string list;
        // Puts a comma before each entry but the first, so an empty list gives a valid empty JSON
        // array.
        for (const std::string& condition : c.conditions) list += (list.empty() ? "" : ",") + condition;
        LogCapture log;
        Project p;
        // The inventory is prepared before S3 is picked below, since the node tests its conditions
        // only at the moment its input turns true.
        if (c.branchOwned) p.Updater().AddItem(kBranch, 1);
        // A confidence of 0 also adds the contact, so only -1 exercises the case of a missing one.
        if (c.confidence >= 0) {
            p.Updater().AddItem(kContact, 1);
            p.Getter().GetItem<VornChat::Contact::IContactItem>(kContact)->UpdateProperty(
                Defined::ContactPropertyType::Confidence, c.confidence);
        }
        p.Start(R"({"name": "g", "$type": "UnlockScheduleNodeGraph", "startNode": 1, "nodes": [
            {"id": 1, "$type": "WaitForScheduleUnlockNode", "ScheduleConfig": 109001003},
            {"id": 2, "$type": "ScheduleConditionNode", "ConditionsCheckMode": ")" + c.mode + R"(", "Conditions": [)" + list + R"(]},
            {"id": 3, "$type": "ScheduleNode", "ScheduleConfig": 109001001, "finishCondition": {"ConditionType": 3}}],
          "connections": [{"from": 1, "to": 2}, {"from": 2, "to": 3}]})");
        // Picking S3 raises the condition node's input and so decides the case; S1 is asked for
        // only if the conditions hold.
        p.Updater().AddItem(kS3, 1);
        EXPECT_EQ(p.State(kS1) == ScheduleState::Ongoing, c.met);
        // The value pulled from the output port must agree with what was sent on to node 3, for
        // unmet cases too.
        EXPECT_EQ(p.Node<ScheduleConditionNode>(2)->GetValue(*p.Node<ScheduleConditionNode>(2)->GetOutputPort()), c.met);
        if (c.confidence < 0) {
            EXPECT_TRUE(log.Contains(LogLevel::Warning, "102001001 is not owned"));
        }
    }
}

TEST(UnlockGraphNodes, AcquireBranchGrantsOnceAndContinues) {
    Project p;
    p.Start(R"({"name": "g", "$type": "UnlockScheduleNodeGraph", "startNode": 1, "nodes": [
        {"id": 1, "$type": "WaitForScheduleUnlockNode", "ScheduleConfig": 109001003},
        {"id": 2, "$type": "AcquireBranchNode", "Branch": 118001001},
        {"id": 3, "$type": "ScheduleNode", "ScheduleConfig": 109001001, "finishCondition": {"ConditionType": 3}}],
      "connections": [{"from": 1, "to": 2}, {"from": 2, "to": 3}]})");
    int picks = 0;
    // Connected after the start, which is early enough because the branch waits for S3. The
    // connection must stay in scope, as it carries the subscription.
    auto connection = p.Bus().Connect<Signals::OnBranchPickedSignal>([&] { ++picks; });
    EXPECT_FALSE(p.Node<AcquireBranchNode>(2)->HasBranch());
    p.Updater().AddItem(kS3, 1);
    EXPECT_EQ(picks, 1);
    EXPECT_EQ(p.Getter().ItemCount(kBranch), 1);
    EXPECT_TRUE(p.Node<AcquireBranchNode>(2)->Output);
    EXPECT_EQ(p.State(kS1), ScheduleState::Ongoing);
    // Runs the node once more with its branch already owned: neither the count nor the number of
    // picks may grow.
    p.Node<AcquireBranchNode>(2)->OnInputChanged();
    EXPECT_EQ(p.Getter().ItemCount(kBranch), 1);
    EXPECT_EQ(picks, 1);
}

}  // namespace
}  // namespace Brevant::BusinessLogic::UnlockScheduleGraph
