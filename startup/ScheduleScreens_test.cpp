// The schedule screens in the real game, from a new archive over the sample story, drawn by the
// real renderer at 1080 x 2340 with each picture written to the test output folder: the desktop
// widget's rows and its empty states; the schedule app opened by its icon, its season list,
// panel and gift tab; the end reveal's timing and parts; the endings app's locked and unlocked
// cells.

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "definitions/configs/ScheduleConfigs.h"
#include "framework/dialogs/DialogSignals.h"
#include "logic/ends/ItemEnd.h"
#include "ui/shell/TipUi.h"
#include "ui/shell/TipUiDialogs.h"
#include "framework/inventory/IItemGetter.h"
#include "framework/inventory/IItemUpdater.h"
#include "logic/schedule/ItemSchedule.h"
#include "platform/render/testing/PixelCheck.h"
#include "platform/scene/GameObject.h"
#include "logic/timer/ITimer.h"
#include "platform/ui/text/Text.h"
#include "startup/testing/ScreenSession.h"
#include "ui/schedule/UIEndApp.h"
#include "ui/schedule/UIScheduleApp.h"
#include "ui/effects/UIGifPlayerV2.h"
#include "ui/schedule/UIShowEnd.h"
#include "ui/schedule/UIScheduleRows.h"
#include "ui/shell/Desktop.h"
#include "ui/shop/UIPriceInfo.h"

namespace Brevant::Installers::Testing {
namespace {

using BusinessLogic::Schedule::ItemSchedule;
using Engine::Color32;
using Engine::Testing::PixelIs;
using UI::Schedule::UIScheduleApp;
using UI::Schedule::UIScheduleListItem;
using UI::Schedule::UIScheduleListWidget;

constexpr std::int32_t kS1 = 109001001, kS4 = 109001004, kEnd = 141001001;
constexpr Color32 kSurface{0xFF, 0xFF, 0xFF, 255}, kPrimary{0x3C, 0x6F, 0xF0, 255};

class ScheduleScreensTest : public ScreenTest {
protected:
    GameSession& OpenWidget() {
        GameSession& game = OpenGame();
        EXPECT_TRUE(game.Opened());
        EXPECT_TRUE(game.RunUntil([&] { return Widget() && !Widget()->Items().empty(); }, 600)) << "no widget rows";
        game.Seconds(1);
        return game;
    }
    static UIScheduleListWidget* Widget() { return Engine::FindObjectOfType<UIScheduleListWidget>(); }
    std::vector<std::string> RowNames() {
        std::vector<std::string> names;
        for (UIScheduleListItem* row : Widget()->Rows()) names.push_back(row->GetGameObject().GetName());
        return names;
    }
    // Taps the schedule app's icon on the desktop and lets the app come in.
    UIScheduleApp* OpenApp(GameSession& game) {
        UIScheduleApp* app = nullptr;
        Engine::GameObject* icon = Find("行程");
        if (!icon) return nullptr;
        Tap(icon);
        game.RunUntil([&] { return (app = Engine::FindObjectOfType<UIScheduleApp>()) && app->GetGameObject().ActiveInHierarchy(); }, 120);
        game.Seconds(1);
        return app;
    }
    ItemSchedule* Schedule(GameSession& game, std::int32_t id) {
        return game.Resolve<TK::GameBase::IItemGetter>().GetItem<ItemSchedule>(id);
    }
};

// A new player's widget: the one ongoing schedule, named after it, with its battery price and
// its play button on a white card.
TEST_F(ScheduleScreensTest, TheDesktopWidgetListsTheOngoingScheduleWithItsPrice) {
    GameSession& game = OpenWidget();
    ASSERT_TRUE(Widget());
    EXPECT_THAT(RowNames(), ::testing::ElementsAre("初次相遇"));
    UIScheduleListItem* row = Widget()->Rows().at(0);
    EXPECT_EQ(row->txtName.Get()->GetText(), "初次相遇");
    EXPECT_TRUE(row->goJump.Get()->ActiveInHierarchy());
    EXPECT_TRUE(row->goDialogue.Get()->ActiveInHierarchy()) << "a battery price";
    EXPECT_FALSE(row->goShowOnNotFreeOnGoingSchedule.Get()->ActiveInHierarchy());
    EXPECT_EQ(row->cost.Get()->txtPrice.Get()->GetText(), "1");
    EXPECT_FALSE(row->goHasEndAttached.Get()->ActiveSelf());
    EXPECT_FALSE(Widget()->goAllFinished.Get()->ActiveSelf());

    Screenshot("widget");
    const Engine::Vector2 jump = CentreOf(*row->goJump.Get());
    EXPECT_TRUE(PixelIs(PixelAt(jump + Engine::Vector2{-90, 0}), kPrimary)) << "the play button";
    EXPECT_TRUE(PixelIs(PixelAt(CentreOf(row->GetGameObject()) + Engine::Vector2{0, 80}), kSurface)) << "the card";
    (void)game;
}

// With every schedule played the widget shows its empty state with the jumping cat and a resting
// tip; a schedule turning ongoing brings its row back (with its pulsing end marker); once that
// one is end-blocked the tip names it.
TEST_F(ScheduleScreensTest, TheDesktopWidgetsEmptyStatesNameTheEndBlockedSchedule) {
    GameSession& game = OpenWidget();
    ASSERT_TRUE(Widget());
    for (int round = 0; round < 12 && !Widget()->Items().empty(); ++round) {
        for (ItemSchedule* schedule : std::vector<ItemSchedule*>(Widget()->Items())) schedule->Finish();
        game.Seconds(1);
    }
    EXPECT_TRUE(Widget()->Rows().empty());
    ASSERT_TRUE(Widget()->goAllFinished.Get()->ActiveSelf());
    EXPECT_EQ(Widget()->txtTip.Get()->GetText(), "当前行程暂告一段落，好好休息，等待下一步计划吧。");
    Engine::GameObject* cat = Widget()->GetGameObject().FindByPath("Empty/Cat");
    ASSERT_NE(cat, nullptr);
    EXPECT_TRUE(cat->ActiveInHierarchy());
    Screenshot("widget-empty");

    ItemSchedule* s4 = Schedule(game, kS4);
    if (!s4) {
        game.Resolve<TK::GameBase::IItemUpdater>().AddItem(kS4, 1);
        s4 = Schedule(game, kS4);
    }
    ASSERT_NE(s4, nullptr);
    if (s4->ScheduleState() == Defined::ScheduleState::Finished) GTEST_SKIP() << "the story finished S4 on its own";
    game.Seconds(1);
    EXPECT_THAT(RowNames(), ::testing::ElementsAre("抉择/结局"));
    EXPECT_TRUE(Widget()->Rows().at(0)->goHasEndAttached.Get()->ActiveSelf()) << "it leads to an ending";

    s4->BlockByEnd(game.Configs().GetConfig<Config::EndConfig>(kEnd));
    game.Seconds(1);
    EXPECT_TRUE(Widget()->Rows().empty());
    EXPECT_EQ(Widget()->txtTip.Get()->GetText(), "行程「抉择/结局」进入结局啦~ 重玩行程，改变选择，可回归主线……");
}

// A schedule's tips show at once on their own layer: a finish in the middle of queued tips (a
// clue search's) neither waits for them nor holds them up.
TEST_F(ScheduleScreensTest, ScheduleTipsShowAtOnceBesideTheQueuedTips) {
    GameSession& game = OpenWidget();
    std::vector<std::string> tips;
    Engine::SignalConnection shown = game.Bus().Connect<Tovarek::Signal::OnUiDialogDidShowSignal>(
        [&](const Tovarek::Signal::OnUiDialogDidShowSignal& s) {
            if (auto* tip = dynamic_cast<UI::MessageBox::TipUi::TipUiDialog*>(s.Dialog.Get()))
                tips.push_back(tip->txtContent.Get() ? tip->txtContent.Get()->GetText() : std::string());
        });
    // S1's opening during the new game's start holds the next opening's tip back for its
    // cool-down: waited out first.
    auto& timer = game.Resolve<BusinessLogic::Timer::ITimer>();
    ASSERT_TRUE(game.RunUntil([&] { return !timer.IsTicking(30002); }, 60 * 40));
    auto* queued = Engine::FindObjectOfType<UI::MessageBox::TipUi::QueuedTipUi>();
    ASSERT_NE(queued, nullptr);
    queued->Show("第一条", Defined::TipUiType::Clue);
    queued->Show("第二条", Defined::TipUiType::Clue);
    game.Frames(2);
    ItemSchedule* s1 = Schedule(game, kS1);
    ASSERT_NE(s1, nullptr);
    s1->Finish();
    game.Frames(30);
    // S1's finish, then S2's opening, while the first queued tip still shows.
    EXPECT_THAT(tips, ::testing::ElementsAre("第一条", "初次相遇", "新 的 行 程 开 启 了"));
    EXPECT_TRUE(game.RunUntil([&] { return tips.size() == 4; }, 600));
    EXPECT_EQ(tips.back(), "第二条");
}

// The app opens on the season of the ongoing schedule: its row, the panel's battery need and the
// season's texts; the gift tab counts the gift schedules; the season tab comes back with a tap.
TEST_F(ScheduleScreensTest, TheScheduleAppOpensOnTheOngoingSeasonWithItsPanelAndGiftTab) {
    GameSession& game = OpenWidget();
    UIScheduleApp* app = OpenApp(game);
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(app->ShownSeason(), 134001001);
    auto* seasonList = app->GetGameObject().FindByPath("SafeArea/SeasonList")->GetComponent<UI::Schedule::UISeasonScheduleList>();
    ASSERT_NE(seasonList, nullptr);
    EXPECT_TRUE(seasonList->IsActive());
    EXPECT_THAT(seasonList->ShownSchedules(), ::testing::ElementsAre(kS1));
    auto* panel = seasonList->uiUnlockedSeason.Get();
    EXPECT_EQ(panel->txtHpNeedCount.Get()->GetText(), "看完还需3-5小电池");
    EXPECT_EQ(panel->txtScheduleCountTip.Get()->GetText(), "共7个日程");
    EXPECT_TRUE(panel->goSeasonHasOver.Get()->ActiveSelf());
    Engine::GameObject* row = Find("初次相遇");
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(seasonList->uiDifferentViewSwitch.Get()->goView.Get()->ActiveSelf()) << "no different view yet";
    Screenshot("app-season");
    EXPECT_TRUE(PixelIs(PixelAt(CentreOf(*row) + Engine::Vector2{0, -120}), kSurface)) << "the row's card";

    Tap(app->GetGameObject().FindByPath("SafeArea/Tabs/Gifts"));
    game.Seconds(1);
    auto* giftList = app->GetGameObject().FindByPath("SafeArea/GiftList")->GetComponent<UI::Schedule::UIGiftScheduleList>();
    EXPECT_TRUE(giftList->IsActive());
    EXPECT_FALSE(seasonList->IsActive());
    EXPECT_TRUE(giftList->ShownSchedules().empty());
    EXPECT_EQ(giftList->txtCurrentScheduleCount.Get()->GetText(), "礼物行程：0");
    Screenshot("app-gifts");

    Tap(app->GetGameObject().FindByPath("SafeArea/Tabs/Season134001001"));
    game.Seconds(1);
    EXPECT_TRUE(seasonList->IsActive());
    EXPECT_THAT(seasonList->ShownSchedules(), ::testing::ElementsAre(kS1));
}

// Reaching an ending opens its reveal: "07", the play button disabled until the title effect is
// over (the tip asked for 3.5 s after the frame animation, the button 2 s later); watching the ending's
// scene clears its red dot, and its close brings the after part.
TEST_F(ScheduleScreensTest, TheEndRevealShowsTheEndingThenItsSceneThenTheAfterPart) {
    GameSession& game = OpenWidget();
    std::vector<std::string> tips;
    Engine::SignalConnection shown = game.Bus().Connect<Tovarek::Signal::OnUiDialogDidShowSignal>(
        [&](const Tovarek::Signal::OnUiDialogDidShowSignal& s) {
            if (auto* tip = dynamic_cast<UI::MessageBox::TipUi::TipUiDialog*>(s.Dialog.Get()))
                tips.push_back(tip->txtContent.Get() ? tip->txtContent.Get()->GetText() : std::string());
        });
    game.Resolve<TK::GameBase::IItemUpdater>().AddItem(kEnd, 1);
    UI::Schedule::UIShowEnd* reveal = nullptr;
    ASSERT_TRUE(game.RunUntil([&] { return (reveal = Engine::FindObjectOfType<UI::Schedule::UIShowEnd>()) != nullptr; }, 30));
    EXPECT_EQ(reveal->State(), UI::Schedule::UIShowEnd::UIState::Before);
    EXPECT_EQ(reveal->txtIndex.Get()->GetText(), "07");
    EXPECT_EQ(reveal->txtEndName.Get()->GetText(), "雨夜离去");
    EXPECT_FALSE(reveal->btnPlayTree.Get()->Interactable());
    ASSERT_NE(reveal->gifPlayer.Get(), nullptr);
    EXPECT_FALSE(reveal->gifPlayer.Get()->sprites.empty()) << "the shown copy plays the template's frames";

    const std::string tip = "结局<color=#6df0ff>雨夜离去</color>";
    ASSERT_TRUE(game.RunUntil([&] { return reveal->goBefore.Get()->ActiveSelf(); }, 120)) << "the frame animation ends";
    game.Frames(200);  // 3.33 s
    EXPECT_THAT(tips, ::testing::Not(::testing::Contains(tip)));
    game.Frames(20);
    EXPECT_FALSE(reveal->btnPlayTree.Get()->Interactable());
    game.Frames(125);
    EXPECT_TRUE(reveal->btnPlayTree.Get()->Interactable());
    // Tips queue: it shows once those before it have gone.
    EXPECT_TRUE(game.RunUntil([&] { return std::find(tips.begin(), tips.end(), tip) != tips.end(); }, 1200));
    Screenshot("reveal-before");

    auto* end = reveal->ItemEnd();
    ASSERT_NE(end, nullptr);
    EXPECT_TRUE(end->IsDirty());
    Tap(&reveal->btnPlayTree.Get()->GetGameObject());
    game.Seconds(1);
    EXPECT_EQ(reveal->State(), UI::Schedule::UIShowEnd::UIState::TreePlaying);
    EXPECT_FALSE(end->IsDirty()) << "its red dot";
    ASSERT_NE(Find("UIEndSceneChat"), nullptr);
    Launcher().Hide(Defined::UiDialogType("UIEndSceneChat"));
    game.Seconds(2);
    EXPECT_EQ(reveal->State(), UI::Schedule::UIShowEnd::UIState::After);
    EXPECT_TRUE(reveal->goAfter.Get()->ActiveSelf());
    EXPECT_FALSE(reveal->goBefore.Get()->ActiveSelf());
    EXPECT_TRUE(reveal->goAfterBG.Get()->ActiveSelf());
    Screenshot("reveal-after");
    EXPECT_TRUE(PixelIs(PixelAt(CentreOf(*reveal->goAfterBG.Get())), kSurface)) << "the after part's card";

    Tap(&reveal->btnContinue.Get()->GetGameObject());
    game.Seconds(1);
    EXPECT_EQ(Engine::FindObjectOfType<UI::Schedule::UIShowEnd>(), nullptr);
}

// The endings app by its icon: the small endings by Order, each locked ("？？？？？？", no picture)
// until owned; once the first is reached, reopening shows its number, name and picture.
TEST_F(ScheduleScreensTest, TheEndingsAppShowsLockedAndUnlockedEndingsByOrder) {
    GameSession& game = OpenWidget();
    auto open = [&]() -> UI::Schedule::UIEndApp* {
        Tap(Find("结局"));
        UI::Schedule::UIEndApp* app = nullptr;
        game.RunUntil([&] { return (app = Engine::FindObjectOfType<UI::Schedule::UIEndApp>()) && app->GetGameObject().ActiveInHierarchy(); }, 120);
        game.Seconds(1);
        return app;
    };
    auto cells = [] {
        std::vector<UI::Schedule::UIEndItem*> items = Engine::FindObjectsOfType<UI::Schedule::UIEndItem>();
        std::sort(items.begin(), items.end(), [](auto* a, auto* b) { return a->EndConfig()->Order < b->EndConfig()->Order; });
        return items;
    };
    UI::Schedule::UIEndApp* app = open();
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(app->DisplayType(), Defined::EndType::Small);
    ASSERT_EQ(app->Models().size(), 2u);
    std::vector<UI::Schedule::UIEndItem*> shown = cells();
    ASSERT_EQ(shown.size(), 2u);
    for (UI::Schedule::UIEndItem* cell : shown) {
        EXPECT_EQ(cell->CurrentState(), "Locked");
        EXPECT_EQ(cell->GetComponent<UI::Schedule::UILockedEndItem>()->txtName.Get()->GetText(), "？？？？？？");
        EXPECT_FALSE(cell->GetGameObject().GetChild(0).ActiveSelf()) << "no picture";
    }
    EXPECT_EQ(shown[0]->txtIndex.Get()->GetText(), "07");
    EXPECT_EQ(shown[1]->txtIndex.Get()->GetText(), "08");
    EXPECT_FALSE(app->GetGameObject().FindByPath("SafeArea/Tabs/Small/RedDot/Dot")->ActiveSelf()) << "nothing new yet";
    Screenshot("endings-locked");

    Apps().KillAll();
    game.Seconds(1);
    game.Resolve<TK::GameBase::IItemUpdater>().AddItem(kEnd, 1);
    game.Seconds(1);
    Launcher().Hide(Defined::UiDialogType("UIShowEnd"));
    game.Seconds(1);
    app = open();
    ASSERT_NE(app, nullptr);
    shown = cells();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0]->CurrentState(), "Unlocked");
    EXPECT_EQ(shown[0]->GetComponent<UI::Schedule::UIUnlockedEndItem>()->txtName.Get()->GetText(), "雨夜离去");
    EXPECT_TRUE(shown[0]->GetGameObject().GetChild(0).ActiveSelf()) << "its picture";
    EXPECT_EQ(shown[1]->CurrentState(), "Locked");
    // The reveal was closed unwatched: the small endings' tab carries the new one's red dot.
    EXPECT_TRUE(app->GetGameObject().FindByPath("SafeArea/Tabs/Small/RedDot/Dot")->ActiveSelf());
    EXPECT_FALSE(app->GetGameObject().FindByPath("SafeArea/Tabs/Big/RedDot/Dot")->ActiveSelf());
    Screenshot("endings-unlocked");
    EXPECT_TRUE(PixelIs(PixelAt(CentreOf(shown[0]->GetGameObject().GetChild(0)) + Engine::Vector2{0, 100}), Color32{0x31, 0x45, 0x7C, 255}, 40))
        << "the night picture";
}

}  // namespace
}  // namespace Brevant::Installers::Testing
