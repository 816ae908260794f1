// The room, the dress-up, the desktop and the mini-games as a new player meets them, over the
// game's own start-up, content and archive, headless, on the debug clock from 2024-01-26 10:00:
// the apps of the first login and of the story's finishes, the room granted by S2 with both
// contacts' defaults, flowers and vent props, the cat's sign-in, a new cloth worn, the desktop's
// background, the lesson and whack-a-mole, then the next day.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "definitions/configs/ContactConfigs.h"
#include "definitions/configs/PhoneConfigs.h"
#include "definitions/configs/RoomConfigs.h"
#include "definitions/configs/ScheduleConfigs.h"
#include "framework/config/IConfigGetter.h"
#include "framework/helpers/IDateTime.h"
#include "framework/inventory/IItemGetter.h"
#include "framework/items/ItemSignals.h"
#include "framework/persistence/IRequest.h"
#include "logic/app/ItemWeatherApp.h"
#include "logic/contact/ItemContact.h"
#include "logic/currency/ICurrency.h"
#include "logic/desktopdressup/DesktopDressUp.h"
#include "logic/dressup/ContactsDressUp.h"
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
#include "logic/testing/RoomScreenDoubles.h"
#include "logic/wamgame/WAMGamePersistentData.h"
#include "platform/app/Application.h"
#include "platform/app/DataFolders.h"
#include "platform/app/testing/EngineTest.h"
#include "platform/core/Random.h"
#include "platform/device/testing/TempFolder.h"
#include "platform/di/SignalBus.h"
#include "platform/dialogue/DialogueTreeLibrary.h"
#include "startup/GameStartup.h"
#include "startup/testing/SceneFixture.h"

namespace Brevant::Installers {
namespace {

using namespace BusinessLogic;
using Lines = std::vector<std::string>;

constexpr std::int32_t kA = 102001001, kB = 102001002;
constexpr std::int32_t kS1 = 109001001, kS2 = 109001002, kS3 = 109001003, kS8 = 109001008;
constexpr std::int32_t kSettingApp = 101001009, kWeatherApp = 101001011, kShop = 101001014, kRoom = 101001016,
                       kQuizApp = 101001019;
constexpr std::int32_t kShopGift = 116001002, kStory = 122001001, kVent = 131002001, kFlower = 123001001;
constexpr std::int32_t kLesson = 138001001, kCoins = 108001002, kBatteries = 108002001;
constexpr std::int32_t kNewCloth = 129005002, kBugExpression = 129003099, kSpringBg = 129008002;
constexpr std::int32_t kDesktopDot = 902001030, kRoomDot = 902001018, kDesktopBgDot = 902001029;
// The desktop's four defaults, then the authored background, all unlocked on their own.
constexpr std::int32_t kDesktopItems[] = {129008001, 129009001, 129007001, 129006001, kSpringBg};
// The wardrobes' defaults of A, then of B.
constexpr std::int32_t kWardrobes[] = {129005001, 129004001, 129002001, 129003001,
                                       129005003, 129004002, 129002002, 129003002};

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

class RoomEndToEndTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        previousFolder_ = Engine::DataFolders::PersistentDataPath();
        Engine::DataFolders::SetPersistentDataPath(folder_.Path());
        prefs_ = std::make_unique<Engine::Prefs>(std::filesystem::temp_directory_path() /
                                                 "startup-room-tests-prefs-never-written.json");
    }
    void TearDown() override {
        App().Shutdown();
        game_.reset();
        Engine::DataFolders::SetPersistentDataPath(previousFolder_);
        EngineTest::TearDown();
    }
    // Headless through the start-up into the game scene, logged in.
    void StartGame(const std::string& debugDate) {
        GameOptions options;
        options.contentRoot = Testing::ContentFolder();
        options.pressStartAutomatically = true;
        options.prefs = prefs_.get();
        options.debugDate = debugDate;
        game_ = std::make_unique<GameStartup>(App(), options);
        bool loggedIn = false;
        game_->OnLogin([&loggedIn](const std::string&) { loggedIn = true; });
        Engine::Status started = game_->Start();
        ASSERT_TRUE(started.Ok()) << started.ErrorText();
        for (int i = 0; i < 1800 && !loggedIn; ++i) Frame();
        ASSERT_TRUE(loggedIn);
    }
    template <class T>
    T& Resolve(const Engine::BindingId& id = {}) {
        return game_->Project().Resolve<T>(id);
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
    // What a schedule node does once its finish condition holds.
    void PlayAndFinish(std::int32_t schedule) {
        if (!Items().HasItem(schedule))
            Resolve<Schedule::ScheduleUnlocker>().TryToUnlock(Record<Config::ScheduleConfig>(schedule));
        auto* item = Item<Schedule::ItemSchedule>(schedule);
        ASSERT_NE(item, nullptr) << schedule;
        item->Finish();
        ASSERT_EQ(item->ScheduleState(), Defined::ScheduleState::Finished) << schedule;
    }
    Currency::ICurrencyConsumer& Wallet() { return Resolve<Currency::ICurrencyConsumer>(); }
    VornChat::Contact::ItemContact& Contact(std::int32_t id) {
        auto* contact = Item<VornChat::Contact::ItemContact>(id);
        if (!contact) {
            Resolve<TK::Interface::IRequest>().AcquireItem(id, 1);
            contact = Item<VornChat::Contact::ItemContact>(id);
        }
        return *contact;
    }
    std::int32_t Count(std::int32_t id) { return Items().ItemCount(id); }

    Engine::Testing::TempFolder folder_;
    std::filesystem::path previousFolder_;
    std::unique_ptr<Engine::Prefs> prefs_;
    std::unique_ptr<GameStartup> game_;
};

TEST_F(RoomEndToEndTest, ANewPlayersRoomDressUpAndMiniGames) {
    StartGame("2024-01-26 10:00:00");
    auto& bus = Resolve<Engine::SignalBus>();
    Heard heard(bus);
    EXPECT_EQ(Resolve<TK::Date::IDateTime>().Now(), Engine::DateTime(2024, 1, 26, 10, 0, 0, 0, Engine::DateTimeKind::Local));

    // The new archive: the desktop's items light its badge; the first-login apps.
    for (std::int32_t id : kDesktopItems) EXPECT_TRUE(Items().HasItem(id)) << id;
    EXPECT_TRUE(Lit(kDesktopDot));
    EXPECT_TRUE(Items().HasItem(kSettingApp));
    EXPECT_TRUE(Items().HasItem(kWeatherApp));
    EXPECT_FALSE(Items().HasItem(kShop));
    EXPECT_FALSE(Items().HasItem(kRoom));

    // S1's finish brings the shop with the commodity always on sale.
    PlayAndFinish(kS1);
    EXPECT_TRUE(Items().HasItem(kShop));
    EXPECT_EQ(Count(kShopGift), 1);
    EXPECT_FALSE(Items().HasItem(kRoom));

    // S2's finish switches the weather; the game scene's unlocker grants the room, which owns
    // both wardrobes' defaults, the vent prop and the story, whose first schedule is S8; the
    // unlocker's own offer of S8 then changes nothing.
    heard.Take();
    PlayAndFinish(kS2);
    const Config::WeatherConfig* weather = Item<App::ItemWeatherApp>(kWeatherApp)->CurrentWeatherConfig();
    ASSERT_NE(weather, nullptr);
    EXPECT_EQ(weather->Name, "小雨");
    ASSERT_NE(Item<InteractiveRoom::ItemInteractionRoom>(kRoom), nullptr);
    EXPECT_TRUE(Lit(kRoomDot));
    for (std::int32_t id : kWardrobes) EXPECT_EQ(Count(id), 1) << id;
    EXPECT_EQ(Count(kVent), 1);
    EXPECT_TRUE(Items().HasItem(kStory));
    ASSERT_NE(Item<Schedule::ItemSchedule>(kS8), nullptr);
    EXPECT_EQ(Item<Schedule::ItemSchedule>(kS8)->ScheduleState(), Defined::ScheduleState::Ongoing);
    const Lines picked = heard.Take();
    EXPECT_EQ(std::count(picked.begin(), picked.end(), "schedule picked " + std::to_string(kS8)), 1) << ::testing::PrintToString(picked);
    auto& dressUp = Resolve<InteractiveRoom::DressUp::ContactsDressUp>();
    EXPECT_EQ(dressUp.LoadCloth(kA)->Id, 129005001);
    EXPECT_EQ(dressUp.LoadExpression(kB)->Id, 129003002);

    // A flower and two vent props on B: 2, 3, 3 interaction points; the second vent is paid.
    auto& room = *Item<InteractiveRoom::ItemInteractionRoom>(kRoom);
    auto& b = Contact(kB);
    auto& vent = *Item<VentProp::ItemVentProp>(kVent);
    const std::int32_t points = b.QueryPropertyValue(Defined::ContactPropertyType::InteractionPoint);
    Resolve<TK::Interface::IRequest>().AcquireItem(kCoins, 100);
    Resolve<TK::Interface::IRequest>().AcquireItem(kBatteries, 5);
    const std::int32_t coins = Count(kCoins), batteries = Count(kBatteries);
    ASSERT_TRUE(Testing::FlowerScreen::Send(Wallet(), *Record<Config::FlowerConfig>(kFlower), b,
                                            Resolve<std::int32_t>("SendNormalFlowerInteractionPoint")));
    EXPECT_TRUE(room.CanFreeUseVentProp());
    ASSERT_TRUE(Testing::VentScreen::Use(room, vent, b, Wallet()));
    EXPECT_FALSE(room.CanFreeUseVentProp());
    ASSERT_TRUE(Testing::VentScreen::Use(room, vent, b, Wallet()));
    const std::string bId = std::to_string(kB);
    EXPECT_EQ(heard.Take(), (Lines{"property " + bId + " 2", "flower " + bId, "property " + bId + " 3",
                                   "vent 131002001", "property " + bId + " 3", "vent 131002001"}));
    EXPECT_EQ(b.QueryPropertyValue(Defined::ContactPropertyType::InteractionPoint), points + 8);
    EXPECT_EQ(b.FlowerCount(), 1);
    EXPECT_EQ(Count(kCoins), coins - 20);
    EXPECT_EQ(Count(kBatteries), batteries - 1);

    // The cat signs in once a day.
    Engine::Random random(26);
    auto& desk = Resolve<InteractiveRoom::SignInDesk>();
    const auto& cat = Resolve<InteractiveRoom::StrokeCatConfig>();
    const std::int32_t beforeCat = Count(kCoins);
    const auto first = Testing::CatScreen::StrokeCat(Resolve<InteractiveRoom::StrokeCatStateGetter>(), desk, cat,
                                                     Resolve<Currency::ICurrencyAcquirer>(), random);
    EXPECT_TRUE(first.signedIn);
    EXPECT_GE(first.coins, 5);
    EXPECT_LE(first.coins, 9);
    EXPECT_EQ(Count(kCoins), beforeCat + first.coins);
    EXPECT_NE(std::find(cat.FirstStrokeLines.begin(), cat.FirstStrokeLines.end(), first.line), cat.FirstStrokeLines.end());
    const auto again = Testing::CatScreen::StrokeCat(Resolve<InteractiveRoom::StrokeCatStateGetter>(), desk, cat,
                                                     Resolve<Currency::ICurrencyAcquirer>(), random);
    EXPECT_FALSE(again.signedIn);
    EXPECT_EQ(Count(kCoins), beforeCat + first.coins);
    EXPECT_EQ(desk.SignInDates(), (std::vector<std::string>{"2024-01-26"}));

    // A wears the new cloth (the screen saves the whole outfit; only the cloth changed).
    Resolve<TK::Interface::IRequest>().AcquireItem(kNewCloth, 1);
    heard.Take();
    Testing::DressUpScreen::Save(dressUp, kA, {129002001, 129004001, 129003001, kNewCloth});
    EXPECT_EQ(heard.Take(), (Lines{"cloth " + std::to_string(kA) + " " + std::to_string(kNewCloth)}));

    // The desktop takes the authored background.
    auto& desktop = Resolve<DesktopDressUp::DesktopDressUp>();
    desktop.SaveBg(kSpringBg);
    EXPECT_EQ(heard.Take(), (Lines{"desktop bg " + std::to_string(kSpringBg)}));
    EXPECT_EQ(desktop.LoadBg()->Id, kSpringBg);

    // S3 brings the quiz app and its first lesson: failed once, then passed.
    PlayAndFinish(kS3);
    EXPECT_TRUE(Items().HasItem(kQuizApp));
    auto* lesson = Item<Quiz::ItemNormalQuiz>(kLesson);
    ASSERT_NE(lesson, nullptr);
    EXPECT_EQ(Count(kLesson), 0);
    auto& trees = Resolve<Engine::Dialogue::DialogueTreeLibrary>();
    EXPECT_EQ(Testing::QuizChat::Take(*lesson, Wallet(), game_->Project(), trees, "海棠路"), false);
    EXPECT_EQ(Testing::QuizChat::Take(*lesson, Wallet(), game_->Project(), trees, "梧桐街"), true);
    EXPECT_TRUE(lesson->IsFinished());
    EXPECT_EQ(lesson->Attempts(), 1);
    EXPECT_EQ(lesson->Score(), 10);

    // Whack-a-mole against each opponent.
    auto& wam = Resolve<WAMGame::WAMGamePersistentData>();
    Testing::WhackAMoleOver::GameOver(wam, Record<Config::ContactConfig>(kA), 120);
    Testing::WhackAMoleOver::GameOver(wam, Record<Config::ContactConfig>(kB), 80);
    EXPECT_EQ(wam.GetHighestScore(Record<Config::ContactConfig>(kA)), 120);
    EXPECT_EQ(wam.GetHighestScore(Record<Config::ContactConfig>(kB)), 80);
    EXPECT_EQ(wam.GetPlayTimes(Record<Config::ContactConfig>(kA)), 1);

    // Past midnight the free vent and the sign-in come back.
    for (int h = 0; h < 14; ++h) Frame(3600.0);
    Frame(1.0);
    EXPECT_EQ(Resolve<TK::Date::IDateTime>().Today(), Engine::DateTime(2024, 1, 27, 0, 0, 0, 0, Engine::DateTimeKind::Local));
    EXPECT_TRUE(room.CanFreeUseVentProp());
    EXPECT_TRUE(Testing::CatScreen::StrokeCat(Resolve<InteractiveRoom::StrokeCatStateGetter>(), desk, cat,
                                              Resolve<Currency::ICurrencyAcquirer>(), random)
                    .signedIn);
    EXPECT_EQ(desk.SignInDates(), (std::vector<std::string>{"2024-01-26", "2024-01-27"}));
}

}  // namespace
}  // namespace Brevant::Installers
