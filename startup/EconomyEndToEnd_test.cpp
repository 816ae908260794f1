// The economy over the project installer's modules and the sample content: the real archive in
// a temporary folder, the debug clock on the stepped frame clock, the purchase entry and a
// rewarded-video card over the ad network stand-in. One run buys, watches and claims, saves;
// a second run over the same folder 30 s later finds everything again.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "definitions/condition/TkCommand.h"
#include "definitions/configs/CommodityConfigs.h"
#include "definitions/content/ContentLoader.h"
#include "framework/helpers/IDateTime.h"
#include "framework/inventory/IItemUpdater.h"
#include "framework/inventory/Inventory.h"
#include "framework/items/ItemSignals.h"
#include "framework/persistence/IRequest.h"
#include "logic/archive/ArchiveInitializer.h"
#include "logic/batterysmith/BatterySmith.h"
#include "logic/clock/DebugDateTime.h"
#include "logic/batterysmith/BatterySmithSignals.h"
#include "logic/commodity/ItemCommodity.h"
#include "logic/commodity/PurchaseHistory.h"
#include "logic/condition/TkUnlockConditionWatcher.h"
#include "logic/currency/CurrencySignals.h"
#include "logic/currency/ICurrency.h"
#include "logic/currency/ItemCurrency.h"
#include "logic/gameinit/FirstLoginCommandExecutor.h"
#include "logic/paymentinfo/PaymentHelper.h"
#include "logic/paymentinfo/PaymentInfoSignals.h"
#include "logic/reddot/IRedDotNode.h"
#include "logic/schedule/IScheduleItem.h"
#include "logic/schedule/ScheduleUnlocker.h"
#include "logic/season/Seasons.h"
#include "logic/signals/CurrencySignals.h"
#include "logic/signals/ShellSignals.h"
#include "logic/testing/ItemClassStandIns.h"
#include "logic/testing/PurchaseEntry.h"
#include "logic/testing/RewardedVideoCard.h"
#include "logic/timer/Timer.h"
#include "platform/app/DataFolders.h"
#include "platform/app/Prefs.h"
#include "platform/app/testing/EngineTest.h"
#include "platform/core/Format.h"
#include "platform/device/NativeBridge.h"
#include "platform/device/testing/TempFolder.h"
#include "startup/GameDefaultSettingInstaller.h"
#include "startup/ProjectComposition.h"

namespace Brevant::Installers {
namespace {

namespace BL = Brevant::BusinessLogic;
namespace Cfg = Brevant::Config;
using Engine::TimeSpan;
using Lines = std::vector<std::string>;

constexpr const char* kUser = "economy";
constexpr const char* kStart = "2026-07-15 09:30:00";
constexpr std::int32_t kCoins = 108001002, kHp = 108002001;
constexpr std::int32_t kCoinBag = 116005001, kBlindBox = 116006001, kInfinite = 116002001, kGift = 116004001;
constexpr std::int32_t kSeasonPack = 116009001, kSupply = 116003001, kDiscounted = 116005099;
constexpr std::int32_t kContactB = 102001002, kS1 = 109001001, kS4 = 109001004, kSmith = 101001018;

// One run: the sample content with a fixture commodity (50 coins, 20 from +2 h to +4 h), the
// sample's first-login list with 10 batteries added, the game's composition.
struct GameRun {
    TK::GameBase::ConfigContainer configs;
    Content::SettingsStore settings;
    GameDefaultSetting defaults;
    ProjectSettings project;
    std::unique_ptr<ProjectComposition> composition;
    std::vector<Engine::SignalConnection> connections;
    Lines events;

    explicit GameRun(Engine::Prefs& prefs) {
        const Content::ContentReport report =
            Content::ContentLoader::LoadDirectory(GAME_SOURCE_DIR "/content", configs, settings);
        EXPECT_FALSE(report.HasErrors());
        Content::ContentLoader startupSettings;
        startupSettings.AddSettingsFile(GAME_SOURCE_DIR "/content/startup/GameDefaultSetting.json",
                                        "content/startup/GameDefaultSetting.json");
        Content::SettingsStore tunables;
        EXPECT_FALSE(startupSettings.Commit(configs, tunables).HasErrors());
        if (const auto* sample = tunables.Get<GameDefaultSetting>()) defaults.firstLoginCommands = sample->firstLoginCommands;
        BL::Condition::UnionCommandConfig batteries;
        batteries.CommandType = Defined::CommandType::AcquireItem;
        batteries.Target.SetTarget(configs.GetBaseConfig(kHp));
        batteries.Num = 10;
        defaults.firstLoginCommands.push_back(batteries);

        const Engine::DateTime now = *BL::DateTimeUtils::DebugDateTime::ParseDate(kStart) +
                                     TimeSpan::FromSeconds(Engine::Time::TryCurrent()->ScaledTime());
        auto discounted = std::make_unique<Cfg::AddCurrencyCommodityConfig>();
        discounted->Id = kDiscounted;
        discounted->ShowInShop = true;
        const auto* coin = configs.GetConfig<Cfg::CurrencyConfig>(kCoins);
        discounted->Payment.PaymentType = Defined::PaymentType::GCoin;
        discounted->Payment.GCoinInfo = std::make_unique<BL::Payment::PaymentCurrency>(coin, 50);
        discounted->HasDiscount = true;
        discounted->Discount.Payment.PaymentType = Defined::PaymentType::GCoin;
        discounted->Discount.Payment.GCoinInfo = std::make_unique<BL::Payment::PaymentCurrency>(coin, 20);
        discounted->Discount.BeginDate = now + TimeSpan::FromHours(2);
        discounted->Discount.EndDate = now + TimeSpan::FromHours(4);
        configs.AddConfig(std::move(discounted));

        project.configContainer = &configs;
        project.settingsAssets = &settings;
        project.prefs = &prefs;
        project.debugDate = kStart;
        BL::Testing::RegisterItemClassStandIns();
        composition = std::make_unique<ProjectComposition>(project, defaults);
        composition->Run();

        auto& bus = Bus();
        connections.push_back(bus.Connect<BL::Signals::OnAcquireCurrencySignal>([this](const auto& s) {
            events.push_back(Engine::Format("acquire {0} {1} {2}", s.Num, s.Id, s.Reason));
        }));
        connections.push_back(bus.Connect<BL::Signals::OnCommodityPurchasedSignal>([this](const auto& s) {
            events.push_back(Engine::Format("purchased {0} x{1}", s.CommodityConfig ? s.CommodityConfig->Id : 0, s.Count));
        }));
        connections.push_back(bus.Connect<BL::Currency::OnCurrencyNumChangedSignal>([this](const auto& s) {
            if (s.Item && s.Item->ItemId() == kHp) events.push_back(Engine::Format("batteries {0}", s.Curr));
        }));
        connections.push_back(bus.Connect<BL::PaymentInfo::OnPaymentDiscountUpdatedSignal>(
            [this](const auto& s) { events.push_back(Engine::Format("discount {0}", s.Config ? s.Config->Id : 0)); }));
        connections.push_back(bus.Connect<BL::OnBatterySmithCanClaimSignal>([this](const auto&) { events.push_back("can claim"); }));
    }
    ~GameRun() {
        connections.clear();
        composition.reset();
    }
    template <class T>
    T& Resolve(const Engine::BindingId& id = {}) {
        return composition->GetContainer().Resolve<T>(id);
    }
    Engine::SignalBus& Bus() { return Resolve<Engine::SignalBus>(); }
    TK::GameBase::Inventory& Inventory() { return Resolve<TK::GameBase::Inventory>(); }
    TK::Interface::IRequest& Request() { return Resolve<TK::Interface::IRequest>(); }
    std::int32_t Count(std::int32_t id) { return Inventory().ItemCount(id); }
    template <class T = BL::Commodity::ItemCommodity>
    T* Item(std::int32_t id) {
        return Inventory().GetItem<T>(id);
    }
    BL::Testing::PurchaseEntry Entry() {
        return {Resolve<TK::GameBase::IItemUpdater>(), Resolve<BL::Currency::ICurrencyConsumer>(),
                Resolve<BL::Commodity::PurchaseHistory>(), Bus()};
    }
    bool Buy(std::int32_t id, std::int32_t count = 1) { return Entry().TryToPurchase(id, count); }
    // The start scene's archive registration, the game scene's login step and start.
    void Login() {
        Resolve<BL::Archive::ArchiveInitializer>().Run();
        Request().FastLogin(kUser, [this] {
            Resolve<BL::GameInit::FirstLoginCommandExecutor>().Run();
            Resolve<Business::Condition::TkUnlockConditionWatcher>().Run();
        });
        Bus().Fire(Tovarek::Signal::OnUserLoginSignal{kUser});
    }
    std::int32_t Offer() {
        const auto* offer = Resolve<BL::Season::SeasonHpPack>().CurrentCommodity();
        return offer ? offer->Id : 0;
    }
    double Price(std::int32_t id) { return Item(id)->CurrentPayment()->Price(); }
};

class EconomyEndToEndTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        previousFolder_ = Engine::DataFolders::PersistentDataPath();
        Engine::DataFolders::SetPersistentDataPath(folder_.Path());
        prefs_ = std::make_unique<Engine::Prefs>(std::filesystem::temp_directory_path() /
                                                 "economy-e2e-prefs-never-written.json");
    }
    void TearDown() override {
        Engine::DataFolders::SetPersistentDataPath(previousFolder_);
        EngineTest::TearDown();
    }
    // The stepped clock moves the debug clock and the delayed calls together.
    void Pass(TimeSpan span) { Frame(span.TotalSeconds()); }

    Engine::Testing::TempFolder folder_;
    std::filesystem::path previousFolder_;
    std::unique_ptr<Engine::Prefs> prefs_;
};

TEST_F(EconomyEndToEndTest, BuyWatchClaimSaveAndFindItAllAgain) {
    std::vector<std::int64_t> blindBoxDates;
    float batchLeft = 0;
    std::int32_t coinsSaved = 0;
    std::int32_t batteriesSaved = 0;
    {
        GameRun run(*prefs_);
        run.Login();
        ASSERT_EQ(run.Count(kCoins), 100);
        ASSERT_EQ(run.Count(kHp), 10);

        // A coin bag bought twice in batteries.
        run.events.clear();
        ASSERT_TRUE(run.Buy(kCoinBag, 2));
        EXPECT_EQ(run.events, (Lines{"batteries 0", "batteries 4", "acquire 600 108001002 r_116005001",
                                     "acquire 4 108002001 r_116005001", "purchased 116005001 x2"}));
        EXPECT_EQ(run.Count(kCoins), 700);

        // The blind box, limit 3 a day.
        ASSERT_TRUE(run.Buy(kBlindBox));
        ASSERT_TRUE(run.Buy(kBlindBox));
        EXPECT_FALSE(run.Item(kBlindBox)->Purchasable(2));
        ASSERT_TRUE(run.Buy(kBlindBox));
        const std::int32_t coins = run.Count(kCoins);
        EXPECT_FALSE(run.Buy(kBlindBox));
        EXPECT_EQ(run.Count(kCoins), coins);

        // The discounted fixture: 50, then 20 from its begin, 50 again a tick after its end.
        run.events.clear();
        ASSERT_TRUE(run.Buy(kDiscounted));
        EXPECT_EQ(run.Count(kCoins), coins - 50 + 0);
        Pass(TimeSpan::FromHours(2));
        EXPECT_EQ(run.events.back(), "discount 116005099");
        EXPECT_EQ(run.Price(kDiscounted), 20);
        ASSERT_TRUE(run.Buy(kDiscounted));
        EXPECT_EQ(run.Count(kCoins), coins - 70);
        run.events.clear();
        Pass(TimeSpan::FromHours(2) + TimeSpan::FromMilliseconds(1));
        EXPECT_EQ(run.events, (Lines{"discount 116005099"}));
        EXPECT_EQ(run.Price(kDiscounted), 50);

        // A new day: the blind box sells again.
        Pass(TimeSpan::FromDays(1));
        run.Bus().Fire(BL::Signals::OnNewDayArrivedSignal(&run.Resolve<TK::Date::IDateTime>()));
        EXPECT_TRUE(run.Item(kBlindBox)->Purchasable(1));

        // Unlimited batteries, once; the birthday gift, once.
        ASSERT_TRUE(run.Buy(kInfinite));
        EXPECT_TRUE(run.Item<BL::Currency::ItemCurrency>(kHp)->IsInfinite());
        EXPECT_FALSE(run.Buy(kInfinite));
        ASSERT_TRUE(run.Buy(kGift));
        EXPECT_TRUE(run.Inventory().HasItem(kContactB));
        const TK::GameBase::ItemParams* gifted = run.Item(kGift)->AcquiredItems();
        ASSERT_NE(gifted, nullptr);
        EXPECT_EQ((*gifted)[0].ItemId, kS4);
        // The gift offers its schedule to the unlocker: a story schedule is unlocked at once.
        EXPECT_TRUE(run.Resolve<BL::Schedule::ScheduleUnlocker>().HasScheduleUnlockOrWaitingForUnlock(kS4));
        const std::int32_t afterGift = run.Count(kCoins);
        EXPECT_FALSE(run.Buy(kGift));
        EXPECT_EQ(run.Count(kCoins), afterGift);

        // The season pack, offered once S1 is finished.
        EXPECT_EQ(run.Offer(), 0);
        run.Request().AcquireItem(kS1, 1);
        run.Inventory().GetItem<BL::Schedule::IScheduleItem>(kS1)->Finish();
        EXPECT_EQ(run.Offer(), kSeasonPack);
        const std::int32_t beforePack = run.Count(kCoins);
        ASSERT_TRUE(run.Buy(kSeasonPack));
        EXPECT_EQ(run.Count(kCoins), beforePack - 60 + 50 + 20);
        EXPECT_EQ(run.Offer(), 0);

        // Two rewarded videos before the supply item exists, and one closed early.
        Engine::NativeBridge bridge;
        Engine::RewardedVideoSdk sdk("network-e2e", bridge);
        sdk.Initialize("app-e2e");
        BL::Testing::SdkAdsPlayer player(sdk);
        Defined::Ads::AdsUnitConfig unit;
        unit.UnitType = Defined::AdsUnitType::Hp;
        unit.UnitId = "unit-hp";
        unit.Cd = 30;
        player.Initialize(unit);
        BL::Testing::RewardedVideoCard card{player, run.Resolve<BL::Commodity::PurchaseHistory>(), kSupply,
                                            &run.Resolve<BL::Ads::CrazyAds>()};
        run.events.clear();
        for (int video = 0; video < 3; ++video) {
            if (video == 2) sdk.ScriptShow(Engine::AdShowScript::CloseWithoutReward());
            card.Watch();
            for (int frame = 0; frame < 6; ++frame) bridge.Pump();
        }
        EXPECT_EQ(run.Resolve<BL::Commodity::PurchaseHistory>().CommodityWaitForRestore(),
                  (std::vector<std::int32_t>{kSupply, kSupply}));
        EXPECT_FALSE(run.Inventory().HasItem(kSupply));
        EXPECT_TRUE(run.events.empty());

        // The battery smith.
        run.Request().AcquireItem(kSmith, 1);
        auto* smith = run.Item<BL::BatterySmith>(kSmith);
        ASSERT_NE(smith, nullptr);
        EXPECT_TRUE(run.Resolve<BL::RedDot::IRedDotNode>(902001024).Get());
        const std::int32_t batteries = run.Count(kHp);
        run.events.clear();
        smith->Claim();
        EXPECT_EQ(run.Count(kHp), batteries + 2);
        EXPECT_EQ(run.events.size(), 2u);
        EXPECT_EQ(run.events.back(), "acquire 2 108002001 bs");
        auto& timer = run.Resolve<BL::Timer::Timer>();
        smith->SpeedUp();
        batchLeft = timer.RemainTime(BL::BatterySmith::AssembleTimerId);
        EXPECT_LT(batchLeft, 28800);
        EXPECT_GE(batchLeft, 28800 - 3000);

        blindBoxDates = run.Item(kBlindBox)->PurchaseDates();
        coinsSaved = run.Count(kCoins);
        batteriesSaved = run.Count(kHp);
        run.Request().Save();
    }
    Pass(TimeSpan::FromSeconds(30));

    GameRun run(*prefs_);
    run.Login();
    EXPECT_TRUE(run.events.empty()) << run.events.front();  // no purchase signal at load
    EXPECT_EQ(run.Count(kCoins), coinsSaved);
    EXPECT_EQ(run.Count(kHp), batteriesSaved);
    EXPECT_EQ(run.Item(kCoinBag)->PurchasedCount(), 2);
    EXPECT_EQ(run.Item(kBlindBox)->PurchasedCount(), 0);  // reset by the new day
    EXPECT_EQ(run.Item(kBlindBox)->PurchaseDates(), blindBoxDates);
    ASSERT_NE(run.Item<BL::Commodity::ItemExtendedCommodity>(kBlindBox)->Alarm(), nullptr);
    EXPECT_GT(run.Item<BL::Commodity::ItemExtendedCommodity>(kBlindBox)->Alarm()->resetTs,
              run.Resolve<TK::Date::IDateTime>().Now().Ticks());
    EXPECT_TRUE(run.Item(kGift)->HasPurchased());
    EXPECT_TRUE(run.Item(kInfinite)->HasPurchased());
    EXPECT_TRUE(run.Item<BL::Currency::ItemCurrency>(kHp)->IsInfinite());
    EXPECT_EQ(run.Resolve<BL::Commodity::PurchaseHistory>().CommodityWaitForRestore().size(), 2u);
    EXPECT_EQ(run.Offer(), 0);
    auto* smith = run.Item<BL::BatterySmith>(kSmith);
    ASSERT_NE(smith, nullptr);
    EXPECT_EQ(smith->SpeedUpCount(), 1);
    EXPECT_EQ(smith->ClaimableCount(), 0);
    const float left = run.Resolve<BL::Timer::Timer>().RemainTime(BL::BatterySmith::AssembleTimerId);
    EXPECT_NEAR(left, batchLeft - 30, 2);
    Pass(TimeSpan::FromSeconds(left + 2));
    EXPECT_EQ(smith->ClaimableCount(), 2);
    EXPECT_EQ(run.events.back(), "can claim");

    const std::int32_t batteries = run.Count(kHp);
    run.Request().AcquireItem(kSupply, 1);
    EXPECT_EQ(run.Count(kHp), batteries + 10);
    EXPECT_TRUE(run.Resolve<BL::Commodity::PurchaseHistory>().CommodityWaitForRestore().empty());
}

}  // namespace
}  // namespace Brevant::Installers
