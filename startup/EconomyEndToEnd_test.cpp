// The economy over the project installer's modules and the sample content: the real archive in
// a temporary folder, the debug clock on the stepped frame clock, the purchase entry. One run
// buys, takes deliveries that wait for their commodity, claims, saves; a second run over the
// same folder 30 s later finds everything again. The rewarded videos are watched on the shop's
// real ad card (ShopEndToEnd).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "definitions/condition/TkCommand.h"
#include "definitions/configs/CommodityConfigs.h"
#include "framework/helpers/IDateTime.h"
#include "framework/inventory/Inventory.h"
#include "framework/items/ItemSignals.h"
#include "logic/batterysmith/BatterySmith.h"
#include "logic/clock/DebugDateTime.h"
#include "logic/batterysmith/BatterySmithSignals.h"
#include "logic/commodity/ItemCommodity.h"
#include "logic/commodity/PurchaseHistory.h"
#include "logic/currency/CurrencySignals.h"
#include "logic/currency/ICurrency.h"
#include "logic/currency/ItemCurrency.h"
#include "logic/paymentinfo/PaymentHelper.h"
#include "logic/paymentinfo/PaymentInfoSignals.h"
#include "logic/reddot/IRedDotNode.h"
#include "logic/schedule/IScheduleItem.h"
#include "logic/schedule/ScheduleUnlocker.h"
#include "logic/season/Seasons.h"
#include "logic/signals/CurrencySignals.h"
#include "logic/signals/ShellSignals.h"
#include "logic/timer/Timer.h"
#include "platform/core/Format.h"
#include "startup/GameDefaultSettingInstaller.h"
#include "startup/testing/GameSession.h"

namespace Brevant::Installers {
namespace {

namespace BL = Brevant::BusinessLogic;
namespace Cfg = Brevant::Config;
using Engine::TimeSpan;
using Lines = std::vector<std::string>;

// Drives one player's economy through a long test whose steps build on each other, so moving or
// dropping a purchase shifts the balances expected further down. Economy() builds the session
// options used for both runs, Heard turns signals into text lines whose order can be compared, and
// Item, Offer and Price are short lookups into the running session. The first run ends by copying
// balances, dates and the smith's remaining time into locals and saving; the second compares what
// it loaded with those copies, then lets the waiting work finish.
constexpr const char* kUser = "economy";
constexpr const char* kStart = "2026-07-15 09:30:00";
constexpr std::int32_t kCoins = 108001002, kHp = 108002001;
constexpr std::int32_t kCoinBag = 116005001, kBlindBox = 116006001, kInfinite = 116002001, kGift = 116004001;
constexpr std::int32_t kSeasonPack = 116009001, kSupply = 116003001, kDiscounted = 116005099;
constexpr std::int32_t kContactB = 102001002, kS1 = 109001001, kGiftSchedule = 109001010, kSmith = 101001018;

// The sample content with a fixture commodity (50 coins, 20 from +2 h to +4 h), the sample's
// first-login list with 10 batteries added, the game's composition.
Testing::GameSessionOptions Economy() {
    Testing::GameSessionOptions options;
    options.startUp = Testing::GameSessionOptions::StartUp::Project;
    options.userId = kUser;
    options.debugDate = kStart;
    options.sampleFirstLoginCommands = true;
    // Both runs call Economy(), so the second gets the fixture commodity and the extra first-login
    // command in its configs too.
    options.prepare = [](TK::GameBase::ConfigContainer& configs, GameDefaultSetting& defaults, Engine::DateTime now) {
        BL::Condition::UnionCommandConfig batteries;
        batteries.CommandType = Defined::CommandType::AcquireItem;
        batteries.Target.SetTarget(configs.GetBaseConfig(kHp));
        // The ten batteries are what the first purchase uses up: two coin bags bring the count to
        // 0 before their own batteries arrive.
        batteries.Num = 10;
        defaults.firstLoginCommands.push_back(batteries);

        // Both prices are in the same coin, so the balance alone shows which one was charged: 50
        // outside the window, 20 inside it.
        auto discounted = std::make_unique<Cfg::AddCurrencyCommodityConfig>();
        discounted->Id = kDiscounted;
        discounted->ShowInShop = true;
        const auto* coin = configs.GetConfig<Cfg::CurrencyConfig>(kCoins);
        discounted->Payment.PaymentType = Defined::PaymentType::GCoin;
        discounted->Payment.GCoinInfo = std::make_unique<BL::Payment::PaymentCurrency>(coin, 50);
        discounted->HasDiscount = true;
        discounted->Discount.Payment.PaymentType = Defined::PaymentType::GCoin;
        discounted->Discount.Payment.GCoinInfo = std::make_unique<BL::Payment::PaymentCurrency>(coin, 20);
        // The window hangs on the now passed in, not on a fixed date. A now of 09:30 gives 11:30
        // to 13:30, which the test reaches by passing two hours twice.
        discounted->Discount.BeginDate = now + TimeSpan::FromHours(2);
        discounted->Discount.EndDate = now + TimeSpan::FromHours(4);
        // The move gives up ownership, so discounted has to be filled in completely before this
        // line.
        configs.AddConfig(std::move(discounted));
    };
    return options;
}

// What the economy tells, in order.
struct Heard {
    // The handlers capture this, so a Heard must stay where it was built for as long as its
    // connections live.
    std::vector<Engine::SignalConnection> connections;
    Lines events;

    explicit Heard(Engine::SignalBus& bus) {
        connections.push_back(bus.Connect<BL::Signals::OnAcquireCurrencySignal>([this](const auto& s) {
            events.push_back(Engine::Format("acquire {0} {1} {2}", s.Num, s.Id, s.Reason));
        }));
        connections.push_back(bus.Connect<BL::Signals::OnCommodityPurchasedSignal>([this](const auto& s) {
            // A signal with no config is logged with id 0, so it shows up as a mismatch in the
            // compared lines instead of crashing the handler.
            events.push_back(Engine::Format("purchased {0} x{1}", s.CommodityConfig ? s.CommodityConfig->Id : 0, s.Count));
        }));
        connections.push_back(bus.Connect<BL::Currency::OnCurrencyNumChangedSignal>([this](const auto& s) {
            // Count changes are logged for batteries alone; coin changes are seen through the
            // acquire lines and through Count.
            if (s.Item && s.Item->ItemId() == kHp) events.push_back(Engine::Format("batteries {0}", s.Curr));
        }));
        connections.push_back(bus.Connect<BL::PaymentInfo::OnPaymentDiscountUpdatedSignal>(
            [this](const auto& s) { events.push_back(Engine::Format("discount {0}", s.Config ? s.Config->Id : 0)); }));
        connections.push_back(bus.Connect<BL::OnBatterySmithCanClaimSignal>([this](const auto&) { events.push_back("can claim"); }));
    }
};

template <class T = BL::Commodity::ItemCommodity>
T* Item(Testing::GameSession& run, std::int32_t id) {
    // T picks the view of the item: the default serves the purchase checks, while the currency,
    // smith and alarm checks name their own type.
    return run.Inventory().GetItem<T>(id);
}
std::int32_t Offer(Testing::GameSession& run) {
    const auto* offer = run.Resolve<BL::Season::SeasonHpPack>().CurrentCommodity();
    // 0 stands for no offer, so the result can be compared directly with a commodity id.
    return offer ? offer->Id : 0;
}
// Needs an item that is in the inventory and has a current payment, as neither pointer is checked.
double Price(Testing::GameSession& run, std::int32_t id) { return Item(run, id)->CurrentPayment()->Price(); }

class EconomyEndToEndTest : public Testing::GameSessionTest {};

TEST_F(EconomyEndToEndTest, BuyTakeDeliveriesClaimSaveAndFindItAllAgain) {
    std::vector<std::int64_t> blindBoxDates;
    // These locals live outside the first run's block because the second run is checked against
    // them.
    float batchLeft = 0;
    std::int32_t coinsSaved = 0;
    std::int32_t batteriesSaved = 0;
    {
        Testing::GameSession& run = Open(Economy());
        Heard heard(run.Bus());
        run.Login();
        ASSERT_EQ(run.Count(kCoins), 100);
        ASSERT_EQ(run.Count(kHp), 10);

        // A coin bag bought twice in batteries.
        heard.events.clear();
        ASSERT_TRUE(run.Buy(kCoinBag, 2));
        // The whole list is compared, so the order counts: payment takes 10 batteries to 0, the
        // bags add 4, and the acquire lines and the purchase line follow once the counts have
        // changed. Coins go from 100 to 700.
        EXPECT_EQ(heard.events, (Lines{"batteries 0", "batteries 4", "acquire 600 108001002 r_116005001",
                                     "acquire 4 108002001 r_116005001", "purchased 116005001 x2"}));
        EXPECT_EQ(run.Count(kCoins), 700);

        // The blind box, limit 3 a day.
        ASSERT_TRUE(run.Buy(kBlindBox));
        ASSERT_TRUE(run.Buy(kBlindBox));
        // Two of the three are used, so a request for two more is refused as a whole although one
        // more still sells.
        EXPECT_FALSE(Item(run, kBlindBox)->Purchasable(2));
        ASSERT_TRUE(run.Buy(kBlindBox));
        // Read after the third box, this is the balance a refused fourth must leave alone, and
        // also the base for the discount sums below.
        const std::int32_t coins = run.Count(kCoins);
        EXPECT_FALSE(run.Buy(kBlindBox));
        EXPECT_EQ(run.Count(kCoins), coins);

        // The discounted fixture: 50, then 20 from its begin, 50 again a tick after its end.
        heard.events.clear();
        ASSERT_TRUE(run.Buy(kDiscounted));
        EXPECT_EQ(run.Count(kCoins), coins - 50 + 0);
        run.Pass(TimeSpan::FromHours(2));
        // Only the last line is checked, because the list also holds what the purchase at 50
        // logged.
        EXPECT_EQ(heard.events.back(), "discount 116005099");
        EXPECT_EQ(Price(run, kDiscounted), 20);
        ASSERT_TRUE(run.Buy(kDiscounted));
        // 50 for the first purchase and 20 for the second make 70.
        EXPECT_EQ(run.Count(kCoins), coins - 70);
        heard.events.clear();
        // The extra millisecond carries the clock past EndDate. The list was cleared first, so
        // exactly one discount signal may come from leaving the window.
        run.Pass(TimeSpan::FromHours(2) + TimeSpan::FromMilliseconds(1));
        EXPECT_EQ(heard.events, (Lines{"discount 116005099"}));
        EXPECT_EQ(Price(run, kDiscounted), 50);

        // A new day: the blind box sells again.
        run.Pass(TimeSpan::FromDays(1));
        // The test fires the new-day signal itself after moving the clock; the limit is checked
        // only after both.
        run.Bus().Fire(BL::Signals::OnNewDayArrivedSignal(&run.Resolve<TK::Date::IDateTime>()));
        EXPECT_TRUE(Item(run, kBlindBox)->Purchasable(1));

        // Unlimited batteries, once; the birthday gift, once.
        ASSERT_TRUE(run.Buy(kInfinite));
        EXPECT_TRUE(Item<BL::Currency::ItemCurrency>(run, kHp)->IsInfinite());
        EXPECT_FALSE(run.Buy(kInfinite));
        ASSERT_TRUE(run.Buy(kGift));
        EXPECT_TRUE(run.Inventory().HasItem(kContactB));
        // The gift remembers what it handed out; the pointer is checked for null before its first
        // entry is read.
        const TK::GameBase::ItemParams* gifted = Item(run, kGift)->AcquiredItems();
        ASSERT_NE(gifted, nullptr);
        EXPECT_EQ((*gifted)[0].ItemId, kGiftSchedule);
        // The gift offers its schedule to the unlocker: a story schedule is unlocked at once.
        EXPECT_TRUE(run.Resolve<BL::Schedule::ScheduleUnlocker>().HasScheduleUnlockOrWaitingForUnlock(kGiftSchedule));
        const std::int32_t afterGift = run.Count(kCoins);
        EXPECT_FALSE(run.Buy(kGift));
        EXPECT_EQ(run.Count(kCoins), afterGift);

        // The season pack, offered once S1 is finished.
        EXPECT_EQ(Offer(run), 0);
        run.Request().AcquireItem(kS1, 1);
        // Owning S1 is not the condition under test: the schedule is acquired and then finished
        // before the offer is read again.
        run.Inventory().GetItem<BL::Schedule::IScheduleItem>(kS1)->Finish();
        EXPECT_EQ(Offer(run), kSeasonPack);
        const std::int32_t beforePack = run.Count(kCoins);
        ASSERT_TRUE(run.Buy(kSeasonPack));
        // 60 coins are paid and 50 and 20 come back, a net gain of 10.
        EXPECT_EQ(run.Count(kCoins), beforePack - 60 + 50 + 20);
        EXPECT_EQ(Offer(run), 0);

        // Two supplies delivered by another route (a redeem code) before the supply item exists:
        // they wait, saved, for the item.
        heard.events.clear();
        auto& history = run.Resolve<BL::Commodity::PurchaseHistory>();
        history.OnPurchased(kSupply, 1);
        history.OnPurchased(kSupply, 1);
        // The same id stands twice: waiting deliveries are kept one by one and not merged, which
        // the +10 batteries at the end of the test rely on.
        EXPECT_EQ(history.CommodityWaitForRestore(), (std::vector<std::int32_t>{kSupply, kSupply}));
        EXPECT_FALSE(run.Inventory().HasItem(kSupply));
        EXPECT_TRUE(heard.events.empty());

        // The battery smith.
        run.Request().AcquireItem(kSmith, 1);
        auto* smith = Item<BL::BatterySmith>(run, kSmith);
        ASSERT_NE(smith, nullptr);
        // The red dot is read before Claim(), while there is still something to collect.
        EXPECT_TRUE(run.Resolve<BL::RedDot::IRedDotNode>(902001024).Get());
        const std::int32_t batteries = run.Count(kHp);
        heard.events.clear();
        smith->Claim();
        // The count still moves by 2 although unlimited batteries are active by now, so the sums
        // on kHp stay valid.
        EXPECT_EQ(run.Count(kHp), batteries + 2);
        EXPECT_EQ(heard.events.size(), 2u);
        EXPECT_EQ(heard.events.back(), "acquire 2 108002001 bs");
        auto& timer = run.Resolve<BL::Timer::Timer>();
        smith->SpeedUp();
        batchLeft = timer.RemainTime(BL::BatterySmith::AssembleTimerId);
        // The time left is in seconds, and 28800 is eight hours. One speed-up must shorten the
        // batch, but by no more than 3000 seconds, so between 25800 and 28800 remain.
        EXPECT_LT(batchLeft, 28800);
        EXPECT_GE(batchLeft, 28800 - 3000);

        // The copies are taken right before Save() with no time passed in between, so they
        // describe the saved state.
        blindBoxDates = Item(run, kBlindBox)->PurchaseDates();
        coinsSaved = run.Count(kCoins);
        batteriesSaved = run.Count(kHp);
        run.Request().Save();
    }
    // The block above has ended, so the first Heard is destroyed before Close() is called.
    Close();
    Pass(TimeSpan::FromSeconds(30));

    Testing::GameSession& run = Open(Economy());
    Heard heard(run.Bus());
    run.Login();
    // Heard is connected before Login(), so signals sent while loading would be caught. The
    // front() in the message is evaluated only when the check fails, that is, when the list is not
    // empty.
    EXPECT_TRUE(heard.events.empty()) << heard.events.front();  // no purchase signal at load
    // Equal balances also show that the first-login list was not paid out a second time.
    EXPECT_EQ(run.Count(kCoins), coinsSaved);
    EXPECT_EQ(run.Count(kHp), batteriesSaved);
    EXPECT_EQ(Item(run, kCoinBag)->PurchasedCount(), 2);
    EXPECT_EQ(Item(run, kBlindBox)->PurchasedCount(), 0);  // reset by the new day
    // The new day set the count to 0 but left the purchase dates, so the two are checked
    // separately.
    EXPECT_EQ(Item(run, kBlindBox)->PurchaseDates(), blindBoxDates);
    ASSERT_NE(Item<BL::Commodity::ItemExtendedCommodity>(run, kBlindBox)->Alarm(), nullptr);
    EXPECT_GT(Item<BL::Commodity::ItemExtendedCommodity>(run, kBlindBox)->Alarm()->resetTs,
              run.Resolve<TK::Date::IDateTime>().Now().Ticks());
    EXPECT_TRUE(Item(run, kGift)->HasPurchased());
    EXPECT_TRUE(Item(run, kInfinite)->HasPurchased());
    EXPECT_TRUE(Item<BL::Currency::ItemCurrency>(run, kHp)->IsInfinite());
    EXPECT_EQ(run.Resolve<BL::Commodity::PurchaseHistory>().CommodityWaitForRestore().size(), 2u);
    EXPECT_EQ(Offer(run), 0);
    auto* smith = Item<BL::BatterySmith>(run, kSmith);
    ASSERT_NE(smith, nullptr);
    EXPECT_EQ(smith->SpeedUpCount(), 1);
    EXPECT_EQ(smith->ClaimableCount(), 0);
    const float left = run.Resolve<BL::Timer::Timer>().RemainTime(BL::BatterySmith::AssembleTimerId);
    // The batch kept running while the game was closed: the 30 seconds are gone from it, with 2
    // seconds of tolerance.
    EXPECT_NEAR(left, batchLeft - 30, 2);
    // Two seconds more than the remaining time bring the batch to its end; the claimable count
    // then goes from 0 to 2.
    run.Pass(TimeSpan::FromSeconds(left + 2));
    EXPECT_EQ(smith->ClaimableCount(), 2);
    EXPECT_EQ(heard.events.back(), "can claim");

    // The finished batch is left unclaimed, so its 2 batteries do not enter this balance.
    const std::int32_t batteries = run.Count(kHp);
    // Acquiring the supply item releases both waiting deliveries: 10 batteries arrive together and
    // the waiting list is emptied.
    run.Request().AcquireItem(kSupply, 1);
    EXPECT_EQ(run.Count(kHp), batteries + 10);
    EXPECT_TRUE(run.Resolve<BL::Commodity::PurchaseHistory>().CommodityWaitForRestore().empty());
}

}  // namespace
}  // namespace Brevant::Installers
