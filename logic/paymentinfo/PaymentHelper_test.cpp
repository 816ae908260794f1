// Discounts over the real container, signal bus and routine scheduler; the game clock and the
// frame clock are moved together.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "definitions/configs/CommodityConfigs.h"
#include "definitions/defined/Signals.h"
#include "logic/paymentinfo/PaymentHelper.h"
#include "logic/paymentinfo/PaymentInfoSignals.h"
#include "logic/testing/EconomyRecords.h"
#include "logic/testing/RulesProject.h"
#include "platform/app/testing/EngineTest.h"

namespace Brevant::BusinessLogic::PaymentInfo {
namespace {

using Defined::PaymentType;
using Engine::TimeSpan;

// Three records cover the cases: `commodity` is discounted from hour 2 to hour 4, `flagOff` has a
// window around the present but no flag, and `past` has a window that closed two hours ago. Each
// discount update heard on the bus lands in `updates`, in order.
class PaymentHelperTest : public Engine::Testing::EngineTest {
protected:
    // The records are made in the callback because their dates are counted from the project's own
    // clock. `prefs` has to exist first, since the project is built on a reference to it.
    void SetUp() override {
        EngineTest::SetUp();
        prefs = std::make_unique<Engine::Prefs>(Testing::UnwrittenPrefsFile());
        rules = std::make_unique<Testing::RulesProject>(*prefs, nullptr, std::vector<std::string>{},
                                                         [this](Testing::RulesProject& r) {
                                                             Testing::AddCurrencies(r.configs);
                                                             commodity = Make(r, 116005001, true, 2, 4);
                                                             // The window runs from an hour ago to an hour ahead,
                                                             // so the flag alone keeps this discount off.
                                                             flagOff = Make(r, 116005002, false, -1, 1);
                                                             past = Make(r, 116005003, true, -4, -2);
                                                         });
        pool = &rules->Resolve<PaymentHelper::Pool>();
        connection = rules->Resolve<Engine::SignalBus>().Connect<OnPaymentDiscountUpdatedSignal>(
            [this](const OnPaymentDiscountUpdatedSignal& s) { updates.push_back(s.Config); });
    }
    void TearDown() override {
        // The connection is dropped while the bus still exists, and the project goes before the
        // engine fixture it runs on.
        connection = {};
        rules.reset();
        EngineTest::TearDown();
    }
    // Price 50 coins; with a discount of 20 from `begin` to `end` hours from now.
    Config::AddCurrencyCommodityConfig* Make(Testing::RulesProject& r, std::int32_t id, bool flag, int begin, int end) {
        auto* config = Testing::AddRecord<Config::AddCurrencyCommodityConfig>(r.configs, id);
        const auto* coin = r.configs.GetConfig<Config::CurrencyConfig>(Testing::kCoinId);
        config->Payment = Testing::CurrencyPayment(PaymentType::GCoin, coin, 50);
        config->HasDiscount = flag;
        config->Discount.Payment = Testing::CurrencyPayment(PaymentType::GCoin, coin, 20);
        config->Discount.BeginDate = r.clock.Now() + TimeSpan::FromHours(begin);
        config->Discount.EndDate = r.clock.Now() + TimeSpan::FromHours(end);
        return config;
    }
    // The game clock and the frame clock move together.
    void Pass(TimeSpan span) {
        // The clock moves first, so whatever runs in the frame already reads the new time. In the
        // other order a call due in this frame would still see the old one.
        rules->clock.Advance(span);
        Frame(span.TotalSeconds());
    }
    static double Price(const PaymentHelper* helper) { return helper->GetPayment()->Price(); }

    std::unique_ptr<Engine::Prefs> prefs;
    std::unique_ptr<Testing::RulesProject> rules;
    Config::AddCurrencyCommodityConfig* commodity = nullptr;
    Config::AddCurrencyCommodityConfig* flagOff = nullptr;
    Config::AddCurrencyCommodityConfig* past = nullptr;
    PaymentHelper::Pool* pool = nullptr;
    Engine::SignalConnection connection;
    std::vector<const Config::CommodityConfig*> updates;
};

TEST_F(PaymentHelperTest, TheDiscountBeginsAtItsBeginAndEndsOneTickAfterItsEnd) {
    PaymentHelper* helper = pool->Claim(commodity);
    // At hour 0 the window is still two hours off: the normal price of 50 holds, and both the
    // begin and the end are waiting.
    EXPECT_FALSE(helper->HasDiscount());
    EXPECT_EQ(Price(helper), 50);
    EXPECT_EQ(helper->GetDiscount(), nullptr);
    EXPECT_TRUE(helper->HasPendingBegin());
    EXPECT_TRUE(helper->HasPendingEnd());
    EXPECT_EQ(helper->ToString(), "[PaymentHelper [116005001/] / False]");

    // Stops at 1:59:59, one second short of the begin, to show that nothing is announced early.
    Pass(TimeSpan::FromHours(2) - TimeSpan::FromSeconds(1));
    EXPECT_TRUE(updates.empty());
    // The clock now stands exactly on BeginDate, which already belongs to the discount: one
    // update, and the price drops from 50 to 20.
    Pass(TimeSpan::FromSeconds(1));
    EXPECT_EQ(updates, (std::vector<const Config::CommodityConfig*>{commodity}));
    EXPECT_TRUE(helper->HasDiscount());
    EXPECT_EQ(Price(helper), 20);
    // The normal payment stays readable during the discount, so both prices can be had at once.
    EXPECT_EQ(helper->GetNormalPayment()->Price(), 50);
    EXPECT_EQ(helper->GetDiscount(), &commodity->Discount);

    // Exactly at the end the discount still holds, and nothing has announced its end.
    Pass(TimeSpan::FromHours(2));
    EXPECT_EQ(updates.size(), 1u);
    EXPECT_TRUE(helper->HasDiscount());
    EXPECT_EQ(Price(helper), 20);
    // One tick past EndDate the second update comes and the price is 50 again. An update sent
    // exactly at the end would have found the discount still on.
    Pass(TimeSpan(1));
    EXPECT_EQ(updates.size(), 2u);
    EXPECT_FALSE(helper->HasDiscount());
    EXPECT_EQ(Price(helper), 50);
    EXPECT_FALSE(helper->HasPendingBegin());
    EXPECT_FALSE(helper->HasPendingEnd());
}

TEST_F(PaymentHelperTest, WithoutTheFlagOrWithDatesPastNothingIsArmedAndTheNormalPriceHolds) {
    // `flagOff` fails on its flag although its dates fit, `past` on its dates although its flag is
    // set. In both cases neither a begin nor an end is left waiting.
    for (auto* config : {flagOff, past}) {
        PaymentHelper* helper = pool->Claim(config);
        EXPECT_FALSE(helper->HasDiscount());
        EXPECT_EQ(Price(helper), 50);
        EXPECT_FALSE(helper->HasPendingBegin());
        EXPECT_FALSE(helper->HasPendingEnd());
    }
    // Five hours run past the end of `flagOff` at hour 1. They also cover the whole window of
    // `commodity`, which stays silent because this test never claims it.
    Pass(TimeSpan::FromHours(5));
    EXPECT_TRUE(updates.empty());
}

// A helper can be let go from its own side with Dispose or through the pool with Recycle. Both
// ways must leave the same state, so one body checks them in turn.
TEST_F(PaymentHelperTest, OneHelperPerConfigUntilDisposedOrRecycled) {
    struct Case {
        const char* name;
        // A plain function pointer holds only lambdas without captures, so the pool and the helper
        // are passed in as arguments.
        void (*letGo)(PaymentHelper::Pool&, PaymentHelper*);
    };
    const Case cases[] = {
        {"disposed", [](PaymentHelper::Pool&, PaymentHelper* h) { h->Dispose(); }},
        {"recycled", [](PaymentHelper::Pool& p, PaymentHelper* h) { p.Recycle(h->CommodityConfig()); }},
    };
    auto& bus = rules->Resolve<Engine::SignalBus>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        updates.clear();
        PaymentHelper* helper = pool->Claim(commodity);
        // A second claim for the same config returns the same helper and adds nothing to the
        // count; a null config gives null and is not counted either.
        EXPECT_EQ(pool->Claim(commodity), helper);
        EXPECT_EQ(pool->Claim(nullptr), nullptr);
        EXPECT_EQ(pool->Count(), 1u);
        // The object pool's size is static and may already hold idle helpers, so the check below
        // compares with this reading and not with a fixed number.
        const int idle = TK::GameBase::ObjectPool<PaymentHelper>::GetSize();
        c.letGo(*pool, helper);
        EXPECT_EQ(pool->Count(), 0u);
        // Back in the object pool, cleared.
        EXPECT_EQ(TK::GameBase::ObjectPool<PaymentHelper>::GetSize(), idle + 1);
        // The old pointer can still be read because the object rests in the object pool and is not
        // destroyed.
        EXPECT_EQ(helper->CommodityConfig(), nullptr);
        // No call fires and the clock's signals reach it no more (calibration alone would
        // announce an update).
        bus.Fire(Defined::Signals::OnTimeCalibratedSignal(&rules->clock));
        // In the first case this runs past both the begin at hour 2 and the end at hour 4, which
        // were waiting when the helper was let go.
        Pass(TimeSpan::FromHours(5));
        EXPECT_TRUE(updates.empty());
        PaymentHelper* again = pool->Claim(commodity);
        EXPECT_EQ(again->CommodityConfig(), commodity);
        EXPECT_EQ(pool->Count(), 1u);
        // Lets the helper go again, so that the next case starts from a count of 0 and the Recycle
        // after the loop meets a config without a helper.
        again->Dispose();
    }
    pool->Recycle(commodity);  // unknown by now: ignored
    EXPECT_EQ(pool->Count(), 0u);
}

TEST_F(PaymentHelperTest, CalibrationAndFocusGainAnnounceAndRearmFocusLossDoesNothing) {
    PaymentHelper* helper = pool->Claim(commodity);
    auto& bus = rules->Resolve<Engine::SignalBus>();
    bus.Fire(Defined::Signals::OnGameFocusChangedSignal(false));
    EXPECT_TRUE(updates.empty());
    // Calibration and focus gain each announce an update even though the discount has not changed,
    // which makes two.
    bus.Fire(Defined::Signals::OnTimeCalibratedSignal(&rules->clock));
    bus.Fire(Defined::Signals::OnGameFocusChangedSignal(true));
    EXPECT_EQ(updates.size(), 2u);
    // The clock jumped while the game was away: re-arming follows it.
    rules->clock.Advance(TimeSpan::FromHours(3));
    // Hour 3 lies inside the window, so the discount is on after this third update, and its end is
    // now one hour away.
    bus.Fire(Defined::Signals::OnGameFocusChangedSignal(true));
    EXPECT_EQ(updates.size(), 3u);
    EXPECT_TRUE(helper->HasDiscount());
    // Reaches hour 4 plus one tick. Frame time has moved by little more than an hour, so an end
    // call still timed from the claim, four hours long, would not have fired yet.
    Pass(TimeSpan::FromHours(1) + TimeSpan(1));
    EXPECT_EQ(updates.size(), 4u);
    EXPECT_FALSE(helper->HasDiscount());
}

}  // namespace
}  // namespace Brevant::BusinessLogic::PaymentInfo
