// The sample story played through its screens from the start menu to its ending and on after a
// restart, headless at 1080 x 2340 on the stepped game clock from 2024-01-26 10:00, over the real
// services; a tap wherever a screen exists (the start menu, the desktop widget, the messenger,
// the schedule app and its rows, the special chat room, the timeline tab and its pop-ups, the
// investigation's screens, the scene-dialogue views, the memoir, the quiz app, the end reveal,
// the replay offer, the different view, the endings app, the album and its share and full
// screen), no screen stood in for.

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/dialogs/DialogSignals.h"
#include "framework/dialogs/UiDialog.h"
#include "framework/widgets/ToggleBase.h"
#include "logic/ends/ItemEnd.h"
#include "logic/memory/ItemIllustration.h"
#include "logic/quiz/ItemNormalQuiz.h"
#include "logic/schedule/ItemSchedule.h"
#include "online/share/ShareApi.h"
#include "online/simulated/SimulatedChannelSdk.h"
#include "platform/app/Application.h"
#include "platform/device/NativeBridge.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/device/NativeBridgePump.h"
#include "platform/render/PngCodec.h"
#include "platform/render/testing/PixelCheck.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/ScrollRect.h"
#include "platform/window/GameView.h"
#include "startup/testing/LogLines.h"
#include "startup/testing/MessengerDriver.h"
#include "startup/testing/SceneFixture.h"
#include "startup/testing/ScreenSession.h"
#include "startup/testing/StoryPlayer.h"
#include "ui/clue/IllustrationShare.h"
#include "ui/clue/IllustrationUnlock.h"
#include "ui/clue/UIIllustrationList.h"
#include "ui/quiz/QuizRules.h"
#include "ui/quiz/UIQuiz.h"
#include "ui/scenechat/UISceneChat.h"
#include "ui/schedule/UIEndApp.h"
#include "ui/schedule/UIMemoir.h"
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
using UI::Schedule::UIMemoir;
using UI::Schedule::UIMemoryItem;
using UI::Schedule::UIScheduleListItem;

constexpr std::int32_t kSeason = 134001001, kEnd = 141001001, kBattery = 108002001;
constexpr std::int32_t kAutoCard = 121001002, kCoins = 108001002, kL2 = 138001002, kL3 = 138001003;
constexpr std::int32_t kA = 102001001, kM1 = 114001001, kM2 = 114001002, kM3 = 114001003;
constexpr const char* kS2Name = "深夜来电";
constexpr const char* kS3Name = "往事";
constexpr const char* kS4Name = "抉择/结局";
constexpr Engine::Color32 kBackground{0xF4, 0xF5, 0xF7, 255}, kBlue{0x3C, 0x6F, 0xF0, 255}, kYellow{0xF7, 0xBA, 0x1E, 255};

class StoryScreensEndToEndTest : public ScreenTest {
protected:
    GameSessionOptions Options() {
        GameSessionOptions options;
        options.debugDate = "2024-01-26 10:00:00";
        options.pressStartAutomatically = false;
        options.remoteConfigFolder = remote.Path();
        // Every dialog that begins to show, from the start-up on.
        options.started = [this](Engine::Container& project) {
            dialogShown = project.Resolve<Engine::SignalBus>().Connect<Tovarek::Signal::OnUiDialogWillShowSignal>(
                [this](const Tovarek::Signal::OnUiDialogWillShowSignal& s) {
                    if (s.Dialog.Get()) dialogs.push_back(s.Dialog.Get()->GetGameObject().GetName());
                });
        };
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
    static bool Visible(Engine::Component& at, const char* path) {
        Engine::GameObject* o = at.GetGameObject().FindByPath(path);
        return o && o->ActiveInHierarchy();
    }
    static std::string Text(Engine::Component& at, const char* path) {
        Engine::GameObject* o = at.GetGameObject().FindByPath(path);
        Engine::Text* t = o ? o->GetComponent<Engine::Text>() : nullptr;
        return t ? t->GetText() : "<none>";
    }
    static std::string PriceOf(UIMemoryItem& cell) {
        Engine::GameObject* o = cell.GetGameObject().FindByPath("Info/Price");
        auto* price = o ? o->GetComponent<UI::Shop::UIPriceInfo>() : nullptr;
        return price && price->txtPrice.Get() ? price->txtPrice.Get()->GetText() : "<none>";
    }
    static bool RedDot(UIMemoir& app, const char* tab) {
        Engine::GameObject* o = app.GetGameObject().FindByPath(std::string("SafeArea/Tabs/") + tab + "/RedDot");
        return o && o->ActiveSelf();
    }
    // The memoir's year titles shown, top to bottom.
    static std::vector<std::string> YearTitles() {
        std::vector<UI::Schedule::UIMemoryCellGroupCategory*> shown;
        for (auto* h : Engine::FindObjectsOfType<UI::Schedule::UIMemoryCellGroupCategory>())
            if (h->Shown() && h->GetGameObject().ActiveInHierarchy()) shown.push_back(h);
        std::sort(shown.begin(), shown.end(), [](auto* a, auto* b) { return CentreOf(a->GetGameObject()).y < CentreOf(b->GetGameObject()).y; });
        std::vector<std::string> texts;
        for (auto* h : shown) texts.push_back(h->txtYear.Get() ? h->txtYear.Get()->GetText() : "");
        return texts;
    }
    static UI::Quiz::UIQuizMenu* QuizMenu() {
        for (auto* app : Engine::FindObjectsOfType<UI::Quiz::UIQuizMenu>())
            if (app->GetGameObject().ActiveInHierarchy()) return app;
        return nullptr;
    }
    static UI::Quiz::UIQuizMenuItem* LessonCard(UI::Quiz::UIQuizMenu& menu, int index) {
        for (auto* card : menu.GetGameObject().GetComponentsInChildren<UI::Quiz::UIQuizMenuItem>())
            if (card->QuizConfig() && card->txtIndex.Get() && card->txtIndex.Get()->GetText() == UI::Quiz::LessonIndexText(index))
                return card;
        return nullptr;
    }
    Engine::Testing::TempFolder remote;
    Engine::SignalConnection tipShown, dialogShown;
    std::vector<std::string> tips, dialogs;
};

TEST_F(StoryScreensEndToEndTest, TheSampleStoryFromTheStartMenuToItsEndingAndOnAfterARestart) {
    ASSERT_TRUE(CopyRemoteConfiguration(ContentFolder() / "testdata" / "remote", remote.Path(), R"({"Enabled": false})"));
    {
        GameSession& game = OpenGame(Options());
        ASSERT_TRUE(game.Opened());
        ASSERT_TRUE(ThroughTheStartMenu(true));
        RecordTips(game);
        Story run(game);
        // The automatic card comes with the first game scene, silently.
        EXPECT_TRUE(game.Inventory().HasItem(kAutoCard));
        EXPECT_EQ(std::count(dialogs.begin(), dialogs.end(), "UIUnlockIllustration"), 0);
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

        // S3's row opens the memoir on A's tab: the memory with its price, new mark and pulsing
        // end marker; a tap pays a battery and plays it.
        app = OpenScheduleApp();
        ASSERT_NE(app, nullptr);
        UIScheduleListItem* s3Row = AppRow(*app, kS3Name);
        ASSERT_NE(s3Row, nullptr);
        Tap(s3Row->goJump.Get());
        ASSERT_TRUE(game.RunUntil([&] { return run.Memoir() != nullptr; }, 120));
        game.Seconds(1);
        UIMemoir* memoir = run.Memoir();
        EXPECT_EQ(memoir->CurrContactId(), kA) << "memoir://zhoumingxuan";
        UIMemoryItem* m1 = run.MemoryCell(kM1);
        ASSERT_NE(m1, nullptr);
        EXPECT_TRUE(Visible(*m1, "Info/Price"));
        EXPECT_EQ(PriceOf(*m1), "1");
        EXPECT_TRUE(Visible(*m1, "NewMark"));
        EXPECT_FALSE(Visible(*m1, "Info/Arrow"));
        ASSERT_TRUE(Visible(*m1, "EndMarker"));
        EXPECT_TRUE(RedDot(*memoir, "A"));
        EXPECT_EQ(Text(*memoir, "SafeArea/Progress/Unlocked"), "1/1");
        EXPECT_EQ(Text(*memoir, "SafeArea/Progress/Watched"), "0/1");
        Engine::GameObject* endMarker = m1->GetGameObject().FindByPath("EndMarker");
        float widest = 0;
        for (int i = 0; i < 60; ++i, game.Frame()) widest = std::max(widest, endMarker->GetTransform().LocalScale().x);
        EXPECT_GT(widest, 1.02f) << "the end marker pulses";
        const std::int32_t beforeMemory = game.Count(kBattery);
        Tap(&m1->GetGameObject());
        game.Frames(3);
        EXPECT_EQ(game.Count(kBattery), beforeMemory - 1);
        m1 = run.MemoryCell(kM1);
        ASSERT_NE(m1, nullptr);
        EXPECT_TRUE(Visible(*m1, "Info/Arrow")) << "at once";
        EXPECT_FALSE(Visible(*m1, "Info/Price"));
        EXPECT_FALSE(Visible(*m1, "NewMark"));
        EXPECT_FALSE(RedDot(*memoir, "A"));
        EXPECT_EQ(Text(*memoir, "SafeArea/Progress/Unlocked"), "1/1");
        EXPECT_EQ(Text(*memoir, "SafeArea/Progress/Watched"), "1/1");
        ASSERT_NE(Find("UIMemorySceneChat"), nullptr);
        ASSERT_TRUE(run.PlayShownScene({}));
        game.Seconds(1);
        ASSERT_TRUE(run.CloseMemoir());
        EXPECT_TRUE(run.WaitForFinish(Story::kS3, 2));
        CloseApps();

        // Opened again by its icon, on every contact's tab: no marker once S3 is over; "2018年"
        // over one cell and a filler, "2019年" over two cells with their decorations, the third
        // memory locked.
        ClosePopUps();
        Tap(Find("回忆录"));
        ASSERT_TRUE(game.RunUntil([&] { return run.Memoir() != nullptr; }, 120));
        game.Seconds(1);
        memoir = run.Memoir();
        EXPECT_EQ(memoir->CurrContactId(), 0);
        UIMemoryItem *m2 = run.MemoryCell(kM2), *m3 = run.MemoryCell(kM3);
        m1 = run.MemoryCell(kM1);
        ASSERT_TRUE(m1 && m2 && m3);
        EXPECT_FALSE(Visible(*m1, "EndMarker"));
        EXPECT_EQ(m3->CurrentState(), "Locked");
        EXPECT_TRUE(Visible(*m3, "Lock"));
        Screenshot("memoir-all-after-s3");
        EXPECT_EQ(YearTitles(), (std::vector<std::string>{"2018年", "2019年"}));
        const Engine::Vector2 c1 = CentreOf(m1->GetGameObject()), c2 = CentreOf(m2->GetGameObject()),
                              c3 = CentreOf(m3->GetGameObject());
        EXPECT_LT(c2.y, c1.y) << "2018 above 2019";
        EXPECT_FLOAT_EQ(c1.y, c3.y);
        EXPECT_FLOAT_EQ(c2.x, c1.x);
        EXPECT_LT(c1.x, c3.x);
        EXPECT_TRUE(Engine::Testing::PixelIs(PixelAt(Engine::Vector2{c3.x, c2.y}), kBackground)) << "the filler";
        memoir->uiMemoryGrid.Get()->GetGameObject().GetComponent<Engine::ScrollRect>()->SetVerticalNormalizedPosition(0);
        game.Frames(2);
        Draw();
        const Engine::Vector2 d1 = CentreOf(m1->GetGameObject()), d3 = CentreOf(m3->GetGameObject());
        EXPECT_TRUE(Engine::Testing::PixelIs(PixelAt(d1 + Engine::Vector2{-207, 216}), kBlue)) << "the first decoration";
        EXPECT_TRUE(Engine::Testing::PixelIs(PixelAt(d3 + Engine::Vector2{207, 216}), kYellow)) << "the second decoration";
        ASSERT_TRUE(run.CloseMemoir());

        // The post and the investigation by taps, through the guides they start: the reply,
        // find-clues and follow guides at T1 and T2, the appoint guide at S6's finish, the
        // progress guide at the result.
        ASSERT_TRUE(run.PlayPost("同意"));
        ASSERT_TRUE(run.PlayInvestigation());
        ASSERT_EQ(run.State(Story::kS4), ScheduleState::Ongoing);
        for (std::int32_t guide : {106002003, 106002004, 106002005, 106002006, 106002007}) EXPECT_EQ(game.Count(guide), 1) << guide;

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

        // The quiz app S3 brought: "第1课" with its price, "第2课" locked.
        ClosePopUps();
        Tap(Find("UiManagerApps/DialogRoot/Desktop/SafeArea/Icons/课堂"));
        UI::Quiz::UIQuizMenu* menu = nullptr;
        ASSERT_TRUE(game.RunUntil([&] { return (menu = QuizMenu()) != nullptr; }, 120));
        game.Seconds(1);
        UI::Quiz::UIQuizMenuItem *l1 = LessonCard(*menu, 1), *l2 = LessonCard(*menu, 2);
        ASSERT_TRUE(l1 && l2);
        EXPECT_EQ(l1->CheckState(), UI::Quiz::QuizCardState::Ongoing);
        ASSERT_TRUE(l1->uiPriceInfo.Get()->GetGameObject().ActiveInHierarchy());
        EXPECT_EQ(l1->uiPriceInfo.Get()->txtPrice.Get()->GetText(), "1");
        EXPECT_EQ(l2->CheckState(), UI::Quiz::QuizCardState::Locked);
        Tap(&l2->GetGameObject());
        EXPECT_TRUE(game.RunUntil([&] { return TipSeen("需先完成前置课程才可以进入哦~"); }, 600));
        game.RunUntil([&] { return !Tips().IsBusy() && Tips().Waiting() == 0; }, 1200);

        // Lesson 1 answered wrong: paid, no points, nothing granted; paid again and right.
        std::int32_t batteriesBefore = game.Count(kBattery);
        const std::int32_t coinsBefore = game.Count(kCoins);
        EXPECT_EQ(run.TakeLesson(1, "海棠路"), std::optional<bool>(false));
        EXPECT_TRUE(TipSeen("课程结业！获得反渣成绩0分"));
        EXPECT_EQ(game.Count(kBattery), batteriesBefore - 1);
        EXPECT_EQ(game.Count(kCoins), coinsBefore);
        EXPECT_FALSE(game.Inventory().HasItem(kL2));
        batteriesBefore = game.Count(kBattery);
        EXPECT_EQ(run.TakeLesson(1, "梧桐街"), std::optional<bool>(true));
        EXPECT_TRUE(TipSeen("课程结业！获得反渣成绩10分"));
        EXPECT_EQ(game.Count(kBattery), batteriesBefore - 1);
        EXPECT_EQ(game.Count(kCoins), coinsBefore + 30);
        EXPECT_TRUE(game.Inventory().HasItem(kL2)) << "lesson 2 opens at once";
        // Lesson 2 passed: lesson 3 waits for the next day.
        EXPECT_EQ(run.TakeLesson(2, "先问清楚，再看他以后的表现"), std::optional<bool>(true));
        EXPECT_FALSE(game.Inventory().HasItem(kL3));
        ClosePopUps();
        tips.clear();
        Tap(Find("UiManagerApps/DialogRoot/Desktop/SafeArea/Icons/课堂"));
        ASSERT_TRUE(game.RunUntil([&] { return (menu = QuizMenu()) != nullptr; }, 120));
        game.Seconds(1);
        ASSERT_NE(LessonCard(*menu, 3), nullptr);
        EXPECT_EQ(LessonCard(*menu, 2)->CheckState(), UI::Quiz::QuizCardState::Finished);
        EXPECT_EQ(LessonCard(*menu, 3)->CheckState(), UI::Quiz::QuizCardState::Locked);
        Tap(&LessonCard(*menu, 3)->GetGameObject());
        EXPECT_TRUE(game.RunUntil([&] { return TipSeen("明天才可以解锁哦"); }, 600));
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
    CloseApps();

    // The album's first card shared to a friend through the share helper's stand-in: it gets the
    // framed area turned a quarter turn; the player's return reports the share.
    Engine::NativeBridge& bridge = Engine::NativeBridge::Current();
    Engine::NativeBridgePump pump(game.App().Loop(), bridge);
    Support::Simulated::SimulatedChannelSdk channel(bridge, {});
    game.Project().Bind<Support::Share::ShareApi>().AsCached();
    Tap(Find("回忆录"));
    ASSERT_TRUE(game.RunUntil([&] { return run.Memoir() != nullptr; }, 120));
    game.Seconds(1);
    Tap(run.Memoir()->GetGameObject().FindByPath("SafeArea/Album"));
    game.Seconds(1);
    auto* album = Engine::FindObjectOfType<UI::Clue::UIIllustrationList>();
    ASSERT_TRUE(album && album->GetGameObject().ActiveInHierarchy());
    const auto card = [] {
        for (auto* c : Engine::FindObjectsOfType<UI::Clue::UIIllustration>())
            if (c->GetGameObject().ActiveInHierarchy() && c->Record() && c->Record()->Id == kAutoCard) return c;
        return static_cast<UI::Clue::UIIllustration*>(nullptr);
    };
    const auto shown = [](const auto& ref) { return ref.Get() && ref.Get()->GetGameObject().ActiveInHierarchy(); };
    ASSERT_NE(card(), nullptr);
    Screenshot("album-main");
    EXPECT_TRUE(Engine::Testing::PixelIs(PixelAt(CentreOf(card()->GetGameObject()) + Engine::Vector2{300, 40}),
                                         Engine::Color32{0xFF, 0xFF, 0xFF, 255}))
        << "the card";
    ASSERT_TRUE(shown(card()->btnShare));
    EXPECT_EQ(card()->txtShareButton.Get()->GetText(), "分享解锁大图");
    EXPECT_FALSE(shown(card()->btnShowDetailImage));
    Tap(&card()->btnShare.Get()->GetGameObject());
    game.Seconds(1);
    auto* share = Engine::FindObjectOfType<UI::Clue::UIShareIllustration>();
    ASSERT_TRUE(share && share->GetGameObject().ActiveInHierarchy());
    const auto corners = share->target.Get()->GetWorldCorners();
    const int width = static_cast<int>(corners[2].x - corners[0].x), height = static_cast<int>(corners[2].y - corners[0].y);
    const std::filesystem::path picture = Support::Share::ShareApi::SharedImagePath();
    std::filesystem::remove(picture);
    tips.clear();
    const Engine::GameView drawn(game.App());  // draws each frame's end, as the window does
    Tap(&share->btnShareToWechat.Get()->GetGameObject());
    game.Frames(3);
    const auto calls = bridge.CallsTo(Support::Share::ShareApi::kJavaClass, "shareImageToWechat");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args, Engine::Json::array({picture.string(), kAutoCard}));
    auto png = Engine::Png::Load(picture);
    ASSERT_TRUE(png) << png.ErrorText();
    EXPECT_EQ((*png)->Width(), height);
    EXPECT_EQ((*png)->Height(), width);
    // The helper answers at once; the share counts when the game has the focus again.
    game.App().SetFocused(false);
    game.Seconds(1);
    EXPECT_FALSE(TipSeen("分享成功!"));
    EXPECT_TRUE(share->GetGameObject().ActiveInHierarchy());
    game.App().SetFocused(true);
    EXPECT_TRUE(game.RunUntil([&] { return TipSeen("分享成功!"); }, 300));
    game.Seconds(1);
    EXPECT_FALSE(share->GetGameObject().ActiveInHierarchy()) << "the dialog hides";
    EXPECT_TRUE(game.Inventory().GetItem<BusinessLogic::Illustration::ItemIllustration>(kAutoCard)->HasShared());
    EXPECT_EQ(card()->txtShareButton.Get()->GetText(), "分享图片");
    ASSERT_TRUE(shown(card()->btnShowDetailImage));

    // The full screen: its buttons slide away, and are back when it shows again.
    Tap(&card()->btnShowDetailImage.Get()->GetGameObject());
    game.Seconds(1);
    auto* full = Engine::FindObjectOfType<UI::Clue::UIFullScreenIllustration>();
    ASSERT_TRUE(full && full->GetGameObject().ActiveInHierarchy());
    Screenshot("illustration-full-screen");
    Tap(&full->btnHideButtons.Get()->GetGameObject());
    game.Seconds(1);
    EXPECT_LT(full->rectTransformButtons.Get()->AnchoredPosition().y, 0) << "slid away";
    Tap(&full->btnHide.Get()->GetGameObject());
    game.Seconds(1);
    EXPECT_FALSE(full->GetGameObject().ActiveInHierarchy());
    Tap(&card()->btnShowDetailImage.Get()->GetGameObject());
    game.Seconds(1);
    ASSERT_TRUE(full->GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(full->rectTransformButtons.Get()->AnchoredPosition().y, 134);
    CloseApps();

    // Lesson 3 opens at midnight on the game's clock.
    EXPECT_FALSE(game.Inventory().HasItem(kL3));
    const Engine::DateTime now = game.Now();
    game.Pass(now.Date().AddDays(1) - now + Engine::TimeSpan::FromSeconds(1));
    game.Seconds(1);
    EXPECT_TRUE(game.Inventory().HasItem(kL3));
    EXPECT_FALSE(log_.Contains(Engine::LogLevel::Error, "")) << ErrorLines(log_);
}

}  // namespace
}  // namespace Brevant::Installers::Testing
