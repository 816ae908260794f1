// The room, the dress-up, the desktop and the mini-games as a new player meets them, over the
// game's own start-up, content and archive, headless, on the debug clock from 2024-01-26 10:00:
// the apps of the first login and of the story's finishes, the room granted by S2 with both
// contacts' defaults, a flower sent and the cat stroked in the room by taps, vent props, a new
// cloth chosen and saved on the dress-up screen by taps, the desktop's background on its editor by taps, the lesson
// and whack-a-mole, then the next day.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "config/ChunjieSettings.h"
#include "definitions/configs/ContactConfigs.h"
#include "definitions/configs/PhoneConfigs.h"
#include "definitions/configs/RoomConfigs.h"
#include "definitions/configs/ScheduleConfigs.h"
#include "framework/config/IConfigGetter.h"
#include "framework/helpers/IDateTime.h"
#include "framework/inventory/IItemGetter.h"
#include "framework/inventory/IItemUpdater.h"
#include "framework/items/ItemSignals.h"
#include "framework/persistence/IRequest.h"
#include "logic/app/ItemWeatherApp.h"
#include "logic/chunjie/ChunjieEvent.h"
#include "logic/contact/ItemContact.h"
#include "logic/currency/ICurrency.h"
#include "logic/desktopdressup/DesktopDressUp.h"
#include "logic/dressup/ContactsDressUp.h"
#include "logic/hideandseek/HideAndSeekDailyController.h"
#include "logic/hideandseek/HideAndSeekStat.h"
#include "logic/quiz/ItemNormalQuiz.h"
#include "logic/reddot/IRedDotNode.h"
#include "logic/room/InteractionRoomApp.h"
#include "logic/room/ItemInteractionRoom.h"
#include "logic/room/ItemProp.h"
#include "logic/room/SignInDesk.h"
#include "logic/room/StrokeCat.h"
#include "logic/schedule/ItemSchedule.h"
#include "logic/schedule/ScheduleUnlocker.h"
#include "logic/signals/DesktopDressUpSignals.h"
#include "logic/signals/MessengerSignals.h"
#include "logic/signals/RoomSignals.h"
#include "logic/signals/ScheduleSignals.h"
#include "platform/core/Random.h"
#include "startup/testing/WhackAMoleDriver.h"
#include "logic/wamgame/WAMGamePersistentData.h"
#include "platform/app/Application.h"
#include "platform/app/DataFolders.h"
#include "platform/app/testing/EngineTest.h"
#include "platform/core/Random.h"
#include "platform/device/testing/TempFolder.h"
#include "platform/di/SignalBus.h"
#include "platform/dialogue/DialogueTreeLibrary.h"
#include "platform/ui/text/Text.h"
#include "startup/testing/FirecrackerDriver.h"
#include "startup/testing/GameSession.h"
#include "startup/testing/ScreenSession.h"
#include "ui/dressup/UIDesktopDressUpGrid.h"
#include "ui/dressup/UIDressUpItems.h"
#include "ui/dressup/UIEditDesktopDressUp.h"
#include "ui/dressup/UIEditDressUp.h"
#include "ui/events/UIHideAndSeek.h"
#include "ui/room/UIContactEntrances.h"
#include "ui/room/UIInteractionRoomContact.h"
#include "ui/room/UIVent.h"
#include "startup/testing/StoryPlayer.h"
#include "ui/shell/UIDialogLauncher.h"

namespace Brevant::Installers {
namespace {

using namespace BusinessLogic;
using Lines = std::vector<std::string>;
using FireId = Chunjie::ChunjieEvent::FireId;
using Target = Defined::HideAndSeekTarget;
using Page = Defined::HideAndSeekPage;
using ::testing::UnorderedElementsAre;

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

Engine::DateTime Local(int y, int mo, int d, int h = 0) {
    return Engine::DateTime(y, mo, d, h, 0, 0, 0, Engine::DateTimeKind::Local);
}

constexpr std::int32_t kA = 102001001, kB = 102001002;
constexpr std::int32_t kS1 = 109001001, kS2 = 109001002, kS3 = 109001003, kS8 = 109001008;
constexpr std::int32_t kSettingApp = 101001009, kWeatherApp = 101001011, kShop = 101001014, kRoom = 101001016,
                       kQuizApp = 101001019;
constexpr std::int32_t kShopGift = 116001002, kStory = 122001001, kVent = 131002001;
constexpr std::int32_t kLesson = 138001001, kCoins = 108001002, kBatteries = 108002001;
constexpr std::int32_t kNewCloth = 129005002, kBugExpression = 129003099, kSpringBg = 129008002, kRainBg = 129008001;
constexpr std::int32_t kDesktopDot = 902001030, kRoomDot = 902001018, kDesktopBgDot = 902001029;
// The desktop's four defaults, then the authored background, all unlocked on their own.
constexpr std::int32_t kDesktopItems[] = {129008001, 129009001, 129007001, 129006001, kSpringBg};
// The wardrobes' defaults of A, then of B.
constexpr std::int32_t kWardrobes[] = {129005001, 129004001, 129002001, 129003001,
                                       129005003, 129004003, 129002002, 129003002};

// What the room's services tell the game, in order.
struct Heard {
    Lines lines;
    std::vector<Engine::SignalConnection> connections;
    explicit Heard(Engine::SignalBus& bus) {
        connections.push_back(bus.Connect<Signals::OnContactPropertyUpdatedSignal>(
            [this](const Signals::OnContactPropertyUpdatedSignal& s) {
                lines.push_back("property " + std::to_string(s.ContactConfig ? s.ContactConfig->Id : 0) + " " +
                                std::to_string(s.Delta));
            }));
        connections.push_back(bus.Connect<Signals::OnSendFlowerSignal>(
            [this](const Signals::OnSendFlowerSignal& s) { lines.push_back("flower " + std::to_string(s.Config->Id)); }));
        connections.push_back(bus.Connect<Signals::OnUseVentPropSignal>([this](const Signals::OnUseVentPropSignal& s) {
            lines.push_back("vent " + std::to_string(s.VentPropConfig->Id));
        }));
        connections.push_back(bus.Connect<Signals::OnDressUpClothSignal>([this](const Signals::OnDressUpClothSignal& s) {
            lines.push_back("cloth " + std::to_string(s.ContactConfig->Id) + " " + std::to_string(s.ClothConfig->Id));
        }));
        connections.push_back(bus.Connect<Signals::OnSaveDesktopBackgroundSignal>(
            [this](const Signals::OnSaveDesktopBackgroundSignal& s) {
                lines.push_back("desktop bg " + std::to_string(s.DesktopBackgroundConfig ? s.DesktopBackgroundConfig->Id : 0));
            }));
        connections.push_back(bus.Connect<Signals::OnSchedulePickedSignal>([this](const Signals::OnSchedulePickedSignal& s) {
            lines.push_back("schedule picked " + std::to_string(s.ScheduleConfig->Id));
        }));
    }
    Lines Take() { return std::exchange(lines, {}); }
};

// Reads and plays over one open game.
struct Room {
    Testing::GameSession& game;
    template <class T>
    T& Resolve(const Engine::BindingId& id = {}) {
        return game.Resolve<T>(id);
    }
    TK::GameBase::IItemGetter& Items() { return Resolve<TK::GameBase::IItemGetter>(); }
    template <class T>
    T* Item(std::int32_t id) {
        return Items().GetItem<T>(id);
    }
    template <class T>
    const T* Record(std::int32_t id) {
        return Resolve<TK::Interface::IConfigGetter>().GetConfig<T>(id);
    }
    bool Lit(std::int32_t dot) { return Resolve<RedDot::IRedDotNode>(dot).Get(); }
    std::int32_t Count(std::int32_t id) { return game.Count(id); }
    Currency::ICurrencyConsumer& Wallet() { return Resolve<Currency::ICurrencyConsumer>(); }
    // What a schedule node does once its finish condition holds.
    void Finish(std::int32_t schedule) {
        ASSERT_TRUE(game.FinishSchedule(schedule)) << schedule;
        ASSERT_EQ(Item<Schedule::ItemSchedule>(schedule)->ScheduleState(), Defined::ScheduleState::Finished) << schedule;
    }
};

class RoomEndToEndTest : public Testing::ScreenTest {
protected:
    static constexpr const char* kRoomPath = "UiManagerApps/DialogRoot/UIInteractionRoom/SafeArea/";
    static constexpr const char* kViewPath = "UiManagerApps/DialogRoot/UIInteractionRoom/SafeArea/Contact/";

    void TapIn(Testing::GameSession& game, Engine::GameObject* target, double seconds = 0.5) {
        Tap(target);
        game.Seconds(seconds);
    }
    void TapIn(Testing::GameSession& game, const std::string& path, double seconds = 0.5) { TapIn(game, Find(path), seconds); }
    // Gains bring their pop-ups, one after the other; the player taps each away.
    void ConfirmGains(Testing::GameSession& game) {
        for (int i = 0; i < 4; ++i) {
            Engine::GameObject* ok = Engine::GameObject::Find("SceneContext/Canvas")
                                         ->FindByPath("UiManagerDefault/DialogRoot/UICommonAcquireItem/Card/Confirm");
            if (!ok || !ok->ActiveInHierarchy()) return;
            TapIn(game, ok, 1);
        }
    }
    void OpenRoom(Testing::GameSession& game) {
        game.Seconds(1);  // the desktop lays out what the story just granted
        ConfirmGains(game);
        TapIn(game, "UiManagerApps/DialogRoot/Desktop/SafeArea/Icons/互动室", 1);
    }
    std::string Shown() {
        auto* view = Find(kViewPath)->GetComponent<UI::Room::UIInteractionRoomContact>();
        return view->Contact() ? view->Contact()->Name : "none";
    }
    void StepTo(Testing::GameSession& game, const std::string& name) {
        for (int i = 0; i < 3 && Shown() != name; ++i) TapIn(game, std::string(kRoomPath) + "Next");
        ASSERT_EQ(Shown(), name);
    }
    std::string CatSaid() { return Find(std::string(kViewPath) + "Cat/Line/Text")->GetComponent<Engine::Text>()->GetText(); }
    void StrokeCat(Testing::GameSession& game) { TapIn(game, std::string(kViewPath) + "Cat/Stroke"); }
    // The shown contact's vent dialog (its column's third entrance), its first beat prop used by a
    // tap and its scene played to the end, then closed.
    void VentOnShown(Testing::GameSession& game, int uses) {
        auto* column = Find(kViewPath)->GetComponent<UI::Room::UIInteractionRoomContact>()->uiContactEntrances.Get();
        ASSERT_GE(column->SpawnObjects().size(), 6u);
        TapIn(game, column->SpawnObjects()[5].Get(), 1);
        Engine::GameObject* dialog = Find("UIVent");
        ASSERT_NE(dialog, nullptr);
        auto* vent = dialog->GetComponent<UI::Room::UIVent>();
        Testing::StoryPlayer scenes(game);
        for (int i = 0; i < uses; ++i) {
            UI::Room::UIVentPropItem* prop = vent->uiBeatPropGrid.Get()->VisibleItem(0);
            ASSERT_NE(prop, nullptr);
            TapIn(game, &prop->GetGameObject(), 0.2);
            ASSERT_TRUE(scenes.PlayShownScene({}));
            ASSERT_TRUE(game.RunUntil([] { return Engine::GameObject::Find("UINotRecordSceneChat") == nullptr; }, 600));
        }
        TapIn(game, dialog->FindByPath("SafeArea/Close"), 1);
    }
    // The shown contact's dress-up screen, from its column's dress-up entrance.
    UI::DressUp::UIEditDressUp* OpenDressUp(Testing::GameSession& game) {
        auto* column = Find(kViewPath)->GetComponent<UI::Room::UIInteractionRoomContact>()->uiContactEntrances.Get();
        for (const auto& ref : column->SpawnObjects()) {
            Engine::GameObject* entrance = ref.Get();
            if (!entrance || entrance->GetName().find("EntranceDressUp") == std::string::npos) continue;
            TapIn(game, entrance, 1);
            Engine::GameObject* dialog = Find("UIEditDressUp");
            return dialog && dialog->ActiveInHierarchy() ? dialog->GetComponent<UI::DressUp::UIEditDressUp>() : nullptr;
        }
        return nullptr;
    }
    void TapClothRow(Testing::GameSession& game, UI::DressUp::UIEditDressUp& screen, std::int32_t id) {
        const auto& models = screen.Models();
        for (std::size_t i = 0; i < models.size(); ++i) {
            if (!models[i]->DressUpItemConfig || models[i]->DressUpItemConfig->Id != id) continue;
            UI::DressUp::UIDressUpItemBase* row = screen.uiDressUpListView.Get()->VisibleRow(static_cast<int>(i));
            ASSERT_NE(row, nullptr);
            TapIn(game, &row->GetGameObject());
            return;
        }
        ADD_FAILURE() << "no row of " << id;
    }
    void LeaveRoom(Testing::GameSession& game) {
        ConfirmGains(game);
        TapIn(game, std::string(kRoomPath) + "Close", 1);
    }
    // The leaf that holds a character (on its page, open or not); null when none does.
    static UI::Events::UIHideAndSeekLeaf* HoldingLeaf() {
        for (auto* leaf : Engine::GameObject::Find("SceneContext/Canvas")->GetComponentsInChildren<UI::Events::UIHideAndSeekLeaf>(true))
            if (leaf->Target() != Target::NotSpecified) return leaf;
        return nullptr;
    }
    // From the desktop: the page whose leaf shows a character is opened (the shop's tabs
    // switched until one shows, when none does yet), the leaf tapped and the page left.
    void CatchAHidingCharacter(Testing::GameSession& game) {
        const std::string desktop = "UiManagerApps/DialogRoot/Desktop/SafeArea/";
        UI::Events::UIHideAndSeekLeaf* leaf = HoldingLeaf();
        Page page = leaf ? leaf->hsPage : Page::ShopNormal;
        const char* icon = page == Page::InteractRoom ? "互动室"
                           : page == Page::ShopNormal || page == Page::ShopGift ? "商店"
                           : page == Page::DesktopApp ? nullptr
                           : "聊天";
        if (icon) TapIn(game, desktop + "Icons/" + icon, 1);
        for (int switches = 0; switches < 8 && !(leaf = HoldingLeaf()); ++switches)
            TapIn(game, std::string("UiManagerApps/DialogRoot/UIShop/SafeArea/Tabs/") + (switches % 2 ? "Booster" : "Gifts"));
        ASSERT_NE(leaf, nullptr);
        ASSERT_TRUE(leaf->goRoot.Get()->ActiveInHierarchy()) << static_cast<int>(leaf->hsPage);
        TapIn(game, leaf->goRoot.Get(), 1.5);
        if (!icon) return;
        const std::string quit = page == Page::InteractRoom ? std::string(kRoomPath) + "Close"
                                 : std::string(icon) == "商店" ? "UiManagerApps/DialogRoot/UIShop/SafeArea/Close"
                                                              : "UiManagerApps/DialogRoot/UIVornChat/SafeArea/TitleBar/Quit";
        TapIn(game, quit, 1);
    }
};

TEST_F(RoomEndToEndTest, ANewPlayersRoomDressUpAndMiniGamesThenTheNextGame) {
    Testing::GameSessionOptions options;
    options.debugDate = "2024-01-26 10:00:00";
    Room room{OpenGame(options)};
    Heard heard(room.game.Bus());
    EXPECT_EQ(room.Resolve<TK::Date::IDateTime>().Today(), Local(2024, 1, 26));
    EXPECT_EQ(room.game.Now().Hour(), 10);

    // The new archive: the desktop's items light its badge; the first-login apps.
    for (std::int32_t id : kDesktopItems) EXPECT_TRUE(room.Items().HasItem(id)) << id;
    EXPECT_TRUE(room.Lit(kDesktopDot));
    EXPECT_TRUE(room.Items().HasItem(kSettingApp));
    EXPECT_TRUE(room.Items().HasItem(kWeatherApp));
    EXPECT_FALSE(room.Items().HasItem(kShop));
    EXPECT_FALSE(room.Items().HasItem(kRoom));

    // S1's finish brings the shop with the commodity always on sale.
    room.Finish(kS1);
    {
        // Its finish offers the newbie gift pack; the pack's coins and batteries each pop up.
        Testing::StoryPlayer story(room.game);
        ASSERT_TRUE(story.ClaimGiftPack());
        story.CloseGainPopUps();
    }
    EXPECT_TRUE(room.Items().HasItem(kShop));
    EXPECT_EQ(room.Count(kShopGift), 1);
    EXPECT_FALSE(room.Items().HasItem(kRoom));

    // S2's finish switches the weather; the game scene's unlocker grants the room, which owns
    // both wardrobes' defaults, the vent prop and the story, whose first schedule is S8; the
    // unlocker's own offer of S8 then changes nothing.
    heard.Take();
    room.Finish(kS2);
    const Config::WeatherConfig* weather = room.Item<App::ItemWeatherApp>(kWeatherApp)->CurrentWeatherConfig();
    ASSERT_NE(weather, nullptr);
    EXPECT_EQ(weather->Name, "小雨");
    ASSERT_NE(room.Item<InteractiveRoom::ItemInteractionRoom>(kRoom), nullptr);
    EXPECT_TRUE(room.Lit(kRoomDot));
    for (std::int32_t id : kWardrobes) EXPECT_EQ(room.Count(id), 1) << id;
    EXPECT_EQ(room.Count(kVent), 1);
    EXPECT_TRUE(room.Items().HasItem(kStory));
    ASSERT_NE(room.Item<Schedule::ItemSchedule>(kS8), nullptr);
    EXPECT_EQ(room.Item<Schedule::ItemSchedule>(kS8)->ScheduleState(), Defined::ScheduleState::Ongoing);
    const Lines picked = heard.Take();
    EXPECT_EQ(std::count(picked.begin(), picked.end(), "schedule picked " + std::to_string(kS8)), 1)
        << ::testing::PrintToString(picked);
    auto& dressUp = room.Resolve<InteractiveRoom::DressUp::ContactsDressUp>();
    EXPECT_EQ(dressUp.LoadCloth(kA)->Id, 129005001);
    EXPECT_EQ(dressUp.LoadExpression(kB)->Id, 129003002);

    // A flower and two vent props on B: 2, 3, 3 interaction points, each told; the second vent
    // of the day is paid.
    auto& roomApp = *room.Item<InteractiveRoom::ItemInteractionRoom>(kRoom);
    auto* b = room.Item<VornChat::Contact::ItemContact>(kB);
    ASSERT_NE(b, nullptr);
    const std::int32_t points = b->QueryPropertyValue(Defined::ContactPropertyType::InteractionPoint);
    // What the player has earned by then.
    room.game.Request().AcquireItem(kCoins, 100);
    room.game.Request().AcquireItem(kBatteries, 10);
    const std::int32_t coins = room.Count(kCoins), batteries = room.Count(kBatteries);
    OpenRoom(room.game);
    heard.Take();  // what the story offered meanwhile
    StepTo(room.game, "莉薇娅");
    auto* column = Find(kViewPath)->GetComponent<UI::Room::UIInteractionRoomContact>()->uiContactEntrances.Get();
    ASSERT_GE(column->SpawnObjects().size(), 2u);
    TapIn(room.game, column->SpawnObjects()[1].Get(), 1);  // the flower entrance
    Engine::GameObject* flowers = Find("UISendFlower");
    ASSERT_NE(flowers, nullptr);
    TapIn(room.game, flowers->FindByPath("SafeArea/Card/Send"));
    TapIn(room.game, flowers->FindByPath("SafeArea/Close"), 1);
    EXPECT_TRUE(roomApp.CanFreeUseVentProp());
    VentOnShown(room.game, 2);
    EXPECT_FALSE(roomApp.CanFreeUseVentProp());
    LeaveRoom(room.game);
    const std::string bId = std::to_string(kB);
    EXPECT_EQ(heard.Take(), (Lines{"property " + bId + " 2", "flower " + bId, "property " + bId + " 3",
                                   "vent 131002001", "property " + bId + " 3", "vent 131002001"}));
    EXPECT_EQ(b->QueryPropertyValue(Defined::ContactPropertyType::InteractionPoint), points + 8);
    EXPECT_EQ(b->FlowerCount(), 1);
    EXPECT_EQ(room.Count(kCoins), coins - 20);
    EXPECT_EQ(room.Count(kBatteries), batteries - 1);

    // The cat signs in once a day.
    const auto& cat = room.Resolve<InteractiveRoom::StrokeCatConfig>();
    auto& desk = room.Resolve<InteractiveRoom::SignInDesk>();
    OpenRoom(room.game);
    StepTo(room.game, "多米");
    const std::int32_t beforeCat = room.Count(kCoins);
    StrokeCat(room.game);
    const std::int32_t firstCoins = room.Count(kCoins) - beforeCat;
    EXPECT_EQ(desk.SignInDates().size(), 1u);
    EXPECT_GE(firstCoins, 5);
    EXPECT_LE(firstCoins, 9);
    EXPECT_NE(std::find(cat.FirstStrokeLines.begin(), cat.FirstStrokeLines.end(), CatSaid()), cat.FirstStrokeLines.end());
    ConfirmGains(room.game);
    StrokeCat(room.game);
    EXPECT_EQ(desk.SignInDates().size(), 1u);
    EXPECT_NE(std::find(cat.NotFirstStrokeLines.begin(), cat.NotFirstStrokeLines.end(), CatSaid()),
              cat.NotFirstStrokeLines.end());
    EXPECT_EQ(room.Count(kCoins), beforeCat + firstCoins);
    LeaveRoom(room.game);

    // The new-year period as downloaded; both firecrackers, lit by taps on their screen, fire once
    // and the second gives the guaranteed cloth (A's own default cloth is never drawn); then
    // neither is there to tap.
    room.Resolve<Config::ChunjieSettings>().Initialize(
        ReadText(std::filesystem::path(GAME_SOURCE_DIR) / "content/testdata/remote/Chunjie.json"));
    Testing::FirecrackerDriver fire(room.game);
    const Testing::FirecrackerDriver::Lit normal = fire.Light(FireId::Normal);
    EXPECT_TRUE(normal.fired);
    EXPECT_THAT(normal.reward, ::testing::AnyOf(kCoins, kBatteries));
    EXPECT_EQ(room.Count(kNewCloth), 0);
    const Testing::FirecrackerDriver::Lit vip = fire.Light(FireId::Vip);
    EXPECT_TRUE(vip.fired);
    EXPECT_EQ(vip.reward, kNewCloth);
    EXPECT_EQ(room.Count(kNewCloth), 1);
    EXPECT_FALSE(fire.Light(FireId::Normal).fired);
    EXPECT_FALSE(fire.Light(FireId::Vip).fired);

    // A wears the new cloth, chosen and saved on the dress-up screen: only the cloth changed.
    OpenRoom(room.game);
    StepTo(room.game, "周明轩");
    heard.Take();
    UI::DressUp::UIEditDressUp* wardrobe = OpenDressUp(room.game);
    ASSERT_NE(wardrobe, nullptr);
    TapClothRow(room.game, *wardrobe, kNewCloth);
    TapIn(room.game, &wardrobe->btnSave.Get()->GetGameObject());
    TapIn(room.game, &wardrobe->btnHide.Get()->GetGameObject(), 1);
    LeaveRoom(room.game);
    EXPECT_EQ(heard.Take(), (Lines{"cloth " + std::to_string(kA) + " " + std::to_string(kNewCloth)}));

    // The desktop takes the authored background, chosen and saved on the desktop's editor by taps.
    auto& desktop = room.Resolve<DesktopDressUp::DesktopDressUp>();
    ConfirmGains(room.game);
    TapIn(room.game, "UiManagerApps/DialogRoot/Desktop/SafeArea/DressUp/Entrance", 1);
    Engine::GameObject* editorObject = Find("UIEditDesktopDressUp");
    ASSERT_NE(editorObject, nullptr);
    auto* editor = editorObject->GetComponent<UI::DressUp::UIEditDesktopDressUp>();
    TapIn(room.game, editorObject->FindByPath("SafeArea/Panel/Body/Tabs/Background"));
    auto* springCell = editor->uiDesktopBgGrid.Get()->VisibleCell(kSpringBg);
    ASSERT_NE(springCell, nullptr);
    TapIn(room.game, &springCell->GetGameObject());
    TapIn(room.game, &editor->btnSave.Get()->GetGameObject(), 1);
    EXPECT_FALSE(editorObject->ActiveInHierarchy());
    const Lines desktopHeard = heard.Take();
    ASSERT_FALSE(desktopHeard.empty());
    EXPECT_EQ(desktopHeard.front(), "desktop bg " + std::to_string(kSpringBg));
    EXPECT_EQ(desktop.LoadBg()->Id, kSpringBg);

    // Hide-and-seek on the event's second day, on the real leaves: three targets of the second
    // set. The pages opened so far have counted their openings, so a leaf may already show the
    // last one still hidden; else the shop's tabs are switched until one does. A tap catches
    // it, and its reward step in the event dialog pays once.
    auto& seek = room.Resolve<HideAndSeek::HideAndSeekDailyController>();
    auto& stat = room.Resolve<HideAndSeek::HideAndSeekStat>();
    EXPECT_THAT(seek.Targets(), UnorderedElementsAre(Target::Vivarever, Target::OperationCat, Target::QaCat));
    ASSERT_EQ(seek.HideTargets().size(), 3u);
    const Target last = seek.HideTargets().back();
    CatchAHidingCharacter(room.game);
    EXPECT_TRUE(seek.IsTargetFound(last));
    EXPECT_EQ(stat.Curr(), 1);
    const std::int32_t beforeReward = room.Count(kCoins);
    Launcher().Prepare(Defined::UiDialogType("UIHideAndSeekEvent")).Launch();
    room.game.Seconds(0.5);
    auto steps = Find("UiManagerDefault/DialogRoot/UIHideAndSeekEvent/Card/Bar/Steps")
                     ->GetComponentsInChildren<UI::Events::UIHideAndSeekStep>();
    ASSERT_EQ(steps.size(), 2u);
    TapIn(room.game, &steps[0]->btnClaim.Get()->GetGameObject());
    ConfirmGains(room.game);
    EXPECT_TRUE(steps[0]->goClaimed.Get()->ActiveInHierarchy());
    EXPECT_EQ(stat.GetRewardState(0), Defined::HideAndSeekRewardState::Claimed);
    EXPECT_EQ(room.Count(kCoins), beforeReward + 10);
    TapIn(room.game, "UiManagerDefault/DialogRoot/UIHideAndSeekEvent/Card/Close");

    // S3 brings the quiz app and its first lesson: failed once, then passed.
    room.Finish(kS3);
    EXPECT_TRUE(room.Items().HasItem(kQuizApp));
    auto* lesson = room.Item<Quiz::ItemNormalQuiz>(kLesson);
    ASSERT_NE(lesson, nullptr);
    EXPECT_EQ(room.Count(kLesson), 0);
    // In the quiz app by taps: each attempt pays a battery until the lesson is passed.
    ConfirmGains(room.game);
    if (room.Count(kBatteries) < 2) room.Resolve<TK::GameBase::IItemUpdater>().AddItem(kBatteries, 2);
    const std::int32_t batteriesBeforeLesson = room.Count(kBatteries), coinsBeforeLesson = room.Count(kCoins);
    Testing::StoryPlayer lessons(room.game);
    EXPECT_EQ(lessons.TakeLesson(1, "海棠路"), std::optional<bool>(false));
    EXPECT_EQ(room.Count(kCoins), coinsBeforeLesson) << "a failed attempt grants nothing";
    EXPECT_EQ(lessons.TakeLesson(1, "梧桐街"), std::optional<bool>(true));
    EXPECT_EQ(room.Count(kBatteries), batteriesBeforeLesson - 2);
    EXPECT_EQ(room.Count(kCoins), coinsBeforeLesson + 30) << "the lesson's reward";
    EXPECT_TRUE(lesson->IsFinished());
    EXPECT_EQ(lesson->Attempts(), 1);
    EXPECT_EQ(lesson->Score(), 10);

    // Whack-a-mole against each opponent, a seeded round each, played by taps to its end.
    auto& wam = room.Resolve<WAMGame::WAMGamePersistentData>();
    const auto* a = room.Record<Config::ContactConfig>(kA);
    const auto* bRecord = room.Record<Config::ContactConfig>(kB);
    auto* bItem = room.Item<VornChat::Contact::ItemContact>(kB);
    const std::int32_t bPointsBeforeRound = bItem->QueryPropertyValue(Defined::ContactPropertyType::InteractionPoint);
    Engine::Random::Global().SetSeed(54);
    Testing::WhackAMoleDriver rounds(room.game);
    const int scoreA = rounds.PlayToGameOver(a, 120);
    const int scoreB = rounds.PlayToGameOver(bRecord, 80);
    EXPECT_GE(scoreA, 120);
    EXPECT_GE(scoreB, 80);
    EXPECT_EQ(wam.GetHighestScore(a), scoreA);
    EXPECT_EQ(wam.GetPlayTimes(bRecord), 1);
    const std::int32_t bRoundPoints =
        bItem->QueryPropertyValue(Defined::ContactPropertyType::InteractionPoint) - bPointsBeforeRound;
    EXPECT_GT(bRoundPoints, 0) << "the score's range grants points";

    // Past midnight the free vent and the sign-in come back.
    for (int h = 0; h < 14; ++h) room.game.Pass(Engine::TimeSpan::FromHours(1));
    room.game.Seconds(2);
    EXPECT_EQ(room.Resolve<TK::Date::IDateTime>().Today(), Local(2024, 1, 27));
    EXPECT_TRUE(roomApp.CanFreeUseVentProp());
    EXPECT_TRUE(room.Resolve<Chunjie::ChunjieEvent>().CanFire(FireId::Normal));
    EXPECT_TRUE(room.Resolve<Chunjie::ChunjieEvent>().CanFire(FireId::Vip));
    EXPECT_THAT(seek.Targets(), UnorderedElementsAre(Target::ArtCat, Target::ProgrammerCat, Target::PlannerCat));
    const std::int32_t batteriesBefore = room.Count(kBatteries);
    OpenRoom(room.game);
    StepTo(room.game, "莉薇娅");
    VentOnShown(room.game, 1);
    EXPECT_EQ(room.Count(kBatteries), batteriesBefore);
    StepTo(room.game, "多米");
    StrokeCat(room.game);
    EXPECT_EQ(desk.SignInDates().size(), 2u);
    LeaveRoom(room.game);

    // The player leaves with a faulty expression saved for A and one desktop item's badge entry
    // cleared while the item is still unread (the rain background, never tapped on the editor).
    dressUp.SaveExpression(kA, kBugExpression);
    auto& bgDot = room.Resolve<RedDot::IRedDotNode>(kDesktopBgDot);
    ASSERT_TRUE(room.Item<TK::GameBase::ItemBase>(kRainBg)->IsDirty());
    bgDot.Set(kRainBg, false);
    const std::int32_t coinsAtQuit = room.Count(kCoins), batteriesAtQuit = room.Count(kBatteries);
    heard.connections.clear();
    Close();

    // A new game over the same folder, its clock going on from there, finds it all as left;
    // the repairs mended A's expression and relit the entry.
    Room next{Open()};
    EXPECT_GE(next.game.Now(), Local(2024, 1, 27));
    EXPECT_EQ(next.Count(kCoins), coinsAtQuit);
    EXPECT_EQ(next.Count(kBatteries), batteriesAtQuit);
    for (std::int32_t id : {kSettingApp, kWeatherApp, kShop, kRoom, kQuizApp, kShopGift, kStory, kVent, kNewCloth})
        EXPECT_TRUE(next.Items().HasItem(id)) << id;
    EXPECT_EQ(next.Item<App::ItemWeatherApp>(kWeatherApp)->CurrentWeatherConfig()->Name, "小雨");
    EXPECT_EQ(next.Item<VornChat::Contact::ItemContact>(kB)->QueryPropertyValue(
                  Defined::ContactPropertyType::InteractionPoint),
              points + 11 + bRoundPoints);
    EXPECT_FALSE(next.Item<InteractiveRoom::ItemInteractionRoom>(kRoom)->CanFreeUseVentProp());
    EXPECT_EQ(next.Resolve<InteractiveRoom::SignInDesk>().SignInDates(),
              (std::vector<std::string>{"2024-01-26", "2024-01-27"}));
    auto& nextDressUp = next.Resolve<InteractiveRoom::DressUp::ContactsDressUp>();
    EXPECT_EQ(nextDressUp.LoadCloth(kA)->Id, kNewCloth);
    EXPECT_EQ(nextDressUp.LoadExpression(kA)->Id, 129003001);
    EXPECT_EQ(next.Resolve<DesktopDressUp::DesktopDressUp>().LoadBg()->Id, kSpringBg);
    EXPECT_TRUE(next.Resolve<RedDot::IRedDotNode>(kDesktopBgDot).Get(kRainBg, false));
    auto* passed = next.Item<Quiz::ItemNormalQuiz>(kLesson);
    ASSERT_NE(passed, nullptr);
    EXPECT_TRUE(passed->IsFinished());
    EXPECT_EQ(passed->Attempts(), 1);
    EXPECT_EQ(passed->Score(), 10);
    EXPECT_EQ(passed->FinishDate(), Local(2024, 1, 26));
    auto& nextStat = next.Resolve<HideAndSeek::HideAndSeekStat>();
    EXPECT_EQ(nextStat.Curr(), 1);
    EXPECT_TRUE(nextStat.HasClaimed(0));
    EXPECT_THAT(next.Resolve<HideAndSeek::HideAndSeekDailyController>().Targets(),
                UnorderedElementsAre(Target::ArtCat, Target::ProgrammerCat, Target::PlannerCat));
    EXPECT_EQ(next.Resolve<Chunjie::ChunjieEvent>().Count(), 2);
    auto& nextWam = next.Resolve<WAMGame::WAMGamePersistentData>();
    const auto* nextA = next.Record<Config::ContactConfig>(kA);
    const auto* nextB = next.Record<Config::ContactConfig>(kB);
    EXPECT_EQ(nextWam.GetHighestScore(nextA), scoreA);
    EXPECT_EQ(nextWam.GetHighestScore(nextB), scoreB);
    EXPECT_EQ(nextWam.GetPlayTimes(nextA), 1);
    EXPECT_EQ(nextWam.GetPlayTimes(nextB), 1);
    EXPECT_FALSE(log_.Contains(Engine::LogLevel::Error, ""));
}

}  // namespace
}  // namespace Brevant::Installers
