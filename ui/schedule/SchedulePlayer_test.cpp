// The schedule player and the replay player over the rules' real container (inventory, currency,
// replay context, play context); the dialogs they open are recorded by the rules' dialog
// launcher, the links by a recording link launcher.

#include "ui/schedule/SchedulePlayer.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "definitions/configs/ChatConfigs.h"
#include "definitions/configs/ScheduleConfigs.h"
#include "definitions/configs/TimelineConfigs.h"
#include "definitions/defined/EnumName.h"
#include "definitions/dialogs/IAppLauncher.h"
#include "framework/inventory/IItemGetter.h"
#include "framework/inventory/IItemRemover.h"
#include "framework/inventory/IItemUpdater.h"
#include "logic/chat/ItemRoomChat.h"
#include "logic/env/IGameEnv.h"
#include "logic/schedule/ItemSchedule.h"
#include "logic/signals/CurrencySignals.h"
#include "logic/signals/ScheduleSignals.h"
#include "logic/testing/EconomyRecords.h"
#include "logic/testing/RulesProject.h"
#include "platform/core/testing/LogCapture.h"
#include "platform/di/SignalBus.h"
#include "platform/dialogue/DialogueTreeLoader.h"
#include "ui/schedule/ScheduleReplayEndPlayer.h"
#include "ui/schedule/UIScheduleApp.h"
#include "ui/schedule/UIScheduleRows.h"
#include "ui/shop/UIPriceInfo.h"
#include "platform/app/testing/EngineTest.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/text/Text.h"

namespace Brevant::UI::Schedule {
namespace {

using BusinessLogic::Schedule::ItemSchedule;
using BusinessLogic::Testing::RulesProject;
using Defined::JumpTarget;
using Defined::ScheduleState;
using Lines = std::vector<std::string>;
namespace Cfg = Brevant::Config;
namespace BT = BusinessLogic::Testing;

constexpr std::int32_t kScene = 109001004, kFree = 109001008, kSpecialSchedule = 109001002, kTimeline = 109001006,
                       kMemoir = 109001003, kBroken = 109001009, kNoTree = 109001010, kOther = 109001011;
constexpr std::int32_t kSpecial = 107002001, kMemory = 114001001, kPost = 104001001;

// Keeps the targets as enum names, so that cases can list them as plain strings and a failure
// prints readable text.
class RecordingUrlLauncher final : public BusinessLogic::App::IUrlLauncher {
    ENGINE_TYPE(RecordingUrlLauncher, BusinessLogic::App::IUrlLauncher)
public:
    void Launch(JumpTarget target) override { targets.push_back(Defined::EnumName(target)); }
    Lines targets;
};

// One complete game for one case: records, bindings, a logged-in player and listeners. The member
// order matters: prefs and urls are handed to the rules by reference or pointer, so they are
// declared first and destroyed after them, and the connections go first of all, while the bus and
// `heard` still exist.
struct Project {
    Engine::Prefs prefs{BT::UnwrittenPrefsFile()};
    RecordingUrlLauncher urls;
    std::unique_ptr<RulesProject> rules;
    Lines heard;
    std::vector<Engine::SignalConnection> connections;

    Project() {
        rules = std::make_unique<RulesProject>(prefs, nullptr, std::vector<std::string>{}, [this](RulesProject& r) {
            BT::AddCurrencies(r.configs);
            // Binds the member itself, so what the player launches can be read back from
            // `urls.targets`.
            r.container.Bind<BusinessLogic::App::IUrlLauncher>().FromInstance(&urls);
            r.container.Bind<SchedulePlayer>().AsCached();
            r.container.Bind<ScheduleReplayEndPlayer>().AsCached();
        });
        // The only tree loaded under a name the schedules use. The player looks trees up by name,
        // so "scene" is found, while any other name is refused before a charge.
        auto tree = Engine::Dialogue::DialogueTreeLoader::LoadText(
            R"({"name": "scene", "$type": "BrevantDialogueTree", "start": 1,
                "nodes": [{"id": 1, "$type": "SayNode", "statement": "你好"}]})",
            "scene.json");
        rules->dialogueTrees.Add(tree.Value());
        const auto* hp = rules->configs.GetConfig<Cfg::CurrencyConfig>(BT::kHpId);
        auto* special = rules->AddRecord<Cfg::SpecialChatConfig>(kSpecial, "特殊");
        // Set to 4, while the schedule that opens this chat costs 1, so the amount spent tells
        // which of the two prices was charged.
        special->Hp = BT::Price(hp, 4);
        special->Dialogue.Name = "scene";
        rules->AddRecord<Cfg::MemoryConfig>(kMemory)->Dialogue.Name = "memory_tree";
        rules->AddRecord<Cfg::TimelineConfig>(kPost);
        // Adds one schedule record. A price of 0 also leaves the currency null, which makes it
        // free, and a content of 0 leaves nothing to unlock. The content is looked up at once, so
        // its record has to be added before the schedule. The name comes from the last two digits
        // of the id: 109001004 becomes "S4".
        auto schedule = [&](std::int32_t id, JumpTarget target, std::int32_t price, std::int32_t content) {
            auto* s = rules->AddRecord<Cfg::ScheduleConfig>(id, "S" + std::to_string(id % 100));
            s->ScheduleType = Defined::ScheduleType::Normal;
            s->JumpTarget = target;
            s->Hp = BT::Price(price ? hp : nullptr, price);
            s->Dialogue.Name = "scene";
            if (content) s->ItemAutoUnlocked.SetTarget(rules->configs.GetBaseConfig(content));
            return s;
        };
        schedule(kScene, JumpTarget::DialogueTree, 2, 0);
        schedule(kFree, JumpTarget::DialogueTree, 0, 0);
        schedule(kSpecialSchedule, JumpTarget::SpecialChatRoom, 1, kSpecial);
        schedule(kTimeline, JumpTarget::Timeline, 1, kPost);
        schedule(kMemoir, JumpTarget::MemoirZhoumingxuan, 0, kMemory);
        // Points to a special chat room but unlocks a timeline record, so the player's cast to a
        // special chat fails.
        schedule(kBroken, JumpTarget::SpecialChatRoom, 1, kPost);
        // Replaces the default "scene" by a name that no loaded tree has.
        schedule(kNoTree, JumpTarget::DialogueTree, 1, 0)->Dialogue.Name = "missing_tree";
        // A memoir target whose content is a timeline record instead of a memory, for the replay
        // player's refusal.
        schedule(kOther, JumpTarget::MemoirLiweiya, 0, kPost);
        rules->LoginOnGameScene("player_one");
        auto& bus = rules->Resolve<Engine::SignalBus>();
        // The three listeners write into one list, so a case checks the order between signals too:
        // "spent 2 109001004" has to come before "play 109001004 first". They are connected after
        // the login, so nothing fired during it is recorded.
        connections.push_back(bus.Connect<BusinessLogic::Signals::OnPlayScheduleDialogueSignal>(
            [this](const BusinessLogic::Signals::OnPlayScheduleDialogueSignal& s) {
                heard.push_back("play " + std::to_string(s.Config->Id) + (s.IsFirstTime ? " first" : " again"));
            }));
        connections.push_back(bus.Connect<BusinessLogic::Signals::OnCurrencyConsumedSignal>(
            [this](const BusinessLogic::Signals::OnCurrencyConsumedSignal& s) {
                heard.push_back("spent " + std::to_string(s.Num) + " " + s.Reason);
            }));
        connections.push_back(bus.Connect<BusinessLogic::Signals::OnCurrencyShortageSignal>(
            [this](const BusinessLogic::Signals::OnCurrencyShortageSignal&) { heard.push_back("shortage"); }));
    }
    // Adding a schedule also brings in the item it unlocks: the special chat cases open their room
    // without adding the chat themselves.
    ItemSchedule* Own(std::int32_t id) {
        rules->Resolve<TK::GameBase::IItemUpdater>().AddItem(id, 1);
        return rules->Resolve<TK::GameBase::IItemGetter>().GetItem<ItemSchedule>(id);
    }
    // Sets the count to exactly n by adding or consuming the difference, whatever the player holds
    // already; with 5 held and n = 3 it consumes 2, and an equal count changes nothing.
    void Batteries(std::int32_t n) {
        auto& inventory = rules->Inventory();
        const std::int32_t have = inventory.ItemCount(BT::kHpId);
        if (n > have) rules->Resolve<TK::GameBase::IItemUpdater>().AddItem(BT::kHpId, n - have);
        if (n < have) rules->Resolve<TK::GameBase::IItemUpdater>().ConsumeItem(BT::kHpId, have - n);
    }
    std::int32_t BatteriesLeft() { return rules->Inventory().ItemCount(BT::kHpId); }
    SchedulePlayer& Player() { return rules->Resolve<SchedulePlayer>(); }
    ScheduleReplayEndPlayer& Replayer() { return rules->Resolve<ScheduleReplayEndPlayer>(); }
    // The dialogs launched, with their argument: a tree's name or an item's id.
    Lines Opened() {
        Lines lines;
        for (const auto& launch : rules->dialogLauncher.launches) {
            std::string argument = "-";
            // The pointer form of any_cast gives null for another type instead of throwing, so
            // both types can be tried in turn. The type must be exactly the one the player stored,
            // and an argument of neither type stays "-".
            if (const auto* tree = std::any_cast<Content::DialogueTreeRef>(&launch.argument)) argument = tree->Name;
            if (const auto* chat = std::any_cast<BusinessLogic::VornChat::SpecialChat::ItemSpecialChat*>(&launch.argument))
                argument = std::to_string((*chat)->ItemId());
            lines.push_back(launch.name + " " + argument);
        }
        return lines;
    }
    BusinessLogic::Schedule::IScheduleItem* Current() {
        return rules->Resolve<BusinessLogic::Env::IGameEnv>().CurrentSchedule();
    }
};

// One play: the state before it, then all that may change through it. The empty lists matter as
// much as the filled ones, since they say that nothing was opened, spent or launched.
struct PlayCase {
    const char* name;
    std::int32_t schedule;
    std::int32_t batteries;
    bool checkedBefore;
    Lines opened;
    Lines heard;
    Lines urls;
    bool checkedAfter;
    std::int32_t batteriesAfter;
    const char* error;  // part of the one error logged, or null for none
};

TEST(SchedulePlayer, PlaysBySchedulesTargetAndCheckState) {
    // The battery counts show which price applied and whether it was taken. The scene costs 2, so
    // 3 leave 1, and 1 is too few. The special chat costs 4, so 5 leave 1, and 3 are too few
    // although the schedule's own price is 1. The missing tree and the broken content keep all
    // their batteries, because those checks come before the charge. The timeline has a price of 1
    // and still keeps its 5.
    const std::vector<PlayCase> cases = {
        {"scene, too few batteries", kScene, 1, false, {}, {"shortage"}, {}, false, 1, nullptr},
        {"scene, first play", kScene, 3, false, {"UIScheduleSceneChat scene"}, {"spent 2 109001004", "play 109001004 first"},
         {}, true, 1, nullptr},
        {"scene, checked: free", kScene, 0, true, {"UIScheduleSceneChat scene"}, {"play 109001004 again"}, {}, true, 0,
         nullptr},
        {"scene, free price", kFree, 0, false, {"UIScheduleSceneChat scene"}, {"play 109001008 first"}, {}, true, 0, nullptr},
        {"scene, tree not loaded", kNoTree, 3, false, {}, {}, {}, false, 3, "missing_tree"},
        {"special chat, its own price", kSpecialSchedule, 5, false, {"UISpecialChatRoom 107002001"},
         {"spent 4 107002001"}, {}, true, 1, nullptr},
        {"special chat, too few", kSpecialSchedule, 3, false, {}, {"shortage"}, {}, false, 3, nullptr},
        {"special chat, checked: free", kSpecialSchedule, 0, true, {"UISpecialChatRoom 107002001"}, {}, {}, true, 0,
         nullptr},
        {"special chat, no special chat unlocked", kBroken, 5, false, {}, {}, {}, false, 5, "109001009"},
        {"timeline: its page, unchecked", kTimeline, 5, false, {}, {}, {"Timeline"}, false, 5, nullptr},
        {"memoir: its page, unchecked", kMemoir, 5, false, {}, {}, {"MemoirZhoumingxuan"}, false, 5, nullptr},
    };
    for (const PlayCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new project for each case, so checks, batteries and launches never carry over.
        Project p;
        ItemSchedule* schedule = p.Own(c.schedule);
        ASSERT_NE(schedule, nullptr);
        // Marks the schedule as checked without paying, which is how the cases with 0 batteries
        // can still play.
        if (c.checkedBefore) schedule->OnChecked();
        p.Batteries(c.batteries);
        // Drops what the setup above may have fired; from here on the list holds only what Play
        // causes. The log capture starts after the setup for the same reason.
        p.heard.clear();
        Engine::Testing::LogCapture log;
        p.Player().Play(*schedule);
        EXPECT_EQ(p.Opened(), c.opened);
        EXPECT_EQ(p.heard, c.heard);
        EXPECT_EQ(p.urls.targets, c.urls);
        EXPECT_EQ(schedule->HasChecked(), c.checkedAfter);
        EXPECT_EQ(p.BatteriesLeft(), c.batteriesAfter);
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), c.error ? 1u : 0u);
        if (c.error) {
            EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, c.error));
        }
        // Holds for the refused and unpaid cases as well, since Play sets the current schedule
        // before it checks anything.
        EXPECT_EQ(p.Current(), schedule);
    }
}

TEST(SchedulePlayer, ASpecialChatNotOwnedChargesNothing) {
    Project p;
    ItemSchedule* schedule = p.Own(kSpecialSchedule);
    // Owning the schedule brought the chat along, so it has to be taken out again after Own. The
    // content is still a special chat, so the cast succeeds and the play fails at the inventory
    // lookup.
    p.rules->Resolve<TK::GameBase::IItemRemover>().RemoveItem(kSpecial);
    p.Batteries(5);
    Engine::Testing::LogCapture log;
    p.Player().Play(*schedule);
    EXPECT_TRUE(p.Opened().empty());
    EXPECT_FALSE(schedule->HasChecked());
    EXPECT_EQ(p.BatteriesLeft(), 5);
    // The error names the missing chat's id, not just the schedule.
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "107002001"));
}

TEST(SchedulePlayer, TheCallersCallbackRunsWhenTheDialogQuitsAndTheDifferentViewChangesNothing) {
    Project p;
    ItemSchedule* scene = p.Own(kFree);
    int finished = 0;
    p.Player().Play(*scene, [&finished] { ++finished; });
    ASSERT_EQ(p.rules->dialogLauncher.launches.size(), 1u);
    // Hiding the dialog runs its quit callbacks; until then the play has only registered the
    // caller's one.
    p.rules->dialogLauncher.Hide(Defined::UiDialogType("UIScheduleSceneChat"));
    EXPECT_EQ(finished, 1);

    // The setup gives no schedule a different-view tree, and an empty name is refused when a
    // library is present. The config can be reached only as const through the item, hence the
    // cast.
    const_cast<Cfg::ScheduleConfig*>(scene->Config())->DifferentViewDialogue.Name = "scene";
    ItemSchedule* other = p.Own(kScene);
    // The earlier Play made `scene` current. With another schedule put in its place, a
    // different-view dialog that set the current schedule would be noticed.
    p.rules->Resolve<BusinessLogic::Env::IGameEnv>().SetCurrentSchedule(other);
    p.heard.clear();
    p.Player().PlayDifferentViewDialog(*scene, [&finished] { ++finished; });
    EXPECT_EQ(p.Opened().back(), "UIDifferentViewSceneChat scene");
    EXPECT_TRUE(p.heard.empty());
    EXPECT_EQ(p.Current(), other);
    p.rules->dialogLauncher.Hide(Defined::UiDialogType("UIDifferentViewSceneChat"));
    // The second dialog ran its own callback once: 1 from the scene, 1 from the different view.
    EXPECT_EQ(finished, 2);
}

// `contextSet` says whether the replayed schedule becomes the current one; when false, the one set
// before must still be there.
struct ReplayCase {
    const char* name;
    std::int32_t schedule;  // 0: no config
    bool owned;
    Lines opened;
    bool contextSet;
    const char* error;
};

TEST(ScheduleReplayEndPlayer, ReplaysScenesAndMemoriesAndRefusesWhatItCannot) {
    // The timeline case stands between success and refusal: the schedule becomes current, yet no
    // dialog opens, the result is false and no error is logged. The refusals log one error each
    // and leave the current schedule alone.
    const std::vector<ReplayCase> cases = {
        {"scene", kScene, true, {"UIScheduleReplayEndSceneChat scene"}, true, nullptr},
        {"memoir", kMemoir, true, {"UIMemoryReplayEndSceneChat memory_tree"}, true, nullptr},
        {"timeline: nothing opens", kTimeline, true, {}, true, nullptr},
        {"memoir whose content is no memory", kOther, true, {}, false, "109001011"},
        {"not owned", kScene, false, {}, false, "109001004"},
        {"no config", 0, false, {}, false, "[ScheduleReplayEndPlayer]"},
    };
    for (const ReplayCase& c : cases) {
        SCOPED_TRACE(c.name);
        Project p;
        // A known schedule is made current first, so that "left unchanged" can be told from "never
        // set".
        ItemSchedule* before = p.Own(kFree);
        p.rules->Resolve<BusinessLogic::Env::IGameEnv>().SetCurrentSchedule(before);
        ItemSchedule* schedule = c.owned ? p.Own(c.schedule) : nullptr;
        // The config is found by id whether the player owns the schedule or not, which is what
        // makes the "not owned" case possible. Id 0 gives a null config.
        const auto* config = c.schedule ? p.rules->configs.GetConfig<Cfg::ScheduleConfig>(c.schedule) : nullptr;
        Engine::Testing::LogCapture log;
        // Replay's result must agree with what happened: true exactly when a dialog is listed as
        // opened.
        EXPECT_EQ(p.Replayer().Replay(config), !c.opened.empty());
        EXPECT_EQ(p.Opened(), c.opened);
        EXPECT_EQ(p.Current(), c.contextSet ? static_cast<BusinessLogic::Schedule::IScheduleItem*>(schedule)
                                             : static_cast<BusinessLogic::Schedule::IScheduleItem*>(before));
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), c.error ? 1u : 0u);
        if (c.error) {
            EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, c.error));
        }
    }
}

// ---- the list models ----

// Each kind comes from its own pool and goes back to it, cleared, when its list lets it go.
TEST(ScheduleModels, EachKindComesFromItsPoolAndGoesBackCleared) {
    Project p;
    ItemSchedule* schedule = p.Own(kScene);
    ASSERT_NE(schedule, nullptr);
    std::shared_ptr<UIScheduleModel> first = CreateScheduleModel(*schedule);
    ASSERT_NE(dynamic_cast<UINormalScheduleModel*>(first.get()), nullptr);
    EXPECT_EQ(first->ScheduleId, kScene);
    EXPECT_TRUE(first->IsDirty);
    // Kept beyond the reset below. The object is not deleted when its last shared_ptr goes but
    // returned to its pool, so reading through this pointer stays valid and shows the cleared id.
    UIScheduleModel* raw = first.get();
    first.reset();
    EXPECT_EQ(raw->ScheduleId, 0) << "cleared in the pool";
    std::shared_ptr<UIScheduleModel> again = CreateScheduleModel(*schedule);
    // The same address comes back, so the object was reused; the id check after it shows that it
    // was filled anew.
    EXPECT_EQ(again.get(), raw);
    EXPECT_EQ(again->ScheduleId, kScene);
    // Finishing changes the state from which the model kind is chosen. `again` still holds the
    // normal model at this point.
    schedule->Finish();
    std::shared_ptr<UIScheduleModel> finished = CreateScheduleModel(*schedule);
    EXPECT_NE(dynamic_cast<UIFinishedScheduleModel*>(finished.get()), nullptr) << "another kind, another pool";
}

// ---- the story list's row ----

class StoryScheduleRowTest : public Engine::Testing::EngineTest {};

// The three flags are the expected visibility of the row's jump, price and free objects. An empty
// `price` is never compared, because the text is read only when the price is shown.
struct StoryRowCase {
    const char* name;
    std::int32_t schedule;
    ScheduleState state;
    bool jump;
    bool priced;
    bool free;
    const char* price;  // the amount shown while priced
    bool error;
};

TEST_F(StoryScheduleRowTest, ShowsThePriceOfWhatItOpensAndPlaysOnATap) {
    // The special chat row shows 4, the amount a tap would really take, and not the schedule's own
    // 1. EndBlocked keeps both the jump and the price, while Finished hides all three objects. A
    // timeline has a price of 1 but is shown as free, together with one error.
    const std::vector<StoryRowCase> cases = {
        {"special chat: the chat's own price", kSpecialSchedule, ScheduleState::Ongoing, true, true, false, "4", false},
        {"scene: its own price", kScene, ScheduleState::Ongoing, true, true, false, "2", false},
        {"scene, free", kFree, ScheduleState::Ongoing, true, false, true, "", false},
        {"end-blocked: still playable", kScene, ScheduleState::EndBlocked, true, true, false, "2", false},
        {"finished: nothing to play", kScene, ScheduleState::Finished, false, false, false, "", false},
        {"another target: an error, shown free", kTimeline, ScheduleState::Ongoing, true, false, true, "", true},
    };
    for (const StoryRowCase& c : cases) {
        SCOPED_TRACE(c.name);
        Project p;
        ItemSchedule* schedule = p.Own(c.schedule);
        ASSERT_NE(schedule, nullptr);
        // The state is reached through the item's own transitions. A schedule just added is
        // Ongoing already, and the assertion below makes sure that each case starts from the state
        // it names.
        if (c.state == ScheduleState::Finished) schedule->Finish();
        if (c.state == ScheduleState::EndBlocked) schedule->BlockByEnd(nullptr);
        ASSERT_EQ(schedule->ScheduleState(), c.state);
        auto& root = Engine::GameObject::Create("Row");
        // The row is built inactive, then wired and injected, and activated only after that, so it
        // is never active with half of its refs set. Setup comes last.
        root.SetActive(false);
        auto* row = &root.AddComponent<UIStoryScheduleListItem>();
        auto child = [&root](const char* name) {
            auto& go = Engine::GameObject::Create(name);
            go.GetTransform().SetParent(&root.GetTransform(), false);
            return &go;
        };
        Engine::GameObject* jump = child("Jump");
        Engine::GameObject* priced = child("Price");
        Engine::GameObject* free = child("Free");
        auto* tag = &priced->AddComponent<Shop::UIPriceInfo>();
        // No icon object is made for this price tag, so the icon is switched off.
        tag->showIcon = false;
        Engine::GameObject* amount = child("Amount");
        amount->AddComponent<Engine::RectTransform>();
        tag->txtPrice = Engine::Ref<Engine::Text>(&amount->AddComponent<Engine::Text>());
        row->goJump = Engine::Ref<Engine::GameObject>(jump);
        row->goDialogue = Engine::Ref<Engine::GameObject>(priced);
        // Follow the table for what this ref does: its object is shown for the free scene and the
        // unknown target, and hidden when a price is shown or the schedule is finished.
        row->goShowOnNotFreeOnGoingSchedule = Engine::Ref<Engine::GameObject>(free);
        row->cost = Engine::Ref<Shop::UIPriceInfo>(tag);
        p.rules->container.InjectGameObject(root);
        root.SetActive(true);
        Engine::Testing::LogCapture log;
        row->Setup(*schedule);
        // Setup renames the row's object after the schedule.
        EXPECT_EQ(root.GetName(), schedule->Config()->Name);
        EXPECT_EQ(jump->ActiveSelf(), c.jump);
        EXPECT_EQ(priced->ActiveSelf(), c.priced);
        EXPECT_EQ(free->ActiveSelf(), c.free);
        if (c.priced) {
            EXPECT_EQ(tag->txtPrice.Get()->GetText(), c.price);
        }
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), c.error ? 1u : 0u);
        if (c.error) {
            EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "[UIStoryScheduleListItem]未定义的情况"));
        }
        // Done inside the loop, while the project whose services were injected into the row is
        // still alive.
        Engine::DestroyImmediate(root);
    }
}

TEST_F(StoryScheduleRowTest, ItsTapClearsTheUnreadMarkAndPlaysWithoutRepair) {
    Project p;
    ItemSchedule* schedule = p.Own(kSpecialSchedule);
    ASSERT_NE(schedule, nullptr);
    p.Batteries(5);
    // Set by hand, so that the later check proves that the tap cleared the mark.
    schedule->SetIsDirty(true);
    auto& root = Engine::GameObject::Create("Row");
    root.SetActive(false);
    // None of the row's refs is set here, so Setup and the tap both have to cope with empty ones.
    // The injection is still needed, because the tap plays through the container's services.
    auto* row = &root.AddComponent<UIStoryScheduleListItem>();
    p.rules->container.InjectGameObject(root);
    root.SetActive(true);
    row->Setup(*schedule);
    row->OnClickJumpTo();
    EXPECT_FALSE(schedule->IsDirty());
    EXPECT_EQ(p.Opened(), Lines{"UISpecialChatRoom 107002001"});
    // 5 batteries less the chat's price of 4: the tap goes through the same charge as any other
    // play.
    EXPECT_EQ(p.BatteriesLeft(), 1);
    Engine::DestroyImmediate(root);
}

}  // namespace
}  // namespace Brevant::UI::Schedule
