// The contact dress-up in the real game: the room granted as the story grants it (S1 and S2
// finished) on the debug clock at 2024-01-26 10:00, then reached from the desktop and used by
// taps only (Engine::Testing::PointerDriver) over the real templates and services, drawn at
// 1080 x 2340: 周明轩's wardrobe on its four tabs, the unlock panel and a purchase through it,
// saving and reopening; the acquisition notices, the unlock dialog of every kind, the item icon
// of a mail reward; what a missing row template or unlock commodity leaves out.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "definitions/configs/CommodityConfigs.h"
#include "definitions/configs/ContactConfigs.h"
#include "definitions/configs/PhoneConfigs.h"
#include "definitions/configs/RoomConfigs.h"
#include "definitions/configs/ScheduleConfigs.h"
#include "definitions/defined/CountingItem.h"
#include "framework/config/IConfigGetter.h"
#include "framework/images/UIAddressableImageV3.h"
#include "framework/inventory/IItemUpdater.h"
#include "framework/items/ItemSignals.h"
#include "framework/widgets/ToggleBase.h"
#include "logic/dressup/ContactsDressUp.h"
#include "logic/room/InteractionRoomContactSetting.h"
#include "logic/signals/CurrencySignals.h"
#include "logic/signals/RoomSignals.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/di/SignalBus.h"
#include "platform/render/testing/PixelCheck.h"
#include "platform/di/Container.h"
#include "platform/di/ContainerContext.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Instantiate.h"
#include "platform/ui/Image.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"
#include "startup/testing/LogLines.h"
#include "startup/testing/ScreenSession.h"
#include "startup/testing/StoryPlayer.h"
#include "startup/installers/SceneInstallers.h"
#include "ui/animation/UIAnimation.h"
#include "ui/audio/AudioInterfaces.h"
#include "ui/dressup/UIDressUpItemDetail.h"
#include "ui/dressup/UIDressUpItems.h"
#include "ui/dressup/UIEditDressUp.h"
#include "ui/dressup/UIUnlockDressUpItem.h"
#include "ui/room/UIContactEntrances.h"
#include "ui/room/UIDressUp.h"
#include "ui/room/UIInteractionRoomContact.h"
#include "ui/shop/ListSelector.h"
#include "ui/shell/UiTemplates.h"
#include "ui/shop/UIPaymentInfo.h"
#include "ui/widgets/ItemWidgets.h"

namespace Brevant::Installers::Testing {
namespace {

using Engine::Color32;
using Engine::Testing::PixelIs;
using Lines = std::vector<std::string>;
using UI::DressUp::UIDressUpItemBase;
using UI::DressUp::UIDressUpItemDetail;
using UI::DressUp::UIEditDressUp;

// Ids of the config records the tests share; the game looks its configs up by these numbers.
// GrantRoom finishes the two schedules on this line in the order they are written here.
constexpr std::int32_t kS1 = 109001001, kS2 = 109001002;
constexpr std::int32_t kA = 102001001, kCoins = 108001002;
// The three cloths in the order the cloth tab lists them. The daily one is worn at the start, the
// date cloth is for sale at 60 coins, and the suit can't be bought.
constexpr std::int32_t kDailyCloth = 129005001, kDateCloth = 129005002, kSuit = 129005005;
constexpr std::int32_t kHello = 129002001, kGoodnightLine = 129002004, kDateVoice = 130001002;
constexpr std::int32_t kSmile = 129003001, kOldFace = 129003099;
constexpr std::int32_t kStudio = 129004001, kLiWeiYaStudio = 129004002, kBalcony = 129004003, kGrass = 129004004;
constexpr std::int32_t kDateCommodity = 116007003;
constexpr const char* kViewPath = "UiManagerApps/DialogRoot/UIInteractionRoom/SafeArea/Contact/";
// Confirm button of the acquisition notice. Its being active in the hierarchy is what AcquireShown
// and ConfirmGains take as the sign that a notice is up.
constexpr const char* kAcquireOk = "UiManagerDefault/DialogRoot/UICommonAcquireItem/Card/Confirm";

constexpr Color32 kDateClothColour{0x6B, 0x3F, 0xA8, 255};  // the date cloth's figure picture
constexpr Color32 kChosenMark{0x3C, 0x6F, 0xF0, 255};
constexpr Color32 kCoinIcon{0xF2, 0xB1, 0x1E, 255};

// What the dress-up tells the game, in order.
struct Heard {
    Lines lines;
    // Holds the four subscriptions made in the constructor for as long as the recorder lives.
    std::vector<Engine::SignalConnection> connections;
    // The handlers capture this, so a Heard has to stay where it was built: a copy would have
    // lines of its own while the signals go on filling the first object. Build it after GrantRoom,
    // so that nothing raised during the set-up is recorded.
    explicit Heard(Engine::SignalBus& bus) {
        namespace S = BusinessLogic::Signals;
        // An entry is the kind's word and the config id, for example "cloth 129005002". Tests
        // compare the whole vector, so the order in which the signals are fired is part of what
        // they check.
        connections.push_back(bus.Connect<S::OnDressUpClothSignal>(
            [this](const S::OnDressUpClothSignal& s) { lines.push_back("cloth " + std::to_string(s.ClothConfig->Id)); }));
        connections.push_back(bus.Connect<S::OnDressUpLineSignal>(
            [this](const S::OnDressUpLineSignal& s) { lines.push_back("line " + std::to_string(s.LineConfig->Id)); }));
        connections.push_back(bus.Connect<S::OnDressUpExpressionSignal>([this](const S::OnDressUpExpressionSignal& s) {
            lines.push_back("expression " + std::to_string(s.ExpressionConfig->Id));
        }));
        connections.push_back(bus.Connect<S::OnDressUpBackgroundSignal>([this](const S::OnDressUpBackgroundSignal& s) {
            lines.push_back("background " + std::to_string(s.BackgroundConfig->Id));
        }));
    }
    // Returns what was heard so far and leaves the list empty. Called before an action it drops
    // older entries; called after, it yields what that action caused.
    Lines Take() { return std::exchange(lines, {}); }
};

// Fixture for all tests below. A test starts with GrantRoom, opens the screen with OpenDressUp and
// then works through taps; the helpers look objects up by scene path at the moment of the call,
// because rows and dialogs change between steps.
class DressUpScreensTest : public ScreenTest {
protected:
    // Brings the game to the point where the room can be entered, with no notice left on screen.
    // It returns a reference, so it checks with EXPECT: gtest's ASSERT macros need a function
    // returning void. A failed step is therefore reported and the set-up goes on.
    GameSession& GrantRoom() {
        GameSessionOptions options;
        // The date goes into the options because the session is opened with them; it has to be set
        // before OpenGame.
        options.debugDate = "2024-01-26 10:00:00";
        GameSession& game = OpenGame(options);
        EXPECT_TRUE(game.Opened());
        for (std::int32_t schedule : {kS1, kS2}) EXPECT_TRUE(game.FinishSchedule(schedule)) << schedule;
        // S1's finish offers the newbie gift pack; its coins and batteries each pop up.
        StoryPlayer story(game);
        EXPECT_TRUE(story.ClaimGiftPack());
        story.CloseGainPopUps();
        // One more second lets notices that come up after the first round appear, so ConfirmGains
        // can close them. A notice left open here would make a later AcquireShown true for the
        // wrong reason.
        game.Seconds(1);
        ConfirmGains(game);
        return game;
    }
    // Closes acquisition notices one after another until the confirm button is gone or hidden.
    // With two notices waiting it taps twice and returns on the third pass. The limit of six taps
    // keeps a notice that won't close from holding the test forever, and with no notice up it does
    // nothing.
    void ConfirmGains(GameSession& game) {
        for (int i = 0; i < 6; ++i) {
            Engine::GameObject* ok = Engine::GameObject::Find("SceneContext/Canvas")->FindByPath(kAcquireOk);
            if (!ok || !ok->ActiveInHierarchy()) return;
            Tap(ok);
            game.Seconds(1);
        }
    }
    bool AcquireShown() {
        Engine::GameObject* ok = Engine::GameObject::Find("SceneContext/Canvas")->FindByPath(kAcquireOk);
        return ok && ok->ActiveInHierarchy();
    }
    // Reads the title without asking whether the dialog is visible, so a closed notice may still
    // give its last name. Check AcquireShown first, as the tests do.
    std::string AcquireName() {
        Engine::GameObject* name =
            Engine::GameObject::Find("SceneContext/Canvas")->FindByPath("UiManagerDefault/DialogRoot/UICommonAcquireItem");
        auto* dialog = name ? name->GetComponent<UI::UICommonAcquireItem>() : nullptr;
        return dialog && dialog->txtName.Get() ? dialog->txtName.Get()->GetText() : std::string();
    }
    // Unlike AcquireName this does look at visibility: the number counts only while its background
    // is active in the hierarchy, so a notice without a number and a closed notice give the same
    // result.
    std::string AcquireCount() {
        Engine::GameObject* go =
            Engine::GameObject::Find("SceneContext/Canvas")->FindByPath("UiManagerDefault/DialogRoot/UICommonAcquireItem");
        auto* dialog = go ? go->GetComponent<UI::UICommonAcquireItem>() : nullptr;
        if (!dialog || !dialog->goNumBg.Get() || !dialog->goNumBg.Get()->ActiveInHierarchy()) return "";
        return dialog->txtNum.Get()->GetText();
    }
    // Taps and then lets game time pass, since animations and dialogs need time before their
    // result can be checked. Half a second serves taps inside a screen; steps that open, close or
    // buy pass a full second.
    void TapIn(GameSession& game, const Engine::GameObject* target, double seconds = 0.5) {
        Tap(target);
        game.Seconds(seconds);
    }
    // From the desktop into the room on 周明轩, then his dress-up entrance.
    UIEditDressUp* OpenDressUp(GameSession& game, bool fromDesktop = true) {
        // Pass false when the room is still open behind a closed dress-up screen; the desktop icon
        // is tapped only when coming from the desktop.
        if (fromDesktop) {
            TapIn(game, Find("UiManagerApps/DialogRoot/Desktop/SafeArea/Icons/互动室"), 1);
        }
        auto* view = Find(kViewPath)->GetComponent<UI::Room::UIInteractionRoomContact>();
        // The tests' ids belong to this contact's wardrobe, so a room showing someone else ends
        // the search here instead of failing later on unrelated rows.
        if (!view->Contact() || view->Contact()->Id != kA) {
            ADD_FAILURE() << "the room opens on someone else";
            return nullptr;
        }
        // The entrances are spawned while the game runs, so the right one is found by a part of
        // its name. References whose object is gone are skipped.
        for (const auto& ref : view->uiContactEntrances.Get()->SpawnObjects()) {
            Engine::GameObject* entrance = ref.Get();
            if (!entrance || entrance->GetName().find("EntranceDressUp") == std::string::npos) continue;
            TapIn(game, entrance, 1);
            // The dialog counts as opened only if it is active a second after the tap; otherwise
            // the result is null, which is why callers assert on it before using the screen.
            Engine::GameObject* dialog = Engine::GameObject::Find("UIEditDressUp");
            return dialog && dialog->ActiveInHierarchy() ? dialog->GetComponent<UIEditDressUp>() : nullptr;
        }
        ADD_FAILURE() << "no dress-up entrance";
        return nullptr;
    }
    void LeaveRoom(GameSession& game) {
        TapIn(game, Find("UiManagerApps/DialogRoot/UIInteractionRoom/SafeArea/Close"), 1);
    }
    // The detail panel is part of the screen object, so the reference serves for the whole
    // opening. Nothing is checked on the way: the screen must contain SafeArea/Detail with its
    // component.
    static UIDressUpItemDetail& Panel(UIEditDressUp& screen) {
        return *screen.GetGameObject().FindByPath("SafeArea/Detail")->GetComponent<UIDressUpItemDetail>();
    }
    // Position in the list of the tab now shown, counted from zero, or -1 when the tab doesn't
    // list the id. The same id therefore gives -1 after switching to another kind.
    static int IndexOf(UIEditDressUp& screen, std::int32_t id) {
        const auto& models = screen.Models();
        for (std::size_t i = 0; i < models.size(); ++i)
            if (models[i]->DressUpItemConfig && models[i]->DressUpItemConfig->Id == id) return static_cast<int>(i);
        return -1;
    }
    // Null has two meanings: the shown tab doesn't list the id, or the list has no visible row for
    // it because it is scrolled away or was left out. Fetch the row again after a purchase, a tab
    // change or a reopening instead of keeping the pointer, as rows are recycled.
    static UIDressUpItemBase* Row(UIEditDressUp& screen, std::int32_t id) {
        const int index = IndexOf(screen, id);
        return index < 0 ? nullptr : screen.uiDressUpListView.Get()->VisibleRow(index);
    }
    // A model without a config gives 0 instead of being dropped, so an unexpected row makes a
    // comparison of the whole list fail.
    static std::vector<std::int32_t> Ids(UIEditDressUp& screen) {
        std::vector<std::int32_t> ids;
        for (const auto& m : screen.Models()) ids.push_back(m->DressUpItemConfig ? m->DressUpItemConfig->Id : 0);
        return ids;
    }
    void TapTab(GameSession& game, UIEditDressUp& screen, const char* tab) {
        TapIn(game, screen.GetGameObject().FindByPath(std::string("SafeArea/Tabs/") + tab));
    }
    // The outcome depends on ownership: a locked row opens the detail panel, an owned one becomes
    // the choice. The ASSERT leaves this helper and not the calling test, so after a missing row
    // the test carries on with its next step.
    void TapRow(GameSession& game, UIEditDressUp& screen, std::int32_t id) {
        UIDressUpItemBase* row = Row(screen, id);
        ASSERT_NE(row, nullptr) << id;
        TapIn(game, &row->GetGameObject());
    }
    // A missing object and a hidden one both give false, so results of FindByPath can be passed in
    // directly. A negative check means more when the same path is also expected to be visible
    // elsewhere.
    static bool On(const Engine::GameObject* go) { return go && go->ActiveInHierarchy(); }
    static bool On(const Engine::Ref<Engine::GameObject>& go) { return On(go.Get()); }
    // Text the player can see: a field that is unset or hidden yields an empty string even if the
    // component still holds old text.
    static std::string TextOf(const Engine::Ref<Engine::Text>& text) {
        return text.Get() && text.Get()->GetGameObject().ActiveInHierarchy() ? text.Get()->GetText() : std::string();
    }
    // The same idea for a text found by its path below a row. An active object at that path must
    // carry a Text component, since it is used without a check.
    static std::string Child(const UIDressUpItemBase& row, const char* path) {
        const Engine::GameObject* go = row.GetGameObject().FindByPath(path);
        return On(go) ? go->GetComponent<Engine::Text>()->GetText() : std::string();
    }
    // The tag sits below the Locked part of the row, so this is false for an unlocked row as well
    // as for a locked one that has no price.
    static bool ShowsPrice(const UIDressUpItemBase& row) {
        return On(row.GetGameObject().FindByPath("Locked/PriceTag/Root"));
    }
    // Takes the path from the caller because the tag lies under Dim/Card in the panel and under
    // Locked in a row.
    static std::string Price(const Engine::GameObject& under, const char* path) {
        const Engine::GameObject* num = under.FindByPath(path);
        return On(num) ? num->GetComponent<Engine::Text>()->GetText() : std::string();
    }
    // Gives direct access to the inventory, for tests that need an item gained or lost without a
    // purchase.
    TK::GameBase::IItemUpdater& Items(GameSession& game) { return game.Resolve<TK::GameBase::IItemUpdater>(); }
    template <class T>
    const T* Record(GameSession& game, std::int32_t id) {
        return game.Resolve<TK::Interface::IConfigGetter>().GetConfig<T>(id);
    }
    // Finds the scene's container through the object carrying the scene installer, and returns
    // null if a link of that chain is absent. The desktop panel is injected from it, while the
    // item icon takes the project's container.
    static Engine::Container* SceneContainer() {
        auto* installer = Engine::FindObjectOfType<GameSceneInstaller>();
        auto* context = installer ? installer->GetGameObject().GetComponent<Engine::ContainerContext>() : nullptr;
        return context ? context->GetContainer() : nullptr;
    }
    Engine::AudioSource* VoiceSource(GameSession& game) {
        // The audio interface isn't itself a component, so a dynamic_cast crosses over to the
        // component side of the object behind it. If that object isn't a component the cast gives
        // null, and so does this helper.
        auto* channel = dynamic_cast<Engine::Component*>(&game.Resolve<UI::AudioManager::INpcAudioPlayer>());
        return channel ? channel->GetGameObject().GetComponent<Engine::AudioSource>() : nullptr;
    }
};

// The player's way: the cloth tab with the worn cloth chosen, a not-for-sale cloth's panel, the
// date cloth bought through its panel (its notice, its voice line), chosen; a line bought and
// chosen; saved once; reopened on the saved look, which the room shows too.
TEST_F(DressUpScreensTest, APlayerBuysAndWearsTheDateClothAndALineAndFindsThemSavedOnReturn) {
    GameSession& game = GrantRoom();
    Heard heard(game.Bus());
    UIEditDressUp* screen = OpenDressUp(game);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->txtTip.Get()->GetText(), "周明轩应该穿的是……？(ﾟωﾟ )");
    EXPECT_EQ(screen->ShownKind(), Defined::DressUpType::Cloth);
    EXPECT_TRUE(screen->uiDressUpTabs.front().Get()->toggle.Get()->IsOn());
    // Compares ids and order together: a missing, extra or misplaced cloth fails here.
    EXPECT_EQ(Ids(*screen), (std::vector<std::int32_t>{kDailyCloth, kDateCloth, kSuit}));
    ASSERT_NE(Row(*screen, kDailyCloth), nullptr);
    EXPECT_TRUE(Row(*screen, kDailyCloth)->ShowsSelected()) << "the worn cloth";
    // The purchase below needs the cloth to be not yet owned; otherwise a tap on its row would
    // choose it and open no panel.
    EXPECT_EQ(game.Count(kDateCloth), 0);

    // Not for sale: the long text, no buy button.
    TapRow(game, *screen, kSuit);
    UIDressUpItemDetail& panel = Panel(*screen);
    EXPECT_TRUE(panel.IsShowing());
    EXPECT_EQ(TextOf(panel.txtCanNotPurchasedDesc), "和周明轩玩三次打地鼠后获得。");
    EXPECT_FALSE(On(&panel.btnConfirm.Get()->GetGameObject()));
    Screenshot("panel-not-for-sale");
    // A tap on the dimmed area around the card closes the panel without buying.
    TapIn(game, screen->GetGameObject().FindByPath("SafeArea/Detail/Dim"));
    EXPECT_FALSE(panel.IsShowing());

    // For sale: its title, price and voice-line mark; bought through the panel.
    TapRow(game, *screen, kDateCloth);
    EXPECT_EQ(TextOf(panel.txtName), "解锁服装");
    EXPECT_EQ(Price(panel.GetGameObject(), "Dim/Card/PriceTag/Root/Num"), "60");
    EXPECT_TRUE(On(panel.goRecordedUtterance));
    Screenshot("panel-date-cloth");
    // Read right before the purchase, so the check is on the difference of 60 and doesn't depend
    // on what the gift pack paid out.
    const std::int32_t coins = game.Count(kCoins);
    TapIn(game, &panel.btnConfirm.Get()->GetGameObject(), 1);
    EXPECT_EQ(game.Count(kCoins), coins - 60);
    EXPECT_EQ(game.Count(kDateCloth), 1);
    EXPECT_FALSE(panel.IsShowing());
    // Looked up anew, as the purchase changed the row's state.
    UIDressUpItemBase* date = Row(*screen, kDateCloth);
    ASSERT_NE(date, nullptr);
    EXPECT_TRUE(date->HasUnlock());
    EXPECT_TRUE(On(date->goUnlocked));
    // Buying unlocks the cloth but doesn't put it on; that takes a second tap on the row, further
    // down.
    EXPECT_FALSE(date->ShowsSelected());
    ASSERT_TRUE(AcquireShown()) << "the acquisition notice";
    EXPECT_EQ(AcquireName(), "约会装");
    // The notice has to go before the list is tapped again.
    ConfirmGains(game);
    EXPECT_EQ(game.Count(kDateVoice), 1) << "the cloth's voice line";

    // Chosen: the figure wears it.
    TapRow(game, *screen, kDateCloth);
    EXPECT_TRUE(Row(*screen, kDateCloth)->ShowsSelected());
    EXPECT_FALSE(Row(*screen, kDailyCloth)->ShowsSelected());
    UI::Room::UIDressUpDynamic* figure = screen->Figure();
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->curCloth->Id, kDateCloth);
    // Pixels are read from what was last drawn, so a Draw comes after the latest change and before
    // PixelAt.
    Draw();
    EXPECT_TRUE(PixelIs(PixelAt(CentreOf(figure->imgCloth.Get()->GetGameObject()) + Engine::Vector2{0, 100}), kDateClothColour))
        << "the figure's cloth";
    const Engine::GameObject* chosenMark = Row(*screen, kDateCloth)->GetGameObject().FindByPath("Unlocked/ChosenMark");
    EXPECT_TRUE(PixelIs(PixelAt(CentreOf(*chosenMark) + Engine::Vector2{-60, 0}), kChosenMark)) << "the chosen row's mark";
    EXPECT_EQ(Child(*Row(*screen, kSuit), "Locked/CanNotPurchased"), "游戏获得");
    // A cloth that can't be bought shows how to get it where others show a price; the two exclude
    // each other in the row.
    EXPECT_FALSE(ShowsPrice(*Row(*screen, kSuit)));
    Screenshot("cloth-tab-date-chosen");

    // The line tab: the locked line's hint; bought and chosen.
    TapTab(game, *screen, "Line");
    EXPECT_EQ(screen->ShownKind(), Defined::DressUpType::Line);
    EXPECT_EQ(Ids(*screen), (std::vector<std::int32_t>{kHello, kGoodnightLine}));
    UIDressUpItemBase* goodnight = Row(*screen, kGoodnightLine);
    ASSERT_NE(goodnight, nullptr);
    // The locked row shows a hint and keeps the sentence back. The panel shows the full sentence
    // before the purchase, and the row shows it once the line is owned.
    EXPECT_EQ(Child(*goodnight, "Locked/Line"), "解锁后听他说晚安");
    EXPECT_TRUE(ShowsPrice(*goodnight));
    EXPECT_EQ(Price(goodnight->GetGameObject(), "Locked/PriceTag/Root/Num"), "30");
    Draw();
    EXPECT_TRUE(PixelIs(PixelAt(CentreOf(*goodnight->GetGameObject().FindByPath("Locked/PriceTag/Root/Icon"))), kCoinIcon))
        << "the locked row's price tag";
    Screenshot("line-tab-locked");
    TapRow(game, *screen, kGoodnightLine);
    EXPECT_EQ(TextOf(panel.txtLine), "早点休息，晚安。") << "the whole sentence while locked";
    EXPECT_EQ(TextOf(panel.txtName), "解锁台词");
    TapIn(game, &panel.btnConfirm.Get()->GetGameObject(), 1);
    EXPECT_EQ(game.Count(kGoodnightLine), 1);
    ConfirmGains(game);
    TapRow(game, *screen, kGoodnightLine);
    EXPECT_TRUE(Row(*screen, kGoodnightLine)->ShowsSelected());
    EXPECT_EQ(Child(*Row(*screen, kGoodnightLine), "Unlocked/Line"), "早点休息，晚安。");

    // Saved: the cloth and the line, nothing for the untouched kinds.
    heard.Take();
    TapIn(game, screen->btnSave.Get() ? &screen->btnSave.Get()->GetGameObject() : nullptr);
    // The save raises the line before the cloth, although the cloth was chosen first, and adds no
    // entry for expression or background. The comparison is on the whole list, so an extra signal
    // fails it too.
    EXPECT_EQ(heard.Take(), (Lines{"line " + std::to_string(kGoodnightLine), "cloth " + std::to_string(kDateCloth)}));
    EXPECT_TRUE(screen->GetGameObject().ActiveInHierarchy()) << "the screen stays open";
    Screenshot("saved");

    // Closed and opened again: the saved cloth chosen.
    TapIn(game, &screen->btnHide.Get()->GetGameObject(), 1);
    EXPECT_FALSE(screen->GetGameObject().ActiveInHierarchy());
    // The room is still open behind the screen, so the desktop step is left out. The pointer is
    // taken again from the new opening.
    screen = OpenDressUp(game, false);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->ShownKind(), Defined::DressUpType::Cloth);
    EXPECT_TRUE(Row(*screen, kDateCloth)->ShowsSelected());
    EXPECT_FALSE(Row(*screen, kDailyCloth)->ShowsSelected());
    TapIn(game, &screen->btnHide.Get()->GetGameObject(), 1);
    auto* view = Find(kViewPath)->GetComponent<UI::Room::UIInteractionRoomContact>();
    ASSERT_NE(view->Figure(), nullptr);
    Draw();
    EXPECT_TRUE(PixelIs(PixelAt(CentreOf(view->Figure()->imgCloth.Get()->GetGameObject()) + Engine::Vector2{0, 250}),
                        kDateClothColour))
        << "the room's figure wears it too";
    Screenshot("room-after");
    // The pixel above shows what is drawn; this asks the service what is stored.
    EXPECT_EQ(game.Resolve<BusinessLogic::InteractiveRoom::DressUp::ContactsDressUp>().LoadCloth(kA)->Id, kDateCloth);
}


// The panel: a second item while open replaces the content without replaying the show; a show
// during the hide stops it; not for sale has no buy button; without an unlock commodity the
// panel and the row log it, the buy logs again, spends nothing and closes the panel.
TEST_F(DressUpScreensTest, ThePanelRedrawsReplaysOnlyWhenClosedAndWithoutACommodityBuysNothing) {
    GameSession& game = GrantRoom();
    UIEditDressUp* screen = OpenDressUp(game);
    ASSERT_NE(screen, nullptr);
    UIDressUpItemDetail& panel = Panel(*screen);
    TapRow(game, *screen, kSuit);
    // Lets the entrance animation finish. Only then does a still animation after the next Show
    // prove that the entrance wasn't started again.
    game.Seconds(1);
    EXPECT_FALSE(panel.aniShow.Get()->IsRunning());
    // Show is called directly while the panel is up: the content must change from the suit to the
    // date cloth and the animation must stay at rest.
    panel.Show(Record<Config::ClothConfig>(game, kDateCloth));
    EXPECT_FALSE(panel.aniShow.Get()->IsRunning()) << "shown already: no second entrance";
    EXPECT_EQ(TextOf(panel.txtDressUpName), "约会装");
    EXPECT_EQ(TextOf(panel.txtCanNotPurchasedDesc), "");
    EXPECT_TRUE(On(&panel.btnConfirm.Get()->GetGameObject()));
    panel.Hide();
    // No game time passes between Hide and the next Show, so the hide is certainly still running
    // when it is interrupted.
    EXPECT_TRUE(panel.aniHide.Get()->IsRunning());
    panel.Show(Record<Config::ClothConfig>(game, kSuit));
    EXPECT_FALSE(panel.aniHide.Get()->IsRunning());
    EXPECT_TRUE(panel.aniShow.Get()->IsRunning()) << "a show during the hide plays the entrance again";
    EXPECT_FALSE(On(&panel.btnConfirm.Get()->GetGameObject()));
    EXPECT_FALSE(On(panel.GetGameObject().FindByPath("Dim/Card/PriceTag/Root")));
    // Closes the panel and waits, so that the second part starts from a hidden panel with no
    // animation running.
    panel.Hide();
    game.Seconds(1);

    // The unlock commodities lose the date cloth's entry.
    auto& map = game.Resolve<Config::DressUpUnlockMapConfig>();
    // Copy of the whole map, put back at the end of the test because the config object belongs to
    // the running game and not to the test.
    const auto kept = map.map;
    // Drops the entries for the date cloth. The reference is tested before its id is read, so
    // entries that point at nothing are kept and not dereferenced.
    map.map.erase(std::remove_if(map.map.begin(), map.map.end(),
                                 [](const auto& e) { return e.ItemConfig.Get() && e.ItemConfig.Get()->Id == kDateCloth; }),
                  map.map.end());
    // Going to another tab and back sets the cloth rows up again, which makes them look for the
    // commodity that is now gone.
    TapTab(game, *screen, "Line");
    TapTab(game, *screen, "Cloth");
    // At least one line, because a row may be set up more than once. The panel's own message is
    // counted exactly: once when it is shown, a second time when the buy button is tapped.
    EXPECT_GE(CountLines(log_, "[UIClothItem]没有配置[129005002/约会装]的解锁商品"), 1u);
    EXPECT_FALSE(ShowsPrice(*Row(*screen, kDateCloth)));
    TapRow(game, *screen, kDateCloth);
    EXPECT_EQ(CountLines(log_, "[UIDressUpItemDetail]没有配置[129005002/约会装]的解锁商品"), 1u);
    EXPECT_TRUE(On(&panel.btnConfirm.Get()->GetGameObject())) << "the buy button stays";
    EXPECT_FALSE(On(panel.GetGameObject().FindByPath("Dim/Card/PriceTag/Root"))) << "no price of another item";
    const std::int32_t coins = game.Count(kCoins);
    TapIn(game, &panel.btnConfirm.Get()->GetGameObject(), 1);
    EXPECT_EQ(CountLines(log_, "[UIDressUpItemDetail]没有配置[129005002/约会装]的解锁商品"), 2u);
    EXPECT_FALSE(panel.IsShowing());
    // Coins and item count together show that the failed purchase neither took payment nor handed
    // over the cloth.
    EXPECT_EQ(game.Count(kCoins), coins);
    EXPECT_EQ(game.Count(kDateCloth), 0);
    map.map = kept;
}

// Tabs keep a kind's choice; reselecting clears it but the look stays; an expression chosen and
// dropped in one opening is not written by the next opening's save; the background tab lists
// every background by Order.
TEST_F(DressUpScreensTest, TabsKeepChoicesAndASaveWritesOnlyWhatThisOpeningChose) {
    GameSession& game = GrantRoom();
    Heard heard(game.Bus());
    UIEditDressUp* screen = OpenDressUp(game);
    ASSERT_NE(screen, nullptr);
    TapTab(game, *screen, "Expression");
    EXPECT_EQ(Ids(*screen), (std::vector<std::int32_t>{kSmile, kOldFace}));
    UIDressUpItemBase* old = Row(*screen, kOldFace);
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(Child(*old, "Locked/CanNotPurchased"), "已停用");
    EXPECT_FALSE(old->ShowsSelected());
    // Granted while shown: owned at once, not chosen.
    Items(game).AddItem(kOldFace, 1);
    // Closes a notice raised by the grant, if there is one, before the rows are tapped.
    ConfirmGains(game);
    EXPECT_TRUE(On(Row(*screen, kOldFace)->goUnlocked));
    EXPECT_FALSE(Row(*screen, kOldFace)->ShowsSelected());
    TapRow(game, *screen, kOldFace);
    EXPECT_TRUE(Row(*screen, kOldFace)->ShowsSelected());
    EXPECT_EQ(screen->Figure()->curExpression->Id, kOldFace);
    // The round trip sets the rows up again, so the mark checked next comes from the choice the
    // screen remembers and not from an untouched row.
    TapTab(game, *screen, "Cloth");
    TapTab(game, *screen, "Expression");
    EXPECT_TRUE(Row(*screen, kOldFace)->ShowsSelected()) << "kept across tabs";
    EXPECT_FALSE(Row(*screen, kSmile)->ShowsSelected());
    Screenshot("expression-tab");
    // Reselected: the selection goes, the mark and the figure stay.
    TapRow(game, *screen, kOldFace);
    EXPECT_TRUE(Row(*screen, kOldFace)->ShowsSelected());
    EXPECT_EQ(screen->Figure()->curExpression->Id, kOldFace);

    TapTab(game, *screen, "Background");
    EXPECT_EQ(Ids(*screen), (std::vector<std::int32_t>{kStudio, kLiWeiYaStudio, kBalcony, kGrass}));
    // The row's picture isn't there right at set-up. Two frames are run so that it has arrived
    // when it is checked.
    game.Frames(2);
    UIDressUpItemBase* bg = Row(*screen, kLiWeiYaStudio);
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(Price(bg->GetGameObject(), "Locked/PriceTag/Root/Num"), "40");
    EXPECT_TRUE(On(bg->GetGameObject().FindByPath("Thumb/Picture"))) << "the picture a frame after set-up";
    Screenshot("background-tab");
    TapTab(game, *screen, "Line");
    Screenshot("line-tab");

    // Closed without saving; the next opening saves without touching the expression.
    TapIn(game, &screen->btnHide.Get()->GetGameObject(), 1);
    // Choosing changed the figure on the screen but raised no signal; those come with the save,
    // which hasn't been tapped.
    EXPECT_TRUE(heard.Take().empty());
    screen = OpenDressUp(game, false);
    ASSERT_NE(screen, nullptr);
    TapTab(game, *screen, "Expression");
    EXPECT_TRUE(Row(*screen, kSmile)->ShowsSelected()) << "the saved look again";
    EXPECT_FALSE(Row(*screen, kOldFace)->ShowsSelected());
    // Opening the cloth tab marks the worn cloth as selected. The save that follows shows that
    // such a mark, set by the screen and not by the player, isn't written as a change.
    TapTab(game, *screen, "Cloth");
    TapIn(game, &screen->btnSave.Get()->GetGameObject());
    EXPECT_TRUE(heard.Take().empty()) << "nothing changed is written";
    EXPECT_EQ(game.Resolve<BusinessLogic::InteractiveRoom::DressUp::ContactsDressUp>().LoadExpression(kA)->Id, kSmile);
}

// A saved cloth fifth by Order scrolls the list to it; the first leaves the list at its start.
TEST_F(DressUpScreensTest, TheSavedClothFifthByOrderIsScrolledToAndTheFirstIsNot) {
    GameSession& game = GrantRoom();
    // The records are edited in place, which is why the const is cast away: the game reads the
    // same objects, so the changes reach the list. They outlast the opening of a screen and are
    // undone at the end of the test.
    auto* wardrobe = const_cast<Config::DressUpConfig*>(Record<Config::DressUpConfig>(game, 125001001));
    auto* studio = const_cast<Config::ClothConfig*>(Record<Config::ClothConfig>(game, 129005003));
    auto* sweater = const_cast<Config::ClothConfig*>(Record<Config::ClothConfig>(game, 129005004));
    const auto keptCloths = wardrobe->Cloths;
    const int keptOrders[] = {studio->Order, sweater->Order};
    // With Orders 4 and 5 the two added cloths follow the three already listed, which makes the
    // sweater the fifth row, index 4.
    studio->Order = 4;
    sweater->Order = 5;
    // Adds an empty reference first and then points it at the record; the wardrobe holds
    // references and not the cloths themselves.
    wardrobe->Cloths.emplace_back();
    wardrobe->Cloths.back().SetTarget(studio);
    wardrobe->Cloths.emplace_back();
    wardrobe->Cloths.back().SetTarget(sweater);
    auto& dressUp = game.Resolve<BusinessLogic::InteractiveRoom::DressUp::ContactsDressUp>();
    // Two frames after opening give the list time to lay out its rows and scroll before visible
    // rows are asked for.
    auto open = [&] {
        UIEditDressUp* screen = OpenDressUp(game);
        game.Frames(2);
        return screen;
    };
    // Leaves the room as well, because open starts from the desktop on its next call.
    auto close = [&](UIEditDressUp* screen) {
        TapIn(game, &screen->btnHide.Get()->GetGameObject(), 1);
        LeaveRoom(game);
    };
    UIEditDressUp* screen = open();
    ASSERT_NE(screen, nullptr);
    EXPECT_NE(screen->uiDressUpListView.Get()->VisibleRow(0), nullptr) << "the first: at the start";
    close(screen);
    // Stored through the service without the screen, so the next opening finds the sweater as the
    // saved look.
    dressUp.SaveCloth(kA, sweater->Id);
    screen = open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(IndexOf(*screen, sweater->Id), 4);
    EXPECT_NE(screen->uiDressUpListView.Get()->VisibleRow(4), nullptr);
    // A null row at index 0 while index 4 is visible shows that the list really moved, and didn't
    // just have room for all five.
    EXPECT_EQ(screen->uiDressUpListView.Get()->VisibleRow(0), nullptr) << "scrolled toward the fifth";
    Screenshot("scrolled-to-fifth");
    close(screen);
    // The first again: the list stays where the last opening left it.
    dressUp.SaveCloth(kA, kDailyCloth);
    screen = open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->uiDressUpListView.Get()->VisibleRow(0), nullptr);
    close(screen);
    // Puts back both the list and the two Orders, since all three changes were made on the game's
    // own records.
    wardrobe->Cloths = keptCloths;
    studio->Order = keptOrders[0];
    sweater->Order = keptOrders[1];
}

// The unlock dialog of every kind: its title (a contact item nobody's wardrobe lists without an
// owner, not the last one's), its picture or box, and the voice of a cloth tied to one, played
// at once and from its start again by the button.
TEST_F(DressUpScreensTest, TheUnlockDialogTitlesEveryKindAndPlaysAClothsVoiceLine) {
    GameSession& game = GrantRoom();
    // The lambda's parameter type matters: std::any stores exactly the static type it is given, so
    // a cloth or a line goes in as a pointer to the common base. Building the any from a derived
    // pointer would store a different type, and a matching any_cast would fail. The result is null
    // if the dialog isn't visible after half a second.
    auto show = [&](const Config::DressUpItemConfig* item) -> UI::DressUp::UIUnlockDressUpItem* {
        Launcher().Prepare(Defined::UiDialogType::UIUnlockDressUpItem).SetArguments({std::any(item)}).Launch();
        game.Seconds(0.5);
        Engine::GameObject* go = Engine::GameObject::Find("UIUnlockDressUpItem");
        return go && go->ActiveInHierarchy() ? go->GetComponent<UI::DressUp::UIUnlockDressUpItem>() : nullptr;
    };
    auto close = [&](UI::DressUp::UIUnlockDressUpItem* dialog) { TapIn(game, &dialog->btnConfirm.Get()->GetGameObject(), 1); };
    struct Case {
        std::int32_t id;
        const char* title;
        const char* shown;  // the object below Card/Picture that shows
    };
    // The order of the cases is useful: the studio comes after two items titled with 周明轩, so an
    // owner kept from the previous opening would show up in its title.
    const std::vector<Case> cases{
        {kGoodnightLine, "渣堆周明轩台词:晚安", "Line"},
        {kSmile, "渣堆周明轩表情:微笑", "Expression"},
        {kStudio, "渣堆场所:画室", "Bg"},
        {129008001, "桌面背景:雨夜", "DesktopBg"},
        {129007001, "桌面头像:林雨", "Portrait"},
        {129006001, "桌面头像框:简约相框", "PortraitBox"},
        {129009001, "桌面签名:早安", "DesktopLine"},
    };
    // All eight objects are checked for each case, so a picture left visible from an earlier
    // opening is found as well as a missing one.
    const Lines pictures{"Bg", "Cloth", "Expression", "DesktopBg", "Portrait", "PortraitBox", "Line", "DesktopLine"};
    for (const Case& c : cases) {
        // The cases are of different config classes, so the record is fetched as the base type and
        // then cast. The cast gives null if the id isn't a dress-up item, which the next check
        // reports.
        const auto* item = dynamic_cast<const Config::DressUpItemConfig*>(
            game.Resolve<TK::Interface::IConfigGetter>().GetConfig<TK::GameBase::BaseConfig>(c.id));
        ASSERT_NE(item, nullptr) << c.id;
        UI::DressUp::UIUnlockDressUpItem* dialog = show(item);
        ASSERT_NE(dialog, nullptr) << c.id;
        EXPECT_EQ(TextOf(dialog->txtName), c.title);
        for (const std::string& name : pictures)
            EXPECT_EQ(On(dialog->GetGameObject().FindByPath("Card/Picture/" + name)), name == c.shown) << c.id << " " << name;
        EXPECT_FALSE(On(dialog->goRecordUtterance)) << c.id;
        if (c.id == 129009001) {
            EXPECT_EQ(TextOf(dialog->txtDesktopLine), "早安，新的一天开始了。");
        }
        if (c.id == kStudio) Screenshot("unlock-background");
        if (c.id == 129009001) Screenshot("unlock-desktop-line");
        close(dialog);
    }

    // The date cloth: its voice plays at once and again from the start.
    Engine::AudioSource* voice = VoiceSource(game);
    ASSERT_NE(voice, nullptr);
    const Engine::AudioClipPtr clip = Engine::AudioClip::Resolve("voice/zhoumingxuan_date");
    // The clip is needed for counting its plays, so a clip that can't be resolved stops the test
    // here.
    ASSERT_NE(clip, nullptr);
    UI::DressUp::UIUnlockDressUpItem* dialog = show(Record<Config::ClothConfig>(game, kDateCloth));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(TextOf(dialog->txtName), "渣堆周明轩服装:约会装");
    EXPECT_TRUE(On(dialog->goRecordUtterance));
    EXPECT_EQ(TextOf(dialog->txtRecordUtterance), "今天的你，比平时更好看。");
    EXPECT_EQ(voice->OneShotCount(*clip), 1u);
    Screenshot("unlock-cloth");
    // The wait is kept to a tenth of a second so that the count is taken soon after the restart.
    // If the button laid a second playback over the first, the count would be 2; it stays 1
    // because the running one is stopped first.
    TapIn(game, &dialog->btnRecordUtterance.Get()->GetGameObject(), 0.1);
    EXPECT_EQ(voice->OneShotCount(*clip), 1u) << "cut and started again";
    close(dialog);

    // A cloth no wardrobe lists: titled without an owner.
    auto* wardrobe = const_cast<Config::DressUpConfig*>(Record<Config::DressUpConfig>(game, 125001001));
    const auto kept = wardrobe->Cloths;
    // Relies on the suit being the last entry in the stored list. The owner in a title is found
    // through the wardrobes, so without this entry the title goes from one with a name to one
    // without.
    wardrobe->Cloths.pop_back();  // the suit
    dialog = show(Record<Config::ClothConfig>(game, kSuit));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(TextOf(dialog->txtName), "渣堆服装:西装");
    EXPECT_TRUE(On(dialog->GetGameObject().FindByPath("Card/Picture/Cloth")));
    close(dialog);
    wardrobe->Cloths = kept;
}

// The watcher: a bought dress-up item and a gift raise the common notice, an item that unlocks
// by itself does not, firecrackers gained give one notice with the number, a loss none.
TEST_F(DressUpScreensTest, TheWatcherAnnouncesBoughtItemsGiftsAndFirecrackerGainsOnly) {
    GameSession& game = GrantRoom();
    namespace S = BusinessLogic::Signals;
    // Fires the signal directly for a cloth that is worn from the start, to show that the picked
    // signal alone doesn't raise a notice.
    game.Bus().Fire(S::OnDressUpItemPickedSignal(Record<Config::ClothConfig>(game, kDailyCloth)));
    game.Seconds(0.5);
    EXPECT_FALSE(AcquireShown()) << "auto-unlocked";
    game.Bus().Fire(S::OnGiftCommodityPurchasedSignal(Record<Config::GiftCommodityConfig>(game, 116004001)));
    game.Seconds(0.5);
    ASSERT_TRUE(AcquireShown());
    EXPECT_EQ(AcquireName(), "生日礼包");
    // Closes the gift's notice; otherwise the later checks could see this one instead of their
    // own.
    ConfirmGains(game);
    Items(game).AddItem(140001001, 3);
    game.Seconds(0.5);
    ConfirmGains(game);
    // The second gain tells the amount gained from the amount owned: after 3 and then 2 the player
    // holds 5, and the notice must read x2.
    Items(game).AddItem(140001001, 2);
    game.Seconds(0.5);
    ASSERT_TRUE(AcquireShown());
    EXPECT_EQ(AcquireName(), "鞭炮");
    EXPECT_EQ(AcquireCount(), "x2");
    Screenshot("firecrackers");
    ConfirmGains(game);
    // No notice was open before this step, so one showing afterwards could come only from the
    // loss.
    Items(game).ConsumeItem(140001001, 1);
    game.Seconds(0.5);
    EXPECT_FALSE(AcquireShown()) << "a loss";
}

// The list without its cloth row template: named in the log, the rows left out, nothing saved.
TEST_F(DressUpScreensTest, AMissingRowTemplateIsNamedAndItsRowsAreLeftOut) {
    GameSession& game = GrantRoom();
    Heard heard(game.Bus());
    UIEditDressUp* screen = OpenDressUp(game);
    ASSERT_NE(screen, nullptr);
    // Closing hides the screen and keeps its object, so the list can still be reached below and
    // the next opening finds the changed parameters.
    TapIn(game, &screen->btnHide.Get()->GetGameObject(), 1);
    // A reference into the live list view, not a copy. Clearing the template here is what the
    // reopened screen works with, and the same reference restores it later.
    auto& params = screen->uiDressUpListView.Get()->Params();
    const auto kept = params.PfbCloth;
    params.PfbCloth = {};
    screen->uiDressUpListView.Get()->ClearViews();  // no recycled cloth row either
    screen = OpenDressUp(game, false);
    ASSERT_NE(screen, nullptr);
    // The message may come once for each cloth row that can't be built, so the check asks for at
    // least one.
    EXPECT_GE(CountLines(log_, "[UIDressUpListView]没有配置PfbCloth，该行留空"), 1u);
    EXPECT_EQ(Row(*screen, kDailyCloth), nullptr);
    TapTab(game, *screen, "Line");
    // Shows that the gap is limited to the rows of the missing template, and that the screen still
    // switches tabs.
    EXPECT_NE(Row(*screen, kHello), nullptr) << "the other kinds still show";
    TapIn(game, &screen->btnHide.Get()->GetGameObject(), 1);
    // Restored after the screen is closed, so the list isn't rebuilt with cloth rows while it is
    // still being checked.
    params.PfbCloth = kept;
    EXPECT_TRUE(heard.Take().empty());
}

// A cloth whose picture is not in the content: its row and the figure wearing it go on without
// it, the address named in the log; the screen stays usable and the saved look is untouched.
TEST_F(DressUpScreensTest, AClothWithoutItsPictureIsNamedAndTheScreenGoesOn) {
    GameSession& game = GrantRoom();
    // An id for the added cloth, which is registered further down under this number.
    constexpr std::int32_t kLost = 129005090;
    auto& room = game.Resolve<BusinessLogic::InteractiveRoom::InteractionRoomContactSetting>();
    BusinessLogic::InteractiveRoom::InteractionRoomContactSetting::ContactSetting* setting = nullptr;
    // Finds the contact's entry by reference, because the setting itself is changed below; a copy
    // would leave the room with the old wardrobe. Entries without a contact are passed over.
    for (auto& entry : room.contactSettings) {
        if (entry.ContactConfig.Get() && entry.ContactConfig.Get()->Id == kA) setting = &entry;
    }
    ASSERT_NE(setting, nullptr);
    const Config::DressUpConfig* his = setting->DressUpConfig.Get();
    ASSERT_NE(his, nullptr);
    // His wardrobe as it is, and one more cloth, owned, whose picture is missing.
    auto wardrobe = std::make_unique<Config::DressUpConfig>(*his);
    // The copy gets an id of its own, so it is registered beside the record it was made from.
    wardrobe->Id = 125001090;
    auto lost = std::make_unique<Config::ClothConfig>();
    lost->Id = kLost;
    lost->Name = "遗失的衣服";
    lost->PortraitRef = "room/no_such_cloth";
    lost->Order = 100;  // last in the list, in view below the worn one
    // The references are set from the raw pointers before ownership is handed over. After the
    // std::move calls below both unique_ptrs are null, while the objects stay at the same address,
    // so the references remain good as long as the configs keep them.
    wardrobe->Cloths.emplace_back().SetTarget(lost.get());
    setting->DressUpConfig.SetTarget(wardrobe.get());
    game.Configs().AddConfig(std::move(lost));
    game.Configs().AddConfig(std::move(wardrobe));
    // Owned, so that a tap chooses the cloth; for a locked one it would open the panel and the
    // figure wouldn't change.
    Items(game).AddItem(kLost, 1);
    game.Seconds(1);
    ConfirmGains(game);
    // The look stored before the screen opens, compared again at the end.
    const std::int32_t worn = game.Resolve<BusinessLogic::InteractiveRoom::DressUp::ContactsDressUp>().LoadCloth(kA)->Id;

    // Cleared after the set-up, so the exact count below covers this opening alone.
    log_.Clear();
    UIEditDressUp* screen = OpenDressUp(game);
    ASSERT_NE(screen, nullptr);
    // TapRow needs a visible row. The index used for the scroll comes from the same list, so a
    // cloth that isn't listed is caught before it is used.
    ASSERT_NE(Row(*screen, kLost), nullptr);
    screen->ScrollTo(IndexOf(*screen, kLost));
    game.Seconds(0.5);
    TapRow(game, *screen, kLost);
    EXPECT_TRUE(Row(*screen, kLost)->ShowsSelected());
    EXPECT_EQ(CountLines(log_, "[UIDressUp]没有找到图片room/no_such_cloth"), 1u);
    // The figure takes the cloth on even though its picture can't be found: the state changes and
    // only the drawing lacks the image.
    EXPECT_EQ(screen->Figure()->curCloth->Id, kLost);
    Draw();
    EXPECT_TRUE(On(&screen->GetGameObject())) << "the screen goes on";
    TapIn(game, &screen->btnHide.Get()->GetGameObject(), 1);
    // The screen was closed without saving, so trying the cloth on must leave the stored look
    // alone.
    EXPECT_EQ(game.Resolve<BusinessLogic::InteractiveRoom::DressUp::ContactsDressUp>().LoadCloth(kA)->Id, worn);
}

// The icon of reward lists: each kind its own picture or text, the others hidden; an undefined
// kind is logged and left as it was; Hide clears it.
TEST_F(DressUpScreensTest, TheItemIconDrawsEveryKindAndLogsAnUndefinedOne) {
    GameSession& game = GrantRoom();
    UI::Shell::UiTemplates templates;
    auto prototype = templates.Get("ui/dressup/UIDressUpItemIcon");
    ASSERT_TRUE(prototype);
    Engine::GameObject* go = Engine::Instantiate(**prototype, Find("UiManagerDefault"));
    // Injection is done right after Instantiate and before the first Setup, so the component has
    // its dependencies when it is used.
    game.Project().InjectGameObject(*go);
    auto* icon = go->GetComponent<UI::DressUp::UIDressUpItemIcon>();
    ASSERT_NE(icon, nullptr);
    struct Case {
        std::int32_t id;
        const char* shown;
        const char* line;
    };
    // One icon goes through all cases without a Hide in between, so Setup has to clear the
    // previous picture itself. The portrait box comes last on purpose of the check after the loop,
    // which expects to find it still showing.
    const std::vector<Case> cases{{kStudio, "ContactBg", ""},       {kDateCloth, "Cloth", ""},
                                  {kSmile, "Expression", ""},       {kHello, "", "今天也要开心哦。"},
                                  {129009001, "", "早安，新的一天开始了。"}, {129008001, "DesktopBg", ""},
                                  {129007001, "Portrait", ""},      {129006001, "PortraitBox", ""}};
    const Lines pictures{"ContactBg", "Cloth", "Expression", "DesktopBg", "Portrait", "PortraitBox"};
    for (const Case& c : cases) {
        icon->Setup(dynamic_cast<const Config::DressUpItemConfig*>(
            game.Resolve<TK::Interface::IConfigGetter>().GetConfig<TK::GameBase::BaseConfig>(c.id)));
        for (const std::string& name : pictures)
            EXPECT_EQ(On(go->FindByPath(name)), name == c.shown) << c.id << " " << name;
        EXPECT_EQ(icon->txtLine.Get()->GetText(), c.line) << c.id;
    }
    // The visible object alone wouldn't show that a picture was loaded, so the cloth's image is
    // also asked for its sprite.
    EXPECT_NE(icon->imgCloth.Get()->GetSprite(), nullptr);
    icon->Setup(Record<Config::DressUpItemConfig>(game, 129001001));  // a badge: no kind of its own
    // The log line names the id and the item, and appears once for the one Setup with the badge.
    EXPECT_EQ(CountLines(log_, "[UIDressUpItemIcon][129001001/纪念徽章]未定义的装扮类型"), 1u);
    EXPECT_TRUE(On(go->FindByPath("PortraitBox"))) << "left as it was";
    icon->Hide();
    for (const std::string& name : pictures) EXPECT_FALSE(On(go->FindByPath(name))) << name;
    EXPECT_EQ(icon->txtLine.Get()->GetText(), "");
    // The test put this object below the live canvas by itself, so it also takes it away, at once
    // and not at the end of a frame.
    Engine::DestroyImmediate(*go);
}

// The desktop's unlock panel: each kind's picture or line, no title; not for sale without buy
// button; without an unlock commodity the buy only logs and the panel stays open.
TEST_F(DressUpScreensTest, TheDesktopPanelShowsEachKindAndStaysOpenWithoutACommodity) {
    GameSession& game = GrantRoom();
    UI::Shell::UiTemplates templates;
    auto prototype = templates.Get("ui/dressup/UIDesktopDressUpItemDetail");
    ASSERT_TRUE(prototype);
    Engine::GameObject* go = Engine::Instantiate(**prototype, Find("UiManagerDefault"));
    Engine::Container* scene = SceneContainer();
    ASSERT_NE(scene, nullptr);
    // Uses the scene's container and not the project's, and has to run before the first Show.
    scene->InjectGameObject(*go);
    auto* panel = go->GetComponent<UI::DressUp::UIDesktopDressUpItemDetail>();
    ASSERT_NE(panel, nullptr);
    struct Case {
        std::int32_t id;
        const char* shown;
    };
    const Lines roots{"BgRoot", "PortraitRoot", "PortraitBoxRoot", "Line"};
    // Show is called for one kind after another with no Hide between them, so each call must
    // switch off the root of the kind before it.
    for (const Case& c : std::vector<Case>{{129008003, "BgRoot"}, {129007002, "PortraitRoot"},
                                           {129006001, "PortraitBoxRoot"}, {129009002, "Line"}}) {
        const auto* item = dynamic_cast<const Config::DressUpItemConfig*>(
            game.Resolve<TK::Interface::IConfigGetter>().GetConfig<TK::GameBase::BaseConfig>(c.id));
        ASSERT_NE(item, nullptr) << c.id;
        panel->Show(item);
        EXPECT_TRUE(panel->IsShowing());
        EXPECT_EQ(TextOf(panel->txtDressUpName), item->Name);
        for (const std::string& name : roots)
            EXPECT_EQ(On(go->FindByPath("Dim/Card/Picture/" + name)), name == c.shown) << c.id << " " << name;
        // Compared with the config's own flag, so the check holds for items that are for sale and
        // for those that aren't.
        EXPECT_EQ(On(&panel->btnConfirm.Get()->GetGameObject()), !item->CanNotPurchased) << c.id;
    }
    // The frame is for sale but has no unlock commodity.
    const char* missing = "[UIDesktopDressUpItemDetail]没有配置[129006001/简约相框]的解锁商品";
    // The loop above has already shown this same frame and may have logged the message, so the
    // counts below are measured from here: one more for Show, a second for the confirm.
    const std::size_t before = CountLines(log_, missing);
    panel->Show(Record<Config::PortraitBoxConfig>(game, 129006001));
    EXPECT_EQ(CountLines(log_, missing), before + 1);
    // Calls the handler directly, without a tap and without game time passing.
    panel->OnConfirm();
    EXPECT_EQ(CountLines(log_, missing), before + 2);
    // This differs from the panel in the room, which closes after a buy that finds no commodity.
    EXPECT_TRUE(panel->IsShowing()) << "stays open";
    Screenshot("desktop-panel");
    Engine::DestroyImmediate(*go);
}
}  // namespace
}  // namespace Brevant::Installers::Testing
