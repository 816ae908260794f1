// Currencies over the real request layer, inventory, signals and notifications.

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "definitions/defined/BrevantNotifyKeys.h"
#include "framework/items/ItemSignals.h"
#include "framework/notifications/NotificationCenter.h"
#include "framework/params/Params.h"
#include "logic/currency/CurrencySignals.h"
#include "logic/currency/ICurrency.h"
#include "logic/currency/ItemCurrency.h"
#include "logic/signals/CurrencySignals.h"
#include "logic/testing/EconomyRecords.h"
#include "logic/testing/RulesProject.h"
#include "platform/core/Format.h"
#include "platform/core/testing/LogCapture.h"

namespace Brevant::BusinessLogic::Currency {
namespace {

using Defined::PaymentType;
using Engine::LogLevel;
using Testing::kCoinId;
using Testing::kHpId;
using Testing::kPeepId;
using Lines = std::vector<std::string>;

// A logged-in game with the test currencies, recording the spend signals as text. Members
// initialise in declaration order: rules needs prefs, and the three references are resolved from
// rules. The connections come after rules, so they are destroyed before it.
struct Project {
    Engine::Prefs prefs{Testing::UnwrittenPrefsFile()};
    Testing::RulesProject rules{prefs, nullptr, {}, [](Testing::RulesProject& r) { Testing::AddCurrencies(r.configs); }};
    Engine::SignalBus& bus = rules.Resolve<Engine::SignalBus>();
    ICurrencyOperator& op = rules.Resolve<ICurrencyOperator>();
    ICurrencyQuery& query = rules.Resolve<ICurrencyQuery>();
    std::vector<Engine::SignalConnection> connections;
    Lines events;

    Project() {
        // Login comes before the connections, so signals fired while it runs do not appear in
        // events.
        rules.LoginOnGameScene("u1");
        connections.push_back(bus.Connect<Signals::OnCurrencyConsumedSignal>([this](const auto& s) {
            // Id, amount, showTip and reason in that order: a shown spend of 3 coins reads
            // "consumed 108001002 3 True why".
            events.push_back(Engine::Format("consumed {0} {1} {2} {3}", s.CurrencyConfig->Id, s.Num, s.ShowTip, s.Reason));
        }));
        connections.push_back(bus.Connect<Signals::OnCurrencyShortageSignal>(
            [this](const auto& s) { events.push_back(Engine::Format("shortage {0}", s.CurrencyConfig->Id)); }));
    }
    const Config::CurrencyConfig* Coin() { return rules.configs.GetConfig<Config::CurrencyConfig>(kCoinId); }
    const Config::CurrencyConfig* Hp() { return rules.configs.GetConfig<Config::CurrencyConfig>(kHpId); }
    const Config::CurrencyConfig* Peep() { return rules.configs.GetConfig<Config::CurrencyConfig>(kPeepId); }
    std::int32_t Count(std::int32_t id) { return rules.Inventory().ItemCount(id); }
};

// One spend with its starting stock and its expected outcome. With usePrice the unit is the
// price's Num and count is ignored; otherwise the payment's total is unit times count. An infinite
// case needs owned to be 0 or more, because the flag is set on an existing item.
struct SpendCase {
    const char* name;
    PaymentType type;  // NotSpecified with usePrice: a PriceInfo
    bool usePrice;
    std::int32_t currency;
    std::int32_t unit;
    std::int32_t count;
    std::int32_t owned;  // -1: the currency is not owned
    bool infinite;
    bool result;
    // -1 means the item must still be absent afterwards: a refused spend does not create it.
    std::int32_t left;
    Lines events;
    const char* warning;  // part of a warning that must be logged, or null for none
};

TEST(CurrencyTest, SpendsOfPricesAndPayments) {
    // The negative cases take different paths. Coins 10 x -1 reach Spend as -10 and log the
    // warning, whereas the payment with unit -1 is free before any multiplication and logs
    // nothing. Past the range, 1 << 30 times 4 is 4294967296, above the limit of 2147483647, so it
    // fails with neither signal.
    const std::vector<SpendCase> cases = {
        {"price 5 of 3", PaymentType::NotSpecified, true, kCoinId, 5, 1, 3, false, false, 3, {"shortage 108001002"}, nullptr},
        {"price 3 of 3", PaymentType::NotSpecified, true, kCoinId, 3, 1, 3, false, true, 0,
         {"consumed 108001002 3 True why"}, nullptr},
        {"price 0", PaymentType::NotSpecified, true, kCoinId, 0, 1, 3, false, true, 3, {}, nullptr},
        {"price -2 is no gain", PaymentType::NotSpecified, true, kCoinId, -2, 1, 3, false, true, 3, {},
         "[CurrencyOperator][108001002/金币] x -2 is below 0"},
        {"price of a currency not owned", PaymentType::NotSpecified, true, kPeepId, 1, 1, -1, false, false, -1,
         {"shortage 108001003"}, nullptr},
        {"coins 10 x 3", PaymentType::GCoin, false, kCoinId, 10, 3, 40, false, true, 10,
         {"consumed 108001002 30 True why"}, nullptr},
        {"coins 10 x 0", PaymentType::GCoin, false, kCoinId, 10, 0, 40, false, true, 40, {}, nullptr},
        {"coins 10 x -1 is no gain", PaymentType::GCoin, false, kCoinId, 10, -1, 40, false, true, 40, {},
         "x -10 is below 0"},
        {"coins past the range", PaymentType::GCoin, false, kCoinId, 1 << 30, 4, 40, false, false, 40, {},
         "is past the range of a count"},
        {"free coin payment", PaymentType::GCoin, false, kCoinId, -1, 2, 40, false, true, 40, {}, nullptr},
        {"batteries 5 x 1 while infinite", PaymentType::Hp, false, kHpId, 5, 1, 2, true, true, 2,
         {"consumed 108002001 5 True why"}, nullptr},
        {"batteries 5 x 1 of 2", PaymentType::Hp, false, kHpId, 5, 1, 2, false, false, 2, {"shortage 108002001"}, nullptr},
        {"ads", PaymentType::Ads, false, kCoinId, 5, 1, 40, false, false, 40, {}, "不支持的Payment类型:2"},
        {"not specified", PaymentType::NotSpecified, false, kCoinId, 5, 1, 40, false, false, 40, {}, "不支持的Payment类型:0"},
    };
    for (const SpendCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh project for each case keeps counts, the infinite flag and recorded events from
        // leaking into the next one.
        Project p;
        const Config::CurrencyConfig* currency = p.rules.configs.GetConfig<Config::CurrencyConfig>(c.currency);
        if (c.owned >= 0) p.rules.Request().AcquireItem(c.currency, c.owned);
        if (c.infinite) p.rules.Inventory().GetItem<ItemCurrency>(c.currency)->SetInfinite();
        // Capturing starts after the setup, so the check for no warnings below covers the spend
        // and not the login or the grant.
        Engine::Testing::LogCapture log;
        bool result = false;
        if (c.usePrice) {
            const Config::PriceInfo price = Testing::Price(currency, c.unit);
            result = p.op.TryToConsume(&price, "why", true);
        } else {
            const Payment::Payment payment = Testing::CurrencyPayment(c.type, currency, c.unit);
            result = p.op.TryToConsume(&payment, c.count, "why", true);
        }
        EXPECT_EQ(result, c.result);
        if (c.left >= 0) {
            EXPECT_EQ(p.Count(c.currency), c.left);
        } else {
            EXPECT_FALSE(p.rules.Inventory().HasItem(c.currency));
        }
        // Compares the whole list, so an extra signal fails the case just as a missing one does.
        EXPECT_EQ(p.events, c.events);
        if (c.warning) {
            EXPECT_TRUE(log.Contains(LogLevel::Warning, c.warning)) << c.warning;
        } else {
            EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
        }
    }
}

// Walks the answers around a stock of 3 coins: 3 is affordable and 4 is not, while a null price, a
// price without a currency, 0 and -1 need no stock at all. The third currency is never acquired,
// so even 1 of it is too much.
TEST(CurrencyTest, HasEnoughCurrency) {
    Project p;
    p.rules.Request().AcquireItem(kCoinId, 3);
    const auto coins = [&](std::int32_t n) { return Testing::Price(p.Coin(), n); };
    const Config::PriceInfo three = coins(3), four = coins(4), zero = coins(0), negative = coins(-1);
    const Config::PriceInfo noCurrency = Testing::Price(nullptr, 5), peep = Testing::Price(p.Peep(), 1);
    EXPECT_TRUE(p.op.HasEnoughCurrency(nullptr));
    EXPECT_TRUE(p.op.HasEnoughCurrency(&noCurrency));
    EXPECT_TRUE(p.op.HasEnoughCurrency(&zero));
    EXPECT_TRUE(p.op.HasEnoughCurrency(&negative));
    EXPECT_TRUE(p.op.HasEnoughCurrency(&three));
    EXPECT_FALSE(p.op.HasEnoughCurrency(&four));
    EXPECT_FALSE(p.op.HasEnoughCurrency(&peep));
    // Comes last because the flag cannot be taken back: the price of 4 that was refused above is
    // now affordable with the same 3 coins.
    p.rules.Inventory().GetItem<ItemCurrency>(kCoinId)->SetInfinite();
    EXPECT_TRUE(p.op.HasEnoughCurrency(&four));
}

// Writes a notification down as id and change. A payload of another type gives a null cast and the
// line "20024 ?", so a mismatch shows up as a failed comparison instead of a crash. The list is
// borrowed and must outlive the receiver.
struct ChangeReceiver {
    void OnChanged(const TK::Notification::Notification& n) {
        auto* change = n.Data.As<TK::GameBase::Params<ItemCurrency*, std::int32_t>>();
        lines->push_back(change ? Engine::Format("20024 {0} {1}", change->Param1->ItemId(), change->Param2) : "20024 ?");
    }
    Lines* lines;
};

// All three listeners append to the same list, which is how the test proves their relative order
// and not just that each was called. They are attached after the grant of 7, so that first change
// is not recorded.
TEST(CurrencyTest, ACountChangeIsAnnouncedThreeWaysInOrderAndAnEqualValueIsSilent) {
    Project p;
    p.rules.Request().AcquireItem(kCoinId, 7);
    Lines lines;
    ChangeReceiver receiver{&lines};
    p.rules.notifications.Subscribe(Defined::BrevantNotifyKeys::EvtOnCurrencyNumChanged, &receiver,
                                    &ChangeReceiver::OnChanged,
                                    TK::Notification::IReceiveNotification::CallbackOccurrence::CE_UNIQUE_ONLY);
    p.connections.push_back(p.bus.Connect<Tovarek::Signal::OnItemNumChangedSignal>(
        [&](const auto& s) { lines.push_back(Engine::Format("item {0} {1}", s.Prev, s.Curr)); }));
    p.connections.push_back(p.bus.Connect<OnCurrencyNumChangedSignal>(
        [&](const auto& s) { lines.push_back(Engine::Format("currency {0} {1}", s.Prev, s.Curr)); }));
    ItemCurrency* coins = p.rules.Inventory().GetItem<ItemCurrency>(kCoinId);
    coins->SetNum(4);
    // The signals carry previous and current, 7 and 4, but the notification carries the
    // difference, 4 - 7 = -3.
    EXPECT_EQ(lines, (Lines{"item 7 4", "currency 7 4", "20024 108001002 -3"}));
    lines.clear();
    // Setting 4 over 4 is no change, so none of the three may speak; the list was cleared to make
    // that visible.
    coins->SetNum(4);
    EXPECT_TRUE(lines.empty());
    // The receiver is a local declared after the project and dies before it, so it has to be
    // unsubscribed here or the notification center would keep a pointer to a dead object.
    p.rules.notifications.Unsubscribe(Defined::BrevantNotifyKeys::EvtOnCurrencyNumChanged,
                                      TK::Notification::NotificationCallback(&receiver, &ChangeReceiver::OnChanged));
}

// Follows a currency from absent to owned: the query itself creates the item at 0, and later
// grants add to that same item.
TEST(CurrencyTest, QueriesCreateTheItemAtCountZeroAndGrantsAddToIt) {
    Project p;
    EXPECT_FALSE(p.rules.Inventory().HasItem(kPeepId));
    ItemCurrency* peep = p.query.QueryPeep();
    ASSERT_NE(peep, nullptr);
    EXPECT_EQ(peep->Num(), 0);
    EXPECT_TRUE(p.rules.Inventory().HasItem(kPeepId));
    ItemHp* hp = p.query.QueryHp();
    ASSERT_NE(hp, nullptr);
    EXPECT_EQ(hp->HpConfig(), p.Hp());
    // The battery text nests three levels: ItemHp wraps the currency text, which wraps the item
    // base's text, and the base's part also begins with ItemHp.
    EXPECT_TRUE(hp->ToString().starts_with("[ItemHp [ItemCurrency [ItemHp itemId=108002001,num=0")) << hp->ToString();
    EXPECT_EQ(p.query.QueryGCoin()->ItemId(), kCoinId);
    // Both grant overloads start from the 0 left by the queries: coins go from 0 to 12 by record
    // and amount, batteries from 0 to 3 through a price.
    p.op.Acquire(p.Coin(), 12);
    const Config::PriceInfo price = Testing::Price(p.Hp(), 3);
    p.op.Acquire(&price);
    EXPECT_EQ(p.Count(kCoinId), 12);
    EXPECT_EQ(p.Count(kHpId), 3);
    // The second query returns the same pointer, so it found the existing item and did not create
    // another.
    EXPECT_EQ(p.query.Query(p.Peep()), peep);
}

}  // namespace
}  // namespace Brevant::BusinessLogic::Currency
