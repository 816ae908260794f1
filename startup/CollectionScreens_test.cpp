// The collection screens in the real game, from a new archive over the sample content, drawn by
// the real renderer at 1080 x 2340 with each picture written to the test output folder: the
// memoir opened by its icon and by its links, its year groups, tabs, counters and cells, a first
// watch paid by taps and one refused for want of batteries; the illustration cards granted at the
// start and by a schedule's finish, the unlock dialog and the album's tabs; the quiz app's cards,
// its answer panel, a lesson passed by taps and the lessons it opens.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ui/clue/IllustrationShare.h"
#include "ui/effects/UIGifPlayer.h"
#include "platform/ui/widgets/ScrollRect.h"
#include "online/share/ShareApi.h"
#include "platform/window/GameView.h"
#include "platform/render/PngCodec.h"
#include "platform/device/NativeBridge.h"
#include "platform/device/ScriptedNativeClass.h"
#include "logic/signals/ShareAndGameSignals.h"
#include "framework/dialogs/DialogSignals.h"
#include "framework/inventory/IItemGetter.h"
#include "framework/inventory/IItemUpdater.h"
#include "logic/memory/ItemIllustration.h"
#include "logic/memory/ItemMemory.h"
#include "logic/quiz/ItemNormalQuiz.h"
#include "logic/schedule/ItemSchedule.h"
#include "ui/clue/IllustrationUnlock.h"
#include "ui/clue/UIIllustrationList.h"
#include "ui/effects/UIGifPlayerV2.h"
#include "ui/quiz/UIQuiz.h"
#include "ui/scenechat/UISceneChatVariants.h"
#include "ui/shell/TipUiDialogs.h"
#include "startup/testing/StoryPlayer.h"
#include "platform/render/testing/PixelCheck.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/text/Text.h"
#include "startup/testing/ScreenSession.h"
#include "startup/testing/LogLines.h"
#include "ui/schedule/UIMemoir.h"
#include "ui/shell/UIAppLauncher.h"
#include "ui/shop/UIPriceInfo.h"

namespace Brevant::Installers::Testing {
namespace {

using Engine::Color32;
using Engine::Testing::PixelIs;
using UI::Schedule::UIMemoir;
using UI::Schedule::UIMemoryItem;

constexpr std::int32_t kM1 = 114001001, kM2 = 114001002, kM3 = 114001003, kBattery = 108002001;
constexpr Color32 kSurface{0xFF, 0xFF, 0xFF, 255}, kBackground{0xF4, 0xF5, 0xF7, 255}, kBlue{0x3C, 0x6F, 0xF0, 255},
    kYellow{0xF7, 0xBA, 0x1E, 255};

class CollectionScreensTest : public ScreenTest {
protected:
    GameSession& OpenDesktop() {
        GameSession& game = OpenGame();
        EXPECT_TRUE(game.Opened());
        EXPECT_TRUE(game.RunUntil([&] { return Find("回忆录") != nullptr; }, 600)) << "no memoir icon";
        game.Seconds(1);
        return game;
    }
    static UIMemoir* Memoir() {
        for (auto* app : Engine::FindObjectsOfType<UIMemoir>())
            if (app->GetGameObject().ActiveInHierarchy()) return app;
        return nullptr;
    }
    UIMemoir* OpenByIcon(GameSession& game) {
        Tap(Find("回忆录"));
        game.RunUntil([&] { return Memoir() != nullptr; }, 120);
        game.Seconds(1);
        return Memoir();
    }
    // The memory cells shown, top to bottom and left to right.
    static std::vector<UIMemoryItem*> Cells() {
        std::vector<UIMemoryItem*> cells;
        for (auto* cell : Engine::FindObjectsOfType<UIMemoryItem>())
            if (cell->MemoryConfig() && cell->GetGameObject().ActiveInHierarchy()) cells.push_back(cell);
        std::sort(cells.begin(), cells.end(), [](auto* a, auto* b) {
            const Engine::Vector2 pa = CentreOf(a->GetGameObject()), pb = CentreOf(b->GetGameObject());
            return pa.y != pb.y ? pa.y < pb.y : pa.x < pb.x;
        });
        return cells;
    }
    // The year titles shown, top to bottom.
    static std::vector<std::string> Headers() {
        std::vector<UI::Schedule::UIMemoryCellGroupCategory*> shown;
        for (auto* h : Engine::FindObjectsOfType<UI::Schedule::UIMemoryCellGroupCategory>())
            if (h->Shown() && h->GetGameObject().ActiveInHierarchy()) shown.push_back(h);
        std::sort(shown.begin(), shown.end(), [](auto* a, auto* b) { return CentreOf(a->GetGameObject()).y < CentreOf(b->GetGameObject()).y; });
        std::vector<std::string> texts;
        for (auto* h : shown) texts.push_back(h->txtYear.Get() ? h->txtYear.Get()->GetText() : "");
        return texts;
    }
    static std::vector<std::int32_t> CellIds() {
        std::vector<std::int32_t> ids;
        for (UIMemoryItem* cell : Cells()) ids.push_back(cell->MemoryConfig()->Id);
        return ids;
    }
    static UIMemoryItem* Cell(std::int32_t id) {
        for (UIMemoryItem* cell : Cells())
            if (cell->MemoryConfig()->Id == id) return cell;
        return nullptr;
    }
    static std::string Text(Engine::Component& app, const char* path) {
        Engine::GameObject* o = app.GetGameObject().FindByPath(path);
        Engine::Text* t = o ? o->GetComponent<Engine::Text>() : nullptr;
        return t ? t->GetText() : "<none>";
    }
    static bool Shown(UIMemoryItem& cell, const char* path) {
        Engine::GameObject* o = cell.GetGameObject().FindByPath(path);
        return o && o->ActiveInHierarchy();
    }
    static bool RedDot(UIMemoir& app, const char* tab) {
        Engine::GameObject* o = app.GetGameObject().FindByPath(std::string("SafeArea/Tabs/") + tab + "/RedDot");
        return o && o->ActiveSelf();
    }
    TK::GameBase::IItemGetter& Items(GameSession& game) { return game.Resolve<TK::GameBase::IItemGetter>(); }
    template <class T>
    static T* Shown() {
        for (auto* o : Engine::FindObjectsOfType<T>())
            if (o->GetGameObject().ActiveInHierarchy()) return o;
        return nullptr;
    }
    // The texts of the tips that show from now on.
    void ListenToTips(GameSession& game) {
        tipConnection = game.Bus().Connect<Tovarek::Signal::OnUiDialogDidShowSignal>([this](const Tovarek::Signal::OnUiDialogDidShowSignal& s) {
            if (auto* tip = dynamic_cast<UI::MessageBox::TipUi::TipUiDialog*>(s.Dialog.Get()))
                tips.push_back(tip->txtContent.Get() ? tip->txtContent.Get()->GetText() : std::string());
        });
    }
    // The coins' pop-ups of a pass, tapped away.
    void ConfirmGains(GameSession& game) {
        for (int i = 0; i < 4; ++i) {
            Engine::GameObject* canvas = Engine::GameObject::Find("SceneContext/Canvas");
            Engine::GameObject* ok = canvas ? canvas->FindByPath("UiManagerDefault/DialogRoot/UICommonAcquireItem/Card/Confirm") : nullptr;
            if (!ok || !ok->ActiveInHierarchy()) return;
            Tap(ok);
            game.Seconds(1);
        }
    }
    std::vector<std::string> tips;
    Engine::SignalConnection tipConnection;
};

// Opened by its icon the memoir shows every contact's memories, locked, by year; once two are
// owned the all tab reads "2018年" over one cell and a filler, "2019年" over two cells with the
// two decorations, the third still locked; the counters follow the picks.
TEST_F(CollectionScreensTest, TheMemoirGroupsEveryMemoryByYearOnItsAllTab) {
    GameSession& game = OpenDesktop();
    UIMemoir* app = OpenByIcon(game);
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(app->CurrContactId(), 0) << "the all-contacts tab";
    EXPECT_EQ(CellIds(), (std::vector<std::int32_t>{kM2, kM1, kM3}));
    for (UIMemoryItem* cell : Cells()) EXPECT_EQ(cell->CurrentState(), "Locked") << cell->MemoryConfig()->Id;
    EXPECT_EQ(Text(*app, "SafeArea/Progress/Unlocked"), "0/3");
    EXPECT_EQ(Text(*app, "SafeArea/Progress/Watched"), "0/0");

    auto& updater = game.Resolve<TK::GameBase::IItemUpdater>();
    updater.AddItem(kM1, 1);
    updater.AddItem(kM2, 1);
    game.Seconds(1);
    EXPECT_EQ(Text(*app, "SafeArea/Progress/Unlocked"), "2/3");
    EXPECT_EQ(Text(*app, "SafeArea/Progress/Watched"), "0/2");
    ASSERT_EQ(CellIds(), (std::vector<std::int32_t>{kM2, kM1, kM3}));
    UIMemoryItem* m1 = Cell(kM1);
    UIMemoryItem* m2 = Cell(kM2);
    UIMemoryItem* m3 = Cell(kM3);
    EXPECT_EQ(m1->CurrentState(), "Unlocked");
    EXPECT_EQ(m3->CurrentState(), "Locked");
    EXPECT_EQ(Headers(), (std::vector<std::string>{"2018年", "2019年"}));
    EXPECT_EQ(m1->GetGameObject().FindByPath("Info/Date")->GetComponent<Engine::Text>()->GetText(), "5月3日");
    EXPECT_TRUE(Shown(*m1, "NewMark"));
    EXPECT_TRUE(Shown(*m1, "Info/Price"));
    EXPECT_FALSE(Shown(*m1, "Info/Arrow"));
    EXPECT_TRUE(Shown(*m1, "EndMarker")) << "S3 is not finished";
    EXPECT_FALSE(Shown(*m2, "EndMarker"));
    EXPECT_TRUE(Shown(*m1, "Decoration1"));
    EXPECT_TRUE(Shown(*m3, "Decoration2"));
    EXPECT_TRUE(Shown(*m3, "Lock"));
    EXPECT_TRUE(RedDot(*app, "All"));
    EXPECT_TRUE(RedDot(*app, "A"));
    EXPECT_TRUE(RedDot(*app, "B"));
    Screenshot("memoir-all");
    // 2018: one cell on the left and nothing on the right; 2019: both cells side by side, the
    // left one with the blue decoration, the right one with the yellow.
    const Engine::Vector2 c2 = CentreOf(m2->GetGameObject()), c1 = CentreOf(m1->GetGameObject()),
                          c3 = CentreOf(m3->GetGameObject());
    EXPECT_LT(c2.y, c1.y);
    EXPECT_FLOAT_EQ(c1.y, c3.y);
    EXPECT_LT(c1.x, c3.x);
    EXPECT_FLOAT_EQ(c2.x, c1.x);
    EXPECT_TRUE(PixelIs(PixelAt(c2 + Engine::Vector2{0, 280}), kSurface)) << "the 2018 cell's card";
    EXPECT_TRUE(PixelIs(PixelAt(Engine::Vector2{c3.x, c2.y}), kBackground)) << "the filler shows nothing";
    // The 2019 row's lower half lies below the fold under the carousel: scrolled to the end.
    app->uiMemoryGrid.Get()->GetGameObject().GetComponent<Engine::ScrollRect>()->SetVerticalNormalizedPosition(0);
    game.Frames(2);
    Draw();
    const Engine::Vector2 d1 = CentreOf(m1->GetGameObject()), d3 = CentreOf(m3->GetGameObject());
    EXPECT_TRUE(PixelIs(PixelAt(d1 + Engine::Vector2{-207, 216}), kBlue)) << "the first decoration";
    EXPECT_TRUE(PixelIs(PixelAt(d3 + Engine::Vector2{207, 216}), kYellow)) << "the second decoration";
}

// A's link opens A's tab; its one memory watched by a tap pays one battery, opens its scene,
// shows the arrow at once and puts out the new mark and A's red dot; a link without a tab is
// named and changes nothing; with no battery left a first watch opens nothing.
TEST_F(CollectionScreensTest, AMemoirLinkSelectsItsTabAndAFirstWatchIsPaidByATap) {
    GameSession& game = OpenDesktop();
    auto& updater = game.Resolve<TK::GameBase::IItemUpdater>();
    updater.AddItem(kM1, 1);
    updater.AddItem(kM2, 1);
    game.Seconds(1);
    Apps().OpenUrl("memoir://zhoumingxuan");
    game.Seconds(1);
    UIMemoir* app = Memoir();
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(app->CurrContactId(), 102001001);
    EXPECT_EQ(CellIds(), (std::vector<std::int32_t>{kM1}));
    EXPECT_EQ(Text(*app, "SafeArea/Progress/Unlocked"), "1/1");
    EXPECT_EQ(Text(*app, "SafeArea/Progress/Watched"), "0/1");
    EXPECT_EQ(Text(*app, "SafeArea/Tabs/A/Label"), "周明轩");
    Screenshot("memoir-a");

    const std::int32_t batteries = Items(game).ItemCount(kBattery);
    ASSERT_GE(batteries, 1);
    Tap(&Cell(kM1)->GetGameObject());
    game.Frames(3);
    EXPECT_EQ(Items(game).ItemCount(kBattery), batteries - 1);
    EXPECT_NE(Shown<UI::SceneChat::UISceneChat>(), nullptr) << "the memory's scene";
    auto* memory = Items(game).GetItem<BusinessLogic::Memory::ItemMemory>(kM1);
    EXPECT_TRUE(memory->HasChecked());
    UIMemoryItem* m1 = Cell(kM1);
    EXPECT_TRUE(Shown(*m1, "Info/Arrow"));
    EXPECT_FALSE(Shown(*m1, "Info/Price"));
    EXPECT_FALSE(Shown(*m1, "NewMark"));
    EXPECT_FALSE(RedDot(*app, "A"));
    EXPECT_TRUE(RedDot(*app, "B"));
    EXPECT_EQ(Text(*app, "SafeArea/Progress/Watched"), "1/1");
    Launcher().Hide(Defined::UiDialogType("UIMemorySceneChat"));
    game.Seconds(1);

    // B's tab by a tap (once the spend's tip over the tabs has gone); all batteries spent, its
    // memory's first watch opens nothing.
    EXPECT_TRUE(game.RunUntil([&] { return !Tips().IsBusy() && Tips().Waiting() == 0; }, 1200));
    Tap(app->GetGameObject().FindByPath("SafeArea/Tabs/B"));
    game.Seconds(0.5);
    EXPECT_EQ(app->CurrContactId(), 102001002);
    EXPECT_EQ(CellIds(), (std::vector<std::int32_t>{kM2, kM3}));
    updater.ConsumeItem(kBattery, Items(game).ItemCount(kBattery));
    game.Frames(2);
    ASSERT_EQ(Items(game).ItemCount(kBattery), 0);
    Tap(&Cell(kM2)->GetGameObject());
    game.Seconds(0.5);
    EXPECT_EQ(Shown<UI::SceneChat::UISceneChat>(), nullptr);
    EXPECT_FALSE(Items(game).GetItem<BusinessLogic::Memory::ItemMemory>(kM2)->HasChecked());
    EXPECT_TRUE(Shown(*Cell(kM2), "Info/Price"));

    // A host of no tab is named; the memoir stays open.
    log_.Clear();
    Apps().OpenUrl("memoir://xiaoman");
    game.Seconds(0.5);
    EXPECT_TRUE(log_.Contains(Engine::LogLevel::Error, "[UIMemoir]没有找到Host名为xiaoman的页签"));
    EXPECT_NE(Memoir(), nullptr);
}

// The automatic card comes silently at the first start; a schedule's finish grants its card and queues its
// dialog with the sparkle; the album, opened from the memoir, lists the main story's cards by
// Order with their new marks, the room's card locked, and a tab switch clears the marks.
TEST_F(CollectionScreensTest, IllustrationCardsComeWithTheirDialogAndListInTheAlbum) {
    GameSession& game = OpenDesktop();
    constexpr std::int32_t kAuto = 121001002, kS1Card = 121001001, kRoomCard = 121001003;
    EXPECT_TRUE(Items(game).HasItem(kAuto));
    EXPECT_EQ(Shown<UI::Clue::UIUnlockIllustration>(), nullptr) << "an automatic card comes silently";
    EXPECT_FALSE(Items(game).HasItem(kS1Card));

    // The birthday schedule's card: its finish grants it.
    game.Resolve<TK::GameBase::IItemUpdater>().AddItem(109001010, 1);
    auto* gift = Items(game).GetItem<BusinessLogic::Schedule::ItemSchedule>(109001010);
    ASSERT_NE(gift, nullptr);
    gift->Finish();
    EXPECT_TRUE(Items(game).HasItem(kS1Card));
    UI::Clue::UIUnlockIllustration* dialog = nullptr;
    ASSERT_TRUE(game.RunUntil([&] { return (dialog = Shown<UI::Clue::UIUnlockIllustration>()) != nullptr; }, 1200));
    EXPECT_EQ(dialog->IllustrationConfig()->Id, kS1Card);
    ASSERT_NE(dialog->sparkle.Get(), nullptr);
    EXPECT_TRUE(dialog->sparkle.Get()->IsLooping());
    EXPECT_FALSE(dialog->btnShare.Get()->GetGameObject().ActiveSelf()) << "no share helper in this game";
    game.Seconds(0.25);
    Screenshot("illustration-unlock");
    EXPECT_TRUE(game.RunUntil([&] { return !dialog->sparkle.Get()->IsLooping(); }, 180)) << "twelve frames at 24 a second, once";
    Tap(dialog->btnHideDefault.Get() ? &dialog->btnHideDefault.Get()->GetGameObject() : nullptr);
    game.Seconds(1);
    EXPECT_EQ(Shown<UI::Clue::UIUnlockIllustration>(), nullptr);

    Apps().KillAll();
    game.Seconds(1);
    UIMemoir* memoir = OpenByIcon(game);
    ASSERT_NE(memoir, nullptr);
    Tap(memoir->GetGameObject().FindByPath("SafeArea/Album"));
    game.Seconds(1);
    auto* album = Shown<UI::Clue::UIIllustrationList>();
    ASSERT_NE(album, nullptr);
    std::vector<std::int32_t> main;
    for (const auto& m : album->MainModels()) main.push_back(m->IllustrationConfig->Id);
    EXPECT_EQ(main, (std::vector<std::int32_t>{kAuto, kS1Card}));
    std::vector<UI::Clue::UIIllustration*> cards;
    for (auto* card : Engine::FindObjectsOfType<UI::Clue::UIIllustration>())
        if (card->GetGameObject().ActiveInHierarchy() && card->Record()) cards.push_back(card);
    ASSERT_EQ(cards.size(), 2u);
    for (auto* card : cards) EXPECT_TRUE(card->goNew.Get()->ActiveSelf()) << card->Record()->Id;
    Screenshot("album-main");
    EXPECT_TRUE(PixelIs(PixelAt(CentreOf(cards[0]->GetGameObject()) + Engine::Vector2{300, 40}), kSurface)) << "the card";

    Tap(album->GetGameObject().FindByPath("SafeArea/Tabs/Room"));
    game.Seconds(0.5);
    ASSERT_EQ(album->RoomModels().size(), 1u);
    EXPECT_EQ(album->RoomModels()[0]->IllustrationConfig->Id, kRoomCard);
    EXPECT_FALSE(Items(game).GetItem<BusinessLogic::Illustration::ItemIllustration>(kAuto)->IsDirty()) << "seen, then left";
    EXPECT_FALSE(Items(game).GetItem<BusinessLogic::Illustration::ItemIllustration>(kS1Card)->IsDirty());
    Screenshot("album-room");
}

// The album's share button over an owned card opens the share dialog; sharing to a friend
// captures the framed area once the frame is drawn, turned a quarter turn (its top row becomes
// the left column), and hands it to the share helper; the player's return reports the share:
// the tip, the dialog gone, the card shared for good and its full screen offered, whose buttons
// slide away and come back at the next showing.
TEST_F(CollectionScreensTest, AnOwnedCardIsSharedAsATurnedPictureAndThenOpensFullScreen) {
    GameSession& game = OpenDesktop();
    Engine::GameView view(game.App());  // draws every frame's end, as the window does
    constexpr std::int32_t kAuto = 121001002;
    // The share bridge comes with the online start; the helper on the phone's side stands in
    // here, answering nothing by itself.
    game.Project().Bind<Support::Share::ShareApi>().AsCached();
    auto helper = std::make_shared<Engine::ScriptedNativeClass>(Support::Share::ShareApi::kJavaClass, "ShareCallback",
                                                                "OnShareCallBack");
    helper->Returns("shareImageToWechat");
    ASSERT_TRUE(Engine::NativeBridge::Current().RegisterClass(helper));
    ListenToTips(game);
    UIMemoir* memoir = OpenByIcon(game);
    ASSERT_NE(memoir, nullptr);
    Tap(memoir->GetGameObject().FindByPath("SafeArea/Album"));
    game.Seconds(1);
    const auto card = [] {
        for (auto* c : Engine::FindObjectsOfType<UI::Clue::UIIllustration>())
            if (c->GetGameObject().ActiveInHierarchy() && c->Record() && c->Record()->Id == kAuto) return c;
        return static_cast<UI::Clue::UIIllustration*>(nullptr);
    };
    ASSERT_NE(card(), nullptr);
    const auto shown = [](const auto& ref) { return ref.Get() && ref.Get()->GetGameObject().ActiveInHierarchy(); };
    ASSERT_TRUE(shown(card()->btnShare));
    EXPECT_FALSE(shown(card()->btnShowDetailImage)) << "full screen only once shared";
    Tap(&card()->btnShare.Get()->GetGameObject());
    game.Seconds(1);
    auto* share = Shown<UI::Clue::UIShareIllustration>();
    ASSERT_NE(share, nullptr);
    EXPECT_EQ(share->IllustrationConfig()->Id, kAuto);
    EXPECT_TRUE(share->goNotShared.Get()->ActiveInHierarchy());
    EXPECT_EQ(share->txtDesc.Get()->GetText(), share->IllustrationConfig()->Description);
    Screenshot("illustration-share");

    const auto corners = share->target.Get()->GetWorldCorners();
    const int x0 = static_cast<int>(corners[0].x), y0 = static_cast<int>(corners[0].y);
    const int w = static_cast<int>(corners[2].x - corners[0].x), h = static_cast<int>(corners[2].y - corners[0].y);
    const std::filesystem::path picture = Support::Share::ShareApi::SharedImagePath();
    std::filesystem::remove(picture);
    Tap(&share->btnShareToWechat.Get()->GetGameObject());
    game.Frames(2);
    auto png = Engine::Png::Load(picture);
    ASSERT_TRUE(png) << png.ErrorText();
    ASSERT_EQ((*png)->Width(), h);
    ASSERT_EQ((*png)->Height(), w);
    for (int i : {0, w / 3, w - 1}) {
        EXPECT_EQ((*png)->GetPixel(0, i), view.Frame().GetPixel(x0 + i, y0 + h - 1)) << "the top row, point " << i;
        EXPECT_EQ((*png)->GetPixel(h - 1, i), view.Frame().GetPixel(x0 + i, y0)) << "the bottom row, point " << i;
    }
    const auto calls = Engine::NativeBridge::Current().CallsTo(Support::Share::ShareApi::kJavaClass, "shareImageToWechat");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args, Engine::Json::array({picture.string(), kAuto}));

    // The player comes back from the messenger: the share bridge reports the finished share
    // (its answer and focus rules are the bridge's own tests').
    game.Frames(2);
    EXPECT_TRUE(share->GetGameObject().ActiveInHierarchy()) << "open until the share is reported";
    game.Bus().Fire(BusinessLogic::Signals::OnWeChatClientInvalidSignal{});
    BusinessLogic::Signals::OnShareToSocialFinishedSignal finished;
    finished.IllustrationId = kAuto;
    game.Bus().Fire(finished);  // failed
    game.Seconds(3);
    EXPECT_NE(std::find(tips.begin(), tips.end(), "请先安装并登录微信"), tips.end());
    EXPECT_NE(std::find(tips.begin(), tips.end(), "分享失败了…"), tips.end());
    EXPECT_TRUE(share->GetGameObject().ActiveInHierarchy()) << "open for another try";
    EXPECT_FALSE(Items(game).GetItem<BusinessLogic::Illustration::ItemIllustration>(kAuto)->HasShared());
    finished.Success = true;
    game.Bus().Fire(finished);
    game.Seconds(3);
    EXPECT_NE(std::find(tips.begin(), tips.end(), "分享成功!"), tips.end());
    EXPECT_EQ(Shown<UI::Clue::UIShareIllustration>(), nullptr) << "a finished share hides the dialog";
    EXPECT_TRUE(Items(game).GetItem<BusinessLogic::Illustration::ItemIllustration>(kAuto)->HasShared());

    ASSERT_TRUE(shown(card()->btnShowDetailImage));
    Tap(&card()->btnShowDetailImage.Get()->GetGameObject());
    game.Seconds(1);
    auto* full = Shown<UI::Clue::UIFullScreenIllustration>();
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->txtDescription.Get()->GetText(), Items(game).GetItem<BusinessLogic::Illustration::ItemIllustration>(kAuto)->Config()->Description);
    Screenshot("illustration-full-screen");
    Tap(&full->btnHideButtons.Get()->GetGameObject());
    game.Seconds(1);
    EXPECT_LT(full->rectTransformButtons.Get()->AnchoredPosition().y, 0) << "slid away";
    full->Hide();
    game.Seconds(1);
    Tap(&card()->btnShowDetailImage.Get()->GetGameObject());
    game.Seconds(1);
    ASSERT_EQ(Shown<UI::Clue::UIFullScreenIllustration>(), full);
    EXPECT_EQ(full->rectTransformButtons.Get()->AnchoredPosition().y, UI::Clue::UIFullScreenIllustration::kButtonsAtRest);
    Engine::NativeBridge::Current().UnregisterClass(Support::Share::ShareApi::kJavaClass);
}

// The quiz app: lesson 1 open with its price, lesson 2 locked; lesson 1 answered right by taps on
// its answer cards pays a battery, tips its score, pays its coins and opens lesson 2 at once;
// with lesson 2 passed, lesson 3's cover says it opens tomorrow.
TEST_F(CollectionScreensTest, TheQuizAppOpensLessonsOneAtATime) {
    GameSession& game = OpenDesktop();
    ListenToTips(game);
    constexpr std::int32_t kL1 = 138001001, kL2 = 138001002, kL3 = 138001003;
    EXPECT_TRUE(Items(game).HasItem(kL1)) << "the first lesson at the first start";
    EXPECT_FALSE(Items(game).HasItem(kL2));
    Apps().Launch(101001019);
    game.Seconds(1);
    auto* menu = Shown<UI::Quiz::UIQuizMenu>();
    ASSERT_NE(menu, nullptr);
    auto card = [&](std::int32_t id) -> UI::Quiz::UIQuizMenuItem* {
        for (auto* c : menu->GetGameObject().GetComponentsInChildren<UI::Quiz::UIQuizMenuItem>())
            if (c->QuizConfig() && c->QuizConfig()->Id == id) return c;
        return nullptr;
    };
    ASSERT_NE(card(kL1), nullptr);
    EXPECT_EQ(card(kL1)->txtIndex.Get()->GetText(), "第1课");
    EXPECT_EQ(card(kL1)->CheckState(), UI::Quiz::QuizCardState::Ongoing);
    EXPECT_TRUE(card(kL1)->uiPriceInfo.Get()->GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(card(kL2)->CheckState(), UI::Quiz::QuizCardState::Locked);
    EXPECT_EQ(Text(*menu, "SafeArea/Score/Value"), "0");
    Screenshot("quiz-menu");
    Tap(&card(kL2)->GetGameObject());
    EXPECT_TRUE(game.RunUntil([&] { return std::find(tips.begin(), tips.end(), "需先完成前置课程才可以进入哦~") != tips.end(); }, 600));

    const std::int32_t batteries = Items(game).ItemCount(kBattery), coins = Items(game).ItemCount(108001002);
    Tap(&card(kL1)->GetGameObject());
    game.Seconds(0.5);
    EXPECT_EQ(Items(game).ItemCount(kBattery), batteries - 1);
    auto* chat = Shown<UI::SceneChat::UIQuizChat>();
    ASSERT_NE(chat, nullptr);
    UI::Quiz::UIQuizChatMultipleChoice* panel = nullptr;
    for (int i = 0; i < 40 && !(panel && !panel->Options().empty()); ++i) {
        panel = dynamic_cast<UI::Quiz::UIQuizChatMultipleChoice*>(chat->quizMultipleChoice.Get());
        if (panel && panel->GetGameObject().ActiveInHierarchy() && !panel->Options().empty()) break;
        if (auto* trigger = chat->triggerContinue.Get()) Tap(&trigger->btnContinue.Get()->GetGameObject());
        game.Seconds(0.25);
    }
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->Options().size(), 2u);
    UI::Quiz::UIQuizChatOption* right = panel->Options()[0];
    EXPECT_EQ(right->txtActorName.Get()->GetText(), "周明轩");
    EXPECT_EQ(right->txtAge.Get()->GetText(), "28岁");
    EXPECT_EQ(right->txtContent.Get()->GetText(), "梧桐街");
    Screenshot("quiz-answers");
    Tap(&right->GetGameObject());
    ASSERT_TRUE(game.RunUntil([&] { return Items(game).GetItem<BusinessLogic::Quiz::ItemNormalQuiz>(kL1)->IsFinished(); }, 1200));
    EXPECT_TRUE(game.RunUntil([&] { return std::find(tips.begin(), tips.end(), "课程结业！获得反渣成绩10分") != tips.end(); }, 1200));
    EXPECT_EQ(Items(game).ItemCount(108001002), coins + 30);
    EXPECT_TRUE(Items(game).HasItem(kL2)) << "lesson 2 opens at once";
    game.Seconds(2);
    EXPECT_EQ(Text(*menu, "SafeArea/Score/Value"), "10");
    EXPECT_EQ(card(kL1)->CheckState(), UI::Quiz::QuizCardState::Finished);
    EXPECT_EQ(card(kL2)->CheckState(), UI::Quiz::QuizCardState::Ongoing);

    Items(game).GetItem<BusinessLogic::Quiz::ItemNormalQuiz>(kL2)->Finish(true);
    game.Seconds(0.5);
    ConfirmGains(game);
    EXPECT_FALSE(Items(game).HasItem(kL3)) << "lesson 3 waits for another day";
    tips.clear();
    Tap(&card(kL3)->GetGameObject());
    EXPECT_TRUE(game.RunUntil([&] { return std::find(tips.begin(), tips.end(), "明天才可以解锁哦") != tips.end(); }, 900));
}

}  // namespace
}  // namespace Brevant::Installers::Testing
