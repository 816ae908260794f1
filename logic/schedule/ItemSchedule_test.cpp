// Schedules over the real request layer, inventory, notifications, signals and archive texts;
// the chats are the messenger's own items over a one-line tree; the post and memory items are the
// logic test support's stand-ins with the content seam.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "definitions/configs/ChatConfigs.h"
#include "definitions/configs/ContactConfigs.h"
#include "definitions/configs/ScheduleConfigs.h"
#include "definitions/configs/TimelineConfigs.h"
#include "definitions/defined/BrevantNotifyKeys.h"
#include "definitions/defined/EnumName.h"
#include "logic/reddot/IRedDotNode.h"
#include "definitions/helpers/ConfigCollection.h"
#include "framework/inventory/IItemGetter.h"
#include "framework/items/ItemSignals.h"
#include "framework/notifications/NotificationCenter.h"
#include "logic/avatarref/ScheduleAvatarRefGetter.h"
#include "logic/chat/ItemChat.h"
#include "logic/memory/ItemMemory.h"
#include "platform/dialogue/DialogueTreeLoader.h"
#include "logic/schedule/IScheduleContent.h"
#include "logic/schedule/ItemSchedule.h"
#include "logic/schedule/JumpTargetToUrl.h"
#include "logic/signals/ScheduleSignals.h"
#include "logic/testing/ItemClassStandIns.h"
#include "logic/testing/RulesProject.h"
#include "platform/core/testing/LogCapture.h"

namespace Brevant::BusinessLogic::Schedule {
namespace {

using Defined::ScheduleState;
using Defined::ScheduleType;
using Engine::LogLevel;
using Engine::Testing::LogCapture;
using Testing::RulesProject;
using Lines = std::vector<std::string>;
namespace Cfg = Brevant::Config;

constexpr const char* kUser = "player_one";
constexpr std::int32_t kChat = 107001001;
constexpr std::int32_t kSchedule = 109001001;

template <class T>
T* Add(RulesProject& project, std::int32_t id) {
    return project.AddRecord<T>(id);
}

// A run of the rules with a few records: a chat, a post, a memory, an ending.
struct Project {
    Engine::Prefs prefs{Testing::UnwrittenPrefsFile()};
    std::unique_ptr<RulesProject> rules;
    Cfg::ChatConfig* chat = nullptr;
    // With an earlier archive the rules start from its texts, with kUser as a known user;
    // otherwise no earlier user is given. The archive does not bring the records, so a second run
    // registers the same schedules again before it logs in.
    explicit Project(const TK::Testing::InMemoryArchive* earlier = nullptr) {
        rules = earlier ? std::make_unique<RulesProject>(prefs, earlier, std::vector<std::string>{kUser})
                        : std::make_unique<RulesProject>(prefs);
        // The chats below find this tree by its name "one", so their Dialogue.Name has to match
        // it. Its single node has id 1, which is the number End delivers to bring a chat to its
        // last line.
        auto tree = Engine::Dialogue::DialogueTreeLoader::LoadText(
            R"({"name": "one", "$type": "BrevantDialogueTree", "start": 1,
                "nodes": [{"id": 1, "$type": "SayNode", "statement": "在吗？"}]})",
            "one.json");
        rules->dialogueTrees.Add(tree.Value());
        chat = Add<Cfg::ChatConfig>(*rules, kChat);
        // The prices set in this fixture all differ (chat 3, special chat 4, memory 5, schedule
        // 1), so a price read from the wrong config shows up as a wrong number.
        chat->Hp.Num = 3;
        chat->Dialogue.Name = "one";
        for (std::int32_t id : {107001002, 107001003}) Add<Cfg::ChatConfig>(*rules, id)->Dialogue.Name = "one";
        // The last chat hides a clue nobody finds.
        auto clue = std::make_unique<Cfg::TextClue>();
        clue->IsClue = true;
        clue->Id = 5;
        // GetConfig gives out const records and the loop above kept no mutable pointer to
        // 107001003, so the cast is what lets the clue be attached. With it the chat stays
        // incomplete even after its last line has been delivered.
        const_cast<Cfg::ChatConfig*>(rules->configs.GetConfig<Cfg::ChatConfig>(107001003))->Clues.push_back(std::move(clue));
        Add<Cfg::SpecialChatConfig>(*rules, 107002001)->Hp.Num = 4;
        Add<Cfg::TimelineConfig>(*rules, 104001001);
        Add<Cfg::MemoryConfig>(*rules, 114001001)->Hp.Num = 5;
        Add<Cfg::EndConfig>(*rules, 141001001);
        Add<Cfg::ContactConfig>(*rules, 102001001);
    }
    // Content 0 leaves ItemAutoUnlocked unset, which gives a schedule that opens nothing and falls
    // back on its own price of 1. The config is returned mutable so that callers can add gift
    // prerequisites or finish commands before the login.
    Cfg::ScheduleConfig* Schedule(std::int32_t id, ScheduleType type, std::int32_t content = 0,
                                  Defined::JumpTarget target = Defined::JumpTarget::Chat) {
        auto* config = Add<Cfg::ScheduleConfig>(*rules, id);
        config->ScheduleType = type;
        config->JumpTarget = target;
        config->Hp.Num = 1;
        if (content) config->ItemAutoUnlocked.SetTarget(rules->configs.GetBaseConfig(content));
        return config;
    }
    void Login() { rules->LoginOnGameScene(kUser); }
    ItemSchedule* Item(std::int32_t id) { return rules->Resolve<TK::GameBase::IItemGetter>().GetItem<ItemSchedule>(id); }
    VornChat::Chat::ItemChat* Chat(std::int32_t id) {
        return rules->Resolve<TK::GameBase::IItemGetter>().GetItem<VornChat::Chat::ItemChat>(id);
    }
    // A chat counts as checked once its room opened on it unfinished; a stand-in by its flag;
    // nothing marks a special chat checked.
    void Check(std::int32_t id) {
        // The chat lookup comes first: a chat is checked by stopping its background session, the
        // other content by a plain flag. An id that matches neither kind does nothing and reports
        // no error.
        if (auto* chat = Chat(id)) {
            chat->StopBackgroundSession();
        } else if (auto* content = Content(id)) {
            content->SetChecked(true);
        }
    }
    // The chat's one line delivered: it stands at its end.
    void End(std::int32_t id) { Chat(id)->OnMessageSentToPlayer(1); }
    Testing::ScheduleContentStandIn* Content(std::int32_t id) {
        return rules->Resolve<TK::GameBase::IItemGetter>().GetItem<Testing::ScheduleContentStandIn>(id);
    }
    // Writes the run's state into its own archive, then copies the text under the same user key to
    // a device that outlives the run. The text is read as soon as Save returns, so the save must
    // be complete by then.
    void SaveTo(TK::Testing::InMemoryArchive& device) {
        rules->Request().Save([] {});
        device.SetText(kUser, rules->archive.Text(kUser));
    }
};

// Everything a schedule tells the game, in order.
struct Heard {
    // Notices and signals append to this one list, which lets a test compare the order between the
    // two channels and not only within each.
    Lines lines;
    std::vector<Engine::SignalConnection> connections;
    TK::Notification::NotificationCenter& center;
    // The moment of creation decides what is heard: after Login for a pick, so that the login's
    // own events stay out, but before Login in the load test, whose notices are sent during the
    // login itself.
    explicit Heard(RulesProject& rules) : center(rules.notifications) {
        auto& bus = rules.Resolve<Engine::SignalBus>();
        connections.push_back(bus.Connect<Signals::OnScheduleStateChangedSignal>(
            [this](const Signals::OnScheduleStateChangedSignal& s) {
                // The state is read from the schedule when the signal arrives, so the line also
                // proves that the new value was stored before anyone was told.
                lines.push_back("signal state " + Defined::EnumName(s.Schedule->ScheduleState()));
            }));
        connections.push_back(bus.Connect<Signals::OnSchedulePickedSignal>(
            [this](const Signals::OnSchedulePickedSignal& s) {
                lines.push_back("picked " + std::to_string(s.ScheduleConfig->Id));
            }));
        connections.push_back(bus.Connect<Signals::OnScheduleFinishedSignal>(
            [this](const Signals::OnScheduleFinishedSignal& s) {
                lines.push_back("finished " + std::to_string(s.ScheduleConfig->Id));
            }));
        connections.push_back(bus.Connect<Tovarek::Signal::OnItemPickedSignal>(
            [this](const Tovarek::Signal::OnItemPickedSignal& s) {
                lines.push_back("item " + std::to_string(s.Item->ItemId()));
            }));
        center.Subscribe(Defined::BrevantNotifyKeys::EvtOnScheduleStateChanged, this, &Heard::OnNotice);
    }
    // The center belongs to the project, so this listener must be destroyed first; the tests
    // ensure that by declaring Heard after the Project. The arguments match those of Subscribe, so
    // that they name the same subscription.
    ~Heard() { center.Unsubscribe(Defined::BrevantNotifyKeys::EvtOnScheduleStateChanged, this, &Heard::OnNotice); }
    // A payload that is missing or is no ItemSchedule gives "20021 ?", which fails the comparison
    // with a readable line instead of dereferencing null.
    void OnNotice(const TK::Notification::Notification& n) {
        auto* item = n.Data.As<TK::GameBase::ItemBase>();
        auto* schedule = item ? item->ToType<ItemSchedule>() : nullptr;
        lines.push_back("20021 " + (schedule ? Defined::EnumName(schedule->ScheduleState()) : std::string("?")));
    }
};

TEST(ItemScheduleTest, PickAndFinishTellTheGameInOrder) {
    Project project;
    auto* config = project.Schedule(kSchedule, ScheduleType::Normal, kChat);
    // Two default entries are enough, since only their number is checked: it comes back as "Create
    // 2" and "Execute 2" in the factory's calls.
    config->CommandsAfterFinish.resize(2);
    project.Login();
    project.rules->commandFactory.calls.clear();  // the first-login commands
    Heard heard(*project.rules);
    // The chat's "item" line falls between the state signal and "picked", because the schedule
    // adds its content after it has become Ongoing and before it announces the pick.
    project.rules->Request().AcquireItem(kSchedule, 1);
    ItemSchedule* schedule = project.Item(kSchedule);
    ASSERT_TRUE(schedule);
    EXPECT_EQ(heard.lines, (Lines{"item 109001001", "20021 Ongoing", "signal state Ongoing", "item 107001001",
                                  "picked 109001001"}));
    EXPECT_TRUE(schedule->IsDirty());
    EXPECT_TRUE(project.rules->Resolve<RedDot::IRedDotNode>(902001006).Get(kSchedule, false));

    heard.lines.clear();
    // Moves the clock away from the time of the pick, so a time stamp taken then could not equal
    // Now() after the finish.
    project.rules->clock.Advance(Engine::TimeSpan::FromHours(1));
    schedule->Finish();
    EXPECT_EQ(heard.lines, (Lines{"20021 Finished", "signal state Finished", "finished 109001001"}));
    EXPECT_EQ(project.rules->commandFactory.calls, (Lines{"Create 2", "Execute 2", "Dispose"}));
    EXPECT_FALSE(project.rules->Resolve<RedDot::IRedDotNode>(902001006).Get(kSchedule, false));
    EXPECT_EQ(schedule->FinishedTimeStamp(), project.rules->clock.Now().Ticks());
    heard.lines.clear();
    schedule->Finish();
    EXPECT_TRUE(heard.lines.empty());
    EXPECT_NE(schedule->ToString().find("scheduleState=Finished]"), std::string::npos) << schedule->ToString();
}

// Conditions and commands see a schedule only through its seam.
TEST(ItemScheduleTest, ConditionsReachTheScheduleThroughItsSeam) {
    Project project;
    project.Schedule(kSchedule, ScheduleType::Normal, kChat);
    project.Login();
    project.rules->Request().AcquireItem(kSchedule, 1);
    TK::GameBase::ItemBase* item = project.Item(kSchedule);
    // A cross-cast: ItemSchedule has the item base and IScheduleItem as separate bases, so the way
    // from one to the other goes through the object's runtime type.
    auto* seam = dynamic_cast<IScheduleItem*>(item);
    ASSERT_TRUE(seam);
    EXPECT_EQ(seam->GetScheduleState(), ScheduleState::Ongoing);
    seam->Finish();
    EXPECT_EQ(project.Item(kSchedule)->ScheduleState(), ScheduleState::Finished);
}

TEST(ItemScheduleTest, StateTriggers) {
    Project project;
    project.Schedule(kSchedule, ScheduleType::Normal);
    project.Login();
    project.rules->Request().AcquireItem(kSchedule, 1);
    ItemSchedule* schedule = project.Item(kSchedule);
    ASSERT_TRUE(schedule);
    const auto* end = project.rules->configs.GetConfig<Cfg::EndConfig>(141001001);
    struct Step {
        const char* what;
        ScheduleState after;
    };
    // Ongoing -> EndBlocked -> Finished (never finished before) -> EndBlocked (a replay's
    // ending) -> EndBlocked; a finish after that changes nothing.
    const Step steps[] = {{"block", ScheduleState::EndBlocked},
                          {"finish", ScheduleState::Finished},
                          {"block", ScheduleState::EndBlocked},
                          {"block", ScheduleState::EndBlocked},
                          {"finish", ScheduleState::EndBlocked}};
    // The steps run on one schedule, each starting from the state the row before left, so a row
    // cannot be moved or removed alone. The first finish works out of EndBlocked because the
    // schedule has not been finished yet; the last is ignored because it has.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (std::string(step.what) == "block") {
            schedule->BlockByEnd(end);
        } else {
            schedule->Finish();
        }
        EXPECT_EQ(schedule->ScheduleState(), step.after);
    }
    EXPECT_TRUE(project.rules->Request().HasItem(141001001));  // the ending was unlocked
    schedule->OnChecked();
    EXPECT_TRUE(schedule->HasChecked());
}

TEST(ItemScheduleTest, GiftChatChoice) {
    // s1 and s2 say whether the gift schedule names that prerequisite, done1 and done2 whether the
    // prerequisite is finished. They are kept apart because a prerequisite that is not named and
    // one that is unfinished can lead to different results.
    struct Case {
        bool s1, s2, done1, done2;
        std::int32_t chat;  // 0: none, with the error
    };
    // With no prerequisite, or with S1 unfinished, the first chat opens; S1 finished with S2
    // unnamed or unfinished opens the second, both finished the third. S2 finished ahead of S1, as
    // in {true, true, false, true}, or named without S1 opens nothing.
    const Case cases[] = {
        {false, false, false, false, 107001001}, {true, false, false, false, 107001001},
        {true, false, true, false, 107001002},   {true, true, false, false, 107001001},
        {true, true, true, false, 107001002},    {true, true, true, true, 107001003},
        {true, true, false, true, 0},            {false, true, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.s1 << c.s2 << c.done1 << c.done2);
        Project project;
        auto* gift = project.Schedule(109001009, ScheduleType::Gift);
        gift->Chat1.SetTarget(project.rules->configs.GetConfig<Cfg::ChatConfig>(107001001));
        gift->Chat2.SetTarget(project.rules->configs.GetConfig<Cfg::ChatConfig>(107001002));
        gift->Chat3.SetTarget(project.rules->configs.GetConfig<Cfg::ChatConfig>(107001003));
        auto* s1 = project.Schedule(109001011, ScheduleType::Normal);
        auto* s2 = project.Schedule(109001012, ScheduleType::Normal);
        if (c.s1) gift->S1.SetTarget(s1);
        if (c.s2) gift->S2.SetTarget(s2);
        project.Login();
        // Both prerequisites are acquired in every case, named by the gift or not, so an
        // unfinished one is owned and Ongoing rather than absent from the inventory. They must be
        // settled before the gift is acquired, as its pick chooses the chat.
        for (auto [id, done] : {std::pair{109001011, c.done1}, std::pair{109001012, c.done2}}) {
            project.rules->Request().AcquireItem(id, 1);
            if (done) project.Item(id)->Finish();
        }
        LogCapture log;
        project.rules->Request().AcquireItem(109001009, 1);
        for (std::int32_t chat : {107001001, 107001002, 107001003})
            EXPECT_EQ(project.rules->Request().HasItem(chat), chat == c.chat) << chat;
        EXPECT_EQ(log.Contains(LogLevel::Error, "[ItemSchedule] 未定义的情况，检查礼品行程109001009Chat配置"), c.chat == 0);
    }
}

TEST(ItemScheduleTest, CheckedAndPriceFollowTheContent) {
    Project project;
    project.Schedule(109001001, ScheduleType::Normal, kChat);
    project.Schedule(109001002, ScheduleType::Normal, 107002001);
    project.Schedule(109001003, ScheduleType::Normal, 114001001);
    project.Schedule(109001004, ScheduleType::Normal);
    project.Login();
    for (std::int32_t id : {109001001, 109001002, 109001003, 109001004}) project.rules->Request().AcquireItem(id, 1);
    EXPECT_EQ(project.Item(109001001)->Price().Num, 3);
    EXPECT_EQ(project.Item(109001002)->Price().Num, 4);
    EXPECT_EQ(project.Item(109001003)->Price().Num, 5);
    EXPECT_EQ(project.Item(109001004)->Price().Num, 1);
    // A chat and a memory: their items' flag; a special chat and the rest: the schedule's own.
    for (std::int32_t content : {kChat, 107002001}) project.Check(content);
    project.rules->Resolve<TK::GameBase::IItemGetter>().GetItem<Memory::ItemMemory>(114001001)->OnChecked();
    EXPECT_TRUE(project.Item(109001001)->HasChecked());
    // Still false although Check was run on its content: the schedule of a special chat answers by
    // its own flag, which the OnChecked below sets.
    EXPECT_FALSE(project.Item(109001002)->HasChecked());
    EXPECT_TRUE(project.Item(109001003)->HasChecked());
    project.Item(109001002)->OnChecked();
    EXPECT_TRUE(project.Item(109001002)->HasChecked());
    // The chat was checked a moment ago, yet the answer turns false: HasChecked asks the owned
    // chat item each time and does not remember an earlier yes.
    project.rules->Request().RemoveItem(kChat);
    EXPECT_FALSE(project.Item(109001001)->HasChecked());  // content not owned
}

TEST(ItemScheduleTest, LoadRepairsStatesAndFinishesEndedContent) {
    TK::Testing::InMemoryArchive device;
    const std::int32_t story = 109001002, invalid = 109001003, unknown = 109001004, unfound = 109001005;
    // Both runs register the same schedules, since the second has to match saved items to configs
    // by id. They cover an ended chat, the same under the Story type, two states to be altered in
    // the text, and an ended chat with a clue left.
    auto setUp = [&](Project& project) {
        auto* normal = project.Schedule(kSchedule, ScheduleType::Normal, kChat);
        normal->CommandsAfterFinish.resize(1);
        project.Schedule(story, ScheduleType::Story, 107001002);
        project.Schedule(invalid, ScheduleType::Normal);
        project.Schedule(unknown, ScheduleType::Normal);
        project.Schedule(unfound, ScheduleType::Normal, 107001003);
    };
    {
        Project first;
        setUp(first);
        first.Login();
        for (std::int32_t id : {kSchedule, story, invalid, unknown, unfound}) first.rules->Request().AcquireItem(id, 1);
        // Chats at their end; the last one's clues are not all found.
        for (std::int32_t chat : {kChat, 107001002, 107001003}) first.End(chat);
        first.SaveTo(device);
    }
    // The states an older or damaged archive may hold.
    std::string text = device.Text(kUser);
    // Works on the raw text: it finds the item's id, steps back to the brace before it and
    // replaces the next "scheduleState":1, which is 17 characters long. That 1 is Ongoing, the
    // state in which all five were saved; for an item in another state the search would run on
    // into a later one.
    auto setState = [&text](std::int32_t id, int state) {
        const std::string key = "\"_itemid\":" + std::to_string(id);
        const std::size_t item = text.rfind("{", text.find(key));
        const std::size_t field = text.find("\"scheduleState\":1", item);
        ASSERT_NE(field, std::string::npos);
        text.replace(field, 17, "\"scheduleState\":" + std::to_string(state));
    };
    setState(invalid, 0);
    // 7 lies outside the range 0..3, so the load turns it into Invalid with a warning, while the 0
    // above is Invalid as saved. Both then enter Ongoing.
    setState(unknown, 7);
    device.SetText(kUser, text);

    Project next(&device);
    setUp(next);
    // A finish command that grants an item while the inventory's load passes run.
    next.rules->commandFactory.onExecute = [&] { next.rules->Request().AcquireItem(102001001, 1); };
    Heard heard(*next.rules);
    LogCapture log;
    next.Login();
    EXPECT_EQ(next.Item(kSchedule)->ScheduleState(), ScheduleState::Finished);
    EXPECT_EQ(next.Item(story)->ScheduleState(), ScheduleState::Ongoing);     // story schedules are left alone
    EXPECT_EQ(next.Item(unfound)->ScheduleState(), ScheduleState::Ongoing);   // clues still hidden
    EXPECT_EQ(next.Item(invalid)->ScheduleState(), ScheduleState::Ongoing);
    EXPECT_EQ(next.Item(unknown)->ScheduleState(), ScheduleState::Ongoing);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[ItemSchedule][109001004/] was saved with the unknown state 7"));
    // The first two pairs come from the Invalid and the unknown schedule entering Ongoing; those
    // saved as Ongoing re-enter it silently. Then the repair finishes kSchedule, and the contact
    // granted by its command is heard before "finished", because that signal is sent last.
    EXPECT_EQ(heard.lines, (Lines{"20021 Ongoing", "signal state Ongoing", "20021 Ongoing", "signal state Ongoing",
                                  "20021 Finished", "signal state Finished", "item 102001001", "finished 109001001"}));
    EXPECT_EQ(next.rules->commandFactory.calls, (Lines{"Create 1", "Execute 1", "Dispose"}));
    // The granted contact was picked, not loaded: it came in after the load pass took its list.
    EXPECT_TRUE(next.rules->Request().HasItem(102001001));
}

TEST(JumpTargetToUrlTest, LinkTable) {
    using Defined::JumpTarget;
    const std::pair<JumpTarget, const char*> table[] = {
        {JumpTarget::Chat, "vornchat://chat"},
        {JumpTarget::Timeline, "vornchat://timeline"},
        {JumpTarget::Contact, "vornchat://contact"},
        {JumpTarget::AboutMe, "vornchat://me"},
        {JumpTarget::Schedule, "schedule://"},
        {JumpTarget::Investigation, "investigation://"},
        {JumpTarget::MemoirZhoumingxuan, "memoir://zhoumingxuan"},
        {JumpTarget::MemoirLiweiya, "memoir://liweiya"},
        {JumpTarget::MemoirXiaoman, "memoir://xiaoman"},
        {JumpTarget::MemoirSunruolan, "memoir://sunruolan"},
        {JumpTarget::DialogueTree, "dialogueTree://"},
        {JumpTarget::Shop, "shop://"},
        {JumpTarget::BatterySmith, "batterySmith://"},
        {JumpTarget::End, "end://"},
    };
    for (const auto& [target, link] : table) EXPECT_EQ(JumpTargetToUrl::Convert(target), std::string(link));
    LogCapture log;
    EXPECT_EQ(JumpTargetToUrl::Convert(JumpTarget::SpecialChatRoom), std::nullopt);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "没有配置SpecialChatRoom的Url"));
}

TEST(ScheduleAvatarRefGetterTest, FirstFinishedEntryWins) {
    Project project;
    for (std::int32_t id : {109001001, 109001002, 109001003}) project.Schedule(id, ScheduleType::Normal);
    auto* refs = Add<Cfg::ContactScheduleAvatarRefConfig>(*project.rules, 123001001);
    refs->ContactConfig.SetTarget(project.rules->configs.GetBaseConfig(102001001));
    // Added against the order of the ids, so the expected "a2" can come only from the order of
    // this list; by ascending id the answer would be "a1".
    for (auto [schedule, avatar] : {std::pair{109001003, "a3"}, std::pair{109001002, "a2"}, std::pair{109001001, "a1"}}) {
        Cfg::ContactScheduleAvatarRefConfig::ScheduleAvatarRef entry;
        entry.ScheduleConfig.SetTarget(project.rules->configs.GetConfig<Cfg::ScheduleConfig>(schedule));
        entry.AvatarRef = avatar;
        refs->ScheduleAvatarRefs.push_back(entry);
    }
    project.Login();
    Config::Helper::ConfigCollectionFactory collections(project.rules->container);
    AvatarRef::ScheduleAvatarRefGetter getter;
    getter.Construct(project.rules->Resolve<TK::GameBase::IItemGetter>(), collections);
    const auto* contact = project.rules->configs.GetConfig<Cfg::ContactConfig>(102001001);
    EXPECT_EQ(getter.Get(contact), std::nullopt);
    for (std::int32_t id : {109001001, 109001002, 109001003}) project.rules->Request().AcquireItem(id, 1);
    project.Item(109001003)->BlockByEnd(nullptr);
    EXPECT_EQ(getter.Get(contact), std::nullopt);  // owned, Ongoing or EndBlocked
    // 109001001 finishes first, yet its entry stands last in the list. The getter passes over
    // 109001003, which is EndBlocked and not Finished, and stops at 109001002, so the time of
    // finishing plays no part.
    project.Item(109001001)->Finish();
    project.Item(109001002)->Finish();
    EXPECT_EQ(getter.Get(contact), std::string("a2"));
}

}  // namespace
}  // namespace Brevant::BusinessLogic::Schedule
