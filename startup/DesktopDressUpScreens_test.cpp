// The desktop's dress-up in the real game: a new archive on the debug clock at 2024-01-26 10:00,
// headless through the real start-up, then taps only (Engine::Testing::PointerDriver) over the
// real templates and services, drawn at 1080 x 2340: the desktop's line, portrait, frame and
// cats, the entrance's red dot, the editor on its four tabs with its unlock panel, a preview
// dropped by closing, a frame bought and saved, a cat's jump, and the next game over the same
// folder; then the cells' states, the tabs and what bad content leaves out.

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "definitions/configs/PhoneConfigs.h"
#include "definitions/configs/RoomConfigs.h"
#include "framework/config/IConfigGetter.h"
#include "framework/dialogs/DialogSignals.h"
#include "framework/inventory/IItemGetter.h"
#include "framework/items/ItemBase.h"
#include "framework/persistence/IRequest.h"
#include "framework/widgets/ToggleStringTab.h"
#include "logic/desktopdressup/DesktopDressUp.h"
#include "logic/gamestatistics/LocalGameStat.h"
#include "logic/reddot/IRedDotNode.h"
#include "logic/signals/DesktopDressUpSignals.h"
#include "logic/signals/RoomSignals.h"
#include "platform/di/Container.h"
#include "platform/di/ContainerContext.h"
#include "platform/di/SignalBus.h"
#include "platform/render/testing/PixelCheck.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"
#include "startup/testing/LogLines.h"
#include "startup/testing/ScreenSession.h"
#include "ui/animation/UIAnimation.h"
#include "ui/dressup/UIDesktopDressUpGrid.h"
#include "ui/dressup/UIDesktopDressUpViews.h"
#include "ui/dressup/UIDressUpItemDetail.h"
#include "ui/dressup/UIEditDesktopDressUp.h"
#include "ui/effects/UiEffect.h"
#include "ui/shell/TipUiDialogs.h"
#include "ui/shop/ListSelector.h"

namespace Brevant::Installers::Testing {
namespace {

using Engine::Color32;
using Engine::Testing::PixelIs;
using Lines = std::vector<std::string>;
using UI::DressUp::UIEditDesktopDressUp;
namespace S = BusinessLogic::Signals;

constexpr std::int32_t kCoins = 108001002;
constexpr std::int32_t kRain = 129008001, kSpring = 129008002, kSunny = 129008003;
constexpr std::int32_t kMorning = 129009001, kLiked = 129009002;
constexpr std::int32_t kLinYu = 129007001, kInvestigated = 129007002;
constexpr std::int32_t kSimpleBox = 129006001, kGoldBox = 129006002;
constexpr std::int32_t kDesktopDot = 902001030;
constexpr const char* kDressUp = "UiManagerApps/DialogRoot/Desktop/SafeArea/DressUp/";
constexpr const char* kAcquireOk = "UiManagerDefault/DialogRoot/UICommonAcquireItem/Card/Confirm";

// The pictures' own colours (content/ui/dressup/pictures).
constexpr Color32 kRainCats[] = {{0x6B, 0x7A, 0x8F, 255}, {0xE0, 0xA4, 0x58, 255}, {0x4A, 0x4A, 0x4A, 255}};
constexpr Color32 kSpringCats[] = {{0xD7, 0x26, 0x3D, 255}, {0xF2, 0xC1, 0x4E, 255}, {0x2E, 0x93, 0x3C, 255}};
constexpr Color32 kGold{0xFF, 0xB0, 0x20, 255};
constexpr Color32 kGrey{0x86, 0x90, 0x9C, 255};

// What the desktop dress-up tells the game, in order.
struct Heard {
    Lines lines;
    std::vector<Engine::SignalConnection> connections;
    explicit Heard(Engine::SignalBus& bus) {
        auto id = [](const auto* record) { return std::to_string(record ? record->Id : 0); };
        connections.push_back(bus.Connect<S::OnSaveDesktopBackgroundSignal>(
            [this, id](const S::OnSaveDesktopBackgroundSignal& s) { lines.push_back("save bg " + id(s.DesktopBackgroundConfig)); }));
        connections.push_back(bus.Connect<S::OnSaveDesktopLineSignal>(
            [this, id](const S::OnSaveDesktopLineSignal& s) { lines.push_back("save line " + id(s.DesktopLineConfig)); }));
        connections.push_back(bus.Connect<S::OnSaveDesktopPortraitSignal>(
            [this, id](const S::OnSaveDesktopPortraitSignal& s) { lines.push_back("save portrait " + id(s.Portrait)); }));
        connections.push_back(bus.Connect<S::OnSaveDesktopPortraitBoxSignal>(
            [this, id](const S::OnSaveDesktopPortraitBoxSignal& s) { lines.push_back("save box " + id(s.PortraitBox)); }));
        connections.push_back(bus.Connect<S::OnHideEditDesktopDressUpSignal>(
            [this](const S::OnHideEditDesktopDressUpSignal&) { lines.push_back("hidden"); }));
        connections.push_back(bus.Connect<S::OnClickDesktopCatSignal>(
            [this](const S::OnClickDesktopCatSignal&) { lines.push_back("cat"); }));
        connections.push_back(bus.Connect<S::OnPreviewDesktopBackgroundSignal>(
            [this, id](const S::OnPreviewDesktopBackgroundSignal& s) { lines.push_back("preview bg " + id(s.DesktopBackgroundConfig)); }));
        connections.push_back(bus.Connect<S::OnPreviewDesktopPortraitBoxSignal>(
            [this, id](const S::OnPreviewDesktopPortraitBoxSignal& s) { lines.push_back("preview box " + id(s.PortraitBoxConfig)); }));
        connections.push_back(bus.Connect<Tovarek::Signal::OnUiDialogDidShowSignal>(
            [this](const Tovarek::Signal::OnUiDialogDidShowSignal& s) {
                if (auto* tip = dynamic_cast<UI::MessageBox::TipUi::TipUiDialog*>(s.Dialog.Get()))
                    lines.push_back("tip " + (tip->txtContent.Get() ? tip->txtContent.Get()->GetText() : std::string()));
            }));
    }
    Lines Take() { return std::exchange(lines, {}); }
    // Only the lines that start so.
    Lines Take(const std::string& prefix) {
        Lines kept;
        for (const std::string& line : Take())
            if (line.rfind(prefix, 0) == 0) kept.push_back(line);
        return kept;
    }
};

class DesktopDressUpScreensTest : public ScreenTest {
protected:
    GameSession& NewGame() {
        GameSessionOptions options;
        options.debugDate = "2024-01-26 10:00:00";
        GameSession& game = OpenGame(options);
        EXPECT_TRUE(game.Opened());
        game.Seconds(1);
        ConfirmGains(game);
        return game;
    }
    void ConfirmGains(GameSession& game) {
        for (int i = 0; i < 6 && AcquireShown(); ++i) TapIn(game, Engine::GameObject::Find("SceneContext/Canvas")->FindByPath(kAcquireOk), 1);
    }
    static bool AcquireShown() {
        Engine::GameObject* ok = Engine::GameObject::Find("SceneContext/Canvas")->FindByPath(kAcquireOk);
        return ok && ok->ActiveInHierarchy();
    }
    void TapIn(GameSession& game, const Engine::GameObject* target, double seconds = 0.5) {
        Tap(target);
        game.Seconds(seconds);
    }
    template <class T>
    T* View(const std::string& path) {
        Engine::GameObject* go = Find(std::string(kDressUp) + path);
        return go ? go->GetComponent<T>() : nullptr;
    }
    template <class V>
    std::int32_t ShownId(const std::string& path) {
        V* view = View<V>(path);
        return view && view->Shown() ? view->Shown()->Id : 0;
    }
    UIEditDesktopDressUp* Editor() {
        Engine::GameObject* go = Engine::GameObject::Find("UIEditDesktopDressUp");
        return go && go->ActiveInHierarchy() ? go->GetComponent<UIEditDesktopDressUp>() : nullptr;
    }
    UIEditDesktopDressUp* OpenEditor(GameSession& game, double seconds = 0.5) {
        TapIn(game, Find(std::string(kDressUp) + "Entrance"), seconds);
        return Editor();
    }
    void TapTab(GameSession& game, UIEditDesktopDressUp& screen, const char* key) {
        TapIn(game, screen.GetGameObject().FindByPath(std::string("SafeArea/Panel/Body/Tabs/") + key));
    }
    static bool On(const Engine::GameObject* go) { return go && go->ActiveInHierarchy(); }
    static bool On(const Engine::Ref<Engine::GameObject>& go) { return On(go.Get()); }
    static std::string TextAt(const Engine::GameObject& under, const char* path) {
        const Engine::GameObject* go = under.FindByPath(path);
        return On(go) ? go->GetComponent<Engine::Text>()->GetText() : std::string();
    }
    static UI::DressUp::UIDesktopDressUpItemDetail& Panel(UIEditDesktopDressUp& screen) {
        return *screen.GetGameObject().FindByPath("SafeArea/Detail")->GetComponent<UI::DressUp::UIDesktopDressUpItemDetail>();
    }
    // A cat fully shown now (the conveyor fades them in and out), with its place in the lists.
    int OpaqueCat() {
        for (int i = 0; i < 3; ++i) {
            auto* image = Find(std::string(kDressUp) + "Cats/Cat" + std::to_string(i + 1))->GetComponent<Engine::Image>();
            if (image->GetColor().a > 0.99f) return i;
        }
        return -1;
    }
    bool CatsShow(const Color32 (&colours)[3]) {
        Draw();
        const int i = OpaqueCat();
        if (i < 0) return false;
        return PixelIs(PixelAt(CentreOf(*Find(std::string(kDressUp) + "Cats/Cat" + std::to_string(i + 1))) +
                               Engine::Vector2{0, 10}),
                       colours[i]);
    }
    // A point on the frame's left edge, at half height.
    Engine::Color32 FramePixel() {
        Draw();
        const Engine::GameObject* box = Find(std::string(kDressUp) + "PortraitBox");
        // The screen is as wide as the reference canvas: one unit, one pixel.
        const float half = box->GetRectTransform()->SizeDelta().x / 2;
        return PixelAt(CentreOf(*box) + Engine::Vector2{-(half - 8), 0});
    }
};

// The player's way, as the scenario walks it, then the next game over the same folder.
TEST_F(DesktopDressUpScreensTest, APlayerPreviewsABackgroundBuysAndSavesAFrameAndMakesACatJump) {
    GameSession& game = NewGame();
    game.Request().AcquireItem(kCoins, 100);  // what the player has earned by then
    game.Seconds(1);
    ConfirmGains(game);
    Heard heard(game.Bus());

    // The defaults of a new archive, the entrance's red dot lit.
    EXPECT_EQ(ShownId<UI::DressUp::UIDesktopLine>("Line/Text"), kMorning);
    EXPECT_EQ(TextAt(*Find(std::string(kDressUp) + "Line"), "Text"), "早安，新的一天开始了。");
    EXPECT_EQ(ShownId<UI::DressUp::UIDesktopPortrait>("Portrait"), kLinYu);
    EXPECT_EQ(ShownId<UI::DressUp::UIDesktopPortraitBox>("PortraitBox"), kSimpleBox);
    EXPECT_EQ(ShownId<UI::DressUp::UIDesktopCats>("Cats"), kRain);
    EXPECT_TRUE(game.Resolve<BusinessLogic::RedDot::IRedDotNode>(kDesktopDot).Get());
    auto* entrance = View<UI::DressUp::UIEditDesktopDressUpEntrance>("Entrance");
    ASSERT_NE(entrance, nullptr);
    EXPECT_FLOAT_EQ(entrance->redDotCanvasGroup.Get()->Alpha(), 1.0f);
    EXPECT_TRUE(entrance->redDotEffect.Get()->IsPlaying());
    EXPECT_TRUE(CatsShow(kRainCats));
    EXPECT_TRUE(PixelIs(FramePixel(), kGrey)) << "the default frame";
    Screenshot("desktop");

    // Saved during the opening animation: four saves, the tip, the screen stays on the portraits.
    Tap(Find(std::string(kDressUp) + "Entrance"));
    ASSERT_TRUE(game.RunUntil([&] { return Editor() != nullptr; }, 60));
    game.Frames(8);  // most of the way in, the save button on the screen and nearly at rest
    UIEditDesktopDressUp* screen = Editor();
    EXPECT_TRUE(screen->IsShowingAnimation()) << "still coming in";
    heard.Take();
    Tap(&screen->btnSave.Get()->GetGameObject());
    EXPECT_EQ(heard.Take("save"), (Lines{"save bg " + std::to_string(kRain), "save line " + std::to_string(kMorning),
                                         "save portrait " + std::to_string(kLinYu), "save box " + std::to_string(kSimpleBox)}));
    game.Seconds(0.5);
    EXPECT_EQ(heard.Take("tip"), (Lines{"tip 保存成功!"}));
    ASSERT_EQ(Editor(), screen) << "the dialog stays";
    EXPECT_EQ(screen->CurrentSelectedTab(), "Portrait");
    EXPECT_TRUE(On(&screen->uiDesktopPortraitGrid.Get()->GetGameObject()));
    Screenshot("editor-portraits");

    // The background tab; the spring background's "new" mark clears as it is chosen, and the cats
    // behind the editor take its pictures.
    TapTab(game, *screen, "Background");
    EXPECT_EQ(screen->CurrentSelectedTab(), "Background");
    EXPECT_FALSE(On(&screen->uiDesktopPortraitGrid.Get()->GetGameObject()));
    auto* spring = screen->uiDesktopBgGrid.Get()->VisibleCell(kSpring);
    ASSERT_NE(spring, nullptr);
    EXPECT_TRUE(On(spring->goNew));
    EXPECT_TRUE(screen->uiDesktopBgGrid.Get()->VisibleCell(kRain)->ShowsSelected());
    heard.Take();
    TapIn(game, &spring->GetGameObject());
    EXPECT_FALSE(On(spring->goNew));
    EXPECT_FALSE(spring->Item()->IsDirty());
    EXPECT_TRUE(spring->ShowsSelected());
    EXPECT_FALSE(screen->uiDesktopBgGrid.Get()->VisibleCell(kRain)->ShowsSelected());
    EXPECT_EQ(heard.Take("preview"), (Lines{"preview bg " + std::to_string(kSpring)}));
    EXPECT_EQ(ShownId<UI::DressUp::UIDesktopCats>("Cats"), kSpring);
    EXPECT_TRUE(CatsShow(kSpringCats)) << "the live desktop behind the editor";
    Screenshot("editor-background-preview");

    // Closed without saving: the saved cats again.
    TapIn(game, &screen->btnHide.Get()->GetGameObject(), 0.5);
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_EQ(heard.Take("hidden"), (Lines{"hidden"}));
    EXPECT_EQ(ShownId<UI::DressUp::UIDesktopCats>("Cats"), kRain);
    EXPECT_TRUE(CatsShow(kRainCats));

    // Reopened on the portraits; the gold frame bought through the panel.
    screen = OpenEditor(game);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->CurrentSelectedTab(), "Portrait");
    TapTab(game, *screen, "PortraitBox");
    auto* gold = screen->uiDesktopPortraitBoxGrid.Get()->VisibleCell(kGoldBox);
    ASSERT_NE(gold, nullptr);
    EXPECT_TRUE(On(gold->goLocked));
    EXPECT_EQ(TextAt(gold->GetGameObject(), "Locked/PriceTag/Root/Num"), "30");
    TapIn(game, &gold->GetGameObject());
    auto& panel = Panel(*screen);
    ASSERT_TRUE(panel.IsShowing());
    EXPECT_EQ(TextAt(panel.GetGameObject(), "Dim/Card/PriceTag/Root/Num"), "30");
    Screenshot("panel-gold-frame");
    const std::int32_t coins = game.Count(kCoins);
    TapIn(game, &panel.btnConfirm.Get()->GetGameObject(), 1);
    EXPECT_EQ(game.Count(kCoins), coins - 30);
    EXPECT_FALSE(panel.IsShowing());
    gold = screen->uiDesktopPortraitBoxGrid.Get()->VisibleCell(kGoldBox);
    ASSERT_NE(gold, nullptr);
    EXPECT_FALSE(On(gold->goLocked));
    EXPECT_TRUE(On(gold->goNew));
    EXPECT_FALSE(gold->ShowsSelected());
    EXPECT_TRUE(AcquireShown()) << "the acquisition notice";
    ConfirmGains(game);

    // Chosen, previewed, saved: the screen closes and the desktop keeps the new frame.
    heard.Take();
    TapIn(game, &gold->GetGameObject());
    EXPECT_TRUE(gold->ShowsSelected());
    EXPECT_EQ(heard.Take("preview"), (Lines{"preview box " + std::to_string(kGoldBox)}));
    EXPECT_EQ(ShownId<UI::DressUp::UIDesktopPortraitBox>("PortraitBox"), kGoldBox);
    Screenshot("editor-gold-frame");
    TapIn(game, &screen->btnSave.Get()->GetGameObject(), 0.5);
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_EQ(heard.Take("save box"), (Lines{"save box " + std::to_string(kGoldBox)}));
    EXPECT_EQ(ShownId<UI::DressUp::UIDesktopPortraitBox>("PortraitBox"), kGoldBox);
    EXPECT_EQ(ShownId<UI::DressUp::UIDesktopCats>("Cats"), kRain);
    game.Seconds(3);  // the tip goes
    EXPECT_TRUE(PixelIs(FramePixel(), kGold)) << "the new frame on the desktop";
    Screenshot("desktop-saved");

    // A cat: one signal, its tap counted, the others stand still during the jump, then go on.
    const auto* cat = View<UI::DressUp::UICatJumpController>("Cats/Cat1");
    ASSERT_NE(cat, nullptr);
    auto x = [this](int i) { return Find(std::string(kDressUp) + "Cats/Cat" + std::to_string(i))->GetRectTransform()->AnchoredPosition().x; };
    heard.Take();
    Tap(&cat->GetGameObject());
    EXPECT_EQ(heard.Take("cat"), (Lines{"cat"}));
    EXPECT_EQ(game.Resolve<BusinessLogic::GameStatistics::LocalGameStat>().ClickDesktopCatCount, 1);
    EXPECT_FALSE(cat->btnCat.Get()->Interactable());
    const float before = x(2);
    game.Seconds(0.2);
    EXPECT_FLOAT_EQ(x(2), before) << "paused";
    game.Seconds(0.5);
    EXPECT_TRUE(cat->btnCat.Get()->Interactable());
    EXPECT_EQ(cat->GetGameObject().GetRectTransform()->LocalScale(), (Engine::Vector3{1, 1, 1}));
    EXPECT_NE(x(2), before) << "moving again";

    // The next game over the same folder shows the saved frame.
    heard.connections.clear();
    Close();
    GameSession& next = Open();
    next.Seconds(1);
    EXPECT_EQ(ShownId<UI::DressUp::UIDesktopPortraitBox>("PortraitBox"), kGoldBox);
}


// The cells: locked with their short text or price (or the error without an unlock commodity),
// owned with the "new" mark from the unread flag; the chosen one previews whenever drawn and a
// tap on it changes nothing. The tabs: each key its grid, the shown key again or another key
// nothing. A save with nothing changed saves all four and closes; closing tells the desktop
// before the selections go.
TEST_F(DesktopDressUpScreensTest, CellsTabsAndSavesFollowTheirRules) {
    GameSession& game = NewGame();
    Heard heard(game.Bus());
    UIEditDesktopDressUp* screen = OpenEditor(game);
    ASSERT_NE(screen, nullptr);
    Engine::Container* own = screen->GetGameObject().GetComponent<Engine::ContainerContext>()->GetContainer();
    auto& bgSelector = own->Resolve<UI::Shop::ListSelector<Config::DesktopBackgroundConfig>>();
    auto& boxSelector = own->Resolve<UI::Shop::ListSelector<Config::PortraitBoxConfig>>();
    EXPECT_EQ(bgSelector.SelectedItem()->Id, kRain) << "the defaults, nothing saved yet";
    EXPECT_EQ(boxSelector.SelectedItem()->Id, kSimpleBox);

    struct Cell {
        const char* tab;
        std::int32_t id;
        bool owned;
        const char* shortText;  // shown while locked; empty: none
        const char* price;      // shown while locked; empty: none
    };
    const std::vector<Cell> cells{
        {"Portrait", kLinYu, true, "", ""},         {"Portrait", kInvestigated, false, "侦查获得", ""},
        {"PortraitBox", kSimpleBox, true, "", ""},  {"PortraitBox", kGoldBox, false, "", "30"},
        {"Background", kRain, true, "", ""},        {"Background", kSpring, true, "", ""},
        {"Background", kSunny, false, "活动获得", ""}, {"Line", kMorning, true, "", ""},
        {"Line", kLiked, false, "动态获得", ""},
    };
    auto cellOf = [&](const std::string& tab, std::int32_t id) -> Engine::GameObject* {
        if (tab == "Portrait") return &screen->uiDesktopPortraitGrid.Get()->VisibleCell(id)->GetGameObject();
        if (tab == "PortraitBox") return &screen->uiDesktopPortraitBoxGrid.Get()->VisibleCell(id)->GetGameObject();
        if (tab == "Background") return &screen->uiDesktopBgGrid.Get()->VisibleCell(id)->GetGameObject();
        return &screen->uiDesktopLineGrid.Get()->VisibleCell(id)->GetGameObject();
    };
    const char* grids[] = {"PortraitGrid", "PortraitBoxGrid", "BackgroundGrid", "LineGrid"};
    for (const Cell& c : cells) {
        SCOPED_TRACE(c.id);
        if (screen->CurrentSelectedTab() != c.tab) TapTab(game, *screen, c.tab);
        for (const char* grid : grids)
            EXPECT_EQ(On(screen->GetGameObject().FindByPath(std::string("SafeArea/Panel/Body/") + grid)),
                      std::string(c.tab) + "Grid" == grid);
        Engine::GameObject* cell = cellOf(c.tab, c.id);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(On(cell->FindByPath("Locked")), !c.owned);
        EXPECT_EQ(TextAt(*cell, "Locked/CanNotPurchased"), c.shortText);
        EXPECT_EQ(TextAt(*cell, "Locked/PriceTag/Root/Num"), c.price);
        EXPECT_EQ(On(cell->FindByPath("New")), c.owned) << "everything owned so far came unread";
    }
    Screenshot("line-tab");

    // The shown key again and an unknown key change nothing.
    heard.Take();
    TapTab(game, *screen, "Line");
    screen->OnSelectDressUpType("Cloth");
    EXPECT_EQ(screen->CurrentSelectedTab(), "Line");
    EXPECT_TRUE(On(&screen->uiDesktopLineGrid.Get()->GetGameObject()));

    // The chosen background previews each time its cell is drawn, the others never; a tap on it
    // keeps it chosen.
    TapTab(game, *screen, "Background");
    EXPECT_EQ(heard.Take("preview bg"), (Lines{"preview bg " + std::to_string(kRain)}));
    screen->uiDesktopBgGrid.Get()->RefreshGrid();
    EXPECT_EQ(heard.Take("preview bg"), (Lines{"preview bg " + std::to_string(kRain)}));
    TapIn(game, cellOf("Background", kRain));
    EXPECT_EQ(bgSelector.SelectedItem()->Id, kRain);
    EXPECT_TRUE(screen->uiDesktopBgGrid.Get()->VisibleCell(kRain)->ShowsSelected());
    EXPECT_FALSE(On(cellOf("Background", kRain)->FindByPath("New"))) << "seen";
    EXPECT_TRUE(heard.Take("preview").empty());

    // A locked cell opens the panel; without an unlock commodity the cell and the buy log it.
    TapTab(game, *screen, "PortraitBox");
    auto& map = game.Resolve<Config::DressUpUnlockMapConfig>();
    const auto kept = map.map;
    std::erase_if(map.map, [](const auto& e) { return e.ItemConfig.Get() && e.ItemConfig.Get()->Id == kGoldBox; });
    const char* missing = "[UIDesktopDressUpItemDetail]没有配置[129006002/金色相框]的解锁商品";
    const std::size_t before = CountLines(log_, missing);
    screen->uiDesktopPortraitBoxGrid.Get()->RefreshGrid();
    EXPECT_EQ(CountLines(log_, missing), before + 1);
    EXPECT_EQ(TextAt(*cellOf("PortraitBox", kGoldBox), "Locked/PriceTag/Root/Num"), "");
    const std::int32_t coins = game.Count(kCoins);
    TapIn(game, cellOf("PortraitBox", kGoldBox));
    EXPECT_TRUE(Panel(*screen).IsShowing());
    TapIn(game, &Panel(*screen).btnConfirm.Get()->GetGameObject());
    EXPECT_TRUE(Panel(*screen).IsShowing()) << "stays open";
    EXPECT_EQ(game.Count(kCoins), coins);
    EXPECT_EQ(game.Count(kGoldBox), 0);
    map.map = kept;
    TapIn(game, &Panel(*screen).btnHide.Get()->GetGameObject());
    EXPECT_FALSE(Panel(*screen).IsShowing());

    // Nothing changed: all four saved again, the tip, closed; the desktop is told while the
    // selections still hold.
    std::int32_t heldAtHide = -1;
    auto hidden = game.Bus().Connect<S::OnHideEditDesktopDressUpSignal>([&](const S::OnHideEditDesktopDressUpSignal&) {
        heldAtHide = bgSelector.SelectedItem() ? bgSelector.SelectedItem()->Id : 0;
    });
    heard.Take();
    TapIn(game, &screen->btnSave.Get()->GetGameObject(), 0.5);
    EXPECT_EQ(heard.Take(), (Lines{"save bg " + std::to_string(kRain), "save line " + std::to_string(kMorning),
                                   "save portrait " + std::to_string(kLinYu), "save box " + std::to_string(kSimpleBox),
                                   "hidden", "tip 保存成功!"}));
    EXPECT_EQ(heldAtHide, kRain);
    EXPECT_EQ(bgSelector.SelectedItem(), nullptr);
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_TRUE(screen->uiDesktopBgGrid.Get()->Models.empty()) << "released";
}

// Bad content: a saved id without record shows the default, named once; a background without
// its cat pictures names them and the rest of the desktop stays.
TEST_F(DesktopDressUpScreensTest, AStoredIdWithoutRecordShowsTheDefaultAndMissingCatPicturesAreNamed) {
    GameSession& game = NewGame();
    auto& desktop = game.Resolve<BusinessLogic::DesktopDressUp::DesktopDressUp>();
    desktop.SaveBg(129008999);
    EXPECT_EQ(desktop.LoadBg()->Id, kRain);
    EXPECT_EQ(desktop.LoadBg()->Id, kRain);
    EXPECT_EQ(CountLines(log_, "[DesktopDressUp]没有找到129008999的配置，使用默认装扮"), 1u);
    UIEditDesktopDressUp* screen = OpenEditor(game);
    ASSERT_NE(screen, nullptr);
    TapIn(game, &screen->btnHide.Get()->GetGameObject());
    EXPECT_EQ(ShownId<UI::DressUp::UIDesktopCats>("Cats"), kRain);

    auto* sunny = const_cast<Config::DesktopBackgroundConfig*>(
        game.Resolve<TK::Interface::IConfigGetter>().GetConfig<Config::DesktopBackgroundConfig>(kSunny));
    const std::string keptCat = sunny->Cat1;
    sunny->Cat1 = "desktop/no_such_cat";
    View<UI::DressUp::UIDesktopCats>("Cats")->Load(sunny);
    EXPECT_GE(CountLines(log_, "desktop/no_such_cat"), 1u);
    EXPECT_EQ(ShownId<UI::DressUp::UIDesktopPortraitBox>("PortraitBox"), kSimpleBox);
    sunny->Cat1 = keptCat;
}
}  // namespace
}  // namespace Brevant::Installers::Testing
