// Commodities and their deliveries over the real request layer, inventory, currencies, price
// helpers, archive texts and signals; the schedule unlocker is a recording double.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "definitions/configs/CommodityConfigs.h"
#include "definitions/configs/ContactConfigs.h"
#include "definitions/configs/ScheduleConfigs.h"
#include "definitions/defined/Constants.h"
#include "logic/commodity/IScheduleUnlockerSeam.h"
#include "logic/commodity/ItemCommodity.h"
#include "logic/commodity/PurchaseCheckers.h"
#include "logic/commodity/PurchaseHistory.h"
#include "logic/condition/TkConditionCheckerFactory.h"
#include "logic/currency/ItemCurrency.h"
#include "logic/signals/CurrencySignals.h"
#include "logic/signals/ShellSignals.h"
#include "logic/testing/CheckerCases.h"
#include "logic/testing/EconomyRecords.h"
#include "logic/testing/PurchaseEntry.h"
#include "logic/testing/RulesProject.h"
#include "platform/core/Format.h"
#include "platform/core/testing/LogCapture.h"

namespace Brevant::BusinessLogic::Commodity {
namespace {

using Defined::PaymentType;
using Defined::ProductType;
using Engine::LogLevel;
using Testing::AddRecord;
using Testing::kCoinId;
using Testing::kHpId;
using Lines = std::vector<std::string>;
namespace Cfg = Brevant::Config;

// Every project logs in under this name, and the archive tests use it as the key for the saved
// text, so a second project finds what the first one saved.
constexpr const char* kUser = "buyer";
// The ids from here on also appear as digits in expected strings, such as "r_116005001" in the
// events and "116004001" in the archive edit. Changing a number here means changing those strings
// too.
constexpr std::int32_t kPlain = 116001001;
constexpr std::int32_t kInfinite = 116002001;
constexpr std::int32_t kRecover = 116003001;
constexpr std::int32_t kGift = 116004001;
constexpr std::int32_t kAddCurrency = 116005001;
constexpr std::int32_t kNonConsumable = 116005002;
constexpr std::int32_t kExtended = 116006001;
constexpr std::int32_t kUnlimited = 116006002;
constexpr std::int32_t kNoRewards = 116006003;
constexpr std::int32_t kUnlockItem = 116007001;
constexpr std::int32_t kCommandBound = 116008001;
constexpr std::int32_t kHpPack = 116009001;
constexpr std::int32_t kSchedule = 109001004;
constexpr std::int32_t kContact = 102001002;
constexpr std::int32_t kProp = 131001001;

// Stands in for the schedule unlocker and keeps the ids in call order, with 0 for a null schedule.
// A test can so check both that an offer was made and that it was not repeated.
struct RecordingUnlocker final : IScheduleUnlockerSeam {
    ENGINE_TYPE(RecordingUnlocker, IScheduleUnlockerSeam)
    void TryToUnlock(const Cfg::ScheduleConfig* schedule) override { offered.push_back(schedule ? schedule->Id : 0); }
    std::vector<std::int32_t> offered;
};

// Builds a reward that can have one outcome. The single range runs from num to num + 1 and carries
// all the weight, and the tests expect exactly num from it, so the upper end must stay one above
// the amount wanted.
Cfg::CountingItemWithWeight Reward(const TK::GameBase::BaseConfig* target, std::int32_t num) {
    Cfg::CountingItemWithWeight reward;
    reward.Target.SetTarget(target);
    Cfg::RangeWeight range;
    range.Range.x = num;
    range.Range.y = num + 1;
    range.Weight = 1;
    reward.Weights.push_back(range);
    return reward;
}

// Fills the config container with one commodity per behaviour under test. Currencies, schedule,
// contact and prop go in first because the commodities below point at them through lookups in the
// same container.
void AddContent(TK::GameBase::ConfigContainer& configs) {
    Testing::AddCurrencies(configs);
    const auto* coin = configs.GetConfig<Cfg::CurrencyConfig>(kCoinId);
    const auto* hp = configs.GetConfig<Cfg::CurrencyConfig>(kHpId);
    // Prices in coins are all built here. The recharge tests depend on the amounts too: the gift's
    // 10 and the infinite commodity's 60 enter their sums.
    const auto coins = [&](std::int32_t n) { return Testing::CurrencyPayment(PaymentType::GCoin, coin, n); };
    AddRecord<Cfg::ScheduleConfig>(configs, kSchedule);
    AddRecord<Cfg::ContactConfig>(configs, kContact);
    AddRecord<TK::GameBase::BaseConfig>(configs, kProp);

    auto* plain = AddRecord<Cfg::ShopCommodityConfig>(configs, kPlain);
    plain->Payment = coins(10);
    plain->ShowInShop = true;
    auto* infinite = AddRecord<Cfg::InfiniteHpCommodityConfig>(configs, kInfinite);
    infinite->Payment = coins(60);
    infinite->productType = ProductType::NonConsumable;
    infinite->ShowInShop = true;
    // Paid by watching an ad, so it has no price in currency. Each delivery gives 5 batteries,
    // which is why two queued deliveries end at 10.
    auto* recover = AddRecord<Cfg::RecoverConstantHPCommodityConfig>(configs, kRecover);
    recover->Payment.PaymentType = PaymentType::Ads;
    recover->Payment.AdsInfo = std::make_unique<Payment::PaymentAds>(Defined::AdsUnitType::Hp);
    recover->CurrencyConfig.SetTarget(hp);
    recover->Num = 5;
    recover->ShowInShop = true;
    // The gift gives through several routes at once: a schedule, a contact, 100 extra coins and a
    // command for 2 batteries. A test that buys it has to account for each of them.
    auto* gift = AddRecord<Cfg::GiftCommodityConfig>(configs, kGift);
    gift->Payment = coins(10);
    gift->ShowInShop = true;
    gift->Schedule.SetTarget(configs.GetConfig<Cfg::ScheduleConfig>(kSchedule));
    gift->ContactConfig.SetTarget(configs.GetConfig<Cfg::ContactConfig>(kContact));
    gift->ExtraGains.emplace_back(coin, 100);
    auto acquire = std::make_unique<Defined::Condition::TkCommandAcquireItem>();
    acquire->Target.SetTarget(hp);
    acquire->Num = 2;
    gift->CommandOnPurchase.Commands.push_back(std::move(acquire));
    // Both records cost 5 batteries and give 100 coins and 5 batteries, so the battery count ends
    // where it began. They differ in product type alone, which decides whether a second purchase
    // is allowed.
    for (std::int32_t id : {kAddCurrency, kNonConsumable}) {
        auto* add = AddRecord<Cfg::AddCurrencyCommodityConfig>(configs, id);
        add->Payment = Testing::CurrencyPayment(PaymentType::Hp, hp, 5);
        add->ShowInShop = true;
        add->productType = id == kNonConsumable ? ProductType::NonConsumable : ProductType::Consumable;
        add->CurrencyPacks.push_back({});
        add->CurrencyPacks.back().CurrencyConfig.SetTarget(coin);
        add->CurrencyPacks.back().Num = 100;
        add->CurrencyPacks.push_back({});
        add->CurrencyPacks.back().CurrencyConfig.SetTarget(hp);
        add->CurrencyPacks.back().Num = 5;
    }
    // One family with three settings: a limit of 3 that resets daily, no limit at all (-1), and no
    // limit with an empty reward list. The one extra coin is added in all three cases, so a
    // purchase still gives something when the list is empty.
    for (std::int32_t id : {kExtended, kUnlimited, kNoRewards}) {
        auto* extended = AddRecord<Cfg::ExtendedCommodityConfig>(configs, id);
        extended->Payment = coins(10);
        extended->ShowInShop = true;
        extended->PurchaseLimit = id == kExtended ? 3 : -1;
        extended->ResetType = id == kExtended ? Defined::PurchaseCountResetType::ResetByDay
                                              : Defined::PurchaseCountResetType::NeverReset;
        if (id != kNoRewards) {
            // The order matters: the first purchase pays the coins entry and the following ones
            // the battery entry.
            extended->PurchasedItems.push_back(Reward(coin, 10));
            extended->PurchasedItems.push_back(Reward(hp, 1));
        }
        extended->ExtraGains.emplace_back(coin, 1);
    }
    // ShowInShop is left at its default from here on. The delivery test uses this commodity as the
    // one outside the shop, whose item is created at the moment of delivery.
    auto* unlock = AddRecord<Cfg::UnlockItemCommodityConfig>(configs, kUnlockItem);
    unlock->Payment = coins(10);
    unlock->Targets.emplace_back(configs.GetBaseConfig(kProp));
    // The coins are already owned when this is bought, so this target covers the case of skipping
    // an owned item while the prop is still unlocked.
    unlock->Targets.emplace_back(configs.GetBaseConfig(kCoinId));
    auto* bound = AddRecord<Cfg::CommandBoundCommodityConfig>(configs, kCommandBound);
    bound->Payment = coins(10);
    auto unlockContact = std::make_unique<Defined::Condition::TkCommandUnlockItem>();
    unlockContact->Target.SetTarget(configs.GetBaseConfig(kContact));
    auto seven = std::make_unique<Defined::Condition::TkCommandAcquireItem>();
    seven->Target.SetTarget(coin);
    seven->Num = 7;
    // The commands give a contact and 7 coins, and together they make up the count of 2 in the
    // purchased event.
    bound->CommandPack.Commands.push_back(std::move(unlockContact));
    bound->CommandPack.Commands.push_back(std::move(seven));
    auto* pack = AddRecord<Cfg::HpPackCommodityConfig>(configs, kHpPack);
    pack->Payment = coins(10);
    // Zero on purpose: the pack still reports an acquire event for batteries with amount 0, and
    // the test expects that line.
    pack->HpCount = 0;
    pack->GCoinCount = 50;
    pack->PurchaseLimit = 2;
}

// A logged-in game with real services and a record of the currency and purchase signals. Member
// order matters: rules receives references to prefs and unlocker, so both are declared before it
// and outlive it, and the connections are released before rules is destroyed.
struct Project {
    Engine::Prefs prefs{Testing::UnwrittenPrefsFile()};
    RecordingUnlocker unlocker;
    std::unique_ptr<Testing::RulesProject> rules;
    std::vector<Engine::SignalConnection> connections;
    Lines events;

    // `bind` adds bindings before the rules' own.
    explicit Project(const TK::Testing::InMemoryArchive* earlier = nullptr,
                     const std::function<void(Testing::RulesProject&)>& bind = {}) {
        // With an earlier archive the user is listed as known, and without one the list is empty.
        // The callback has to work on its parameter r, because the rules member is not assigned
        // until make_unique returns.
        rules = std::make_unique<Testing::RulesProject>(
            prefs, earlier, earlier ? std::vector<std::string>{kUser} : std::vector<std::string>{},
            [this, &bind](Testing::RulesProject& r) {
                AddContent(r.configs);
                r.container.Bind<IScheduleUnlockerSeam>().FromInstance(&unlocker);
                if (bind) bind(r);
            });
        auto& bus = Bus();
        // Both handlers are connected before the login below, so anything fired while an archive
        // loads is recorded too. The gift repair test needs this when it expects an empty list
        // after loading.
        connections.push_back(bus.Connect<Signals::OnAcquireCurrencySignal>([this](const auto& s) {
            events.push_back(Engine::Format("acquire {0} {1} {2}", s.Num, s.Id, s.Reason));
        }));
        connections.push_back(bus.Connect<Signals::OnCommodityPurchasedSignal>([this](const auto& s) {
            // The last number is how many entries were acquired, not an amount. It is -1 when the
            // signal carries no list, which keeps that case apart from an empty list, shown as 0.
            events.push_back(Engine::Format("purchased {0} x{1} {2}", s.CommodityConfig ? s.CommodityConfig->Id : 0, s.Count,
                                            s.AcquiredItems ? s.AcquiredItems->Count() : -1));
        }));
        rules->LoginOnGameScene(kUser);
    }
    Engine::SignalBus& Bus() { return rules->Resolve<Engine::SignalBus>(); }
    PurchaseHistory& History() { return rules->Resolve<PurchaseHistory>(); }
    // Puts the purchase entry together from the project's own services on each call. Purchases
    // through it pay first, while History().OnPurchased delivers without payment.
    Testing::PurchaseEntry Entry() {
        return {rules->Resolve<TK::GameBase::IItemUpdater>(), rules->Resolve<Currency::ICurrencyConsumer>(), History(),
                Bus()};
    }
    std::int32_t Count(std::int32_t id) { return rules->Inventory().ItemCount(id); }
    template <class T = ItemCommodity>
    T* Item(std::int32_t id) {
        // Callers have to reckon with null when the item is not in the inventory, as a commodity
        // gets its item only once it is unlocked or delivered.
        return rules->Inventory().GetItem<T>(id);
    }
    // Adds to the balance through the request layer, then empties the event list so that a test
    // compares just what its own purchases fire.
    void Give(std::int32_t coins, std::int32_t batteries) {
        rules->Request().AcquireItem(kCoinId, coins);
        rules->Request().AcquireItem(kHpId, batteries);
        events.clear();
    }
};

// Covers one order of two, one order of one, and the refusals. Amounts are reported per order: 2 x
// 100 coins arrive as one acquire event of 200, not as two of 100.
TEST(CommodityTest, AnAddCurrencyCommodityBoughtTwiceGrantsAndReportsEachPurchase) {
    Project p;
    // Ten batteries are exactly the price of two, 2 x 5, so the order succeeds with nothing to
    // spare.
    p.Give(0, 10);
    ASSERT_TRUE(p.Entry().TryToPurchase(kAddCurrency, 2));
    EXPECT_EQ(p.Count(kCoinId), 200);
    EXPECT_EQ(p.Count(kHpId), 10);  // 10 spent, 10 granted
    EXPECT_EQ(p.events, (Lines{"acquire 200 108001002 r_116005001", "acquire 10 108002001 r_116005001",
                               "purchased 116005001 x2 2"}));
    ItemCommodity* item = p.Item(kAddCurrency);
    EXPECT_EQ(item->PurchasedCount(), 2);
    // Two pieces in one order leave a single date, while the purchased count goes up by 2.
    ASSERT_EQ(item->PurchaseDates().size(), 1u);
    EXPECT_EQ(item->LastPurchaseDate(), p.rules->clock.Today());
    EXPECT_TRUE(item->ToString().starts_with("[ItemCommodity [ItemAddCurrencyCommodity itemId=116005001,num=1,"));
    EXPECT_TRUE(item->ToString().ends_with(", purchasedCount=2]")) << item->ToString();
    p.events.clear();
    ASSERT_TRUE(p.Entry().TryToPurchase(kAddCurrency, 1));
    EXPECT_EQ(p.events, (Lines{"acquire 100 108001002 r_116005001", "acquire 5 108002001 r_116005001",
                               "purchased 116005001 x1 2"}));
    // The acquired list describes the latest purchase: 100 coins, not the 300 gained over both
    // orders.
    EXPECT_EQ((*item->AcquiredItems())[0].Num, 100);
    // Too little left: nothing spent, nothing delivered.
    p.events.clear();
    // One battery short of the price of 5. The balance must still be 4 afterwards, which shows
    // that the price is checked in full before anything is taken.
    p.rules->Inventory().GetItem<Currency::ItemCurrency>(kHpId)->SetNum(4);
    EXPECT_FALSE(p.Entry().TryToPurchase(kAddCurrency, 1));
    EXPECT_EQ(p.Count(kHpId), 4);
    EXPECT_TRUE(p.events.empty());
    EXPECT_FALSE(p.Entry().TryToPurchase(kAddCurrency, 0));
    // Two from the first order and one from the second. The two refused attempts, one for lack of
    // batteries and one for a count of 0, add nothing.
    EXPECT_EQ(item->PurchasedCount(), 3);
}

TEST(CommodityTest, PurchasableByClassBeforeAndAfterPurchases) {
    struct Case {
        std::int32_t id;
        std::int32_t bought;
        bool one;
        bool two;
    };
    // Each row gives the purchases made so far, then whether one more and two more are allowed.
    // With a limit of 3 and 2 bought, one more fits (3) but two do not (4). Once-only commodities
    // accept a count of 2 before their first purchase and refuse any count after it.
    const std::vector<Case> cases = {
        {kAddCurrency, 5, true, true},    {kNonConsumable, 0, true, true}, {kNonConsumable, 1, false, false},
        {kExtended, 0, true, true},       {kExtended, 2, true, false},     {kExtended, 3, false, false},
        {kUnlimited, 40, true, true},     {kHpPack, 1, true, false},       {kHpPack, 2, false, false},
        {kGift, 0, true, true},           {kGift, 1, false, false},        {kInfinite, 1, false, false},
        {kUnlockItem, 0, true, true},     {kUnlockItem, 1, false, false},  {kCommandBound, 3, true, true},
        {kRecover, 2, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        SCOPED_TRACE(c.bought);
        // A fresh project per row, so counts and limits from one case cannot leak into the next.
        Project p;
        // Unlocking creates the item without counting as a purchase. The rows with 0 bought rely
        // on this, since the once-only ones would otherwise be refused.
        p.rules->Request().AcquireItem(c.id, 1);
        ItemCommodity* item = p.Item(c.id);
        ASSERT_NE(item, nullptr);
        // Goes straight to the item, so the row needs no balance, and repeats single purchases to
        // reach counts such as 40.
        for (int i = 0; i < c.bought; ++i) item->OnPurchased(1);
        EXPECT_EQ(item->Purchasable(1), c.one);
        EXPECT_EQ(item->Purchasable(2), c.two);
    }
}

TEST(CommodityTest, TheExtendedCommodityWalksItsRewardsAndResetsAtANewDay) {
    Project p;
    p.Give(100, 0);
    ASSERT_TRUE(p.Entry().TryToPurchase(kExtended, 1));
    EXPECT_EQ(p.Count(kCoinId), 100 - 10 + 10 + 1);
    EXPECT_EQ(p.Count(kHpId), 0);
    // The first purchase used the coins entry, so this order pays the battery entry, once for each
    // of the two pieces.
    ASSERT_TRUE(p.Entry().TryToPurchase(kExtended, 2));
    EXPECT_EQ(p.Count(kHpId), 2);  // the second entry, twice
    // Three are bought by now, 1 + 2, which is the daily limit.
    ASSERT_TRUE(p.Entry().TryToPurchase(kExtended, 1) == false);
    auto* item = p.Item<ItemExtendedCommodity>(kExtended);
    EXPECT_EQ(item->PurchasedCount(), 3);
    ASSERT_NE(item->Alarm(), nullptr);
    // The clock moves first and the signal follows, since the signal hands that clock to its
    // listeners and they should read the new day from it.
    p.rules->clock.Advance(Engine::TimeSpan::FromDays(1));
    p.Bus().Fire(Signals::OnNewDayArrivedSignal(&p.rules->clock));
    EXPECT_EQ(item->PurchasedCount(), 0);
    // With the count back at 0 the whole limit of 3 is open again in a single order.
    EXPECT_TRUE(item->Purchasable(3));

    // No reward entries: nothing from them, one warning, the extra gain and the tail as usual.
    Engine::Testing::LogCapture log;
    p.events.clear();
    ASSERT_TRUE(p.Entry().TryToPurchase(kNoRewards, 1));
    std::size_t warned = 0;
    // Adds 1 for each matching line, so the check below fails on a repeated warning as well as on
    // a missing one.
    for (const auto& line : log.Lines()) warned += line.message.find("has no reward entries") != std::string::npos;
    EXPECT_EQ(warned, 1u);
    EXPECT_EQ(p.events, (Lines{"acquire 1 108001002 r_116006003", "purchased 116006003 x1 1"}));
}

// Buys three once-only commodities, then tries each again through the paying entry and by direct
// delivery. Neither way may change balance, count, events or schedule offers.
TEST(CommodityTest, OnceOnlyCommoditiesRefuseASecondPurchaseBeforeSpending) {
    Project p;
    p.Give(1000, 3);
    ASSERT_TRUE(p.Entry().TryToPurchase(kGift, 1));
    EXPECT_EQ(p.unlocker.offered, (std::vector<std::int32_t>{kSchedule}));
    EXPECT_TRUE(p.rules->Inventory().HasItem(kContact));
    EXPECT_EQ(p.Count(kCoinId), 1000 - 10 + 100);
    // The 2 extra batteries come from the gift's command. They reach the inventory but show up in
    // no acquire event below, unlike the 100 coins.
    EXPECT_EQ(p.Count(kHpId), 3 + 2);
    EXPECT_EQ(p.events, (Lines{"acquire 100 108001002 r_116004001", "purchased 116004001 x1 2"}));
    EXPECT_TRUE(p.Item(kGift)->HasPurchased());

    ASSERT_TRUE(p.Entry().TryToPurchase(kInfinite, 1));
    EXPECT_TRUE(p.rules->Inventory().GetItem<Currency::ItemCurrency>(kHpId)->IsInfinite());
    ASSERT_TRUE(p.Entry().TryToPurchase(kUnlockItem, 1));
    EXPECT_TRUE(p.rules->Inventory().HasItem(kProp));
    EXPECT_EQ(p.Count(kCoinId), 1000 - 10 + 100 - 60 - 10);  // owned coins are skipped

    p.events.clear();
    for (std::int32_t id : {kGift, kInfinite, kUnlockItem}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(p.Entry().TryToPurchase(id, 1));
        // A delivery that bypasses the entry is dropped too.
        p.History().OnPurchased(id, 1);
        EXPECT_EQ(p.Item(id)->PurchasedCount(), 1);
    }
    // The gift leaves 1090, the infinite commodity takes 60 and the unlock takes 10. Still having
    // 1020 after the loop shows that the refused purchases cost nothing.
    EXPECT_EQ(p.Count(kCoinId), 1020);
    EXPECT_TRUE(p.events.empty());
    EXPECT_EQ(p.unlocker.offered.size(), 1u);
}

TEST(CommodityTest, CommandBoundAndBatteryPackListWhatTheyGive) {
    Project p;
    p.Give(100, 0);
    ASSERT_TRUE(p.Entry().TryToPurchase(kCommandBound, 1));
    EXPECT_TRUE(p.rules->Inventory().HasItem(kContact));
    EXPECT_EQ(p.Count(kCoinId), 100 - 10 + 7);
    EXPECT_EQ(p.events, (Lines{"acquire 7 108001002 r_116008001", "purchased 116008001 x1 2"}));
    p.events.clear();
    // Two packs cost 20 and give 2 x 50 coins, starting from the 97 left by the purchase before.
    ASSERT_TRUE(p.Entry().TryToPurchase(kHpPack, 2));
    EXPECT_EQ(p.Count(kCoinId), 97 - 20 + 100);
    EXPECT_EQ(p.events, (Lines{"acquire 0 108002001 r_116009001", "acquire 100 108001002 r_116009001",
                               "purchased 116009001 x2 2"}));
    // Refused for the limit of 2, not for money: 177 coins are left and a pack costs 10.
    EXPECT_FALSE(p.Entry().TryToPurchase(kHpPack, 1));
}

// Follows deliveries that arrive before their item exists: they queue up, survive a save and a
// load into another project, and are handed out when the item is unlocked.
TEST(CommodityTest, DeliveriesWaitForTheirItemAndEveryQueuedOneIsDelivered) {
    // Lives outside the block so that the saved text is still there when the second project starts
    // from it.
    TK::Testing::InMemoryArchive device;
    {
        Project p;
        p.History().OnPurchased(kRecover, 1);
        p.History().OnPurchased(kRecover, 1);
        // The same id is kept twice, one entry per delivery. Merging duplicates would lose one of
        // the two paid-for deliveries.
        EXPECT_EQ(p.History().CommodityWaitForRestore(), (std::vector<std::int32_t>{kRecover, kRecover}));
        EXPECT_FALSE(p.rules->Inventory().HasItem(kRecover));
        // Queueing a delivery makes the shop app available although the commodity's own item does
        // not exist yet.
        EXPECT_TRUE(p.rules->Inventory().HasItem(Constants::ShopAppId));
        // A commodity outside the shop gets its item at once.
        p.History().OnPurchased(kUnlockItem, 1);
        EXPECT_EQ(p.Item(kUnlockItem)->PurchasedCount(), 1);
        // The plain shop family has no commodity item: dropped with a warning, never queued.
        Engine::Testing::LogCapture log;
        p.History().OnPurchased(kPlain, 1);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "[PurchaseHistory]116001001 has no commodity item"));
        EXPECT_EQ(p.History().CommodityWaitForRestore().size(), 2u);
        // The save has to come before the copy, as the text taken from the archive holds only what
        // has been saved.
        p.rules->Request().Save();
        device.SetText(kUser, p.rules->archive.Text(kUser));
    }
    Project next(&device);
    EXPECT_EQ(next.History().CommodityWaitForRestore().size(), 2u);
    // Unlocking the item sets off the waiting deliveries, without any further call to the history.
    // Two deliveries of 5 batteries give 10, and the queue is empty afterwards.
    next.rules->Request().AcquireItem(kRecover, 1);
    EXPECT_EQ(next.Count(kHpId), 10);
    EXPECT_EQ(next.Item(kRecover)->PurchasedCount(), 2);
    EXPECT_TRUE(next.History().CommodityWaitForRestore().empty());
    // Each queued delivery fires its own purchased event instead of one event with x2. The
    // trailing 0 is an empty acquired list, so the batteries of this commodity are not listed in
    // it.
    EXPECT_EQ(next.events, (Lines{"purchased 116003001 x1 0", "purchased 116003001 x1 0"}));
}

TEST(CommodityTest, EveryDeliveryRefusesACountOfZeroOrLess) {
    // Videos, redeem codes and mail deliver through the same entry as the shop.
    struct Case {
        std::int32_t id;
        std::int32_t count;
        bool unlockedBefore;
    };
    // The last two rows have no item beforehand: one is a shop commodity whose delivery would be
    // queued, the other would get its item at once. Both must be refused before either of those
    // happens.
    const std::vector<Case> cases = {
        {kAddCurrency, -3, true}, {kAddCurrency, 0, true}, {kHpPack, -1, true},    {kExtended, -2, true},
        {kGift, 0, true},         {kRecover, -1, false},   {kUnlockItem, -5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Engine::Format("{0} x{1}", c.id, c.count));
        Project p;
        p.Give(1000, 100);
        // Acquiring a count of 0 is enough to make the item exist, and the checks after the
        // refusal expect to find it still there.
        if (c.unlockedBefore) p.rules->Request().AcquireItem(c.id, 0);
        // Taken before the delivery because a queued one makes the shop app available; a refused
        // one must leave it as it was.
        const bool shopBefore = p.rules->Inventory().HasItem(Constants::ShopAppId);
        p.events.clear();
        Engine::Testing::LogCapture log;
        p.History().OnPurchased(c.id, c.count);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, Engine::Format("[PurchaseHistory]the delivery of {0} with count {1} is refused",
                                                                   c.id, c.count)));
        EXPECT_EQ(p.Count(kCoinId), 1000);
        EXPECT_EQ(p.Count(kHpId), 100);
        EXPECT_TRUE(p.events.empty());
        EXPECT_TRUE(p.History().CommodityWaitForRestore().empty());
        EXPECT_EQ(p.rules->Inventory().HasItem(Constants::ShopAppId), shopBefore);
        EXPECT_EQ(p.rules->Inventory().HasItem(c.id), c.unlockedBefore);
        // Rows without an item beforehand have nothing to check here, since the refusal must not
        // create one.
        if (ItemCommodity* item = p.Item(c.id)) {
            EXPECT_EQ(item->PurchasedCount(), 0);
            EXPECT_FALSE(item->HasPurchased());
            EXPECT_TRUE(item->PurchaseDates().empty());
        }
        // The same delivery with a count of 1 goes through.
        p.History().OnPurchased(c.id, 1);
        // A successful delivery either fires an event or waits in the queue. The recover commodity
        // takes the second way because its item is not unlocked, so one of the two being non-empty
        // is enough.
        EXPECT_FALSE(p.events.empty() && p.History().CommodityWaitForRestore().empty());
    }
}

TEST(CommodityTest, ANonConsumableDeliveredAgainIsDroppedAndAGiftIsRepairedAtLoad) {
    TK::Testing::InMemoryArchive device;
    {
        Project p;
        // The batteries pay the first commodity (5) and the coins cover the gift's price of 10.
        p.Give(10, 20);
        ASSERT_TRUE(p.Entry().TryToPurchase(kNonConsumable, 1));
        // A repeated delivery without payment, as if the same order arrived twice. The count has
        // to stay at 1.
        p.History().OnPurchased(kNonConsumable, 1);
        EXPECT_EQ(p.Item(kNonConsumable)->PurchasedCount(), 1);
        ASSERT_TRUE(p.Entry().TryToPurchase(kGift, 1));
        p.rules->Request().Save();
        // An archive of a version that counted the gift without marking it bought.
        std::string text = p.rules->archive.Text(kUser);
        const std::string marked = "\"hasPurchased\":true";
        // The search starts at the gift's id so that the flag of another commodity is not hit. If
        // the id is missing, the inner search returns npos, the outer one finds nothing either,
        // and the assert stops the test.
        const auto at = text.find(marked, text.find("116004001"));
        ASSERT_NE(at, std::string::npos) << text;
        text.replace(at, marked.size(), "\"hasPurchased\":false");
        device.SetText(kUser, text);
    }
    Project next(&device);
    // The saved count of 1 is enough to restore the bought mark at load. The schedule is offered
    // again to this project's own unlocker, but no acquire or purchased event fires, so coins are
    // not reported as gained twice.
    EXPECT_TRUE(next.Item(kGift)->HasPurchased());
    EXPECT_EQ(next.unlocker.offered, (std::vector<std::int32_t>{kSchedule}));
    EXPECT_TRUE(next.events.empty());
}


// --- the purchase conditions ---

using Business::Condition::TkConditionChecker;
using Business::Condition::TkConditionCheckerFactory;
using TK::Defined::NumericRelation;

// The caller owns the record and has to keep it alive as long as the checker made from it, because
// the factory receives a bare pointer.
std::unique_ptr<Defined::Condition::TkConditionCommodityPurchasable> PurchasableRecord(Project& p, std::int32_t id,
                                                                                     bool purchasable) {
    auto record = std::make_unique<Defined::Condition::TkConditionCommodityPurchasable>();
    record->Target.SetTarget(p.rules->configs.GetBaseConfig(id));
    record->Purchasable = purchasable;
    return record;
}

TEST(PurchaseConditionTest, PurchasableAndPurchaseCountAreMetInRunOrAtThePurchaseSignal) {
    Project p;
    p.Give(100, 0);
    auto& factory = p.rules->Resolve<TkConditionCheckerFactory>();
    int met = 0;
    // Shared by all three checkers, so met is a running total: 1 after the first, 3 once a single
    // purchase has met the other two.
    const auto count = [&](TkConditionChecker&) { ++met; };

    auto neverBought = PurchasableRecord(p, kGift, true);
    auto inRun = factory.Create(neverBought.get(), count);
    EXPECT_EQ(inRun->GetType().Name(), "TkConditionCommodityPurchasableChecker");
    inRun->Run();
    EXPECT_TRUE(inRun->IsMet());
    EXPECT_EQ(met, 1);

    auto noLonger = PurchasableRecord(p, kGift, false);
    auto atPurchase = factory.Create(noLonger.get(), count);
    atPurchase->Run();
    p.rules->Request().AcquireItem(kGift, 1);  // unlocked: still purchasable
    EXPECT_FALSE(atPurchase->IsMet());
    // The record is on the stack and is declared before its checker, so it is destroyed after it.
    Defined::Condition::TkConditionPurchaseCount once;
    once.Target.SetTarget(p.rules->configs.GetBaseConfig(kGift));
    once.Relation = NumericRelation::GreaterThanOrEqual;
    once.Num = 1;
    auto counted = factory.Create(&once, count);
    EXPECT_EQ(counted->GetType().Name(), "TkConditionPurchaseCountChecker");
    counted->Run();
    EXPECT_FALSE(counted->IsMet());
    // This one purchase meets two waiting checkers: the gift can no longer be bought, and its
    // count reaches 1.
    ASSERT_TRUE(p.Entry().TryToPurchase(kGift, 1));
    EXPECT_TRUE(atPurchase->IsMet());
    EXPECT_TRUE(counted->IsMet());
    EXPECT_EQ(met, 3);
    // Latched and released: later purchases report nothing more.
    ASSERT_TRUE(p.Entry().TryToPurchase(kAddCurrency, 1) == false);
    EXPECT_EQ(met, 3);
}

// Answers product ids from a short list, first match first, and claims the price from the real
// payment pool. The pool pointer must be set before a listed product is looked up. An id not on
// the list gives a result marked as not found.
struct LookupDouble final : ICommodityQuery {
    ENGINE_TYPE(LookupDouble, ICommodityQuery)
    RechargeCommodity FindRechargeCommodity(const std::string& productId) override {
        for (const auto& [id, config] : products) {
            if (id == productId) return {true, config, pool->Claim(config)};
        }
        return {};
    }
    std::vector<std::pair<std::string, const Cfg::CommodityConfig*>> products;
    PaymentInfo::PaymentHelper::Pool* pool = nullptr;
};

TEST(PurchaseConditionTest, RechargeConditionsCountAndPriceOnlyDeliveredOrders) {
    Project p;
    auto& rules = *p.rules;
    LookupDouble lookup;
    lookup.pool = &rules.Resolve<PaymentInfo::PaymentHelper::Pool>();
    lookup.products = {{"ten", rules.configs.GetConfig<Cfg::CommodityConfig>(kGift)},
                       {"sixty", rules.configs.GetConfig<Cfg::CommodityConfig>(kInfinite)},
                       {"twenty", rules.configs.GetConfig<Cfg::CommodityConfig>(kExtended)}};
    // Raises the price from 10 to 20 so that each order adds a different amount and a wrong sum
    // shows which one was counted. It changes this project's own record, which no other test
    // shares.
    const_cast<Cfg::CommodityConfig*>(lookup.products[2].second)->Payment.GCoinInfo->Num = 20;
    // Delivered are "ten", "twenty" and "unknown". The amount is 10 + 20 = 30, since "unknown" has
    // no price to add, but the count is 3 because counting needs no price.
    PurchaseOrderList orders({{"ten", true}, {"sixty", false}, {"twenty", true}, {"unknown", true}});
    // Wires a checker by hand to use this test's orders and lookup in place of those the container
    // would give it.
    auto make = [&](auto* checker) {
        checker->Construct(rules.Resolve<TK::GameBase::IItemGetter>(), p.Bus(),
                           rules.Resolve<TK::Interface::IConfigGetter>(), rules.Resolve<TkConditionCheckerFactory>(),
                           orders, lookup);
    };
    struct Case {
        NumericRelation relation;
        double num;
        bool met;
    };
    // The Equal row with 30.00005 shows that amounts are compared with a small tolerance. The
    // LessThan 90 row would fail if the undelivered 60 were added, as 10 + 20 + 60 is exactly 90.
    for (const Case& c : std::vector<Case>{{NumericRelation::Equal, 30, true},
                                           {NumericRelation::Equal, 30.00005, true},
                                           {NumericRelation::GreaterThan, 30, false},
                                           {NumericRelation::LessThan, 90, true}}) {
        Defined::Condition::TkConditionRechargeAmount record;
        record.Relation = c.relation;
        record.Num = c.num;
        auto checker = std::make_shared<Business::Condition::TkConditionRechargeAmountChecker>(&record, nullptr);
        make(checker.get());
        checker->Run();
        EXPECT_EQ(checker->IsMet(), c.met) << c.num;
        // Disposed within the loop because the record it points to ends with the iteration.
        checker->Dispose();
    }
    Defined::Condition::TkConditionRechargeCount three;
    three.Relation = NumericRelation::Equal;
    // Includes the delivered order whose product no commodity answers, unlike the amount above.
    three.Num = 3;
    auto counted = std::make_shared<Business::Condition::TkConditionRechargeCountChecker>(&three, nullptr);
    counted->Construct(rules.Resolve<TK::GameBase::IItemGetter>(), p.Bus(), rules.Resolve<TK::Interface::IConfigGetter>(),
                       rules.Resolve<TkConditionCheckerFactory>(), orders);
    counted->Run();
    EXPECT_TRUE(counted->IsMet());

    // The game's own list is empty and the game's lookup finds no top-up product.
    Defined::Condition::TkConditionRechargeCount none;
    none.Relation = NumericRelation::Equal;
    auto empty = rules.Resolve<TkConditionCheckerFactory>().Create(&none, nullptr);
    empty->Run();
    EXPECT_TRUE(empty->IsMet());
    Engine::Testing::LogCapture log;
    auto& query = rules.Resolve<CommodityQuery>();
    EXPECT_FALSE(query.FindRechargeCommodity("").found);
    // This has to be checked before the next lookup: the capture keeps collecting lines, and
    // looking up "ten" logs the very warning that must be absent here.
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "[CommodityQuery]"));
    EXPECT_FALSE(query.FindRechargeCommodity("ten").found);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[CommodityQuery]Failed to find CommodityConfig of product:ten"));
    // Matches the commodities added in AddContent: four single ones, two add-currency, three
    // extended, then unlock, command-bound and pack. Adding a commodity there means raising this
    // number.
    EXPECT_EQ(query.AllConfigs().size(), 12u);
    EXPECT_EQ(query.AllConfigs().front()->Id, kPlain);
}

// --- the purchase checkers on the one case table ---

// Top-up orders for the recharge checkers of these cases (the game's own list stays empty).
struct OrderList final : IPurchaseOrderList {
    ENGINE_TYPE(OrderList, IPurchaseOrderList)
    std::size_t Count() const override { return orders.size(); }
    // Uses at(), so an index past the end throws instead of reading foreign memory.
    const PurchaseOrder& At(std::size_t index) const override { return orders.at(index); }
    std::vector<PurchaseOrder> orders;
};

// The world each checker case runs in. The order list and the lookup are declared before the
// project because its constructor binds their addresses, and they must outlive it.
struct CheckerWorld {
    OrderList orders;
    LookupDouble lookup;
    // Only the checkers see the orders and the product look-up.
    Project p{nullptr, [this](Testing::RulesProject& r) {
                  r.container.Bind<IPurchaseOrderList>().FromInstance(&orders).WhenInjectedInto<TkConditionChecker>();
                  r.container.Bind<ICommodityQuery>().FromInstance(&lookup).WhenInjectedInto<TkConditionChecker>();
              }};
    CheckerWorld() {
        // The pool comes from the project's container, so it can be set only after p is built,
        // which is why this sits in the constructor body.
        lookup.pool = &p.rules->Resolve<PaymentInfo::PaymentHelper::Pool>();
        lookup.products = {{"ten", p.rules->configs.GetConfig<Cfg::CommodityConfig>(kGift)}};
        p.Give(100, 0);
    }
    TkConditionCheckerFactory& Factory() { return p.rules->Resolve<TkConditionCheckerFactory>(); }
    // Sums both signals a purchase checker may listen to, so a handler left behind on either one
    // shows in the total.
    std::size_t Subscriptions() {
        return p.Bus().SubscriberCount<Tovarek::Signal::OnItemPickedSignal>() +
               p.Bus().SubscriberCount<Signals::OnCommodityPurchasedSignal>();
    }
    const TK::GameBase::BaseConfig* ConfigOf(std::int32_t id) { return p.rules->configs.GetBaseConfig(id); }
    // Uses EXPECT, so a failed purchase is reported with its id and the case goes on.
    void Buy(std::int32_t id) { EXPECT_TRUE(p.Entry().TryToPurchase(id, 1)) << id; }
    // An order of the product, then a purchase (which re-checks).
    void Order(const char* product, bool delivered) {
        // The order is added before the purchase because the purchase signal prompts the re-check;
        // the other way round the checker would look at the list without it. The unlimited
        // commodity serves as the trigger since it can be bought repeatedly.
        orders.orders.push_back({product, delivered});
        Buy(kUnlimited);
    }
};

TEST(PurchaseConditionTest, EachPurchaseCheckerOnTheCaseTable) {
    namespace DC = Defined::Condition;
    using Record = std::function<std::unique_ptr<DC::TkCondition>(CheckerWorld&)>;
    using R = NumericRelation;
    // Returns a maker instead of a record, because the target config exists only inside a world
    // and each case gets a new one. The id and value are captured by copy, as the maker runs after
    // this call has returned.
    const auto purchasable = [](std::int32_t id, bool value) -> Record {
        return [=](CheckerWorld& w) {
            auto r = std::make_unique<DC::TkConditionCommodityPurchasable>();
            r->Target.SetTarget(w.ConfigOf(id));
            r->Purchasable = value;
            return r;
        };
    };
    // Counts purchases of one commodity, so buying a different one must leave the condition
    // unchanged.
    const auto bought = [](std::int32_t id, R relation, std::int32_t num) -> Record {
        return [=](CheckerWorld& w) {
            auto r = std::make_unique<DC::TkConditionPurchaseCount>();
            r->Target.SetTarget(w.ConfigOf(id));
            r->Relation = relation;
            r->Num = num;
            return r;
        };
    };
    const auto topUps = [](R relation, std::int32_t num) -> Record {
        return [=](CheckerWorld&) {
            auto r = std::make_unique<DC::TkConditionRechargeCount>();
            r->Relation = relation;
            r->Num = num;
            return r;
        };
    };
    // Takes a double, unlike the three counts above, because it is compared with a sum of prices.
    const auto topUpAmount = [](R relation, double num) -> Record {
        return [=](CheckerWorld&) {
            auto r = std::make_unique<DC::TkConditionRechargeAmount>();
            r->Relation = relation;
            r->Num = num;
            return r;
        };
    };
    // Rows marked true hold from the start and need no steps. Rows marked false carry two steps:
    // the first changes something nearby and must not meet the condition, the second does meet it.
    Business::Condition::RunCheckerCases<CheckerWorld>(
        {
            {"purchasable while not owned", purchasable(kGift, true), {}, true, {}, {}},
            // Unlocked (a pick) it is still purchasable; bought once, no longer.
            {"no longer purchasable", purchasable(kGift, false), {}, false,
             [](CheckerWorld& w) {
                 // The first step covers a pick of the gift and a purchase of something else. Both
                 // give the checker a reason to look again, and the gift is still purchasable
                 // after each.
                 w.p.rules->Request().AcquireItem(kGift, 1);
                 w.Buy(kUnlimited);
             },
             [](CheckerWorld& w) { w.Buy(kGift); }},
            {"bought none, at most 0", bought(kGift, R::LessThanOrEqual, 0), {}, true, {}, {}},
            {"bought once", bought(kGift, R::GreaterThanOrEqual, 1), {}, false,
             [](CheckerWorld& w) { w.Buy(kUnlimited); }, [](CheckerWorld& w) { w.Buy(kGift); }},
            {"no top-up", topUps(R::Equal, 0), {}, true, {}, {}},
            // An order counts once it is delivered.
            {"one top-up", topUps(R::Equal, 1), {}, false, [](CheckerWorld& w) { w.Order("ten", false); },
             [](CheckerWorld& w) { w.Order("ten", true); }},
            // An order no commodity answers adds nothing.
            {"ten in top-ups", topUpAmount(R::Equal, 10), {}, false,
             [](CheckerWorld& w) {
                 // After these two orders the sum is still 0: the first is undelivered and the
                 // second has no price. The delivered "ten" in the next step brings it to exactly
                 // 10, which also shows that the undelivered one stays out.
                 w.Order("ten", false);
                 w.Order("unknown", true);
             },
             [](CheckerWorld& w) { w.Order("ten", true); }},
        },
        [] { return std::make_unique<CheckerWorld>(); });
}

}  // namespace
}  // namespace Brevant::BusinessLogic::Commodity
