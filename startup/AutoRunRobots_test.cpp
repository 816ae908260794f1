// The play-through robots over the real game, headless through the real start-up from a new
// archive at 1080x2340: the switch's rule for every robot of the game scene, and the sample story
// played to its end with only the robots acting (the test closes the acquisition pop-up by a tap,
// the one dialog no robot closes).

#if GAME_DEVELOPER_BUILD

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "debug/AutoRunRobot.h"
#include "debug/AutoRunRobotsMessenger.h"
#include "debug/AutoRunRobotsStory.h"
#include "debug/DebugConsole.h"
#include "definitions/configs/ChatConfigs.h"
#include "definitions/configs/ContactConfigs.h"
#include "definitions/defined/BrevantNotifyKeys.h"
#include "definitions/defined/Constants.h"
#include "framework/dialogs/UiDialog.h"
#include "framework/inventory/IItemListGetter.h"
#include "framework/inventory/IItemUpdater.h"
#include "framework/inventory/Inventory.h"
#include "framework/notifications/NotificationCenter.h"
#include "framework/widgets/TogglePrefab.h"
#include "logic/chat/IChatSession.h"
#include "logic/contact/ItemContact.h"
#include "logic/detective/InvestigationRecord.h"
#include "logic/detective/ItemDetective.h"
#include "logic/dialoguetrees/DialogueRequestHub.h"
#include "logic/memory/ItemMemory.h"
#include "logic/schedule/ItemSchedule.h"
#include "logic/timer/ITimer.h"
#include "platform/app/Prefs.h"
#include "platform/routines/Wait.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "startup/testing/MessengerDriver.h"
#include "startup/testing/ScreenSession.h"
#include "startup/testing/StoryPlayer.h"
#include "ui/clue/IllustrationUnlock.h"
#include "ui/dressup/UIUnlockDressUpItem.h"
#include "ui/guides/NewbieGifts.h"
#include "ui/guides/NewbieGuide.h"
#include "ui/investigation/UIAppointDetective.h"
#include "ui/investigation/UIDetectiveMarket.h"
#include "ui/investigation/UIInvestigationResultNoLead.h"
#include "ui/scenechat/UIDialogueContinueTrigger.h"
#include "ui/scenechat/UISceneChat.h"
#include "ui/scenechat/UISceneChatIntros.h"
#include "ui/scenechat/UISceneChatLines.h"
#include "ui/schedule/UIMemoir.h"
#include "ui/schedule/UIScheduleRows.h"
#include "ui/shell/Desktop.h"
#include "ui/shell/TipUiDialogs.h"
#include "ui/vornchat/ChatChoice.h"
#include "ui/vornchat/ChatList.h"
#include "ui/vornchat/ChatRoom.h"
#include "ui/vornchat/VornChatApp.h"
#include "ui/widgets/ItemWidgets.h"

namespace Brevant::Installers {

// A robot of the base alone: counts what the base asks of it.
class ProbeRobot final : public EditorOnly::DebuggingUtils::AutoRunRobot {
    ENGINE_TYPE(ProbeRobot, EditorOnly::DebuggingUtils::AutoRunRobot)
public:
    bool screenOpen = false;
    int asked = 0, shown = 0;
    void TryGetBusy() override {
        ++asked;
        isBusy = screenOpen;
    }
    void OnDialogDidShow(TK::GameBase::UiDialog& /*dialog*/) override { ++shown; }
    using AutoRunRobot::StartKeyed;
};

namespace {

using Defined::ScheduleState;
using EditorOnly::DebuggingUtils::AutoRunRobot;
using Story = Testing::StoryPlayer;
using Lines = std::vector<std::string>;

constexpr std::int32_t kC1 = 107001001, kTipChat = 107001099, kBranch = 118001001;

class AutoRunRobotsTest : public Testing::ScreenTest {
protected:
    static Engine::Prefs& PrefsOf(Testing::GameSession& game) {
        Engine::Prefs* bound = game.Project().TryResolve<Engine::Prefs>();
        return bound ? *bound : Engine::Prefs::Shared();
    }
    // The switch as a tester sets it: the console's option, the console switched on first.
    static void SetSwitch(Testing::GameSession& game, int value) {
        auto& console = game.Resolve<UI::Debugging::DebugConsole>();
        if (!console.IsOn()) console.SwitchOn();
        ASSERT_TRUE(console.Registry().Press("雀信场景对话懒人模式", value == 1 ? "开启" : "关闭"));
    }
    static std::vector<AutoRunRobot*> Robots() { return Engine::FindObjectsOfType<AutoRunRobot>(true); }
    static std::size_t Running() {
        std::size_t n = 0;
        for (AutoRunRobot* robot : Robots()) n += robot->IsRunning();
        return n;
    }
    std::size_t LinesWith(std::string_view part) const {
        std::size_t n = 0;
        for (const auto& line : log_.Lines()) n += line.message.find(part) != std::string::npos;
        return n;
    }
    // The acquisition pop-up waits for its tap: given through the real input.
    void CloseAcquisitions() {
        for (auto* dialog : Engine::FindObjectsOfType<UI::UICommonAcquireItem>()) {
            if (dialog->IsActiveAndEnabled() && dialog->btnHideDefault.Get()) Tap(&dialog->btnHideDefault.Get()->GetGameObject());
        }
    }
    // Only the robots a test works with: the others of the scene stay out of its way.
    static void KeepTheRobotsStill() {
        for (AutoRunRobot* robot : Robots()) robot->isOn = false;
    }
    // A dialog of type T on an object of its own, never shown by a manager (a hide asked of it
    // is logged by name).
    template <class T>
    static T& Bare(const std::string& name, bool active = false) {
        Engine::GameObject& go = Engine::GameObject::Create(name);
        go.SetActive(active);
        return go.AddComponent<T>();
    }
    bool HideAsked(const std::string& name) const {
        return log_.Contains(Engine::LogLevel::Warning, "[UiDialog]Hide(name=" + name + ")");
    }
    static bool NoUnfinishedChat(Testing::GameSession& game) {
        std::vector<BusinessLogic::VornChat::Contact::ItemContact*> contacts;
        game.Resolve<TK::GameBase::IItemListGetter>().GetItems(contacts);
        for (auto* contact : contacts)
            if (contact->TryGetUnfinishedSession()) return false;
        return true;
    }
};

TEST_F(AutoRunRobotsTest, TheSwitchStartsAndStopsEveryRobotOnTheNextFrame) {
    Testing::GameSession& game = OpenGame();
    ASSERT_TRUE(game.Opened());
    // The game scene carries the ten robots; the entry's object is gone.
    ASSERT_EQ(Robots().size(), 10u);
    EXPECT_EQ(Engine::FindObjectsOfType<EditorOnly::DebuggingUtils::AutoRunRobotEntry>(true).size(), 0u);

    // Missing from the preferences counts as off.
    ASSERT_FALSE(PrefsOf(game).HasKey("LazyManMode"));
    game.Frames(5);
    EXPECT_EQ(Running(), 0u);

    // A robot with `isOn` cleared never runs.
    auto* supply = Engine::FindObjectOfType<EditorOnly::DebuggingUtils::AutoRunRobotCurrencySupport>();
    ASSERT_NE(supply, nullptr);
    supply->isOn = false;
    SetSwitch(game, 1);
    game.Frame();
    EXPECT_EQ(Running(), 9u);
    EXPECT_EQ(LinesWith("[AutoRunRobotCurrencySupport]"), 0u);

    // Turned on again it runs the next frame, and tops up at once.
    supply->isOn = true;
    game.Frame();
    EXPECT_EQ(Running(), 10u);
    EXPECT_EQ(LinesWith(" √ [AutoRunRobotCurrencySupport]G元数量补充到:"), 1u);
    EXPECT_GE(game.Count(Constants::GCoinId), 10000);
    EXPECT_GE(game.Count(Constants::HpId), 100);

    // Off while its routine waits: stopped on the next frame, and the routine never resumes.
    SetSwitch(game, 0);
    game.Frame();
    EXPECT_EQ(Running(), 0u);
    game.Resolve<TK::GameBase::IItemUpdater>().ConsumeItem(Constants::GCoinId, game.Count(Constants::GCoinId));
    game.Seconds(5);
    EXPECT_EQ(game.Count(Constants::GCoinId), 0);
    EXPECT_EQ(LinesWith(" √ [AutoRunRobotCurrencySupport]G元数量补充到:"), 1u);

    // On again: one routine, one top-up per interval, not two.
    SetSwitch(game, 1);
    game.Frame();
    EXPECT_EQ(Running(), 10u);
    EXPECT_EQ(LinesWith(" √ [AutoRunRobotCurrencySupport]G元数量补充到:"), 2u);
    EXPECT_EQ(game.Count(Constants::GCoinId), 10000);
    SetSwitch(game, 0);
    game.Frame();
    EXPECT_FALSE(log_.Contains(Engine::LogLevel::Error, ""));
}

TEST_F(AutoRunRobotsTest, ACommittedInvestigationWithoutLeadIsFinishedWithoutTouchingALead) {
    Testing::GameSession& game = OpenGame();
    ASSERT_TRUE(game.Opened());
    namespace Detective = BusinessLogic::Detective;
    constexpr std::int32_t kDetective = 102004001, kTarget = 102001001;
    auto* detective = game.Inventory().GetItem<Detective::ItemDetective>(kDetective);
    ASSERT_NE(detective, nullptr);
    ASSERT_EQ(detective->InvestigationResultId(), 0);  // it found nothing
    detective->SetDetectiveState(Defined::DetectiveState::Investigating);
    auto& records = game.Resolve<Detective::InvestigationRecordContainer>();
    Detective::InvestigationRecord* record = game.Resolve<Detective::InvestigationRecord::Factory>().Create(kDetective, kTarget);
    ASSERT_NE(record, nullptr);
    record->SetLeadId(0);
    ASSERT_EQ(record->RecordState, Defined::InvestigationRecordState::Committed);

    auto* robot = Engine::FindObjectOfType<EditorOnly::DebuggingUtils::AutoRunRobotInvestigation>(true);
    ASSERT_NE(robot, nullptr);
    robot->FinishCommittedRecords();
    EXPECT_EQ(records.GetRecordsByState(Defined::InvestigationRecordState::Committed)->size(), 0u);
    EXPECT_NE(records.GetRecord(kDetective, Defined::InvestigationRecordState::Finished), nullptr);
    EXPECT_EQ(detective->DetectiveState(), Defined::DetectiveState::Idle);
    EXPECT_FALSE(game.Inventory().HasItem(0));
    EXPECT_FALSE(log_.Contains(Engine::LogLevel::Error, ""));
}

// Batteries under 100 get 100 more, coins at 9999 or fewer 10000 more; checked once an interval.
TEST_F(AutoRunRobotsTest, TheSupplyRobotTopsUpUnderItsFloorsOnceAnInterval) {
    Testing::GameSession& game = OpenGame();
    ASSERT_TRUE(game.Opened());
    auto* supply = Engine::FindObjectOfType<EditorOnly::DebuggingUtils::AutoRunRobotCurrencySupport>();
    ASSERT_NE(supply, nullptr);
    auto& items = game.Resolve<TK::GameBase::IItemUpdater>();
    const auto setTo = [&](std::int32_t id, int count) {
        const int have = game.Count(id);
        if (have > count) items.ConsumeItem(id, have - count);
        if (have < count) items.AddItem(id, count - have);
    };
    struct Case {
        int hp, coins, hpAfter, coinsAfter;
    };
    for (const Case& k : {Case{100, 10000, 100, 10000}, Case{100, 9999, 100, 19999}, Case{99, 10000, 199, 10000},
                          Case{0, 0, 100, 10000}}) {
        setTo(Constants::HpId, k.hp);
        setTo(Constants::GCoinId, k.coins);
        supply->TopUp();
        EXPECT_EQ(game.Count(Constants::HpId), k.hpAfter) << k.hp << " batteries";
        EXPECT_EQ(game.Count(Constants::GCoinId), k.coinsAfter) << k.coins << " coins";
    }

    // Every 5 s: a spend right after a check waits for the next one.
    supply->checkInterval = 5;
    SetSwitch(game, 1);
    game.Frame();
    ASSERT_TRUE(supply->IsRunning());
    items.ConsumeItem(Constants::GCoinId, game.Count(Constants::GCoinId));
    game.Seconds(4.9, 1.0 / 60);
    EXPECT_EQ(game.Count(Constants::GCoinId), 0);
    game.Seconds(0.2, 1.0 / 60);
    EXPECT_EQ(game.Count(Constants::GCoinId), 10000);
    SetSwitch(game, 0);
    game.Frame();
    EXPECT_FALSE(log_.Contains(Engine::LogLevel::Error, ""));
}

// The guide robot switches the guides off once per start; without a guide manager it says so.
TEST_F(AutoRunRobotsTest, TheGuideRobotSwitchesTheGuidesOffOrSaysItFoundNoManager) {
    Testing::GameSession& game = OpenGame();
    ASSERT_TRUE(game.Opened());
    auto* manager = Engine::FindObjectOfType<UI::Guide::NewbieGuideManager>();
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(manager->IsEnabled());
    SetSwitch(game, 1);
    game.Frames(3);
    EXPECT_FALSE(manager->IsEnabled());
    EXPECT_EQ(LinesWith(" √ [AutoRunRobotDisableNewbieGuide]禁用新手引导成功"), 1u);
    SetSwitch(game, 0);
    game.Frame();

    manager->GetGameObject().SetActive(false);
    SetSwitch(game, 1);
    game.Frame();
    EXPECT_EQ(LinesWith(" x [AutoRunRobotDisableNewbieGuide]禁用新手引导失败：未能找到NewbieGuideManager"), 1u);
    EXPECT_EQ(LinesWith("禁用新手引导成功"), 1u);
    SetSwitch(game, 0);
    game.Frame();
    manager->GetGameObject().SetActive(true);
}

// The pop-ups of the seven classes are closed as they show; their subclasses are left open.
TEST_F(AutoRunRobotsTest, TheHideRobotClosesTheSevenClassesButNotTheirSubclasses) {
    Testing::GameSession& game = OpenGame();
    ASSERT_TRUE(game.Opened());
    auto* robot = Engine::FindObjectOfType<EditorOnly::DebuggingUtils::AutoRunRobotHideDialog>();
    ASSERT_NE(robot, nullptr);
    // Dialogs no manager has shown: a hide asked of one is logged by name and changes nothing else.
    const auto closes = [&](auto tag, const std::string& name) {
        using T = typename decltype(tag)::type;
        Engine::GameObject& go = Engine::GameObject::Create(name);
        go.SetActive(false);
        T& dialog = go.AddComponent<T>();
        robot->OnDialogDidShow(dialog);
        const bool asked = log_.Contains(Engine::LogLevel::Warning, "[UiDialog]Hide(name=" + name + ")");
        Engine::DestroyImmediate(go);
        return asked;
    };
    namespace UIs = Brevant::UI;
    EXPECT_TRUE(closes(std::type_identity<UIs::Guide::UINewbieGiftPack>{}, "GiftPack"));
    EXPECT_TRUE(closes(std::type_identity<UIs::MessageBox::TipUi::TipUiDialog>{}, "Tip"));
    EXPECT_TRUE(closes(std::type_identity<UIs::Clue::UIUnlockIllustration>{}, "Illustration"));
    EXPECT_TRUE(closes(std::type_identity<UIs::SceneChat::UIContactIntro>{}, "ContactIntro"));
    EXPECT_TRUE(closes(std::type_identity<UIs::SceneChat::UIShowFileImage>{}, "FileImage"));
    EXPECT_TRUE(closes(std::type_identity<UIs::SceneChat::UIFileItemIntro>{}, "FileItemIntro"));
    EXPECT_TRUE(closes(std::type_identity<UIs::DressUp::UIUnlockDressUpItem>{}, "DressUpItem"));
    EXPECT_FALSE(closes(std::type_identity<UIs::Investigation::UILoadingInvestigationResult>{}, "LoadingResult"));
    EXPECT_FALSE(closes(std::type_identity<UIs::MessageBox::TipUi::TipUiScheduleFinish>{}, "ScheduleFinishTip"));
    EXPECT_EQ(EditorOnly::DebuggingUtils::AutoRunRobotHideDialog::TypesToHide().size(), 7u);
}

Engine::Routine CountAfter(int* ends, double seconds) {
    co_await Engine::Wait::Seconds(seconds);
    ++*ends;
}

// The base's rules on a robot of its own: asked to get busy every frame until its screen is
// there; a restart subscribes once; its one keyed routine is replaced or refused; switching off
// stops a waiting routine on the next frame.
TEST_F(AutoRunRobotsTest, TheBaseAsksUntilBusySubscribesOnceAndKeepsOneKeyedRoutine) {
    Testing::GameSession& game = OpenGame();
    ASSERT_TRUE(game.Opened());
    KeepTheRobotsStill();
    SetSwitch(game, 1);
    Engine::GameObject& go = Engine::GameObject::Create("Probe");
    ProbeRobot& probe = go.AddComponent<ProbeRobot>();
    probe.SignalBus = &game.Bus();
    probe.prefs = &PrefsOf(game);
    game.Frame();  // started: asked at once, then on its first frame
    ASSERT_TRUE(probe.IsRunning());
    const int first = probe.asked;
    EXPECT_GE(first, 1);
    game.Frames(3);
    EXPECT_EQ(probe.asked, first + 3) << "once a frame while its screen is not there";
    probe.screenOpen = true;
    game.Frames(3);
    EXPECT_EQ(probe.asked, first + 4) << "busy: asked no more";
    EXPECT_TRUE(probe.IsBusy());

    auto& dialog = Bare<UI::SceneChat::UIContactIntro>("Intro");
    const auto show = [&] { game.Bus().Fire(Tovarek::Signal::OnUiDialogDidShowSignal{Engine::Ref<TK::GameBase::UiDialog>(&dialog)}); };
    show();
    EXPECT_EQ(probe.shown, 1);
    probe.Run();  // started twice: still one subscription
    probe.Run();
    show();
    EXPECT_EQ(probe.shown, 2);
    probe.Stop();
    show();
    EXPECT_EQ(probe.shown, 2) << "a stopped robot hears nothing";
    game.Frame();  // the switch is on: started again
    ASSERT_TRUE(probe.IsRunning());
    show();
    EXPECT_EQ(probe.shown, 3);

    // Refuse drops the new routine unrun; Replace stops the running one first.
    int ends = 0;
    const Engine::RoutineHandle one = probe.StartKeyed(CountAfter(&ends, 1), Engine::SingleInstance::Refuse);
    EXPECT_TRUE(one.IsRunning());
    EXPECT_TRUE(probe.StartKeyed(CountAfter(&ends, 0.1), Engine::SingleInstance::Refuse).IsEmpty());
    EXPECT_TRUE(probe.KeyedRoutineRunning());
    const Engine::RoutineHandle two = probe.StartKeyed(CountAfter(&ends, 2), Engine::SingleInstance::Replace);
    EXPECT_FALSE(one.IsRunning());
    EXPECT_TRUE(two.IsRunning());
    game.Seconds(1.5, 1.0 / 60);
    EXPECT_EQ(ends, 0) << "the refused and the replaced routine never end their wait";
    // Off while the routine waits: stopped on the next frame, never resumed.
    SetSwitch(game, 0);
    game.Frame();
    EXPECT_FALSE(probe.IsRunning());
    EXPECT_FALSE(two.IsRunning());
    game.Seconds(2, 1.0 / 60);
    EXPECT_EQ(ends, 0);
    Engine::DestroyImmediate(go);
    Engine::DestroyImmediate(dialog.GetGameObject());
    EXPECT_FALSE(log_.Contains(Engine::LogLevel::Error, ""));
}

// The messenger robot: opened on the contacts tab it only hides the app after 1 s; a tab whose
// list is missing, a chat room that does not open, or a messenger without a tab toggle, is its
// error and its stop.
TEST_F(AutoRunRobotsTest, TheMessengerRobotHidesTheContactsTabAndStopsOnAMissingListOrToggle) {
    Testing::GameSession& game = OpenGame();
    ASSERT_TRUE(game.Opened());
    KeepTheRobotsStill();
    auto* robot = Engine::FindObjectOfType<EditorOnly::DebuggingUtils::AutoRunRobotVornChat>(true);
    ASSERT_NE(robot, nullptr);
    using Robot = EditorOnly::DebuggingUtils::AutoRunRobotVornChat;
    SetSwitch(game, 1);  // the others stay still: only this one is started, by hand
    enum class Tab { Off, On, Missing };
    // A messenger never shown by a manager, its two tab toggles below it.
    const auto messenger = [&](const std::string& name, Tab chats, Tab timeline) -> UI::VornChat::UIVornChat& {
        auto& app = Bare<UI::VornChat::UIVornChat>(name);
        for (const auto& [tab, ref] : {std::pair{chats, &app.toggleChatHistory}, std::pair{timeline, &app.toggleTimeline}}) {
            if (tab == Tab::Missing) continue;
            auto& toggle = Engine::GameObject::Create("Toggle", app.GetGameObject()).AddComponent<TK::UI::Toggle::TogglePrefab>();
            toggle.SetIsOnWithoutNotify(tab == Tab::On);
            *ref = &toggle;
        }
        return app;
    };

    auto& contactsTab = messenger("ContactsTab", Tab::Off, Tab::Off);
    robot->Run();
    robot->OnDialogDidShow(contactsTab);
    EXPECT_TRUE(robot->IsBusy());
    game.Seconds(0.9, 1.0 / 60);
    EXPECT_FALSE(HideAsked("ContactsTab"));
    game.Seconds(0.2, 1.0 / 60);
    EXPECT_TRUE(HideAsked("ContactsTab"));
    EXPECT_FALSE(robot->IsBusy()) << "it looks for the messenger again";
    EXPECT_TRUE(robot->IsRunning());

    // The chat tab: a new game's first chat waits for its choice, so the pass has a contact to
    // enter. A list on screen that opens no room (it has no room to open) leaves the room missing.
    ASSERT_FALSE(NoUnfinishedChat(game));
    ASSERT_EQ(Robot::Find<UI::VornChat::Chat::UIChatHistoryList>(), nullptr);
    ASSERT_EQ(Robot::Find<UI::VornChat::Chat::UIChatRoom>(), nullptr);
    struct Case {
        const char* name;
        Tab chats, timeline;
        bool chatList;
        std::string error;
    };
    const std::string missing = AutoRunRobot::kMissingMember;
    for (const Case& k : {Case{"TimelineTab", Tab::Off, Tab::On, false, Robot::kNoTimelineList},
                          Case{"NoChatToggle", Tab::Missing, Tab::On, false, missing + "UIVornChat.toggleChatHistory"},
                          Case{"NoTimelineToggle", Tab::Off, Tab::Missing, false, missing + "UIVornChat.toggleTimeline"},
                          Case{"NoChatList", Tab::On, Tab::Off, false, Robot::kNoChatList},
                          Case{"NoChatRoom", Tab::On, Tab::Off, true, Robot::kNoChatRoom}}) {
        SCOPED_TRACE(k.name);
        auto& app = messenger(k.name, k.chats, k.timeline);
        Engine::GameObject* list = nullptr;
        if (k.chatList) {
            list = &Engine::GameObject::Create("ChatList");
            list->AddComponent<UI::VornChat::Chat::UIChatHistoryList>();
        }
        robot->Run();
        robot->OnDialogDidShow(app);
        game.Seconds(1.1, 1.0 / 60);
        EXPECT_EQ(LinesWith(" x [AutoRunRobotVornChat]Error:" + k.error), 1u);
        EXPECT_TRUE(log_.Contains(Engine::LogLevel::Error, k.error));
        EXPECT_FALSE(robot->IsRunning());
        EXPECT_FALSE(robot->KeyedRoutineRunning());
        EXPECT_FALSE(HideAsked(k.name)) << "a stopped robot's routine goes no further";
        Engine::DestroyImmediate(app.GetGameObject());
        if (list) Engine::DestroyImmediate(*list);
    }
    SetSwitch(game, 0);
    game.Frame();
    Engine::DestroyImmediate(contactsTab.GetGameObject());
}

// A chat without clues: the messenger robot enters its room, waits for its end, asks no hint and
// goes on (no other chat waits: the room and then the messenger are hidden).
TEST_F(AutoRunRobotsTest, TheMessengerRobotGoesOnPastAChatWithoutClues) {
    Testing::GameSession& game = OpenGame();
    ASSERT_TRUE(game.Opened());
    KeepTheRobotsStill();
    Story run(game);
    ASSERT_TRUE(run.PlayFirstChat("好啊"));
    game.Seconds(4);  // the next chat of the first contact ends in the background
    ASSERT_TRUE(NoUnfinishedChat(game));
    constexpr std::int32_t kLiweiya = 102001002, kNightChat = 107001098;
    auto night = std::make_unique<Config::ChatConfig>();
    night->Id = kNightChat;
    night->Name = "深夜的消息";
    night->Contact.SetTarget(game.Configs().GetConfig<Config::ContactConfig>(kLiweiya));
    night->Dialogue.Name = "chat_night";
    ASSERT_TRUE(game.Configs().AddConfig(std::move(night)));

    struct Hints {
        int count = 0;
        void On(const TK::Notification::Notification& /*n*/) { ++count; }
    } hints;
    auto& centre = game.Resolve<TK::Notification::NotificationCenter>();
    centre.Subscribe(Defined::BrevantNotifyKeys::EvtOnConfirmToUnlockClueByHint, &hints, &Hints::On);
    using Robot = EditorOnly::DebuggingUtils::AutoRunRobotVornChat;
    auto* robot = Engine::FindObjectOfType<Robot>(true);
    auto* rooms = Engine::FindObjectOfType<EditorOnly::DebuggingUtils::AutoRunRobotVornChatDialogue>(true);
    ASSERT_NE(robot, nullptr);
    ASSERT_NE(rooms, nullptr);
    robot->isOn = rooms->isOn = true;
    SetSwitch(game, 1);
    game.Frame();
    game.Request().AcquireItem(kNightChat, 1);
    ASSERT_FALSE(NoUnfinishedChat(game));
    ASSERT_TRUE(Testing::MessengerDriver(game).OpenMessenger());

    bool entered = false;
    const auto shownRoom = [] {
        for (auto* room : Engine::FindObjectsOfType<UI::VornChat::Chat::UIChatRoom>())
            if (room->IsActiveAndEnabled()) return room;
        return static_cast<UI::VornChat::Chat::UIChatRoom*>(nullptr);
    };
    const auto messengerShown = [] {
        for (auto* app : Engine::FindObjectsOfType<UI::VornChat::UIVornChat>())
            if (app->IsActiveAndEnabled()) return true;
        return false;
    };
    ASSERT_TRUE(game.RunUntil(
        [&] {
            if (auto* room = shownRoom(); room && room->contact() && room->contact()->ItemId() == kLiweiya) entered = true;
            return entered && !messengerShown();
        },
        60 * 30));
    EXPECT_TRUE(NoUnfinishedChat(game));
    EXPECT_EQ(run.History(kNightChat), (Lines{"还没睡吗？", "我刚画完一张画，想给你看看。", "[ChatEndMessage]"}));
    EXPECT_EQ(shownRoom(), nullptr);
    EXPECT_EQ(hints.count, 0) << "no clue to ask a hint for";
    game.Seconds(2);
    EXPECT_FALSE(messengerShown());
    EXPECT_TRUE(robot->IsRunning());
    EXPECT_FALSE(robot->IsBusy()) << "it looks for the messenger again";
    centre.Unsubscribe(Defined::BrevantNotifyKeys::EvtOnConfirmToUnlockClueByHint, &hints, &Hints::On);
    SetSwitch(game, 0);
    game.Frame();
    EXPECT_FALSE(log_.Contains(Engine::LogLevel::Error, ""));
}

// A robot missing from the game scene is one error line naming it.
TEST_F(AutoRunRobotsTest, ARobotMissingFromTheGameSceneIsAnErrorNamingIt) {
    Testing::GameSession& game = OpenGame();
    ASSERT_TRUE(game.Opened());
    EXPECT_EQ(EditorOnly::DebuggingUtils::ReportRobotsMissingFromScene(), 0);
    auto* memory = Engine::FindObjectOfType<EditorOnly::DebuggingUtils::AutoRunRobotMemory>(true);
    ASSERT_NE(memory, nullptr);
    Engine::DestroyImmediate(*memory);
    EXPECT_EQ(EditorOnly::DebuggingUtils::ReportRobotsMissingFromScene(), 1);
    EXPECT_EQ(LinesWith(" x [AutoRunRobotMemory]Error:"), 1u);
    EXPECT_EQ(log_.Count(Engine::LogLevel::Error), 1u);
}

// The scene-dialogue robot's timings: each say request presses continue twice, 0.1 s apart; a
// choice is looked for ten times, 0.1 s apart, from 0.6 s on, and the first active option taken.
TEST_F(AutoRunRobotsTest, TheSceneDialogueRobotPressesTwiceAndLooksForAChoiceTenTimes) {
    Testing::GameSession& game = OpenGame();
    ASSERT_TRUE(game.Opened());
    KeepTheRobotsStill();
    auto* robot = Engine::FindObjectOfType<EditorOnly::DebuggingUtils::AutoRunRobotSceneChatDialogue>(true);
    ASSERT_NE(robot, nullptr);
    auto& hub = game.Resolve<BusinessLogic::DialogueTrees::DialogueRequestHub>();
    auto& view = Bare<UI::SceneChat::UISceneChat>("SceneChat");
    robot->OnDialogWillShow(view);

    auto& trigger = Bare<UI::SceneChat::UIDialogueContinueTrigger>("Continue", true);
    int presses = 0;
    Engine::EventConnection pressed = trigger.OnContinueEvent.Connect([&] { ++presses; });
    hub.RequestSay({});
    hub.RequestSay({});
    game.Seconds(0.05, 1.0 / 60);
    EXPECT_EQ(presses, 0);
    game.Seconds(0.5, 1.0 / 60);
    EXPECT_EQ(presses, 4) << "two routines of two presses each";
    game.Seconds(1, 1.0 / 60);
    EXPECT_EQ(presses, 4);

    // When an option becomes active (seconds after the request; < 0 never): when it is taken.
    struct Case {
        double activeAt;
        double chosenBy;  // < 0: never
    };
    for (const Case& k : {Case{0, 0.6}, Case{1.0, 1.1}, Case{1.45, 1.5}, Case{1.55, -1}, Case{-1, -1}}) {
        Engine::GameObject& idle = Engine::GameObject::Create("IdleOption");
        idle.SetActive(false);  // inactive options are passed over
        auto& idleOption = idle.AddComponent<UI::SceneChat::UISceneChatMultipleChoiceOption>();
        Engine::GameObject& go = Engine::GameObject::Create("Option");
        go.SetActive(false);
        auto& option = go.AddComponent<UI::SceneChat::UISceneChatMultipleChoiceOption>();
        BusinessLogic::DialogueTrees::MultipleChoiceWithNodeRequest request;
        double chosenAt = -1, idleChosenAt = -1;
        double now = 0;
        option.Setup(request, "first", 0, [&](const auto&, int) { chosenAt = now; });
        idleOption.Setup(request, "idle", 0, [&](const auto&, int) { idleChosenAt = now; });
        hub.RequestMultipleChoiceWithNode(request);
        for (; now < 2.0; now += 1.0 / 60) {
            if (k.activeAt >= 0 && now >= k.activeAt && !go.ActiveSelf()) go.SetActive(true);
            game.Frame();
        }
        if (k.chosenBy < 0) {
            EXPECT_LT(chosenAt, 0) << "active at " << k.activeAt;
        } else {
            EXPECT_GE(chosenAt, k.chosenBy - 0.1) << "active at " << k.activeAt;
            EXPECT_LE(chosenAt, k.chosenBy + 0.05) << "active at " << k.activeAt;
        }
        EXPECT_LT(idleChosenAt, 0);
        Engine::DestroyImmediate(go);
        Engine::DestroyImmediate(idle);
    }
    robot->OnDialogDidHide(view);
    hub.RequestSay({});
    game.Seconds(0.5, 1.0 / 60);
    EXPECT_EQ(presses, 4) << "a hidden scene dialogue is pressed no more";
    pressed.Disconnect();
    Engine::DestroyImmediate(trigger.GetGameObject());
    Engine::DestroyImmediate(view.GetGameObject());
    EXPECT_FALSE(log_.Contains(Engine::LogLevel::Error, ""));
}

// The chat-room robot's timings: a choice request is answered by the chat choice panel's first
// option, looked for ten times, 0.1 s apart, from 0.6 s on, once the panel is active; a request
// the room raised before it showed is answered too; a hidden room is answered no more.
TEST_F(AutoRunRobotsTest, TheChatRoomRobotAnswersTheActiveChoicePanelWithinTenChecks) {
    Testing::GameSession& game = OpenGame();
    ASSERT_TRUE(game.Opened());
    KeepTheRobotsStill();
    auto* robot = Engine::FindObjectOfType<EditorOnly::DebuggingUtils::AutoRunRobotVornChatDialogue>(true);
    ASSERT_NE(robot, nullptr);
    auto& hub = game.Resolve<BusinessLogic::DialogueTrees::DialogueRequestHub>();
    using Panel = UI::VornChat::Chat::Choice::UIChatChoice;
    ASSERT_EQ(AutoRunRobot::Find<Panel>(), nullptr) << "no chat room is open";
    // A panel of its own, holding a request; `answered` takes the time and the option chosen.
    struct Answer {
        double at = -1;
        int option = -1;
    };
    double now = 0;
    const auto panelFor = [&](Answer& answered, bool active) -> Panel& {
        Engine::GameObject& go = Engine::GameObject::Create("ChatChoice");
        go.SetActive(false);
        Panel& panel = go.AddComponent<Panel>();
        panel.processorSettings.push_back({"None", {}});  // its idle state, without an effect
        go.SetActive(active);
        panel.Show(BusinessLogic::DialogueTrees::MultipleChoiceWithNodeRequest{}, [&answered, &now](const auto&, int option) {
            answered.at = now;
            answered.option = option;
        });
        return panel;
    };
    const auto run = [&](double seconds, const std::function<void()>& each) {
        for (now = 0; now < seconds; now += 1.0 / 60) {
            if (each) each();
            game.Frame();
        }
    };

    auto& room = Bare<UI::VornChat::Chat::UIChatRoom>("ChatRoom");
    {
        Answer early;
        Panel& panel = panelFor(early, true);
        robot->OnDialogDidShow(room);
        run(2.0, {});
        EXPECT_NEAR(early.at, 0.6, 0.05) << "raised before the room showed";
        EXPECT_EQ(early.option, 0);
        Engine::DestroyImmediate(panel.GetGameObject());
    }

    // When the panel becomes active (seconds after the request; < 0 never): when it is answered.
    struct Case {
        double activeAt;
        double answeredBy;  // < 0: never
    };
    for (const Case& k : {Case{0, 0.6}, Case{1.0, 1.1}, Case{1.45, 1.5}, Case{1.55, -1}, Case{-1, -1}}) {
        SCOPED_TRACE(k.activeAt);
        Answer answered;
        Panel& panel = panelFor(answered, false);
        hub.RequestMultipleChoiceWithNode({});
        run(2.0, [&] {
            if (k.activeAt >= 0 && now >= k.activeAt && !panel.GetGameObject().ActiveSelf()) panel.GetGameObject().SetActive(true);
        });
        if (k.answeredBy < 0) {
            EXPECT_LT(answered.at, 0);
        } else {
            EXPECT_GE(answered.at, k.answeredBy - 0.1);
            EXPECT_LE(answered.at, k.answeredBy + 0.05);
            EXPECT_EQ(answered.option, 0) << "the first option";
        }
        Engine::DestroyImmediate(panel.GetGameObject());
    }

    robot->OnDialogDidHide(room);
    Answer late;
    Panel& panel = panelFor(late, true);
    hub.RequestMultipleChoiceWithNode({});
    run(2.0, {});
    EXPECT_LT(late.at, 0) << "a hidden room's choices are left to the player";
    Engine::DestroyImmediate(panel.GetGameObject());
    Engine::DestroyImmediate(room.GetGameObject());
    EXPECT_FALSE(log_.Contains(Engine::LogLevel::Error, ""));
}

// The timeline robot follows only the publishers that allow it.
TEST_F(AutoRunRobotsTest, TheTimelineRobotFollowsOnlyPublishersThatAllowIt) {
    Testing::GameSession& game = OpenGame();
    ASSERT_TRUE(game.Opened());
    KeepTheRobotsStill();
    constexpr std::int32_t kPostByLiweiya = 104001001, kPostByStranger = 104001002;
    constexpr std::int32_t kLiweiya = 102001002, kStranger = 102001003;
    auto* stranger = const_cast<Config::ContactConfig*>(game.Configs().GetConfig<Config::ContactConfig>(kStranger));
    ASSERT_NE(stranger, nullptr);
    stranger->AllowToFollowAnonymously = false;
    auto& items = game.Resolve<TK::GameBase::IItemUpdater>();
    for (std::int32_t post : {kPostByLiweiya, kPostByStranger})
        if (!game.Inventory().HasItem(post)) items.AddItem(post, 1);
    auto* robot = Engine::FindObjectOfType<EditorOnly::DebuggingUtils::AutoRunRobotTimeline>(true);
    ASSERT_NE(robot, nullptr);
    robot->FollowPass();
    using BusinessLogic::VornChat::Contact::ItemContact;
    auto* liweiya = game.Inventory().GetItem<ItemContact>(kLiweiya);
    ASSERT_NE(liweiya, nullptr);
    EXPECT_TRUE(liweiya->IsFollowingAnonymously);
    auto* notFollowed = game.Inventory().GetItem<ItemContact>(kStranger);
    EXPECT_TRUE(!notFollowed || !notFollowed->IsFollowingAnonymously);
    stranger->AllowToFollowAnonymously = true;
}

// The desktop robot: a tip starts nothing; the desktop counts as topmost only as the last child
// of its parent; with no schedule row it tries ten times, 0.1 s apart.
TEST_F(AutoRunRobotsTest, TheDesktopRobotIgnoresTipsAndTriesTenTimesOnTheTopmostDesktop) {
    Testing::GameSession& game = OpenGame();
    ASSERT_TRUE(game.Opened());
    KeepTheRobotsStill();
    using Robot = EditorOnly::DebuggingUtils::AutoRunRobotDesktop;
    auto* robot = Engine::FindObjectOfType<Robot>(true);
    ASSERT_NE(robot, nullptr);
    ASSERT_TRUE(game.RunUntil([] { return Robot::DesktopIsTopmost(); }, 600)) << "the desktop never came on top";
    // No row to press: the robot keeps trying.
    std::vector<Engine::GameObject*> rows;
    for (auto* row : Engine::FindObjectsOfType<UI::Schedule::UIScheduleListItem>()) {
        rows.push_back(&row->GetGameObject());
        row->GetGameObject().SetActive(false);
    }
    auto& tip = Bare<UI::MessageBox::TipUi::TipUiDialog>("Tip");
    auto& finishTip = Bare<UI::MessageBox::TipUi::TipUiScheduleFinish>("FinishTip");
    robot->OnDialogDidShow(tip);
    robot->OnDialogDidHide(finishTip);
    EXPECT_FALSE(robot->KeyedRoutineRunning()) << "tips start nothing";
    auto& other = Bare<UI::SceneChat::UIContactIntro>("Other");
    robot->OnDialogDidHide(other);
    EXPECT_TRUE(robot->KeyedRoutineRunning());
    game.Seconds(0.85, 1.0 / 60);
    EXPECT_TRUE(robot->KeyedRoutineRunning()) << "ten tries take 0.9 s";
    game.Seconds(0.1, 1.0 / 60);
    EXPECT_FALSE(robot->KeyedRoutineRunning());

    // Anything after the desktop among its siblings lies above it.
    auto* desktop = Engine::FindObjectOfType<UI::App::Desktop>();
    ASSERT_NE(desktop, nullptr);
    Engine::GameObject* parent = desktop->GetGameObject().GetParent();
    ASSERT_NE(parent, nullptr);
    Engine::GameObject& above = Engine::GameObject::Create("Above", *parent);
    EXPECT_FALSE(Robot::DesktopIsTopmost());
    robot->OnDialogDidShow(other);
    EXPECT_FALSE(robot->KeyedRoutineRunning()) << "not topmost: ended at once";
    Engine::DestroyImmediate(above);
    EXPECT_TRUE(Robot::DesktopIsTopmost());

    // A row appears: pressed, and the routine ends.
    for (Engine::GameObject* row : rows) row->SetActive(true);
    if (!rows.empty()) {
        robot->OnDialogDidShow(other);
        EXPECT_FALSE(robot->KeyedRoutineRunning()) << "the row pressed at the first try";
    }
    for (Engine::Component* c : std::initializer_list<Engine::Component*>{&tip, &finishTip, &other})
        Engine::DestroyImmediate(c->GetGameObject());
}

// The investigation robot: an empty market is its error and its stop; an appointment without a
// target that has a lead is hidden, and the running investigations are still shortened and the
// committed records finished.
TEST_F(AutoRunRobotsTest, TheInvestigationRobotReportsAnEmptyMarketAndFinishesWithoutATarget) {
    Testing::GameSession& game = OpenGame();
    ASSERT_TRUE(game.Opened());
    KeepTheRobotsStill();
    using Robot = EditorOnly::DebuggingUtils::AutoRunRobotInvestigation;
    auto* robot = Engine::FindObjectOfType<Robot>(true);
    ASSERT_NE(robot, nullptr);
    auto& market = Bare<UI::Investigation::UIDetectiveMarket>("EmptyMarket");
    SetSwitch(game, 1);  // the others stay still: only this one is started, by hand
    robot->Run();
    robot->OnDialogDidShow(market);
    EXPECT_EQ(LinesWith(std::string(" x [AutoRunRobotInvestigation]Error:") + Robot::kNoDetective), 1u);
    EXPECT_FALSE(robot->IsRunning());

    namespace Detective = BusinessLogic::Detective;
    constexpr std::int32_t kDetective = 102004001, kTarget = 102001001;
    auto* detective = game.Inventory().GetItem<Detective::ItemDetective>(kDetective);
    ASSERT_NE(detective, nullptr);
    detective->SetDetectiveState(Defined::DetectiveState::Investigating);
    auto& records = game.Resolve<Detective::InvestigationRecordContainer>();
    Detective::InvestigationRecord* record = game.Resolve<Detective::InvestigationRecord::Factory>().Create(kDetective, kTarget);
    ASSERT_NE(record, nullptr);
    record->SetLeadId(0);  // committed
    // Its investigation runs for three hours more: 120 minutes are taken off at once.
    auto& timer = game.Resolve<BusinessLogic::Timer::ITimer>();
    constexpr float kLeft = 3 * 3600;
    timer.Start(detective->TimerId(), kLeft, nullptr);
    auto& appoint = Bare<UI::Investigation::UIAppointDetective>("Appointment");
    ASSERT_TRUE(Engine::FindObjectsOfType<UI::Investigation::UIInvestigationTarget>().empty());
    robot->OnDialogDidShow(appoint);
    EXPECT_TRUE(HideAsked("Appointment")) << "no target with a lead: the dialog goes";
    EXPECT_TRUE(timer.IsTicking(detective->TimerId()));
    EXPECT_NEAR(timer.RemainTime(detective->TimerId()), kLeft - 120 * 60, 2);
    EXPECT_EQ(record->RecordState, Defined::InvestigationRecordState::Committed) << "finished after the shortening's wait";
    game.Seconds(1.2, 1.0 / 60);
    EXPECT_EQ(records.GetRecordsByState(Defined::InvestigationRecordState::Committed)->size(), 0u);
    EXPECT_EQ(detective->DetectiveState(), Defined::DetectiveState::Idle);
    EXPECT_FALSE(robot->KeyedRoutineRunning());
    EXPECT_NEAR(timer.RemainTime(detective->TimerId()), kLeft - 120 * 60, 4) << "shortened once";
    timer.Stop(detective->TimerId());
    SetSwitch(game, 0);
    game.Frame();
    Engine::DestroyImmediate(market.GetGameObject());
    Engine::DestroyImmediate(appoint.GetGameObject());
}

// The memory robot over a memoir with nothing unwatched: 0.5 s, then 0.5 s a tab, then the app
// is hidden.
TEST_F(AutoRunRobotsTest, TheMemoryRobotPassesOverTabsWithNothingUnwatched) {
    Testing::GameSession& game = OpenGame();
    ASSERT_TRUE(game.Opened());
    KeepTheRobotsStill();
    ASSERT_TRUE(game.RunUntil([&] { return Find("回忆录") != nullptr; }, 600));
    game.Seconds(1);
    Tap(Find("回忆录"));
    UI::Schedule::UIMemoir* memoir = nullptr;
    ASSERT_TRUE(game.RunUntil(
        [&] {
            for (auto* app : Engine::FindObjectsOfType<UI::Schedule::UIMemoir>())
                if (app->GetGameObject().ActiveInHierarchy()) memoir = app;
            return memoir != nullptr;
        },
        120));
    game.Seconds(1);
    for (auto* widget : memoir->GetGameObject().GetComponentsInChildren<UI::Schedule::UIUnlockedMemoryItem>())
        ASSERT_TRUE(!widget->Memory() || widget->Memory()->HasChecked()) << "a new game has no unwatched memory";
    auto* robot = Engine::FindObjectOfType<EditorOnly::DebuggingUtils::AutoRunRobotMemory>(true);
    ASSERT_NE(robot, nullptr);
    int tabs = 0;
    for (const std::string& url : robot->TabUrls())
        for (const auto& tab : memoir->contactTabList)
            if (tab.Get() && url == "memoir://" + tab.Get()->UrlPage()) ++tabs;
    ASSERT_GE(tabs, 1);
    robot->OnDialogDidShow(*memoir);
    const double end = 0.5 + 0.5 * tabs;
    game.Seconds(end - 0.1, 1.0 / 60);
    EXPECT_TRUE(robot->KeyedRoutineRunning()) << tabs << " tabs";
    game.Seconds(0.2, 1.0 / 60);
    EXPECT_FALSE(robot->KeyedRoutineRunning()) << tabs << " tabs";
    EXPECT_TRUE(game.RunUntil([&] { return !memoir->GetGameObject().ActiveInHierarchy(); }, 120)) << "the memoir is hidden";
    EXPECT_FALSE(log_.Contains(Engine::LogLevel::Error, ""));
}

TEST_F(AutoRunRobotsTest, TheRobotsAlonePlayTheSampleStoryToItsEnd) {
    Testing::GameSession& game = OpenGame();
    ASSERT_TRUE(game.Opened());
    Story run(game);
    SetSwitch(game, 1);
    const std::vector<std::int32_t> story{Story::kS1, Story::kS2, Story::kS3, Story::kS6,
                                          Story::kS7, Story::kS4, Story::kS5};
    auto ended = [&] {
        for (std::int32_t id : story)
            if (run.State(id) != ScheduleState::Finished) return false;
        return game.Inventory().HasItem(Story::kTip) && run.History(kTipChat).size() == 2 && NoUnfinishedChat(game);
    };
    // Game time, in seconds of 1/60 s frames; the story takes about a minute.
    int seconds = 0;
    for (; seconds < 600 && !ended(); ++seconds) {
        game.Frames(60);
        CloseAcquisitions();
    }
    ASSERT_TRUE(ended()) << "after " << seconds << " s";
    // First options all the way: C1 "好啊", the scene forgives (branch granted, confidence +10).
    EXPECT_EQ(run.History(kC1), (Lines{"在吗？", "周末一起去看展吗？", "好啊", "太好了，周六见！", "展览在美术馆三楼。",
                                       "[ChatEndMessage]"}));
    EXPECT_TRUE(game.Inventory().HasItem(kBranch));
    EXPECT_EQ(run.Confidence(), 65);
    EXPECT_EQ(run.History(kTipChat), (Lines{"记得看看新的行程哦。", "[ChatEndMessage]"}));
    EXPECT_GE(LinesWith(" √ [AutoRunRobotCurrencySupport]"), 1u);
    EXPECT_FALSE(log_.Contains(Engine::LogLevel::Error, ""));
    SetSwitch(game, 0);
    game.Frame();
}

}  // namespace
}  // namespace Brevant::Installers

#endif  // GAME_DEVELOPER_BUILD
