// The interaction room in the real game: the room granted as the story grants it (S1 and S2
// finished) on the debug clock at 2024-01-26 10:00, inside the cat's season, then reached from
// the desktop and used by taps only (Engine::Testing::PointerDriver) over the real templates and
// services, drawn at 1080 x 2340: the ring of contacts, each figure and column, sending a flower
// to 莉薇娅, stroking the cat on two days, venting on 莉薇娅; the pictures the room holds; and
// voice lines of 周明轩; what a missing template, picture or entrance template leaves out.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "definitions/configs/ContactConfigs.h"
#include "definitions/configs/PhoneConfigs.h"
#include "definitions/configs/ScheduleConfigs.h"
#include "framework/config/IConfigGetter.h"
#include "framework/images/UIAddressableImageV3.h"
#include "framework/inventory/IItemGetter.h"
#include "logic/contact/ItemContact.h"
#include "logic/reddot/IRedDotNode.h"
#include "logic/room/SignInDesk.h"
#include "logic/room/StrokeCat.h"
#include "logic/schedule/ItemSchedule.h"
#include "logic/schedule/ScheduleUnlocker.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/render/testing/PixelCheck.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/text/Text.h"
#include "startup/testing/ScreenSession.h"
#include "ui/room/UIContactEntrances.h"
#include "ui/room/UIDressUp.h"
#include "ui/room/UIInteractionRoom.h"
#include "ui/room/UIInteractionRoomContact.h"
#include "ui/room/UISendFlower.h"
#include "ui/room/UIStrokeCat.h"
#include "ui/room/UIRecordedUtterance.h"
#include "ui/room/UIVent.h"
#include "ui/shell/TipUi.h"
#include "ui/widgets/FloatingText.h"
#include "definitions/configs/RoomConfigs.h"
#include "startup/testing/StoryPlayer.h"
#include "framework/inventory/IItemUpdater.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Component.h"
#include "platform/ui/widgets/Toggle.h"
#include "ui/audio/AudioInterfaces.h"

namespace Brevant::Installers::Testing {
namespace {

using Engine::Color32;
using Engine::Testing::PixelIs;
using Lines = std::vector<std::string>;
using Room = UI::Room::UIInteractionRoom;
using View = UI::Room::UIInteractionRoomContact;

// Finished in this order by GrantRoom, which is what brings the room's app to the desktop.
constexpr std::int32_t kS1 = 109001001, kS2 = 109001002;
// kRoomDot is the red-dot node that is asked about kRoomApp, the app's item. The item's dirty flag
// and the node's answer are checked side by side in the first test.
constexpr std::int32_t kA = 102001001, kB = 102001002, kCat = 102001008, kCoins = 108001002, kRoomDot = 902001018,
                       kRoomApp = 101001016;
constexpr const char* kRoomPath = "UiManagerApps/DialogRoot/UIInteractionRoom/SafeArea/";
constexpr const char* kViewPath = "UiManagerApps/DialogRoot/UIInteractionRoom/SafeArea/Contact/";

// A figure's three placeholders, behind to front.
struct Colours {
    // ExpectDrawn samples bg and cloth away from their centres, because the layers in front may
    // cover them there.
    Color32 bg, cloth, expression;
};
// The nine colours of the three figures differ from one another, so a matching pixel tells whose
// figure is drawn as well as which layer.
constexpr Colours kAColours{{0xCF, 0xE3, 0xF5, 255}, {0x3F, 0x5F, 0xA8, 255}, {0xF2, 0xC9, 0xA0, 255}};
constexpr Colours kBColours{{0xF5, 0xE1, 0xCF, 255}, {0xA8, 0x41, 0x3F, 255}, {0xE9, 0xB4, 0xC8, 255}};
constexpr Colours kCatColours{{0xDC, 0xEF, 0xD0, 255}, {0x8C, 0x6A, 0x4F, 255}, {0xF7, 0xE0, 0x8A, 255}};
// The entrance icons by template.
const std::vector<std::pair<std::string, Color32>> kIcons{
    {"EntranceSendFlower", {0xF0, 0x6C, 0x9B, 255}},    {"EntranceDressUp", {0x7A, 0x5B, 0xD6, 255}},
    {"EntranceRecordUtterance", {0x3A, 0xA6, 0x75, 255}}, {"EntranceAnonymousChat", {0x4A, 0x4F, 0x5C, 255}},
    {"EntranceWhackAMole", {0xE0, 0x89, 0x2B, 255}},    {"EntranceComingSoon", {0xB5, 0xBA, 0xC4, 255}},
    {"EntranceVent", {0x2B, 0x9B, 0xE0, 255}},          {"EntranceStory", {0xD6, 0x45, 0x5B, 255}},
    {"EntranceWhackAMoleLWY", {0xE0, 0x89, 0x2B, 255}}};

// A test calls GrantRoom, makes its changes to records, then enters with TapRoomIcon. The helpers
// look the room up on the screen as it is at the moment, so they follow the contact being shown.
class RoomScreensTest : public ScreenTest {
protected:
    // The date sets the day's limits that the cat and the vent go by. S1 and S2 are finished with
    // no Pass between them: from the 23:59:00 start one test uses, a single minute would already
    // reach midnight.
    GameSession& GrantRoom(const std::string& date = "2024-01-26 10:00:00") {
        GameSessionOptions options;
        options.debugDate = date;
        GameSession& game = OpenGame(options);
        EXPECT_TRUE(game.Opened());
        for (std::int32_t schedule : {kS1, kS2}) Finish(game, schedule);
        // S1's finish offers the newbie gift pack; its coins and batteries each pop up.
        StoryPlayer story(game);
        EXPECT_TRUE(story.ClaimGiftPack());
        story.CloseGainPopUps();
        // The coins' and batteries' tips across the top take taps while they show.
        auto* tips = Engine::FindObjectOfType<UI::MessageBox::TipUi::QueuedTipUi>();
        // A missing queue fails the check before the lambda could read through null, and the bound
        // of 1200 turns a queue that stays busy into a failure.
        EXPECT_TRUE(tips && game.RunUntil([tips] { return !tips->IsBusy(); }, 1200));
        game.Seconds(1);
        return game;
    }
    // ASSERT_TRUE needs a void function, which GrantRoom is not. A failure leaves this method
    // only, and GrantRoom goes on.
    void Finish(GameSession& game, std::int32_t schedule) { ASSERT_TRUE(game.FinishSchedule(schedule)) << schedule; }
    void TapRoomIcon(GameSession& game) {
        Tap(Find("UiManagerApps/DialogRoot/Desktop/SafeArea/Icons/互动室"));
        game.Seconds(1);
    }
    // The wait belongs to the tap: a check made straight after it would see the screen before it
    // has reacted. Callers pass 1 where a dialog opens or closes.
    void TapIn(GameSession& game, const std::string& path, double seconds = 0.5) {
        Tap(Find(path));
        game.Seconds(seconds);
    }
    // A missing object reads as an empty text, which then fails the comparison. An object that is
    // found must carry a Text, since that is read without a check.
    std::string TextOf(const std::string& path) {
        Engine::GameObject* go = Find(path);
        return go ? go->GetComponent<Engine::Text>()->GetText() : std::string();
    }
    // The one view shows whichever contact is chosen, so its figure and column have to be asked
    // for again after Next or Pre.
    View& ShownView() { return *Find(kViewPath)->GetComponent<View>(); }
    Room& ShownRoom() { return *Find("UiManagerApps/DialogRoot/UIInteractionRoom")->GetComponent<Room>(); }
    std::string Shown() { return ShownView().Contact() ? ShownView().Contact()->Name : "none"; }
    // The column's templates in order ("Point" for a separator).
    Lines Column() {
        Lines names;
        for (const auto& ref : ShownView().uiContactEntrances.Get()->SpawnObjects()) {
            // A destroyed entrance is listed as "gone" and not skipped, so leftovers of an old
            // column break the comparison. The other names have to equal their template's name
            // exactly.
            const std::string name = ref.Get() ? ref.Get()->GetName() : "gone";
            names.push_back(name.find("EntrancePoint") != std::string::npos ? "Point" : name);
        }
        return names;
    }
    // Draws and checks the figure's three placeholders at their own rectangles (clear of each
    // other) and every entrance icon at its place in the column.
    void ExpectDrawn(const Colours& colours, const char* who) {
        // Draws first, as PixelAt reads the last drawn picture. The three layers lie over one
        // another, so the background is sampled 400 to the left and the cloth 250 off its centre;
        // only the expression, in front, is read at its centre.
        Draw();
        UI::Room::UIDressUp* figure = ShownView().Figure();
        // Asserted because its images are read next. The failure leaves this helper, not the test
        // that called it.
        ASSERT_NE(figure, nullptr) << who;
        const Engine::GameObject& bg = figure->imgBg.Get()->GetGameObject();
        const Engine::GameObject& cloth = figure->imgCloth.Get()->GetGameObject();
        const Engine::GameObject& face = figure->imgExpression.Get()->GetGameObject();
        EXPECT_TRUE(PixelIs(PixelAt(CentreOf(bg) + Engine::Vector2{-400, 0}), colours.bg)) << who << " background";
        EXPECT_TRUE(PixelIs(PixelAt(CentreOf(cloth) + Engine::Vector2{0, 250}), colours.cloth)) << who << " cloth";
        EXPECT_TRUE(PixelIs(PixelAt(CentreOf(face)), colours.expression)) << who << " expression";
        for (const auto& ref : ShownView().uiContactEntrances.Get()->SpawnObjects()) {
            const Engine::GameObject* entrance = ref.Get();
            if (!entrance) continue;
            for (const auto& [name, colour] : kIcons) {
                // The entrance's name may exceed the template's by at most 7 characters. find is
                // tested first, so the subtraction cannot wrap below zero. "EntranceWhackAMoleLWY"
                // has 21 characters and also matches the 18 of "EntranceWhackAMole"; both entries
                // hold the same colour, so checking it twice does no harm.
                if (entrance->GetName().find(name) == std::string::npos || entrance->GetName().size() - name.size() > 7)
                    continue;
                EXPECT_TRUE(PixelIs(PixelAt(CentreOf(*entrance->FindChild("Icon"))), colour)) << who << " " << name;
            }
        }
    }
    std::int32_t Points(GameSession& game, std::int32_t contact) {
        auto* item = game.Resolve<TK::GameBase::IItemGetter>().GetItem<BusinessLogic::VornChat::Contact::ItemContact>(contact);
        // -1 marks a contact the player does not have, so it cannot be taken for one with 0
        // points.
        return item ? item->QueryPropertyValue(Defined::ContactPropertyType::InteractionPoint) : -1;
    }
    // The texts of the tip on top, in order.
    Lines TopTip() {
        Lines texts;
        // No tip on top gives an empty list. The texts come in the order of the tip's children, so
        // a spend tip compares as {"币", "20"}.
        auto* top = Manager("UiManagerTips").TopDialog();
        if (top) {
            for (const Engine::Text* text : top->GetGameObject().GetComponentsInChildren<Engine::Text>())
                if (!text->GetText().empty()) texts.push_back(text->GetText());
        }
        return texts;
    }
    std::string CatSaid() { return TextOf(std::string(kViewPath) + "Cat/Line/Text"); }
    // A coin gain brings its pop-up; the player taps it away.
    void ConfirmGain(GameSession& game) {
        // Has to be done before the next tap on the room, because the pop-up lies over it.
        TapIn(game, "UiManagerDefault/DialogRoot/UICommonAcquireItem/Card/Confirm", 1);
    }
    // 莉薇娅's vent dialog, opened from her column.
    UI::Room::UIVent* OpenVent(GameSession& game) {
        // One step is enough only from 周明轩; from the cat, Next would lead to him instead. The
        // caller must have one of the first two contacts on screen.
        if (Shown() != "莉薇娅") TapIn(game, std::string(kRoomPath) + "Next");
        // The column alternates a separator and an entrance, so the entrances have the odd
        // indexes: 1 is the flower, 3 the clothes, 5 the vent. The name check below notices a
        // changed order.
        Engine::GameObject* entrance = ShownView().uiContactEntrances.Get()->SpawnObjects()[5].Get();
        EXPECT_NE(entrance, nullptr);
        // EXPECT does not stop a method that returns a value, so null is handed back by hand and
        // the caller's ASSERT ends the test.
        if (!entrance) return nullptr;
        EXPECT_NE(entrance->GetName().find("EntranceVent"), std::string::npos);
        Tap(entrance);
        game.Seconds(1);
        Engine::GameObject* dialog = Find("UIVent");
        // A dialog closed before may still be found, so it counts only while it is active.
        return dialog && dialog->ActiveInHierarchy() ? dialog->GetComponent<UI::Room::UIVent>() : nullptr;
    }
    void TapIn(GameSession& game, Engine::Component* dialog, const std::string& path, double seconds = 0.5) {
        Engine::GameObject* target = dialog->GetGameObject().FindByPath(path);
        ASSERT_NE(target, nullptr) << path;
        Tap(target);
        game.Seconds(seconds);
    }
    // The scene dialogue played to its end has faded out (its quit callback has run).
    static bool SceneClosed(GameSession& game) {
        // Waits for the scene's object to disappear and gives false if it is still there at the
        // limit. What the dialog does after a scene, such as the floating points, can be checked
        // only after this.
        return game.RunUntil([] { return Engine::GameObject::Find("UINotRecordSceneChat") == nullptr; }, 600);
    }
    static UI::Room::UIVentPropItem* Cell(UI::Room::UIVent& vent, bool threaten, int index) {
        UI::Room::UIVentPropGrid* grid = threaten ? vent.uiThreatenPropGrid.Get() : vent.uiBeatPropGrid.Get();
        // Null for a missing grid as well as for an index without a visible cell, which is how the
        // empty threaten tab is recognised.
        return grid ? grid->VisibleItem(index) : nullptr;
    }
    // The voice-line list of the contact shown, opened from its column; null when it did not open.
    UI::Room::UIRecordedUtteranceList* OpenVoiceLines(GameSession& game) {
        for (const auto& ref : ShownView().uiContactEntrances.Get()->SpawnObjects()) {
            Engine::GameObject* entrance = ref.Get();
            // Searches by name and not by index, so it works whatever else the contact's column
            // holds.
            if (!entrance || entrance->GetName().find("EntranceRecordUtterance") == std::string::npos) continue;
            Tap(entrance);
            game.Seconds(1);
            Engine::GameObject* dialog = Engine::GameObject::Find("UIRecordedUtteranceList");
            return dialog && dialog->ActiveInHierarchy() ? dialog->GetComponent<UI::Room::UIRecordedUtteranceList>()
                                                         : nullptr;
        }
        // Tells a missing entrance from a list that refused to open; one test expects null for the
        // second reason.
        ADD_FAILURE() << "no voice-line entrance";
        return nullptr;
    }
    static UI::Room::UIRecordedUtterance* Row(UI::Room::UIRecordedUtteranceList& list, int index) {
        UI::Room::UIRecordedUtteranceListView* view = list.uiRecordedUtteranceListView.Get();
        // Null when the view is missing or no such row is visible. Rows belong to the tab on top,
        // so a row must be fetched again after the tab changes.
        return view ? view->VisibleRow(index) : nullptr;
    }
    static std::vector<std::int32_t> VoiceIds(const UI::Room::UIRecordedUtteranceList::ModelList& models) {
        std::vector<std::int32_t> ids;
        // A model without a record gives 0, which no expected list contains.
        for (const auto& m : models) ids.push_back(m->Config ? m->Config->Id : 0);
        return ids;
    }
    Engine::AudioSource* VoiceSource(GameSession& game) {
        auto& voice = game.Resolve<UI::AudioManager::INpcAudioPlayer>();
        // The player is known only by its interface. The dynamic_cast goes across to the component
        // side of the same object, and the AudioSource is looked up on the game object it sits on.
        auto* channel = dynamic_cast<Engine::Component*>(&voice);
        return channel ? channel->GetGameObject().GetComponent<Engine::AudioSource>() : nullptr;
    }
    // A reference that is not set counts as off, and so does an object under an inactive parent.
    static bool On(const Engine::Ref<Engine::GameObject>& go) { return go.Get() && go.Get()->ActiveInHierarchy(); }
    static bool Contains(const std::vector<std::string>& list, const std::string& line) {
        return std::find(list.begin(), list.end(), line) != list.end();
    }
};

// One session runs through the whole walk, so the parts depend on their order: the flower needs
// 莉薇娅 on screen, and the cat comes one step after her.
TEST_F(RoomScreensTest, ANewPlayerStepsThroughTheRoomSendsAFlowerAndStrokesTheCat) {
    GameSession& game = GrantRoom();
    // The dot must be on before the room is entered, so that its going off below can be put down
    // to the visit.
    EXPECT_TRUE(game.Resolve<BusinessLogic::RedDot::IRedDotNode>(kRoomDot).Get(kRoomApp, false));
    TapRoomIcon(game);
    EXPECT_EQ(TextOf(std::string(kViewPath) + "Title"), "周明轩的虚拟空间");
    EXPECT_FALSE(game.Resolve<TK::GameBase::IItemGetter>().GetItem(kRoomApp)->IsDirty()) << "seen: the app's mark goes";
    EXPECT_FALSE(game.Resolve<BusinessLogic::RedDot::IRedDotNode>(kRoomDot).Get(kRoomApp, false));

    // Six entrances with a separator before each, 12 objects in all.
    EXPECT_EQ(Column(), (Lines{"Point", "EntranceSendFlower", "Point", "EntranceDressUp", "Point",
                               "EntranceRecordUtterance", "Point", "EntranceAnonymousChat", "Point",
                               "EntranceWhackAMole", "Point", "EntranceComingSoon"}));
    Screenshot("a");
    ExpectDrawn(kAColours, "周明轩");
    EXPECT_EQ(TextOf(std::string(kViewPath) + "Points/Desc"), "互动值");
    EXPECT_FALSE(Find(std::string(kViewPath) + "Cat")->ActiveSelf());

    // Folded, then the next contact: its column unfolded.
    TapIn(game, std::string(kViewPath) + "Entrances/Fold");
    EXPECT_FALSE(Find(std::string(kViewPath) + "Entrances/Column")->ActiveSelf());
    Screenshot("a-folded");
    // Pressed while the column is folded, to show that changing the contact unfolds it again.
    TapIn(game, std::string(kRoomPath) + "Next");
    EXPECT_EQ(Shown(), "莉薇娅");
    EXPECT_TRUE(Find(std::string(kViewPath) + "Entrances/Column")->ActiveSelf());
    EXPECT_EQ(Column(), (Lines{"Point", "EntranceSendFlower", "Point", "EntranceDressUp", "Point", "EntranceVent",
                               "Point", "EntranceStory", "Point", "EntranceWhackAMoleLWY"}));
    Screenshot("b");
    ExpectDrawn(kBColours, "莉薇娅");

    TapIn(game, std::string(kRoomPath) + "Next");
    EXPECT_EQ(Shown(), "多米");
    EXPECT_TRUE(Find(std::string(kViewPath) + "Cat")->ActiveInHierarchy()) << "the stroke button on the cat";
    // No entrances means no separators either; the stroke button takes the column's place.
    EXPECT_TRUE(Column().empty());
    EXPECT_EQ(CatSaid(), "摸摸我吧。");
    Screenshot("cat");
    ExpectDrawn(kCatColours, "多米");
    // The ring closes: after the cat, Next leads back to 周明轩, and Pre from him returns to the cat.
    TapIn(game, std::string(kRoomPath) + "Next");
    EXPECT_EQ(Shown(), "周明轩");
    EXPECT_FALSE(Find(std::string(kViewPath) + "Cat")->ActiveSelf());
    TapIn(game, std::string(kRoomPath) + "Pre");
    EXPECT_EQ(Shown(), "多米");
    TapIn(game, std::string(kRoomPath) + "Pre");
    EXPECT_EQ(Shown(), "莉薇娅");

    // A flower for 莉薇娅.
    const std::int32_t coins = game.Count(kCoins), points = Points(game, kB);
    // Index 1, the first entrance after its separator.
    Engine::GameObject* flowerEntrance = ShownView().uiContactEntrances.Get()->SpawnObjects()[1].Get();
    ASSERT_NE(flowerEntrance, nullptr);
    Tap(flowerEntrance);
    game.Seconds(1);
    Engine::GameObject* dialog = Find("UISendFlower");
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->ActiveInHierarchy());
    EXPECT_EQ(dialog->FindByPath("SafeArea/Tip")->GetComponent<Engine::Text>()->GetText(), "选择花，送给莉薇娅(ﾟωﾟ)");
    // The price shown is the amount that the coin count has to drop by below.
    EXPECT_EQ(dialog->FindByPath("SafeArea/Card/Price")->GetComponent<Engine::Text>()->GetText(), "20");
    EXPECT_EQ(dialog->FindByPath("SafeArea/Card/Name")->GetComponent<Engine::Text>()->GetText(), "白玫瑰");
    Draw();
    EXPECT_TRUE(PixelIs(PixelAt(CentreOf(*dialog->FindByPath("SafeArea/Card/Flower"))), {0xF0, 0x6C, 0x9B, 255}))
        << "the flower's picture";
    auto* sent = game.Resolve<TK::GameBase::IItemGetter>().GetItem<BusinessLogic::VornChat::Contact::ItemContact>(kB);
    Tap(dialog->FindByPath("SafeArea/Card/Send"));
    // Kept short because the spend tip, the floating number and the flying flower are all checked
    // while they still show.
    game.Seconds(0.25);
    EXPECT_EQ(game.Count(kCoins), coins - 20);
    EXPECT_EQ(TopTip(), (Lines{"币", "20"})) << "the spend tip";
    // The two points are added at once, not when the flower lands; the floating text below gives
    // the same 2.
    EXPECT_EQ(Points(game, kB), points + 2);
    EXPECT_EQ(sent->FlowerCount(), 1);
    Engine::GameObject* floats = dialog->FindByPath("SafeArea/Points/Float");
    ASSERT_NE(floats, nullptr);
    ASSERT_GE(floats->ChildCount(), 1u);
    EXPECT_EQ(floats->GetChild(0).GetComponent<Engine::Text>()->GetText(), "2");
    Engine::GameObject* fx = dialog->FindByPath("SafeArea/Card/FlowerFx");
    ASSERT_GE(fx->ChildCount(), 1u);
    EXPECT_TRUE(fx->GetChild(0).GetComponent<UI::Room::UIFlowerEffect>()->IsFlying());
    Screenshot("flower-flying");
    // Lets the flower and the floating number run out before the dialog is closed.
    game.Seconds(3);
    Tap(dialog->FindByPath("SafeArea/Close"));
    game.Seconds(1);
    EXPECT_FALSE(dialog->ActiveInHierarchy());
    EXPECT_EQ(Shown(), "莉薇娅");
    EXPECT_NE(ShownView().Figure(), nullptr);
    // 莉薇娅 has five entrances and five separators. Entrances added a second time on return would
    // make it 20.
    EXPECT_EQ(Column().size(), 10u) << "rebuilt once, not added to";

    // The cat: the day's first touch pays, the next only talks.
    TapIn(game, std::string(kRoomPath) + "Next");
    ASSERT_EQ(Shown(), "多米");
    const auto& season = game.Resolve<BusinessLogic::InteractiveRoom::StrokeCatConfig>();
    auto& desk = game.Resolve<BusinessLogic::InteractiveRoom::SignInDesk>();
    // Read after the flower was paid for, so the difference below is the cat's gift alone.
    const std::int32_t beforeCat = game.Count(kCoins);
    TapIn(game, std::string(kViewPath) + "Cat/Stroke");
    const std::int32_t gained = game.Count(kCoins) - beforeCat;
    EXPECT_GE(gained, season.GCoinRange.x);
    // The upper end of the range is excluded: a gain equal to GCoinRange.y would be an error.
    EXPECT_LT(gained, season.GCoinRange.y);
    EXPECT_TRUE(Contains(season.FirstStrokeLines, CatSaid())) << CatSaid();
    // The touch is entered under the clock's date; this entry is what the next touch on the same
    // day meets.
    EXPECT_EQ(desk.SignInDates(), (std::vector<std::string>{"2024-01-26"}));
    Screenshot("cat-stroked");
    // The pop-up of the gain covers the stroke button, so it is confirmed before the second touch.
    ConfirmGain(game);
    TapIn(game, std::string(kViewPath) + "Cat/Stroke");
    EXPECT_TRUE(Contains(season.NotFirstStrokeLines, CatSaid())) << CatSaid();
    // The second touch changes the spoken line but neither the coins nor the list of dates.
    EXPECT_EQ(game.Count(kCoins), beforeCat + gained);
    EXPECT_EQ(desk.SignInDates().size(), 1u);

    // Past midnight the touch pays again.
    game.Pass(Engine::TimeSpan::FromHours(14));
    // 10:00 plus 14 hours is 00:00 on 2024-01-27 at the earliest, so the clock stands on the next
    // day. The cat stayed on screen meanwhile.
    game.Seconds(1);
    const std::int32_t nextDay = game.Count(kCoins);
    TapIn(game, std::string(kViewPath) + "Cat/Stroke");
    EXPECT_GT(game.Count(kCoins), nextDay);
    EXPECT_TRUE(Contains(season.FirstStrokeLines, CatSaid())) << CatSaid();
    // The new day is appended behind the first one, oldest date first.
    EXPECT_EQ(desk.SignInDates(), (std::vector<std::string>{"2024-01-26", "2024-01-27"}));
    EXPECT_FALSE(log_.Contains(Engine::LogLevel::Error, ""));
}

// Venting on 莉薇娅: the day's first use is free and plays the prop's scene; the next one pays a
// battery; the locked threaten prop opens its unlock panel, whose purchase moves it among the
// owned. Closed on the threaten tab, the dialog comes back on the beat tab.
TEST_F(RoomScreensTest, VentingIsFreeOnceADayThenPaidAndALockedPropIsBoughtFromItsPanel) {
    GameSession& game = GrantRoom();
    TapRoomIcon(game);
    UI::Room::UIVent* vent = OpenVent(game);
    ASSERT_NE(vent, nullptr);
    // The dialog's object outlives its closing and is asked at the end whether it is still active.
    Engine::GameObject& dialog = vent->GetGameObject();
    EXPECT_EQ(vent->txtName.Get()->GetText(), "莉薇娅的虚拟空间");
    EXPECT_TRUE(vent->BeatShowing());
    // One prop for each tab, which is why index 0 is used in both grids.
    ASSERT_EQ(vent->BeatModels().size(), 1u);
    ASSERT_EQ(vent->ThreatenModels().size(), 1u);
    UI::Room::UIVentPropItem* pillow = Cell(*vent, false, 0);
    ASSERT_NE(pillow, nullptr);
    EXPECT_EQ(pillow->VentConfig()->Id, 131002001);
    EXPECT_TRUE(On(pillow->goUnlocked));
    // The free mark and the price replace each other: one of the two is on, depending on whether
    // the day's free use is left.
    EXPECT_TRUE(On(pillow->goFree)) << "the day's free use";
    EXPECT_FALSE(On(pillow->goConsumeGCoin));
    Draw();
    EXPECT_TRUE(PixelIs(PixelAt(CentreOf(pillow->imgIcon.Get()->GetGameObject())), {0xF2, 0xA6, 0x5A, 255})) << "the icon";
    EXPECT_TRUE(PixelIs(PixelAt(CentreOf(*pillow->goFree.Get()) + Engine::Vector2{-70, 0}), {0x00, 0xB4, 0x2A, 255}))
        << "the free mark";
    Screenshot("vent-beat-free");

    constexpr std::int32_t kBattery = 108002001;
    const std::int32_t batteries = game.Count(kBattery), points = Points(game, kB);
    StoryPlayer run(game);
    Tap(&pillow->GetGameObject());
    game.Frames(20);
    ASSERT_NE(Find("UINotRecordSceneChat"), nullptr);
    // The three points are booked when the prop is used, not when its scene ends, so they are
    // there before the scene is played.
    EXPECT_EQ(Points(game, kB), points + 3) << "used while the scene shows";
    ASSERT_TRUE(run.PlayShownScene({}));
    // The floating number and the new price are checked after the scene has gone; they may not be
    // up to date while it still shows.
    ASSERT_TRUE(SceneClosed(game));
    EXPECT_EQ(game.Count(kBattery), batteries) << "free";
    Engine::GameObject* floats = dialog.FindByPath("SafeArea/Points/Float");
    ASSERT_GE(floats->ChildCount(), 1u);
    // The latest float is the last child. The subtraction cannot wrap, because the line above
    // asserts at least one child.
    EXPECT_EQ(floats->GetChild(floats->ChildCount() - 1).GetComponent<Engine::Text>()->GetText(), "+3");
    EXPECT_FALSE(On(pillow->goFree));
    EXPECT_TRUE(On(pillow->goConsumeGCoin)) << "every cell shows its price now";
    EXPECT_EQ(pillow->txtConsumeGCoin.Get()->GetText(), "1");
    Screenshot("vent-beat-priced");

    // Second use on the same day: nothing is free now, so the battery is taken as the scene
    // starts.
    Tap(&pillow->GetGameObject());
    game.Frames(5);
    EXPECT_EQ(game.Count(kBattery), batteries - 1);
    EXPECT_TRUE(Contains(TopTip(), "1")) << "the spend tip";
    ASSERT_TRUE(run.PlayShownScene({}));
    ASSERT_TRUE(SceneClosed(game));
    // Twice three: the paid use brings as many points as the free one.
    EXPECT_EQ(Points(game, kB), points + 6);

    // The threaten tab: the locked prop's panel, then its purchase.
    TapIn(game, vent, "SafeArea/Threaten");
    EXPECT_TRUE(vent->ThreatenShowing());
    UI::Room::UIVentPropItem* megaphone = Cell(*vent, true, 0);
    ASSERT_NE(megaphone, nullptr);
    EXPECT_EQ(megaphone->VentConfig()->Id, 131002002);
    EXPECT_TRUE(On(megaphone->goLocked));
    EXPECT_FALSE(On(megaphone->goUnlocked));
    // Read before the tap on the locked prop, so that both opening the panel and confirming it are
    // measured from the same amount.
    const std::int32_t coins = game.Count(kCoins);
    Tap(&megaphone->GetGameObject());
    game.Seconds(0.5);
    UI::Room::UIPropItemDetail* detail = dialog.FindByPath("Detail")->GetComponent<UI::Room::UIPropItemDetail>();
    ASSERT_TRUE(detail->IsShowing());
    EXPECT_EQ(detail->txtName.Get()->GetText(), "解锁发泄道具");
    EXPECT_EQ(detail->txtPropName.Get()->GetText(), "大喇叭");
    EXPECT_EQ(game.Count(kCoins), coins) << "showing the panel buys nothing";
    Draw();
    EXPECT_TRUE(PixelIs(PixelAt(CentreOf(*dialog.FindByPath("Detail/Dim/Card/Picture"))), {0x6A, 0x5A, 0xCD, 255}));
    Screenshot("vent-threaten-unlock");
    TapIn(game, vent, "Detail/Dim/Card/Confirm", 1);
    // Buying costs 30 coins and uses nothing: the prop joins the player's items, and its price for
    // a use is shown separately as 8.
    EXPECT_EQ(game.Count(kCoins), coins - 30);
    EXPECT_TRUE(game.Resolve<TK::GameBase::IItemGetter>().HasItem(131002002));
    EXPECT_FALSE(detail->IsShowing()) << "the panel closes";
    // Fetched again because the purchase moves the prop to another group, and the earlier cell
    // need not be the one that shows it now.
    megaphone = Cell(*vent, true, 0);
    ASSERT_NE(megaphone, nullptr);
    EXPECT_TRUE(On(megaphone->goUnlocked)) << "in the owned group";
    EXPECT_EQ(megaphone->txtConsumeGCoin.Get()->GetText(), "8");
    Screenshot("vent-threaten-owned");

    // Closed while the threaten tab is on top, which is the state the reopening has to reset.
    TapIn(game, vent, "SafeArea/Close", 1);
    EXPECT_FALSE(dialog.ActiveInHierarchy());
    // 莉薇娅 is still shown, so OpenVent goes straight to the entrance without a step.
    vent = OpenVent(game);
    ASSERT_NE(vent, nullptr);
    EXPECT_TRUE(vent->BeatShowing()) << "back on the beat tab";
    EXPECT_FALSE(vent->ThreatenShowing());
    EXPECT_FALSE(log_.Contains(Engine::LogLevel::Error, ""));
}

// Faults of the prop table: a prop without a scene is refused before anything is paid; a type
// that is neither beat nor threaten is logged and left out (here leaving the threaten tab
// empty). Past midnight the visible cells show the free mark again.
TEST_F(RoomScreensTest, AVentPropWithoutASceneCostsNothingAnUnknownTypeIsLeftOutAndMidnightFreesAgain) {
    // One minute before midnight, so that a short Pass later brings the next day.
    GameSession& game = GrantRoom("2024-01-26 23:59:00");
    auto& configs = game.Resolve<TK::Interface::IConfigGetter>();
    auto* pillowRecord = const_cast<Config::VentPropConfig*>(configs.GetConfig<Config::VentPropConfig>(131002001));
    auto* megaphoneRecord = const_cast<Config::VentPropConfig*>(configs.GetConfig<Config::VentPropConfig>(131002002));
    // A copy, not a reference: the record's own list is emptied on the next line and filled from
    // this copy later.
    const auto trees = pillowRecord->DialogueTrees;
    pillowRecord->DialogueTrees.clear();
    // The value 2 is one the dialog has no tab for, and the error expected below carries it.
    megaphoneRecord->VentPropType = static_cast<Defined::VentPropType>(2);
    TapRoomIcon(game);
    // Cleared here so that the error found next was logged by opening the dialog and not during
    // the setup.
    log_.Clear();
    UI::Room::UIVent* vent = OpenVent(game);
    ASSERT_NE(vent, nullptr);
    EXPECT_TRUE(log_.Contains(Engine::LogLevel::Error, "[UIVent]未定义的类型2"));
    EXPECT_TRUE(vent->ThreatenModels().empty());
    TapIn(game, vent, "SafeArea/Threaten");
    EXPECT_EQ(Cell(*vent, true, 0), nullptr) << "an empty threaten grid";
    // Back to the beat tab, since the pillow's cell can be fetched and tapped only there.
    TapIn(game, vent, "SafeArea/Beat");

    UI::Room::UIVentPropItem* pillow = Cell(*vent, false, 0);
    ASSERT_NE(pillow, nullptr);
    const std::int32_t points = Points(game, kB);
    log_.Clear();
    Tap(&pillow->GetGameObject());
    // As many frames as the successful use further down gets before its scene is played, so the
    // missing scene is not just a late one.
    game.Frames(20);
    EXPECT_TRUE(log_.Contains(Engine::LogLevel::Error, "131002001"));
    EXPECT_EQ(Engine::GameObject::Find("UINotRecordSceneChat"), nullptr) << "no scene";
    EXPECT_EQ(Points(game, kB), points);
    // The refused use must not count as the day's free one; the next tap depends on that.
    EXPECT_TRUE(On(pillow->goFree)) << "the free use is still there";

    // The cell was not rebuilt, yet the tap that follows plays the scene: the record's scenes are
    // looked up at the tap.
    pillowRecord->DialogueTrees = trees;
    StoryPlayer run(game);
    Tap(&pillow->GetGameObject());
    game.Frames(20);
    ASSERT_TRUE(run.PlayShownScene({}));
    ASSERT_TRUE(SceneClosed(game));
    EXPECT_FALSE(On(pillow->goFree));
    // 23:59 plus two minutes is past midnight. The dialog stays open, so its visible cells have to
    // renew themselves.
    game.Pass(Engine::TimeSpan::FromMinutes(2));
    game.Seconds(1);
    // Fetched again, as the change of day may have given the prop another cell.
    pillow = Cell(*vent, false, 0);
    ASSERT_NE(pillow, nullptr);
    EXPECT_TRUE(On(pillow->goFree)) << "a new day";
    EXPECT_FALSE(On(pillow->goConsumeGCoin));
}

// 周明轩's voice lines: S2's line is granted with the story and lies on the main-line tab; the
// special tab is refused with the shop tip until the date cloth brings its line. A tap counts,
// plays the voice from its start and shows the text until three seconds after the latest tap.
TEST_F(RoomScreensTest, VoiceLinesPlayCountAndShowTheirTextAndTheSpecialTabOpensWithALine) {
    constexpr std::int32_t kGoodnight = 130001001, kDate = 130001002, kDateCloth = 129005002;
    GameSession& game = GrantRoom();
    // The line counts 1 from being granted. A play adds one, so the count is 1 plus the number of
    // plays.
    EXPECT_EQ(game.Count(kGoodnight), 1) << "granted when S2 finished";
    EXPECT_EQ(game.Count(kDate), 0);
    TapRoomIcon(game);
    ASSERT_EQ(Shown(), "周明轩");
    UI::Room::UIRecordedUtteranceList* list = OpenVoiceLines(game);
    ASSERT_NE(list, nullptr);
    Engine::GameObject& dialog = list->GetGameObject();
    EXPECT_EQ(list->txtContactName.Get()->GetText(), "周明轩");
    EXPECT_TRUE(list->mainLineToggle.Get()->IsOn());
    EXPECT_EQ(VoiceIds(list->MainLineModels()), (std::vector<std::int32_t>{kGoodnight}));
    EXPECT_TRUE(list->SpecialModels().empty());
    UI::Room::UIRecordedUtterance* row = Row(*list, 0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->txtTitle.Get()->GetText(), "晚安语音");
    Draw();
    // Reads 周明轩's cloth colour inside the list: the figure is shown here too, not only in the
    // room.
    EXPECT_TRUE(PixelIs(PixelAt(CentreOf(*list->dressUpRoot.Get()) + Engine::Vector2{0, 130}), kAColours.cloth))
        << "the figure";
    EXPECT_TRUE(PixelIs(PixelAt(CentreOf(row->GetGameObject()) + Engine::Vector2{400, 0}), {0xE8, 0xF0, 0xFE, 255}))
        << "a main-line row's background";

    // The special tab without a line: the shop tip, the tab stays.
    TapIn(game, list, "SafeArea/Special");
    EXPECT_TRUE(Contains(TopTip(), "购买渣堆部分服装或台词时，可解锁特别语录"));
    // The refused tap must leave the toggles as they were: main line on, special off.
    EXPECT_TRUE(list->mainLineToggle.Get()->IsOn());
    EXPECT_FALSE(list->specialToggle.Get()->IsOn());

    // Two quick taps: counted twice, the voice cut and started again, the bubble held.
    UI::Room::UIAutoHideBubble* bubble = dialog.FindByPath("SafeArea/Bubble")->GetComponent<UI::Room::UIAutoHideBubble>();
    // The source and the clip are fetched once and used to the end of the first visit, including
    // after the list has closed.
    Engine::AudioSource* voice = VoiceSource(game);
    ASSERT_NE(voice, nullptr);
    const Engine::AudioClipPtr clip = Engine::AudioClip::Resolve("voice/zhoumingxuan_goodnight");
    // Asserted because the clip is passed by reference in the checks below.
    ASSERT_NE(clip, nullptr);
    Tap(&row->GetGameObject());
    // Long enough for the voice to start, short enough for the second tap to come while the first
    // voice is still playing.
    game.Seconds(0.25);
    EXPECT_EQ(game.Count(kGoodnight), 2);
    EXPECT_EQ(voice->OneShotCount(*clip), 1u);
    EXPECT_TRUE(bubble->IsShown());
    EXPECT_EQ(bubble->txtContent.Get()->GetText(), "晚安，做个好梦。");
    Draw();
    EXPECT_TRUE(PixelIs(PixelAt(CentreOf(bubble->GetGameObject()) + Engine::Vector2{-420, 0}), {0xFF, 0xFF, 0xFF, 255}))
        << "the bubble";
    Screenshot("voice-main-bubble");
    Tap(&row->GetGameObject());
    game.Frames(1);
    EXPECT_EQ(game.Count(kGoodnight), 3);
    // Two voices laid over each other would give 2.
    EXPECT_EQ(voice->OneShotCount(*clip), 1u) << "the first voice is cut, the second plays";
    // Taken from the first tap, the second comes at 0.25 s and this wait ends at about 3.0 s. The
    // bubble is now due to hide at 3.25 s; had the second tap not extended it, it would be gone.
    // Half a second more, at about 3.5 s, it must be.
    game.Seconds(2.75);
    EXPECT_TRUE(bubble->IsShown()) << "three seconds after the first tap, but not after the second";
    game.Seconds(0.5);
    EXPECT_FALSE(bubble->IsShown());
    TapIn(game, list, "SafeArea/Close", 1);
    EXPECT_FALSE(dialog.ActiveInHierarchy());
    EXPECT_EQ(voice->OneShotCount(*clip), 0u) << "closing stops the voice";

    // The date cloth brings the special line.
    game.Resolve<TK::GameBase::IItemUpdater>().AddItem(kDateCloth, 1);
    game.Seconds(0.5);
    ConfirmGain(game);  // the cloth's notice
    // The line was granted along with the cloth, without being played, so it starts at 1 like the
    // other one.
    EXPECT_EQ(game.Count(kDate), 1);
    list = OpenVoiceLines(game);
    ASSERT_NE(list, nullptr);
    // The tabs are reset when the list shows, although a special line could now be listed.
    EXPECT_TRUE(list->mainLineToggle.Get()->IsOn()) << "every show starts on the main line";
    Draw();
    EXPECT_TRUE(PixelIs(PixelAt(CentreOf(*list->dressUpRoot.Get()) + Engine::Vector2{0, 130}), kAColours.cloth))
        << "the figure in its place again";
    EXPECT_EQ(VoiceIds(list->SpecialModels()), (std::vector<std::int32_t>{kDate}));
    TapIn(game, list, "SafeArea/Special");
    EXPECT_TRUE(list->specialToggle.Get()->IsOn());
    EXPECT_FALSE(list->mainLineToggle.Get()->IsOn());
    // The tab changed, so row 0 is fetched again; it now stands for another line.
    row = Row(*list, 0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Line()->Id, kDate);
    Draw();
    EXPECT_TRUE(PixelIs(PixelAt(CentreOf(row->GetGameObject()) + Engine::Vector2{400, 0}), {0xFF, 0xF3, 0xDB, 255}))
        << "a special row's background";
    Tap(&row->GetGameObject());
    game.Seconds(0.5);
    EXPECT_EQ(game.Count(kDate), 2);
    Screenshot("voice-special-bubble");
    EXPECT_FALSE(log_.Contains(Engine::LogLevel::Error, ""));
}

// Newest line first on a tab; a line whose voice is missing still shows and counts, with one
// error naming the clip; a contact without a line keeps the list closed and says so.
TEST_F(RoomScreensTest, VoiceLinesSortNewestFirstAMissingVoiceIsNamedAndNoLineKeepsTheListShut) {
    constexpr std::int32_t kGoodnight = 130001001, kDate = 130001002, kDateCloth = 129005002;
    GameSession& game = GrantRoom();
    auto& configs = game.Resolve<TK::Interface::IConfigGetter>();
    auto& map = const_cast<Config::RecordUtteranceUnlockMapConfig&>(game.Resolve<Config::RecordUtteranceUnlockMapConfig>());
    auto* date = const_cast<Config::RecordedUtteranceConfig*>(configs.GetConfig<Config::RecordedUtteranceConfig>(kDate));
    // Enters the date line among the first schedule's lines, which places it on the main-line tab
    // next to the other. This comes after GrantRoom, so the finishes there did not grant it; the
    // cloth below does.
    map.ScheduleRecordedUtteranceMap.values.front().RecordedUtteranceConfigs.emplace_back().SetTarget(date);
    // Puts a minute between the two grants, so that newest first has one clear answer.
    game.Pass(Engine::TimeSpan::FromMinutes(1));
    game.Resolve<TK::GameBase::IItemUpdater>().AddItem(kDateCloth, 1);
    // Replaced before the line is tapped. The row and its text do not depend on the clip, which is
    // what the test shows.
    date->CharacterVoice = "voice/no_such_line";
    game.Seconds(0.5);
    ConfirmGain(game);  // the cloth's notice
    TapRoomIcon(game);
    UI::Room::UIRecordedUtteranceList* list = OpenVoiceLines(game);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(VoiceIds(list->MainLineModels()), (std::vector<std::int32_t>{kDate, kGoodnight})) << "newest first";
    UI::Room::UIRecordedUtterance* row = Row(*list, 0);
    ASSERT_NE(row, nullptr);
    // From here on the single error counted can come only from the tap.
    log_.Clear();
    Tap(&row->GetGameObject());
    game.Seconds(0.5);
    EXPECT_EQ(log_.Count(Engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log_.Contains(Engine::LogLevel::Error, "voice/no_such_line"));
    // The count rises even though no sound was played: granted at 1, tapped once.
    EXPECT_EQ(game.Count(kDate), 2);
    EXPECT_TRUE(list->GetGameObject().FindByPath("SafeArea/Bubble")->ActiveSelf());
    TapIn(game, list, "SafeArea/Close", 1);

    // No line of the contact at all: the tip, and the list stays shut.
    for (std::int32_t id : {kGoodnight, kDate}) {
        auto* line = const_cast<Config::RecordedUtteranceConfig*>(configs.GetConfig<Config::RecordedUtteranceConfig>(id));
        // Both lines now belong to 莉薇娅, so nothing is left for 周明轩, although the player still owns
        // the two items.
        line->Contact.SetTarget(configs.GetConfig<Config::ContactConfig>(kB));
    }
    // Null must mean that the list refused; OpenVoiceLines adds a failure if the entrance itself
    // is missing.
    EXPECT_EQ(OpenVoiceLines(game), nullptr);
    EXPECT_TRUE(Contains(TopTip(), "周明轩语录暂无解锁"));
}

// Compares hold counts of the asset database at four moments: before the room is shown, while it
// shows, after its first closing and after its second.
TEST_F(RoomScreensTest, TheRoomHoldsEveryFigurePictureWhileItShowsAndGivesBackOnlyItsOwnHolds) {
    GameSession& game = GrantRoom();
    auto& db = Engine::AssetDatabase::Current();
    const Lines pictures{"portraits/linyu_daily", "room/cloth_zhoumingxuan_date", "expressions/linyu_smile",
                         "portraits/liweiya_daily", "room/cloth_duomi", "backgrounds/studio", "backgrounds/balcony",
                         "room/bg_duomi"};
    std::vector<int> before;
    // Other screens may already hold some of these pictures, so the checks compare with this
    // starting count and not with 0.
    for (const std::string& key : pictures) before.push_back(db.HoldCount(key));
    TapRoomIcon(game);
    Room& room = ShownRoom();
    EXPECT_GT(room.PreloadCount(), 0u);
    // Covers pictures of contacts that are not on screen as well: the room takes its holds for the
    // whole ring when it opens, not at each step.
    for (std::size_t i = 0; i < pictures.size(); ++i) EXPECT_GT(db.HoldCount(pictures[i]), before[i]) << pictures[i];
    const int shownCloth = db.HoldCount("portraits/linyu_daily");
    TapIn(game, std::string(kRoomPath) + "Close", 1);
    EXPECT_EQ(room.PreloadCount(), 0u);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        EXPECT_LE(db.HoldCount(pictures[i]), shownCloth) << pictures[i];
        // Closing must not go below the starting count, because that would release a picture
        // another screen still relies on.
        EXPECT_GE(db.HoldCount(pictures[i]), before[i]) << pictures[i] << ": another screen's hold stays";
    }
    // Shown again and hidden again: the same count back, nothing piles up.
    std::vector<int> afterFirst;
    // The second round is compared with this count and not with the first one. A hold forgotten
    // per visit would show as one more here after the second closing.
    for (const std::string& key : pictures) afterFirst.push_back(db.HoldCount(key));
    TapRoomIcon(game);
    TapIn(game, std::string(kRoomPath) + "Close", 1);
    for (std::size_t i = 0; i < pictures.size(); ++i) EXPECT_EQ(db.HoldCount(pictures[i]), afterFirst[i]) << pictures[i];
}

// Three parts are taken away while the room is closed: 莉薇娅's figure, the dress-up entrance and a
// cloth's picture. Each must cost only its own place on the screen and one error when it is
// needed.
TEST_F(RoomScreensTest, AMissingFigureTemplatePictureOrEntranceTemplateLeavesOnlyThatPartOut) {
    GameSession& game = GrantRoom();
    TapRoomIcon(game);
    // Taken while the room is shown and kept after it closes: the same object is shown again, so
    // edits to its factories take effect at the next opening.
    Engine::GameObject* roomObject = &ShownRoom().GetGameObject();
    TapIn(game, std::string(kRoomPath) + "Close", 1);
    // Authoring mistakes, made in the room the player will open again.
    auto* figures = roomObject->FindByPath("Pools/Figures")->GetComponent<UI::Room::ContactRelatedPrefabFactory>();
    // Entries without a contact are kept; the null check comes before the id is read.
    std::erase_if(figures->contactDressUpPrefabs, [](const auto& e) { return e.Contact.Get() && e.Contact.Get()->Id == kB; });
    auto* entrances = roomObject->GetComponent<UI::Room::EntrancePrefabFactory>();
    std::erase_if(entrances->entrancePrefabs,
                  [](const auto& e) { return e.ContactEntranceType == Defined::ContactEntranceType::DressUp; });
    auto& configs = game.Resolve<TK::Interface::IConfigGetter>();
    auto* cloth = const_cast<Config::ClothConfig*>(configs.GetConfig<Config::ClothConfig>(129005001));
    cloth->PortraitRef = "room/no_such_cloth";
    const std::int32_t coins = game.Count(kCoins);
    log_.Clear();

    TapRoomIcon(game);
    EXPECT_EQ(Shown(), "周明轩");
    // One for the cloth's picture and one for the entrance. 莉薇娅's figure is not among them yet,
    // since it is asked for only when she is shown.
    EXPECT_EQ(log_.Count(Engine::LogLevel::Error), 2u);
    EXPECT_TRUE(log_.Contains(Engine::LogLevel::Error, "room/no_such_cloth"));
    EXPECT_TRUE(log_.Contains(Engine::LogLevel::Error, "DressUp"));
    // Ten objects instead of twelve, and separators still alternate with entrances.
    EXPECT_EQ(Column(), (Lines{"Point", "EntranceSendFlower", "Point", "EntranceRecordUtterance", "Point",
                               "EntranceAnonymousChat", "Point", "EntranceWhackAMole", "Point", "EntranceComingSoon"}))
        << "the type without a template is left out, separator and all";
    ASSERT_NE(ShownView().Figure(), nullptr) << "the figure without its cloth";
    Draw();
    const Engine::GameObject& face = ShownView().Figure()->imgExpression.Get()->GetGameObject();
    // The expression is drawn in its usual place, so the missing cloth does not take the rest of
    // the figure with it.
    EXPECT_TRUE(PixelIs(PixelAt(CentreOf(face)), kAColours.expression));

    // Cleared so that the next count covers the change to 莉薇娅 alone.
    log_.Clear();
    TapIn(game, std::string(kRoomPath) + "Next");
    EXPECT_EQ(Shown(), "莉薇娅");
    // Without a template she has no figure at all, yet the room has still moved on to her.
    EXPECT_EQ(ShownView().Figure(), nullptr);
    EXPECT_EQ(log_.Count(Engine::LogLevel::Error), 2u) << "the figure, and the dress-up entrance again";
    EXPECT_TRUE(log_.Contains(Engine::LogLevel::Error, "[UIDressUpSpawnPool]未配置莉薇娅的Prefab"));
    EXPECT_EQ(game.Count(kCoins), coins) << "nothing spent";
    Screenshot("b-without-figure");
}

}  // namespace
}  // namespace Brevant::Installers::Testing
