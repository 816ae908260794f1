// Purchases through the shop's purchase entry (price, limit test, spend, delivery, grants and
// signals) over the real rules, commodities of four classes in turn; and one calibration of
// the clock re-arming the discount calls of 1,000 price helpers. Allocations are counted by
// the bench executable's counting operator new. A purchase allocates for the request layer's log
// lines and the signal payloads' texts (the commodity's own list and the price helper are pooled
// and reused); a helper re-armed allocates its two delayed calls.

#include <cstdint>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "definitions/configs/CommodityConfigs.h"
#include "definitions/defined/Signals.h"
#include "framework/testing/BenchAllocations.h"
#include "framework/testing/QuietLog.h"
#include "logic/commodity/ItemCommodity.h"
#include "logic/paymentinfo/PaymentHelper.h"
#include "logic/testing/EconomyRecords.h"
#include "logic/testing/PurchaseEntry.h"
#include "logic/testing/RulesProject.h"
#include "platform/app/Application.h"

namespace {

using namespace Brevant::BusinessLogic;
namespace Cfg = Brevant::Config;
using Brevant::Defined::PaymentType;

constexpr int kPurchases = 10'000;
constexpr int kHelpers = 1'000;
constexpr std::int32_t kAddCurrency = 116005001, kExtended = 116006001, kCommandBound = 116008001,
                       kHpPack = 116009001;

// Registers one commodity of each of four classes, all granting the same currency at a price of 1
// coin, so the differences in cost come from the delivery paths and not from the records.
void AddCommodities(Testing::RulesProject& r) {
    Testing::AddCurrencies(r.configs);
    const auto* coin = r.configs.GetConfig<Cfg::CurrencyConfig>(Testing::kCoinId);
    const auto* hp = r.configs.GetConfig<Cfg::CurrencyConfig>(Testing::kHpId);
    auto* add = Testing::AddRecord<Cfg::AddCurrencyCommodityConfig>(r.configs, kAddCurrency);
    add->CurrencyPacks.push_back({});
    add->CurrencyPacks.back().CurrencyConfig.SetTarget(hp);
    add->CurrencyPacks.back().Num = 2;
    auto* extended = Testing::AddRecord<Cfg::ExtendedCommodityConfig>(r.configs, kExtended);
    Cfg::CountingItemWithWeight reward;
    reward.Target.SetTarget(hp);
    // With a single weighted range there is no other range to draw, so each purchase takes the
    // same path and only the amount within 1 to 3 can vary.
    Cfg::RangeWeight range;
    range.Range.x = 1;
    range.Range.y = 3;
    range.Weight = 1;
    reward.Weights.push_back(range);
    extended->PurchasedItems.push_back(reward);
    extended->ExtraGains.emplace_back(hp, 1);
    auto* bound = Testing::AddRecord<Cfg::CommandBoundCommodityConfig>(r.configs, kCommandBound);
    auto acquire = std::make_unique<Brevant::Defined::Condition::TkCommandAcquireItem>();
    acquire->Target.SetTarget(hp);
    // Has to be set, since the command pack refuses an acquire entry whose amount is not above
    // zero.
    acquire->Num = 1;
    bound->CommandPack.Commands.push_back(std::move(acquire));
    auto* pack = Testing::AddRecord<Cfg::HpPackCommodityConfig>(r.configs, kHpPack);
    pack->HpCount = 1;
    // Far above what one run needs: 10,000 purchases over four commodities is 2,500 each, plus one
    // from the warm-up, so the limit is tested each time but never reached.
    pack->PurchaseLimit = 1'000'000;
    for (Cfg::CommodityConfig* config : std::vector<Cfg::CommodityConfig*>{add, extended, bound, pack}) {
        config->Payment = Testing::CurrencyPayment(PaymentType::GCoin, coin, 1);
        // Only commodities derived from the shop class have this flag; for the others the cast
        // gives null and they are left as they are.
        if (auto* shop = dynamic_cast<Cfg::ShopCommodityConfig*>(config)) shop->ShowInShop = true;
    }
}

// 10,000 purchases of one unit, the four commodities in turn, all unlocked and the pools warm.
void BM_PurchaseThroughTheEntry(benchmark::State& state) {
    TK::Testing::QuietLog quiet;
    Engine::Prefs prefs(Testing::UnwrittenPrefsFile());
    const std::int32_t ids[] = {kAddCurrency, kExtended, kCommandBound, kHpPack};
    long allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Each iteration gets a fresh project, so coins and purchase counts do not pile up. It is
        // held by pointer so that it can be destroyed while the clock is paused.
        auto run = std::make_unique<Testing::RulesProject>(prefs, nullptr, std::vector<std::string>{}, AddCommodities);
        run->LoginOnGameScene("bench");
        // Four warm-up purchases and 10,000 measured ones cost 10,004 coins, and 10,100 are
        // granted, so 96 are left and no purchase fails for lack of money.
        run->Request().AcquireItem(Testing::kCoinId, kPurchases + 100);
        Testing::PurchaseEntry entry{run->Resolve<TK::GameBase::IItemUpdater>(),
                                     run->Resolve<Currency::ICurrencyConsumer>(),
                                     run->Resolve<Commodity::PurchaseHistory>(), run->Resolve<Engine::SignalBus>()};
        // The first purchase of each commodity does the one-time work, such as unlocking it,
        // outside the measured loop.
        for (std::int32_t id : ids) entry.TryToPurchase(id, 1);
        state.ResumeTiming();

        // Pausing the timer does not stop the allocation counter, so the difference is taken
        // around the loop alone to leave out setup and teardown.
        const long before = TK::Testing::g_benchAllocations.load();
        for (int i = 0; i < kPurchases; ++i) benchmark::DoNotOptimize(entry.TryToPurchase(ids[i % 4], 1));
        allocations += TK::Testing::g_benchAllocations.load() - before;

        state.PauseTiming();
        run.reset();
        state.ResumeTiming();
    }
    // Counts purchases and not iterations, so the reported rate is per purchase.
    state.SetItemsProcessed(state.iterations() * kPurchases);
    state.counters["allocs/purchase"] =
        static_cast<double>(allocations) / (static_cast<double>(state.iterations()) * kPurchases);
}
BENCHMARK(BM_PurchaseThroughTheEntry)->Unit(benchmark::kMillisecond);

// One OnTimeCalibratedSignal with 1,000 helpers whose discounts lie ahead: each announces a
// change and re-arms its begin and end calls.
void BM_CalibrationRearmsHelpers(benchmark::State& state) {
    TK::Testing::QuietLog quiet;
    Engine::ApplicationOptions options;
    options.reportLeaks = false;
    // Declared before run, so it is still there while the project is being destroyed.
    Engine::Application app(options);
    Engine::Prefs prefs(Testing::UnwrittenPrefsFile());
    Testing::RulesProject run(prefs, nullptr, {}, [](Testing::RulesProject& r) {
        Testing::AddCurrencies(r.configs);
        const auto* coin = r.configs.GetConfig<Cfg::CurrencyConfig>(Testing::kCoinId);
        for (int i = 0; i < kHelpers; ++i) {
            auto* config = Testing::AddRecord<Cfg::AddCurrencyCommodityConfig>(r.configs, 116005100 + i);
            config->Payment = Testing::CurrencyPayment(PaymentType::GCoin, coin, 50);
            config->HasDiscount = true;
            config->Discount.Payment = Testing::CurrencyPayment(PaymentType::GCoin, coin, 20);
            // The begin times are spread over 2 to 6 hours from now (i = 4 gives 6) and all lie
            // before the end at 10 hours, so each helper has both a begin and an end call to arm.
            config->Discount.BeginDate = r.clock.Now() + Engine::TimeSpan::FromHours(2 + i % 5);
            config->Discount.EndDate = r.clock.Now() + Engine::TimeSpan::FromHours(10);
        }
    });
    auto& pool = run.Resolve<PaymentInfo::PaymentHelper::Pool>();
    // The returned helpers are not kept, as they only need to stay claimed and react to the signal
    // until the pool is disposed of at the end.
    for (int i = 0; i < kHelpers; ++i) pool.Claim(run.configs.GetConfig<Cfg::CommodityConfig>(116005100 + i));
    auto& bus = run.Resolve<Engine::SignalBus>();
    long allocations = 0;
    for (auto _ : state) {
        const long before = TK::Testing::g_benchAllocations.load();
        // One signal reaches all 1,000 helpers, which is why the totals below are divided by
        // iterations times kHelpers.
        bus.Fire(Brevant::Defined::Signals::OnTimeCalibratedSignal(&run.clock));
        allocations += TK::Testing::g_benchAllocations.load() - before;
    }
    state.SetItemsProcessed(state.iterations() * kHelpers);
    state.counters["allocs/helper"] =
        static_cast<double>(allocations) / (static_cast<double>(state.iterations()) * kHelpers);
    // Ends the claimed helpers while the project's bus and clock still exist, since run is
    // destroyed only after this.
    pool.Dispose();
}
BENCHMARK(BM_CalibrationRearmsHelpers)->Unit(benchmark::kMillisecond);

}  // namespace
