// The play-through robots over the real game, headless through the real start-up from a new
// archive at 1080x2340: the switch's rule for every robot of the game scene, and the sample story
// played to its end with only the robots acting (the test closes the acquisition pop-up by a tap,
// the one dialog no robot closes).

#if GAME_DEVELOPER_BUILD

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "debug/AutoRunRobot.h"
#include "debug/AutoRunRobotsStory.h"
#include "debug/DebugConsole.h"
#include "definitions/defined/Constants.h"
#include "framework/dialogs/UiDialog.h"
#include "framework/inventory/IItemListGetter.h"
#include "framework/inventory/IItemUpdater.h"
#include "framework/inventory/Inventory.h"
#include "logic/chat/IChatSession.h"
#include "logic/contact/ItemContact.h"
#include "logic/detective/InvestigationRecord.h"
#include "logic/detective/ItemDetective.h"
#include "logic/schedule/ItemSchedule.h"
#include "platform/app/Prefs.h"
#include "platform/scene/SceneManager.h"
#include "startup/testing/ScreenSession.h"
#include "startup/testing/StoryPlayer.h"
#include "ui/clue/IllustrationUnlock.h"
#include "ui/dressup/UIUnlockDressUpItem.h"
#include "ui/guides/NewbieGifts.h"
#include "ui/guides/NewbieGuide.h"
#include "ui/investigation/UIInvestigationResultNoLead.h"
#include "ui/scenechat/UISceneChatIntros.h"
#include "ui/shell/TipUiDialogs.h"
#include "ui/widgets/ItemWidgets.h"

namespace Brevant::Installers {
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
