// The replay-end context, endings with their red dots and the final tip, over the rules' real
// container, inventory, record and red dots; the frame loop for the tip's three-frame wait.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "definitions/configs/ChatConfigs.h"
#include "definitions/configs/ContactConfigs.h"
#include "definitions/configs/ScheduleConfigs.h"
#include "framework/inventory/IItemGetter.h"
#include "framework/inventory/IItemUpdater.h"
#include "framework/items/ItemSignals.h"
#include "logic/contact/ItemContact.h"
#include "logic/dialoguecommand/DialogueCommand.h"
#include "logic/dialoguetrees/FinishedDialogueTreeRecord.h"
#include "logic/ends/EndSignals.h"
#include "logic/ends/ItemEnd.h"
#include "logic/env/IGameEnv.h"
#include "logic/reddot/IRedDotNode.h"
#include "logic/schedule/FinalScheduleHandler.h"
#include "logic/schedule/ItemSchedule.h"
#include "logic/schedule/ScheduleReplayEndContext.h"
#include "logic/signals/ScheduleSignals.h"
#include "logic/testing/RulesProject.h"
#include "logic/testing/SceneDialogueDouble.h"
#include "platform/app/testing/EngineTest.h"
#include "platform/di/SignalBus.h"
#include "platform/dialogue/DialogueTreeLoader.h"

namespace Brevant::BusinessLogic::Schedule {
namespace {

using Defined::ContactPropertyType;
using Defined::ScheduleState;
using Testing::RulesProject;
using Testing::SceneDialogueDouble;
namespace Cfg = Brevant::Config;
namespace Cmd = DialogueCommand;

constexpr const char* kUser = "player_one";
constexpr std::int32_t kScene = 109001004, kOther = 109001005, kStory = 109001006, kTip = 109001099;
constexpr std::int32_t kContact = 102001001, kTipContact = 102001099, kChat = 107001001, kTipChat = 107001099;
constexpr std::int32_t kEnd = 141001001, kBigEnd = 141001002, kBranch = 118001001, kBranch2 = 118001002;

struct Project {
    Engine::Prefs prefs{Testing::UnwrittenPrefsFile()};
    std::unique_ptr<RulesProject> rules;
    std::vector<Condition::UnionCommandConfig> list;  // a command list the queue cases name
    std::vector<std::string> shown;                   // OnShowEndSignal, by ending id
    std::vector<std::string> picked;                  // OnEndPickedSignal
    // Declared after rules and therefore destroyed before it, so the connections go while the
    // signal bus they belong to still exists.
    std::vector<Engine::SignalConnection> connections;

    explicit Project(bool withTip = false, bool tipContactElsewhere = false) {
        // Prepare gets the project by reference because the rules member stays null until
        // make_unique returns. It registers the records and, on request, the tip's binding before
        // the login below.
        rules = std::make_unique<RulesProject>(prefs, nullptr, std::vector<std::string>{},
                                               [&](RulesProject& r) { Prepare(r, withTip, tipContactElsewhere); });
        Engine::SignalBus& bus = rules->Resolve<Engine::SignalBus>();
        connections.push_back(bus.Connect<Ends::OnShowEndSignal>(
            [this](const Ends::OnShowEndSignal& s) { shown.push_back(s.Config ? std::to_string(s.Config->Id) : "-"); }));
        connections.push_back(bus.Connect<Ends::OnEndPickedSignal>(
            [this](const Ends::OnEndPickedSignal& s) { picked.push_back(std::to_string(s.End->ItemId())); }));
        rules->LoginOnGameScene(kUser);
    }
    // The game scene's start tells the login (the tip's handler waits for it).
    void SceneStarted() { Get<Engine::SignalBus>().Fire(Tovarek::Signal::OnUserLoginSignal{kUser}); }
    void Prepare(RulesProject& r, bool withTip, bool tipContactElsewhere) {
        auto* confidence = r.AddRecord<Cfg::ContactPropertyConfig>(102002001);
        confidence->PropertyType = ContactPropertyType::Confidence;
        confidence->PropertyValueFloor = -100;
        r.AddRecord<Cfg::ContactConfig>(kContact, "A");
        r.AddRecord<Cfg::ContactConfig>(kTipContact, "小助手");
        r.AddRecord<Cfg::BranchConfig>(kBranch);
        r.AddRecord<Cfg::BranchConfig>(kBranch2);
        // The type decides which red dot node marks an ending, so one of each is needed to see
        // that a mark does not reach the other node.
        r.AddRecord<Cfg::EndConfig>(kEnd, "小结局")->EndType = Defined::EndType::Small;
        r.AddRecord<Cfg::EndConfig>(kBigEnd, "大结局")->EndType = Defined::EndType::Big;
        auto schedule = [&r](std::int32_t id, Defined::ScheduleType type, Defined::JumpTarget target) {
            // The name takes the last two digits of the id without a leading zero: 109001004 gives
            // "S4", 109001099 gives "S99".
            auto* s = r.AddRecord<Cfg::ScheduleConfig>(id, "S" + std::to_string(id % 100));
            s->ScheduleType = type;
            s->JumpTarget = target;
            return s;
        };
        // "scene" must be the name of the tree loaded further down: the replay context marks that
        // tree when a play of this schedule counts, and TreeMarked asks for it under the same
        // name.
        schedule(kScene, Defined::ScheduleType::Normal, Defined::JumpTarget::DialogueTree)->Dialogue.Name = "scene";
        schedule(kOther, Defined::ScheduleType::Normal, Defined::JumpTarget::Timeline);
        schedule(kStory, Defined::ScheduleType::Story, Defined::JumpTarget::Timeline);
        auto* chat = r.AddRecord<Cfg::ChatConfig>(kChat);
        // This contact decides one case of the tip: when an owned chat other than the tip's own
        // names kTipContact, that contact must survive the removal of the tip.
        chat->Contact.SetTarget(r.configs.GetBaseConfig(tipContactElsewhere ? kTipContact : kContact));
        auto* tipChat = r.AddRecord<Cfg::ChatConfig>(kTipChat);
        tipChat->Contact.SetTarget(r.configs.GetBaseConfig(kTipContact));
        auto* tip = schedule(kTip, Defined::ScheduleType::Normal, Defined::JumpTarget::Chat);
        tip->ItemAutoUnlocked.SetTarget(tipChat);
        if (withTip) r.container.Bind<Cfg::ScheduleConfig>().FromInstance(tip).WithId("FinalSchedule");
        auto loaded = Engine::Dialogue::DialogueTreeLoader::LoadText(
            R"({"name": "scene", "start": 1, "nodes": [{"id": 1, "$type": "SayNode", "statement": "……"}]})", "scene.json");
        ASSERT_TRUE(loaded.Ok()) << loaded.ErrorText();
        ASSERT_EQ(r.dialogueTrees.Add(loaded.Value()), "");
        // A command list: a property change and two branch grants.
        auto entry = [&r](Defined::CommandType type, std::int32_t target, std::int32_t num) {
            Condition::UnionCommandConfig c;
            c.CommandType = type;
            c.Target.SetTarget(r.configs.GetBaseConfig(target));
            c.Num = num;
            c.PropertyType = ContactPropertyType::Confidence;
            return c;
        };
        // One change and two grants in a single list tell a filter that takes or drops the list as
        // a whole from one that looks inside it: on a blocked schedule only the grants may get
        // through.
        list.push_back(entry(Defined::CommandType::UpdateNpcProperty, kContact, 5));
        list.push_back(entry(Defined::CommandType::AcquireItem, kBranch, 1));
        list.push_back(entry(Defined::CommandType::AcquireItem, kBranch2, 1));
    }

    template <class T>
    T& Get() { return rules->Resolve<T>(); }
    TK::GameBase::IItemUpdater& Items() { return Get<TK::GameBase::IItemUpdater>(); }
    ItemSchedule* Schedule(std::int32_t id) { return Items().GetItem<ItemSchedule>(id); }
    const TK::GameBase::BaseConfig* Config(std::int32_t id) { return rules->configs.GetBaseConfig(id); }
    // 0 can mean a contact that is not owned as well as a value of zero, so the tests compare
    // readings taken before and after and not the number itself.
    std::int32_t Confidence() {
        auto* a = Items().GetItem<VornChat::Contact::ItemContact>(kContact);
        return a ? a->QueryPropertyValue(ContactPropertyType::Confidence) : 0;
    }
    bool TreeMarked() { return Get<DialogueTrees::FinishedDialogueTreeRecord>().HasDialogueTreeFinished("scene"); }

    // One queued command per letter: p(roperty +5), b(ranch), e(nding, small), E(nding, big),
    // l(ist of a property change and two branch grants).
    Cmd::CommandQueue Queue(const std::string& letters) {
        // Builds the commands through the container's factories but runs none of them. The letters
        // keep their order in the queue, and a letter without a case is skipped silently.
        Cmd::CommandQueue queue;
        for (char c : letters) {
            switch (c) {
                case 'p':
                    queue.push_back(Get<Cmd::UpdatePropertyCommand::Factory>().Create(
                        dynamic_cast<const Cfg::ContactConfig*>(Config(kContact)), ContactPropertyType::Confidence, 5));
                    break;
                case 'b': queue.push_back(Get<Cmd::AcquireItemCommand::Factory>().Create(Config(kBranch), 1)); break;
                case 'e':
                case 'E':
                    queue.push_back(Get<Cmd::BlockByEndCommand::Factory>().Create(
                        dynamic_cast<const Cfg::EndConfig*>(Config(c == 'e' ? kEnd : kBigEnd))));
                    break;
                // The command is given the address of the member list, which lives as long as the
                // project and so longer than a test's local queue.
                case 'l': queue.push_back(Get<Cmd::ExecuteCommandCommand::Factory>().Create(&list)); break;
            }
        }
        return queue;
    }
};

// ---- the replay-end context --------------------------------------------------------------------

TEST(ScheduleReplayEndContextTest, WhatAPlayDoesByTheStateBeforeItTheQueueAndTheOutcome) {
    // A left of 0 does not by itself mean that the commands ran: an abandoned play empties the
    // queue too, and only owned, confidence and marked tell the two apart. In the rows with a
    // count above 0 the queue was left whole.
    struct Case {
        const char* name;
        ScheduleState before;
        const char* queue;
        bool success;
        ScheduleState after;
        std::vector<std::int32_t> owned;  // branches and endings owned after
        std::int32_t confidence;          // change of A's confidence
        bool marked;
        std::vector<std::string> shown;   // OnShowEndSignal after the play began
        std::size_t left;                 // commands left in the queue
    };
    // On a first play "peb" adds 5, gains the ending and still grants the branch behind it. On a
    // blocked schedule "pb" drops the 5, grants the branch and ends as Finished. On a finished one
    // "pb" is not touched, so 2 commands remain. The blocked rows list kEnd because setting up
    // that state unlocks it.
    const std::vector<Case> cases = {
        // First play: everything runs in order; the graph, not the context, finishes the schedule.
        {"first play", ScheduleState::Ongoing, "pb", true, ScheduleState::Ongoing, {kBranch}, 5, true, {}, 0},
        {"first play reaching an ending: all around it run, the pick shows it", ScheduleState::Ongoing, "peb", true,
         ScheduleState::EndBlocked, {kEnd, kBranch}, 5, true, {"141001001"}, 0},
        {"first play abandoned", ScheduleState::Ongoing, "peb", false, ScheduleState::Ongoing, {}, 0, false, {}, 0},
        {"first play of nothing", ScheduleState::Ongoing, "", true, ScheduleState::Ongoing, {}, 0, true, {}, 0},
        // A blocked schedule replayed without an ending: only the branch grants.
        {"blocked, no ending", ScheduleState::EndBlocked, "pb", true, ScheduleState::Finished, {kEnd, kBranch}, 0, true,
         {}, 0},
        {"blocked, a list: its branch grants once each, nothing else", ScheduleState::EndBlocked, "l", true,
         ScheduleState::Finished, {kEnd, kBranch, kBranch2}, 0, true, {}, 0},
        {"blocked, the same ending again: shown once by the context", ScheduleState::EndBlocked, "pe", true,
         ScheduleState::EndBlocked, {kEnd}, 0, false, {"141001001"}, 2},
        {"blocked, abandoned", ScheduleState::EndBlocked, "pb", false, ScheduleState::EndBlocked, {kEnd}, 0, false, {},
         0},
        // A finished schedule: nothing runs unless an ending is reached, which blocks it.
        {"finished, no ending", ScheduleState::Finished, "pb", true, ScheduleState::Finished, {}, 0, false, {}, 2},
        {"finished, a new ending: the pick and the context show it", ScheduleState::Finished, "E", true,
         ScheduleState::EndBlocked, {kBigEnd}, 0, false, {"141001002", "141001002"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Project p;
        ItemSchedule* schedule = p.Schedule(kScene);
        p.Items().AddItem(kScene, 1);
        schedule = p.Schedule(kScene);
        ASSERT_NE(schedule, nullptr);
        // AddItem leaves the schedule Ongoing, so only the other two states need a step. Blocking
        // by kEnd also unlocks that ending and so shows it, which is why the list of shown endings
        // is cleared before the play.
        if (c.before == ScheduleState::EndBlocked) schedule->BlockByEnd(dynamic_cast<const Cfg::EndConfig*>(p.Config(kEnd)));
        if (c.before == ScheduleState::Finished) schedule->Finish();
        ASSERT_EQ(schedule->ScheduleState(), c.before);
        p.shown.clear();
        const std::int32_t confidence = p.Confidence();

        auto& context = p.Get<IScheduleReplayEndContext>();
        // Has to come before the end of the play is reported and while the schedule is still in
        // its starting state: the context remembers that state and answers by it after the
        // schedule has moved on.
        context.SetSchedule(schedule);
        EXPECT_EQ(p.Get<Env::IGameEnv>().CurrentSchedule(), schedule);
        Cmd::CommandQueue queue = p.Queue(c.queue);
        context.OnDialogueTreeFinishedPlaying(c.success, queue);

        EXPECT_EQ(schedule->ScheduleState(), c.after);
        std::vector<std::int32_t> owned;
        // Fixes the order of the ids, endings before branches, so the owned lists in the table
        // must be written in that order to compare equal.
        for (std::int32_t id : {kEnd, kBigEnd, kBranch, kBranch2})
            if (p.Items().HasItem(id)) owned.push_back(id);
        EXPECT_EQ(owned, c.owned);
        EXPECT_EQ(p.Confidence() - confidence, c.confidence);
        EXPECT_EQ(p.TreeMarked(), c.marked);
        EXPECT_EQ(p.shown, c.shown);
        EXPECT_EQ(queue.size(), c.left);
        // The answers keep the state the play began in.
        EXPECT_EQ(context.ShouldShowNpcPropertyChangedTip(), c.before == ScheduleState::Ongoing);
    }
}

TEST(ScheduleReplayEndContextTest, TheViewsQuestionsFollowTheStateBeforeThePlayAndTheRecord) {
    struct Case {
        const char* name;
        ScheduleState before;
        bool recorded;
        bool quit;    // ShowQuitButton, ShouldSkipSlapNode, TryLoadChoiceOption
        bool tip;
    };
    // The three questions behind quit share one answer: yes needs both a schedule that was
    // Finished before the play and a tree on record. Either alone is not enough, as "finished, not
    // recorded" and "blocked" show. The tip goes by the state alone and is wanted only on a first
    // play.
    const Case cases[] = {
        {"first play", ScheduleState::Ongoing, false, false, true},
        {"first play of a stale record", ScheduleState::Ongoing, true, false, true},
        {"finished and recorded", ScheduleState::Finished, true, true, false},
        {"finished, not recorded", ScheduleState::Finished, false, false, false},
        {"blocked", ScheduleState::EndBlocked, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Project p;
        p.Items().AddItem(kScene, 1);
        ItemSchedule* schedule = p.Schedule(kScene);
        auto& record = p.Get<DialogueTrees::FinishedDialogueTreeRecord>();
        auto tree = p.rules->dialogueTrees.Find("scene");
        if (c.recorded) record.MarkDialogueTreeFinish(*tree);
        // An option is saved in every case, the unrecorded ones included, so a refusal comes from
        // the state or the record and not from a missing choice.
        record.SaveOptionIndex(tree.get(), 3, 1);
        if (c.before == ScheduleState::EndBlocked) schedule->BlockByEnd(dynamic_cast<const Cfg::EndConfig*>(p.Config(kEnd)));
        if (c.before == ScheduleState::Finished) schedule->Finish();
        auto& context = p.Get<IScheduleReplayEndContext>();
        context.SetSchedule(schedule);
        EXPECT_EQ(context.ShowQuitButton(), c.quit);
        EXPECT_EQ(context.ShouldSkipSlapNode(), c.quit);
        EXPECT_EQ(context.ShouldShowNpcPropertyChangedTip(), c.tip);
        // 7 is neither the saved index 1 nor the -1 of a refusal, so either result proves that the
        // call wrote to the variable.
        std::int32_t option = 7;
        EXPECT_EQ(context.TryLoadChoiceOption(tree.get(), 3, option), c.quit);
        EXPECT_EQ(option, c.quit ? 1 : -1);
        EXPECT_FALSE(context.TryLoadChoiceOption(nullptr, 3, option));
    }
}

// ---- endings -----------------------------------------------------------------------------------

TEST(EndsTest, AnEndingsPickShowsItAndItsMarkGoesToItsTypesNode) {
    Project p;
    auto& small = p.rules->Resolve<RedDot::IRedDotNode>(Engine::BindingId(902001033));
    auto& big = p.rules->Resolve<RedDot::IRedDotNode>(Engine::BindingId(902001034));
    p.Items().AddItem(kEnd, 1);
    EXPECT_EQ(p.picked, (std::vector<std::string>{"141001001"}));
    EXPECT_EQ(p.shown, (std::vector<std::string>{"141001001"}));
    EXPECT_TRUE(small.Get(kEnd, false));
    EXPECT_FALSE(big.Get(kEnd, false));
    p.Items().AddItem(kBigEnd, 1);
    EXPECT_TRUE(big.Get(kBigEnd, false));
    EXPECT_FALSE(small.Get(kBigEnd, false));
    // The reveal clears the mark.
    p.Items().GetItem<Ends::ItemEnd>(kEnd)->SetIsDirty(false);
    EXPECT_FALSE(small.Get(kEnd, false));
    // Asked without an id, the node answers for its marks as a whole: small goes off once its only
    // one is cleared, while big keeps the mark of kBigEnd.
    EXPECT_FALSE(small.Get());
    EXPECT_TRUE(big.Get());

    // An ending not owned sets nothing, with a warning naming it.
    Engine::Testing::LogCapture log;
    // The mark is set through a third node, for an id that no record here has (141001002 + 5 =
    // 141001007). Without an owned ending there is no type to choose between small and big, so
    // both stay off.
    p.rules->Resolve<RedDot::IRedDotNode>(Engine::BindingId(902001035)).Set(kBigEnd + 5, true);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "141001007"));
    EXPECT_FALSE(small.Get(kBigEnd + 5, false));
    EXPECT_FALSE(big.Get(kBigEnd + 5, false));
}

// ---- the final tip -----------------------------------------------------------------------------

class FinalScheduleHandlerTest : public Engine::Testing::EngineTest {};

TEST_F(FinalScheduleHandlerTest, AtTheFirstLoginTheTipComesOrGoesByWhatIsInProgress) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::int32_t, ScheduleState>> schedules;  // owned before the login
        bool tipOwned;
        bool contactElsewhere;  // the tip's contact is also the contact of another owned chat
        bool tipAfter;
        bool contactAfter;
    };
    // The rule behind the rows: a Normal schedule that is Ongoing or EndBlocked is in progress, a
    // Finished or a Story one is not. With nothing in progress the tip comes or stays; otherwise
    // it is held back, or taken away with its chat, and its contact goes too unless another owned
    // chat names it.
    const std::vector<Case> cases = {
        {"nothing in progress: the tip and its contact come", {{kOther, ScheduleState::Finished}}, false, false, true,
         true},
        {"a new player: the tip comes", {}, false, false, true, true},
        {"in progress: no tip", {{kOther, ScheduleState::Ongoing}}, false, false, false, false},
        {"blocked counts as in progress", {{kScene, ScheduleState::EndBlocked}}, false, false, false, false},
        {"a story schedule does not count", {{kStory, ScheduleState::Ongoing}}, false, false, true, true},
        {"tip owned, new schedules: tip, chat and contact go", {{kOther, ScheduleState::Ongoing}}, true, false, false,
         false},
        {"tip owned, new schedules, the contact named elsewhere: the contact stays",
         {{kOther, ScheduleState::Ongoing}}, true, true, false, true},
        {"tip owned, nothing new: it stays", {{kOther, ScheduleState::Finished}}, true, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Project p(true, c.contactElsewhere);
        for (const auto& [id, state] : c.schedules) {
            p.Items().AddItem(id, 1);
            if (state == ScheduleState::Finished) p.Schedule(id)->Finish();
            if (state == ScheduleState::EndBlocked)
                p.Schedule(id)->BlockByEnd(dynamic_cast<const Cfg::EndConfig*>(p.Config(kEnd)));
        }
        if (c.contactElsewhere) p.Items().AddItem(kChat, 1);
        if (c.tipOwned) {
            // The contact is given by hand, because here the tip is added directly and not by the
            // handler that brings both. The tip's chat follows from the tip's own pick, as the
            // next assertion checks.
            p.Items().AddItem(kTipContact, 1);
            p.Items().AddItem(kTip, 1);
        }
        ASSERT_EQ(p.Items().HasItem(kTipChat), c.tipOwned);
        // One frame more than the handler waits after a finish, so a wait started by the setup
        // would have run out and brought the tip by now.
        Frames(4);  // the finishes above were before the login: nothing waits on them
        EXPECT_EQ(p.Items().HasItem(kTip), c.tipOwned);
        p.SceneStarted();
        EXPECT_EQ(p.Items().HasItem(kTip), c.tipAfter);
        EXPECT_EQ(p.Items().HasItem(kTipChat), c.tipAfter);
        EXPECT_EQ(p.Items().HasItem(kTipContact), c.contactAfter);
    }
}

TEST_F(FinalScheduleHandlerTest, ThreeFramesAfterTheLastFinishTheTipAppearsOnce) {
    Project p(true);
    p.Items().AddItem(kOther, 1);
    p.Items().AddItem(kScene, 1);
    // The handler begins its work here. With two schedules in progress the login itself brings no
    // tip, so a later one can only come from a finish.
    p.SceneStarted();
    EXPECT_FALSE(p.Items().HasItem(kTip));
    Engine::Testing::LogCapture log;
    // One still in progress three frames later: nothing.
    p.Schedule(kOther)->Finish();
    Frames(4);
    EXPECT_FALSE(p.Items().HasItem(kTip));
    p.Schedule(kScene)->Finish();
    // Stops one frame short of the wait: the tip must be missing after two frames and present
    // after the third, which pins the delay from both sides.
    Frames(2);
    EXPECT_FALSE(p.Items().HasItem(kTip));
    Frame();
    EXPECT_TRUE(p.Items().HasItem(kTip));
    EXPECT_TRUE(p.Items().HasItem(kTipContact));
    EXPECT_TRUE(p.Items().HasItem(kTipChat));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "[FinalScheduleHandler]全部行程已结束，解锁提示行程"));
    // A schedule finishing while the tip exists changes nothing.
    log.Clear();
    // Finishing the tip leaves nothing in progress, the same condition that brought it in, so this
    // is the moment when it could be granted a second time. Both counts staying at 1 shows that it
    // was not.
    p.Schedule(kTip)->Finish();
    Frames(4);
    EXPECT_EQ(p.Items().GetItem<TK::GameBase::ItemBase>(kTip)->Num(), 1);
    EXPECT_EQ(p.Items().GetItem<TK::GameBase::ItemBase>(kTipContact)->Num(), 1);
}

// ---- the scene-dialogue double over the context ------------------------------------------------

TEST(SceneDialogueDoubleTest, RecordModeRecordsAFirstPlayAndReplaysItWithoutEffects) {
    Project p;
    p.Items().AddItem(kScene, 1);
    // The connections run parallel to the choices: "好" at index 0 leads to node 2 and a change of
    // 5, "不" at index 1 to node 3 and the branch. Each path leaves a different trace, so the
    // checks below can tell which one was taken.
    auto choice = Engine::Dialogue::DialogueTreeLoader::LoadText(R"({"name": "choice", "start": 1, "nodes": [
        {"id": 1, "$type": "MultipleChoiceWithNode", "connections": [2, 3],
         "availableChoices": [{"statement": "好"}, {"statement": "不"}]},
        {"id": 2, "$type": "UpdateProperty", "ContactConfig": 102001001, "PropertyType": "Confidence", "Num": 5},
        {"id": 3, "$type": "AcquireItem", "ItemConfig": 118001001, "Num": 1}]})", "choice.json");
    ASSERT_TRUE(choice.Ok()) << choice.ErrorText();
    ASSERT_EQ(p.rules->dialogueTrees.Add(choice.Value()), "");
    const std::int32_t confidence = p.Confidence();
    {
        SceneDialogueDouble view(p.rules->container, SceneDialogueDouble::Mode::Record);
        view.screen.Script(Testing::RequestKind::Choice, 1, Testing::Answer::SelectText("不"));
        ASSERT_TRUE(view.Show("choice"));
        EXPECT_FALSE(view.quitButton);
        EXPECT_EQ(view.finished, 1);
        EXPECT_EQ(view.choicesShown, (std::vector<int>{1}));
        EXPECT_TRUE(p.Items().HasItem(kBranch));
    }
    // Takes the branch back to zero, so that a grant repeated by the replay would be visible in
    // the count.
    p.Items().GetItem<TK::GameBase::ItemBase>(kBranch)->SetNum(0);
    {
        // The replay takes the recorded choice, shows no choice and runs nothing.
        SceneDialogueDouble view(p.rules->container, SceneDialogueDouble::Mode::Record);
        // Scripts the other option on purpose: if the replay asked, it would go to node 2 and
        // raise the confidence by 5, while the recorded "不" leads to node 3.
        view.screen.Script(Testing::RequestKind::Choice, 1, Testing::Answer::SelectText("好"));
        ASSERT_TRUE(view.Show("choice"));
        EXPECT_TRUE(view.quitButton);
        EXPECT_EQ(view.choicesShown, std::vector<int>{});
        // The replay still walks through node 3 and the screen logs its grant; the count of 0 on
        // the next line shows that the command itself was not executed.
        EXPECT_EQ(view.screen.log.back(), "AcquireItem #3 118001001 x1");
        EXPECT_EQ(p.Items().ItemCount(kBranch), 0);
        EXPECT_EQ(p.Confidence(), confidence);
        EXPECT_EQ(view.propertyTips, 0);
    }
}

}  // namespace
}  // namespace Brevant::BusinessLogic::Schedule
