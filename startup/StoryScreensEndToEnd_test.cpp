// The sample story played through its screens from the start menu to its ending and on after a
// restart, headless at 1080 x 2340 on the stepped game clock from 2024-01-26 10:00, over the real
// services; a tap wherever a screen exists (the start menu, the desktop widget, the messenger,
// the schedule app and its rows, the special chat room, the timeline tab and its pop-ups, the
// investigation's screens, the scene-dialogue views, the end reveal, the replay offer, the
// different view and the endings app), the double for the memory.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/dialogs/DialogSignals.h"
#include "framework/dialogs/UiDialog.h"
#include "framework/widgets/ToggleBase.h"
#include "logic/ends/ItemEnd.h"
#include "logic/schedule/ItemSchedule.h"
#include "platform/render/testing/PixelCheck.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/text/Text.h"
#include "startup/testing/LogLines.h"
#include "startup/testing/MessengerDriver.h"
#include "startup/testing/SceneFixture.h"
#include "startup/testing/ScreenSession.h"
#include "startup/testing/StoryPlayer.h"
#include "ui/scenechat/UISceneChat.h"
#include "ui/schedule/UIEndApp.h"
#include "ui/schedule/UIScheduleApp.h"
#include "ui/schedule/UIScheduleDifferentViewButton.h"
#include "ui/schedule/UIScheduleRows.h"
#include "ui/schedule/UIShowEnd.h"
#include "ui/shell/TipUiDialogs.h"
#include "ui/shop/UIPriceInfo.h"
#include "ui/widgets/ItemWidgets.h"

namespace Brevant::Installers::Testing {
namespace {

using BusinessLogic::Schedule::ItemSchedule;
using Defined::ScheduleState;
using Story = StoryPlayer;
using UI::Schedule::UIScheduleApp;
using UI::Schedule::UIScheduleListItem;

constexpr std::int32_t kSeason = 134001001, kEnd = 141001001, kBattery = 108002001;
constexpr const char* kS2Name = "深夜来电";
constexpr const char* kS4Name = "抉择/结局";

class StoryScreensEndToEndTest : public ScreenTest {
protected:
    GameSessionOptions Options() {
        GameSessionOptions options;
        options.debugDate = "2024-01-26 10:00:00";
        options.pressStartAutomatically = false;
        options.remoteConfigFolder = remote.Path();
        return options;
    }
    Engine::GameObject* Shown(const char* path, int frames = 1800) {
        Engine::GameObject* object = nullptr;
        const bool came = Game().RunUntil(
            [&] {
                object = Engine::GameObject::Find(path);
                return object && object->ActiveInHierarchy();
            },
            frames);
        return came ? object : nullptr;
    }
    // 登录, the agreement's 同意 the first time, the notices, 进入游戏: each a tap.
    bool ThroughTheStartMenu(bool firstTime) {
        GameSession& game = Game();
        Engine::GameObject* login = Shown("SceneContext/Canvas/StartMenu/Login/LoginButton");
        if (!login) return false;
        game.Frames(120);  // the splash fades off it
        Tap(login);
        if (firstTime) {
            Engine::GameObject* agree = Shown("SceneContext/Canvas/UiManagerDefault/DialogRoot/UIUserAgreementHalvorn/Buttons/Confirm");
            if (!agree) return false;
            game.Frames(30);
            Tap(agree);
        }
        Engine::GameObject* enter = Shown("SceneContext/Canvas/StartMenu/StartButton");
        if (!enter) return false;
        game.Frames(30);
        constexpr const char* kNotice = "SceneContext/Canvas/UiManagerDefault/DialogRoot/UINotice/Confirm";
        for (Engine::GameObject* confirm = Shown(kNotice, 120); confirm; confirm = Shown(kNotice, 120)) {
            game.Frames(30);
            Tap(confirm);
            game.Frames(30);
        }
        Tap(enter);
        return game.RunToLogin();
    }
    void RecordTips(GameSession& game) {
        tipShown = game.Bus().Connect<Tovarek::Signal::OnUiDialogDidShowSignal>([this](const Tovarek::Signal::OnUiDialogDidShowSignal& s) {
            if (auto* tip = dynamic_cast<UI::MessageBox::TipUi::TipUiDialog*>(s.Dialog.Get()))
                tips.push_back(tip->txtContent.Get() ? tip->txtContent.Get()->GetText() : std::string());
        });
    }
    bool TipSeen(const std::string& text) const { return std::find(tips.begin(), tips.end(), text) != tips.end(); }
    UIScheduleApp* OpenScheduleApp() {
        Engine::GameObject* icon = Find("行程");
        if (!icon) return nullptr;
        // A tip sliding over the icon takes the tap: the player waits for it to go.
        Game().RunUntil([&] { return Uncovered(*icon); }, 60 * 5);
        Tap(icon);
        UIScheduleApp* app = nullptr;
        Game().RunUntil([&] { return (app = Engine::FindObjectOfType<UIScheduleApp>()) && app->GetGameObject().ActiveInHierarchy(); }, 120);
        Game().Seconds(1);
        return app;
    }
    static UI::Schedule::UISeasonScheduleList* SeasonList(UIScheduleApp& app) {
        return app.GetGameObject().FindByPath("SafeArea/SeasonList")->GetComponent<UI::Schedule::UISeasonScheduleList>();
    }
    // The app's row of a schedule by its name (names may hold a slash: no path).
    static UIScheduleListItem* AppRow(UIScheduleApp& app, const std::string& name) {
        for (auto* row : app.GetGameObject().GetComponentsInChildren<UIScheduleListItem>()) {
            if (row->GetGameObject().ActiveInHierarchy() && row->GetGameObject().GetName() == name) return row;
        }
        return nullptr;
    }
    // What the story granted pops up over the desktop: each closed by its button.
    void ClosePopUps() {
        for (int i = 0; i < 8; ++i) {
            UI::UICommonAcquireItem* shown = nullptr;
            for (auto* popUp : Engine::FindObjectsOfType<UI::UICommonAcquireItem>()) {
                if (popUp->IsActiveAndEnabled() && popUp->btnHideDefault.Get()) shown = popUp;
            }
            if (!shown) return;
            Tap(&shown->btnHideDefault.Get()->GetGameObject());
            Game().Seconds(1);
        }
    }
    void CloseApps() {
        Apps().KillAll();
        Game().Seconds(1);
    }
    Engine::Testing::TempFolder remote;
    Engine::SignalConnection tipShown;
    std::vector<std::string> tips;
};

TEST_F(StoryScreensEndToEndTest, TheSampleStoryFromTheStartMenuToItsEndingAndOnAfterARestart) {
    ASSERT_TRUE(CopyRemoteConfiguration(ContentFolder() / "testdata" / "remote", remote.Path(), R"({"Enabled": false})"));
    {
        GameSession& game = OpenGame(Options());
        ASSERT_TRUE(game.Opened());
        ASSERT_TRUE(ThroughTheStartMenu(true));
        RecordTips(game);
        Story run(game);
        game.Seconds(4);  // C1 delivered in the background up to its choice

        // The desktop widget: S1 with its battery; its play button opens the messenger.
        auto* widget = Engine::FindObjectOfType<UI::Schedule::UIScheduleListWidget>();
        ASSERT_NE(widget, nullptr);
        ASSERT_EQ(widget->Rows().size(), 1u);
        UIScheduleListItem* s1Row = widget->Rows().at(0);
        EXPECT_EQ(s1Row->GetGameObject().GetName(), "初次相遇");
        EXPECT_EQ(s1Row->cost.Get()->txtPrice.Get()->GetText(), "1");
        Tap(s1Row->goJump.Get());
        game.Seconds(1);
        ASSERT_TRUE(run.PlayFirstChat("好啊"));
        EXPECT_EQ(run.State(Story::kS1), ScheduleState::Finished);
        EXPECT_TRUE(TipSeen("初次相遇")) << "S1's finish tip";

        // The schedule app on the first season: S2 above S1, the battery still needed.
        UIScheduleApp* app = OpenScheduleApp();
        ASSERT_NE(app, nullptr);
        EXPECT_EQ(app->ShownSeason(), kSeason);
        auto* list = SeasonList(*app);
        EXPECT_THAT(list->ShownSchedules(), ::testing::ElementsAre(Story::kS2, Story::kS1));
        EXPECT_EQ(list->uiUnlockedSeason.Get()->txtHpNeedCount.Get()->GetText(), "看完还需2-4小电池");

        // S2's row: a battery, the late call's room, played by taps.
        UIScheduleListItem* s2Row = AppRow(*app, kS2Name);
        ASSERT_NE(s2Row, nullptr);
        EXPECT_EQ(s2Row->cost.Get()->txtPrice.Get()->GetText(), "1");
        const std::int32_t batteries = game.Count(kBattery);
        Tap(s2Row->goJump.Get());
        game.Seconds(0.5);
        EXPECT_EQ(game.Count(kBattery), batteries - 1);
        MessengerDriver messenger(game);
        ASSERT_NE(messenger.Room(), nullptr) << "the special chat room";
        ASSERT_TRUE(run.PlaySpecialChat("他说了什么？"));
        EXPECT_EQ(run.State(Story::kS2), ScheduleState::Finished);
        CloseApps();

        // The memory in the double of its screen, the post and the investigation by taps.
        ASSERT_TRUE(run.PlayMemory());
        ASSERT_TRUE(run.PlayPost("同意"));
        ASSERT_TRUE(run.PlayInvestigation());
        ASSERT_EQ(run.State(Story::kS4), ScheduleState::Ongoing);

        // S4's row: a battery, its scene, "离开": blocked by the ending, its marker pulsing.
        ClosePopUps();
        app = OpenScheduleApp();
        ASSERT_NE(app, nullptr);
        UIScheduleListItem* s4Row = AppRow(*app, kS4Name);
        ASSERT_NE(s4Row, nullptr);
        EXPECT_EQ(s4Row->cost.Get()->txtPrice.Get()->GetText(), "1");
        const std::int32_t before = game.Count(kBattery);
        Tap(s4Row->goJump.Get());
        game.Frames(20);
        EXPECT_EQ(game.Count(kBattery), before - 1);
        ASSERT_NE(Find("UIScheduleSceneChat"), nullptr);
        ASSERT_TRUE(run.PlayShownScene("离开"));
        EXPECT_EQ(run.State(Story::kS4), ScheduleState::EndBlocked);

        // The reveal: "07"; the tip 3.5 s after its frame animation, the play button 2 s later.
        UI::Schedule::UIShowEnd* reveal = nullptr;
        ASSERT_TRUE(game.RunUntil([&] { return (reveal = Engine::FindObjectOfType<UI::Schedule::UIShowEnd>()) != nullptr; }, 120));
        EXPECT_EQ(reveal->txtIndex.Get()->GetText(), "07");
        ASSERT_TRUE(game.RunUntil([&] { return reveal->goBefore.Get()->ActiveSelf(); }, 120)) << "the frame animation ends";
        game.Frames(220);
        EXPECT_FALSE(reveal->btnPlayTree.Get()->Interactable());
        game.Frames(125);
        EXPECT_TRUE(reveal->btnPlayTree.Get()->Interactable());
        EXPECT_TRUE(game.RunUntil([&] { return TipSeen("结局<color=#6df0ff>雨夜离去</color>"); }, 1200));
        Tap(&reveal->btnPlayTree.Get()->GetGameObject());
        game.Frames(20);
        ASSERT_NE(Find("UIEndSceneChat"), nullptr);
        ASSERT_TRUE(run.PlayShownScene({}));
        ASSERT_TRUE(game.RunUntil([&] { return reveal->State() == UI::Schedule::UIShowEnd::UIState::After; }, 300));
        game.Seconds(1);
        EXPECT_TRUE(reveal->goAfterBG.Get()->ActiveSelf());
        Tap(&reveal->btnContinue.Get()->GetGameObject());
        game.Seconds(1);

        // Back in the app: the end-blocked row on top with its pulsing marker; its different view
        // waits for the season's end.
        s4Row = AppRow(*app, kS4Name);
        ASSERT_NE(s4Row, nullptr);
        EXPECT_EQ(SeasonList(*app)->ShownSchedules().at(0), Story::kS4);
        Engine::GameObject* marker = s4Row->goHasEndAttached.Get();
        ASSERT_TRUE(marker->ActiveInHierarchy());
        float largest = 0;
        for (int i = 0; i < 60; ++i, game.Frame()) largest = std::max(largest, marker->GetTransform().LocalScale().x);
        EXPECT_GT(largest, 1.02f) << "the marker pulses";
        // Drawn: the end-blocked row above the finished ones, below the panel, on its white card.
        UIScheduleListItem* finishedRow = AppRow(*app, "委托侦探");  // S7, the last finished
        ASSERT_NE(finishedRow, nullptr);
        EXPECT_LT(CentreOf(s4Row->GetGameObject()).y, CentreOf(finishedRow->GetGameObject()).y);
        EXPECT_LT(CentreOf(SeasonList(*app)->uiUnlockedSeason.Get()->GetGameObject()).y, CentreOf(s4Row->GetGameObject()).y);
        Screenshot("season-after-the-end-block");
        EXPECT_TRUE(Engine::Testing::PixelIs(PixelAt(CentreOf(s4Row->GetGameObject()) + Engine::Vector2{0, 100}),
                                             Engine::Color32{0xFF, 0xFF, 0xFF, 255}))
            << "the row's card";
        auto* differentView = s4Row->uiScheduleDifferentViewButton.Get();
        ASSERT_NE(differentView, nullptr);
        ASSERT_TRUE(differentView->goView.Get()->ActiveInHierarchy());
        Tap(&differentView->btnSceneChat.Get()->GetGameObject());
        game.Frames(30);
        EXPECT_TRUE(game.RunUntil([&] { return TipSeen("内含剧透，本季完成后才可查看"); }, 600));
        EXPECT_TRUE(differentView->goNew.Get()->ActiveSelf());
        CloseApps();
        game.Seconds(3);
    }
    Close();

    // A fresh game over the same folder: after the login the replay is offered.
    GameSession& game = OpenGame(Options());
    ASSERT_TRUE(game.Opened());
    Engine::GameObject* offer = nullptr;
    ASSERT_TRUE(ThroughTheStartMenu(false));
    RecordTips(game);
    Story run(game);
    ASSERT_TRUE(game.RunUntil([&] { return (offer = Engine::GameObject::Find("UIConfirmToReplayEndSchedule")) && offer->ActiveInHierarchy(); }, 120));
    EXPECT_EQ(offer->FindByPath("Content")->GetComponent<Engine::Text>()->GetText(), "「抉择/结局」");
    game.Frames(30);
    Tap(offer->FindByPath("Buttons/Confirm"));
    game.Frames(20);
    ASSERT_NE(Find("UIScheduleReplayEndSceneChat"), nullptr);
    ASSERT_TRUE(run.PlayShownScene("原谅他"));
    EXPECT_EQ(run.State(Story::kS4), ScheduleState::Finished);
    EXPECT_EQ(run.State(Story::kS5), ScheduleState::Ongoing);
    // C2 delivers in the background and ends S5; three frames later the tip chat comes.
    ASSERT_TRUE(run.WaitForFinish(Story::kS5, 10));
    EXPECT_FALSE(game.Inventory().HasItem(Story::kTip));
    game.Frames(3);
    EXPECT_TRUE(game.Inventory().HasItem(Story::kTip));
    game.Seconds(3);

    // The season is over: all read, the switch narrows the list to S4, whose different view plays.
    UIScheduleApp* app = OpenScheduleApp();
    ASSERT_NE(app, nullptr);
    auto* list = SeasonList(*app);
    EXPECT_EQ(list->uiUnlockedSeason.Get()->txtHpNeedCount.Get()->GetText(), "已看完");
    auto* viewSwitch = list->uiDifferentViewSwitch.Get();
    ASSERT_TRUE(viewSwitch->goView.Get()->ActiveInHierarchy()) << "the switch appears";
    Tap(&viewSwitch->toggleSwitch.Get()->GetGameObject());
    game.Seconds(1);
    EXPECT_EQ(viewSwitch->txtSwitchTip.Get()->GetText(), "多视角行程");
    EXPECT_THAT(list->ShownSchedules(), ::testing::ElementsAre(Story::kS4));
    UIScheduleListItem* s4Row = AppRow(*app, kS4Name);
    ASSERT_NE(s4Row, nullptr);
    auto* differentView = s4Row->uiScheduleDifferentViewButton.Get();
    EXPECT_TRUE(differentView->goNew.Get()->ActiveSelf());
    Tap(&differentView->btnSceneChat.Get()->GetGameObject());
    game.Frames(20);
    auto* view = Engine::FindObjectOfType<UI::SceneChat::UISceneChat>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetGameObject().GetName(), "UIDifferentViewSceneChat");
    ASSERT_TRUE(view->DialogueTree);
    EXPECT_EQ(view->DialogueTree->Name(), "scene_s4_b");
    EXPECT_TRUE(differentView->goNew.Get()->ActiveSelf()) << "until it closes";
    ASSERT_TRUE(run.PlayShownScene({}));
    game.Seconds(1);
    EXPECT_FALSE(differentView->goNew.Get()->ActiveSelf());
    EXPECT_TRUE(run.Schedule(Story::kS4)->HasCheckDifferentViewDialog());
    CloseApps();

    // The endings app: the reached one by its number, name and picture, the other locked.
    Tap(Find("结局"));
    UI::Schedule::UIEndApp* endings = nullptr;
    game.RunUntil([&] { return (endings = Engine::FindObjectOfType<UI::Schedule::UIEndApp>()) && endings->GetGameObject().ActiveInHierarchy(); }, 120);
    game.Seconds(1);
    ASSERT_NE(endings, nullptr);
    std::vector<UI::Schedule::UIEndItem*> cells = Engine::FindObjectsOfType<UI::Schedule::UIEndItem>();
    std::sort(cells.begin(), cells.end(), [](auto* a, auto* b) { return a->EndConfig()->Order < b->EndConfig()->Order; });
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[0]->txtIndex.Get()->GetText(), "07");
    EXPECT_EQ(cells[0]->CurrentState(), "Unlocked");
    EXPECT_EQ(cells[0]->GetComponent<UI::Schedule::UIUnlockedEndItem>()->txtName.Get()->GetText(), "雨夜离去");
    EXPECT_TRUE(cells[0]->GetGameObject().GetChild(0).ActiveSelf()) << "its picture";
    EXPECT_EQ(cells[1]->CurrentState(), "Locked");
    EXPECT_EQ(cells[1]->GetComponent<UI::Schedule::UILockedEndItem>()->txtName.Get()->GetText(), "？？？？？？");
    EXPECT_TRUE(game.Inventory().HasItem(kEnd));
    EXPECT_FALSE(log_.Contains(Engine::LogLevel::Error, "")) << ErrorLines(log_);
}

}  // namespace
}  // namespace Brevant::Installers::Testing
