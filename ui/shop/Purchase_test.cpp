// The purchase entry over the rules' project container: what each request spends, records,
// saves, tips and calls back, and that a refused request never answers a later delivery.
// The commodity price tag with its discount view on the game clock. The spend and shortage
// tips of the scene's currency watchers.

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "definitions/configs/CommodityConfigs.h"
#include "definitions/dialogs/ITipUi.h"
#include "framework/inventory/IItemUpdater.h"
#include "logic/commodity/ItemCommodity.h"
#include "logic/commodity/PurchaseHistory.h"
#include "logic/currency/ICurrency.h"
#include "logic/currency/ItemCurrency.h"
#include "logic/paymentinfo/PaymentHelper.h"
#include "logic/paymentinfo/PaymentInfoSignals.h"
#include "logic/signals/CurrencySignals.h"
#include "logic/testing/EconomyRecords.h"
#include "logic/testing/RulesProject.h"
#include "platform/core/Format.h"
#include "platform/core/testing/LogCapture.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Image.h"
#include "platform/ui/testing/UiTestScene.h"
#include "platform/ui/text/Text.h"
#include "ui/shop/CurrencyWatchers.h"
#include "ui/shop/UIInAppPurchase.h"
#include "ui/shop/UIPaymentInfo.h"

namespace Brevant::UI::Shop {
namespace {

using Defined::PaymentType;
using Defined::TipUiType;
using BusinessLogic::Testing::kCoinId;
using BusinessLogic::Testing::kHpId;
using BusinessLogic::Testing::kPeepId;
using Lines = std::vector<std::string>;
namespace Cfg = Brevant::Config;

constexpr std::int32_t kPlain = 116001001;       // the plain family: no commodity item
constexpr std::int32_t kRecover = 116003001;     // paid by a video
constexpr std::int32_t kPack = 116005001;        // 20 coins, grants 1 battery
constexpr std::int32_t kOnce = 116005002;        // 10 coins, non-consumable
constexpr std::int32_t kFree = 116005003;        // 0 coins
constexpr std::int32_t kNoPrice = 116005004;     // coins without an amount record
constexpr std::int32_t kByBattery = 116005005;   // 5 batteries
constexpr std::int32_t kLimited = 116006001;     // 10 coins, 3 a day
constexpr std::int32_t kDiscounted = 116005006;  // 60 coins, 30 in its window
constexpr std::int32_t kStars = 108001009;       // a currency no tip knows

// The defaulted comparison lets whole vectors of tips be compared, which checks text, type, count
// and order at once.
struct ShownTip {
    std::string text;
    TipUiType type;
    bool operator==(const ShownTip&) const = default;
};

// Records tips instead of drawing them. The message is copied because a string_view doesn't own
// its text, and onHidden runs at once, so a caller that waits for the tip to close goes on
// immediately.
class RecordingTips final : public MessageBox::TipUi::ITipUi {
public:
    void Show(std::string_view message, TipUiType type, std::function<void()> onHidden) override {
        shown.push_back({std::string(message), type});
        if (onHidden) onHidden();
    }
    std::vector<ShownTip> shown;
};

// Fills a new project container with the currencies and commodities of these tests. The currencies
// go in first, because the payments and packs below point at the coin and battery records looked
// up here.
void AddContent(TK::GameBase::ConfigContainer& configs) {
    using BusinessLogic::Testing::AddRecord;
    BusinessLogic::Testing::AddCurrencies(configs);
    AddRecord<Cfg::CurrencyConfig>(configs, kStars)->Name = "星星";
    const auto* coin = configs.GetConfig<Cfg::CurrencyConfig>(kCoinId);
    const auto* hp = configs.GetConfig<Cfg::CurrencyConfig>(kHpId);
    const auto coins = [&](std::int32_t n) { return BusinessLogic::Testing::CurrencyPayment(PaymentType::GCoin, coin, n); };
    AddRecord<Cfg::ShopCommodityConfig>(configs, kPlain)->Payment = coins(10);
    auto* recover = AddRecord<Cfg::RecoverConstantHPCommodityConfig>(configs, kRecover);
    recover->Payment.PaymentType = PaymentType::Ads;
    recover->Payment.AdsInfo = std::make_unique<BusinessLogic::Payment::PaymentAds>(Defined::AdsUnitType::Hp);
    recover->CurrencyConfig.SetTarget(hp);
    recover->Num = 5;
    // A pack grants 1 battery per unit, whatever its payment. The record is returned so that the
    // caller can add a product type or a discount to it.
    const auto pack = [&](std::int32_t id, BusinessLogic::Payment::Payment payment) {
        auto* add = AddRecord<Cfg::AddCurrencyCommodityConfig>(configs, id);
        add->Payment = std::move(payment);
        add->CurrencyPacks.push_back({});
        add->CurrencyPacks.back().CurrencyConfig.SetTarget(hp);
        add->CurrencyPacks.back().Num = 1;
        return add;
    };
    pack(kPack, coins(20));
    pack(kOnce, coins(10))->productType = Defined::ProductType::NonConsumable;
    pack(kFree, coins(0));
    // The payment type is set but no amount record, unlike kFree, whose record says 0. The
    // purchase cases expect both to go through at a price of 0.
    BusinessLogic::Payment::Payment noAmount;
    noAmount.PaymentType = PaymentType::GCoin;
    pack(kNoPrice, std::move(noAmount));
    pack(kByBattery, BusinessLogic::Testing::CurrencyPayment(PaymentType::Hp, hp, 5));
    auto* discounted = pack(kDiscounted, coins(60));
    discounted->HasDiscount = true;
    discounted->Discount.Payment = coins(30);
    // The window runs from 25 January 00:00 to 27 January 12:00. StartPlayer sets the clock to 26
    // January 10:00, which lies inside it, so this pack costs 30 and not 60.
    discounted->Discount.BeginDate = Engine::DateTime(2024, 1, 25, 0, 0, 0);
    discounted->Discount.EndDate = Engine::DateTime(2024, 1, 27, 12, 0, 0);
    auto* limited = AddRecord<Cfg::ExtendedCommodityConfig>(configs, kLimited);
    limited->Payment = coins(10);
    limited->PurchaseLimit = 3;
    limited->ResetType = Defined::PurchaseCountResetType::ResetByDay;
}

// Runs the purchase entry against a whole player. The bus handlers and Buy write into one list,
// events, so a test can check the order of signals and callbacks as well as their content.
class PurchaseTest : public Engine::Testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        StartPlayer();
    }
    // A new player over a new project container, with the entry on its scene object.
    void StartPlayer() {
        // Clearing the old player first lets a test call StartPlayer again for each case. Pointers
        // taken from the earlier player, such as configs or the entry, must not be used after it.
        EndPlayer();
        // Content, clock and tip recorder go in through the constructor's hook, ahead of the login
        // and of anything resolved below.
        run = std::make_unique<BusinessLogic::Testing::RulesProject>(
            prefs, nullptr, std::vector<std::string>{}, [this](BusinessLogic::Testing::RulesProject& r) {
                AddContent(r.configs);
                r.clock.Set(Engine::DateTime(2024, 1, 26, 10, 0, 0));
                r.container.Bind<MessageBox::TipUi::ITipUi>().FromInstance(&tips);
            });
        run->LoginOnGameScene("buyer");
        auto& bus = run->Resolve<Engine::SignalBus>();
        // The connections are kept so that EndPlayer can drop them along with the player whose bus
        // they belong to.
        connections.push_back(bus.Connect<BusinessLogic::Signals::OnCommodityPurchasedSignal>([this](const auto& s) {
            events.push_back(Engine::Format("purchased {0} x{1}", s.CommodityConfig->Id, s.Count));
        }));
        connections.push_back(bus.Connect<BusinessLogic::Signals::OnBuyItemByCoinSignal>([this](const auto& s) {
            // The commodity's own grants report theirs too; only the entry's count here.
            if (s.ItemType == "Commodity") events.push_back(Engine::Format("stat {0} {1} {2} x{3}", s.ItemType, s.ItemName, s.Price, s.Num));
        }));
        Engine::GameObject& go = Engine::GameObject::Create("Shop");
        made.push_back(&go);
        // The object stays inactive until the component is added and injected, so the entry is
        // first enabled with its dependencies in place.
        go.SetActive(false);
        entry = &go.AddComponent<UIInAppPurchase>();
        run->container.InjectGameObject(go);
        go.SetActive(true);
    }
    void TearDown() override {
        EndPlayer();
        UiTest::TearDown();
    }
    void EndPlayer() {
        // The order matters: scene objects go first, while the container that supplied their
        // dependencies still exists, then the connections, then the container. Clearing the tips
        // and events last leaves the next player with empty records.
        for (Engine::GameObject* go : made) Engine::DestroyImmediate(*go);
        made.clear();
        connections.clear();
        run.reset();
        tips.shown.clear();
        events.clear();
    }
    // The pointer belongs to the current player's configs and is good until EndPlayer.
    const Cfg::CommodityConfig* Config(std::int32_t id) { return run->configs.GetConfig<Cfg::CommodityConfig>(id); }
    std::int32_t Count(std::int32_t id) { return run->Inventory().ItemCount(id); }
    void Give(std::int32_t coins, std::int32_t batteries) {
        run->Request().AcquireItem(kCoinId, coins);
        run->Request().AcquireItem(kHpId, batteries);
    }
    // Buys and records the callback in the events.
    void Buy(std::int32_t id, std::int32_t num, bool showTip = true) {
        entry->TryToPurchase(Config(id), num, [this](const Cfg::CommodityConfig* config, std::int32_t count) {
            events.push_back(Engine::Format("callback {0} x{1}", config->Id, count));
        }, showTip);
    }
    int Saves() const { return run->archive.SaveCount(); }

    // prefs and tips are declared before run, so they are destroyed after it; the project
    // container is given both and must not outlive them.
    Engine::Prefs prefs{BusinessLogic::Testing::UnwrittenPrefsFile()};
    RecordingTips tips;
    std::unique_ptr<BusinessLogic::Testing::RulesProject> run;
    std::vector<Engine::SignalConnection> connections;
    std::vector<Engine::GameObject*> made;
    UIInAppPurchase* entry = nullptr;
    Lines events;
};

// Runs one request per case on a new player with 100 coins and 10 batteries added, and compares
// counts, tips, events and saves with the state just before the request.
TEST_F(PurchaseTest, EachRequestByWhatItSpendsRecordsSavesTipsAndCallsBack) {
    struct Case {
        const char* what;
        std::int32_t id, num;
        std::int32_t boughtBefore;  // earlier purchases of the same commodity
        // Net change, so a gain is negative. Three packs give -3 batteries; two packs paid by
        // batteries cost 2 x 5 = 10 and grant 2, which leaves 8.
        std::int32_t coinsSpent, batteriesSpent;
        // These are the entry's own tips. This fixture adds no currency watchers, so a shortage,
        // such as 6 x 20 = 120 against 100 coins, leaves the list empty.
        std::vector<ShownTip> tips;
        // In order: the purchased signal, the callback, then the coin statistic. The statistic
        // carries the unit price, 20 for three units and not 60, and reads 0 for a battery price.
        Lines events;
        bool saved;
    };
    const std::vector<Case> cases = {
        {"three units at 20", kPack, 3, 0, 60, -3, {},
         {"purchased 116005001 x3", "callback 116005001 x3", "stat Commodity 116005001 20 x3"}, true},
        {"a count of 0", kPack, 0, 0, 0, 0, {{"购买数量必须大于0", TipUiType::Warning}}, {}, false},
        {"a count of -1", kPack, -1, 0, 0, 0, {{"购买数量必须大于0", TipUiType::Warning}}, {}, false},
        {"a non-consumable bought before", kOnce, 1, 1, 0, 0, {{"已超过限购次数", TipUiType::Warning}}, {}, false},
        {"the daily limit", kLimited, 2, 2, 0, 0, {{"已超过限购次数", TipUiType::Warning}}, {}, false},
        {"too little currency", kPack, 6, 0, 0, 0, {}, {}, false},
        {"a free price", kFree, 1, 0, 0, -1, {},
         {"purchased 116005003 x1", "callback 116005003 x1", "stat Commodity 116005003 0 x1"}, true},
        {"no amount at all", kNoPrice, 1, 0, 0, -1, {},
         {"purchased 116005004 x1", "callback 116005004 x1", "stat Commodity 116005004 0 x1"}, true},
        {"paid by batteries", kByBattery, 2, 0, 0, 10 - 2, {},
         {"purchased 116005005 x2", "callback 116005005 x2", "stat Commodity 116005005 0 x2"}, true},
        {"paid by a video", kRecover, 1, 0, 0, 0, {}, {}, false},
        {"the discount's price", kDiscounted, 1, 0, 30, -1, {},
         {"purchased 116005006 x1", "callback 116005006 x1", "stat Commodity 116005006 30 x1"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartPlayer();
        Give(100, 10);
        auto* item = run->Resolve<TK::GameBase::IItemUpdater>().GetOrAddItem<BusinessLogic::Commodity::ItemCommodity>(c.id);
        // Earlier purchases are counted on the item directly, so they cost nothing. With 2 of the
        // 3 a day used, a request for 2 more makes 4 and is refused whole, not cut down to 1.
        for (int i = 0; i < c.boughtBefore; ++i) item->OnPurchased(1);
        // Cleared after the seeding, so that whatever the earlier purchases announced is not taken
        // for the request's own events.
        events.clear();
        const int saves = Saves();
        const std::int32_t coins = Count(kCoinId);
        const std::int32_t batteries = Count(kHpId);
        Buy(c.id, c.num);
        EXPECT_EQ(Count(kCoinId), coins - c.coinsSpent);
        EXPECT_EQ(Count(kHpId), batteries - c.batteriesSpent);
        EXPECT_EQ(tips.shown, c.tips);
        EXPECT_EQ(events, c.events);
        // A request that goes through saves once, however many units it buys.
        EXPECT_EQ(Saves() - saves, c.saved ? 1 : 0);
        EXPECT_EQ(entry->PendingCommodity(), nullptr) << "answered or refused, nothing stays pending";
    }
}

TEST_F(PurchaseTest, ARefusedRequestNeverAnswersALaterDeliveryOfItsCommodity) {
    // 5 coins can't pay for a pack at 20, which makes the first case a shortage; the other two are
    // refused for their payment type and their count.
    Give(5, 0);
    auto& history = run->Resolve<BusinessLogic::Commodity::PurchaseHistory>();
    struct Case {
        const char* what;
        std::int32_t id, num;
    };
    const Case cases[] = {{"too little currency", kPack, 1}, {"another payment type", kRecover, 1},
                          {"a count of 0", kPack, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        events.clear();
        const int saves = Saves();
        Buy(c.id, c.num);
        // The same commodity delivered by another route: a redeem code, a video.
        history.OnPurchased(c.id, 1);
        // The delivery raises the same purchased signal as a real purchase. A request left pending
        // after its refusal would answer it and add a callback line here.
        EXPECT_EQ(events, (Lines{Engine::Format("purchased {0} x1", c.id)})) << "no callback";
        EXPECT_EQ(Saves(), saves) << "the entry saves only what it bought";
    }
    // None of the refusals or deliveries touched the 5 coins.
    EXPECT_EQ(Count(kCoinId), 5);
}

TEST_F(PurchaseTest, APlainFamilyCommodityIsRefusedUnspentWithOneError) {
    Give(100, 0);
    // The capture starts after the coins are given, so the single error counted below comes from
    // the request.
    Engine::Testing::LogCapture log;
    Buy(kPlain, 1);
    EXPECT_EQ(Count(kCoinId), 100);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "116001001")) << "the error names the commodity";
    EXPECT_EQ(entry->PendingCommodity(), nullptr);
}

TEST_F(PurchaseTest, ADisabledEntryDoesNotCallBackAndANewRequestReplacesTheOld) {
    Give(100, 0);
    // Disabling the entry does not stop a direct call to TryToPurchase: the pack is still bought
    // and the statistic sent, and just the callback is missing.
    entry->GetGameObject().SetActive(false);
    Buy(kPack, 1);
    EXPECT_EQ(events, (Lines{"purchased 116005001 x1", "stat Commodity 116005001 20 x1"})) << "bought, not answered";
    entry->GetGameObject().SetActive(true);

    // A callback that asks again: the new request is its own.
    events.clear();
    // The callback runs in the middle of the pack's purchase, after its purchased signal and
    // before its statistic.
    entry->TryToPurchase(Config(kPack), 1, [this](const Cfg::CommodityConfig*, std::int32_t) {
        events.push_back("first");
        Buy(kFree, 1);
    }, false);
    // The nested free purchase therefore finishes, with its own callback and statistic, before the
    // pack's statistic appears. Both callbacks are heard once, which shows that the two requests
    // are not mixed up.
    EXPECT_EQ(events, (Lines{"purchased 116005001 x1", "first", "purchased 116005003 x1", "callback 116005003 x1",
                             "stat Commodity 116005003 0 x1", "stat Commodity 116005001 20 x1"}));
    // Two packs at 20 were bought in this test and the free one cost nothing: 100 - 40 = 60.
    EXPECT_EQ(Count(kCoinId), 60);
}

// ---- the commodity price tag ----

class PriceTagTest : public PurchaseTest {
protected:
    // Builds the tag by hand: a currency slot with icon and number, and beside it a discount view
    // with a timer and the normal price. The references set here must all be filled, since the
    // readers below use them without a null check.
    void SetUp() override {
        PurchaseTest::SetUp();
        Engine::RectTransform& root = Make("UIPaymentInfo", {400, 100});
        // Registered with the player's objects, so EndPlayer destroys the tag too. A test here
        // must not call StartPlayer again, or info and discount would point at destroyed
        // components.
        made.push_back(&root.GetGameObject());
        root.GetGameObject().SetActive(false);
        Engine::RectTransform& currencyRoot = Make("Currency", {200, 100}, &root);
        auto& slot = currencyRoot.GetGameObject().AddComponent<UIItemWithNum>();
        slot.imgIcon = Engine::Ref<Engine::Image>(&Make("Icon", {60, 60}, &currencyRoot).GetGameObject().AddComponent<Engine::Image>());
        slot.txtNum = Engine::Ref<Engine::Text>(&Label("Num", &currencyRoot));
        Engine::RectTransform& discountRoot = Make("Discount", {200, 100}, &root);
        discount = &discountRoot.GetGameObject().AddComponent<UIPaymentDiscountInfo>();
        Engine::RectTransform& timerRoot = Make("Timer", {200, 50}, &discountRoot);
        discount->goTimerRoot = Engine::Ref<Engine::GameObject>(&timerRoot.GetGameObject());
        discount->txtTimer = Engine::Ref<Engine::Text>(&Label("Text", &timerRoot));
        discount->txtNormalPrice = Engine::Ref<Engine::Text>(&Label("Normal", &discountRoot));
        info = &root.GetGameObject().AddComponent<UIPaymentInfo>();
        info->goCurrencyRoot = Engine::Ref<Engine::GameObject>(&currencyRoot.GetGameObject());
        info->currency = Engine::Ref<UIItemWithNum>(&slot);
        info->uiPaymentDiscountInfo = Engine::Ref<UIPaymentDiscountInfo>(discount);
        // Injection waits until the tree is complete and linked, and the tag is enabled only
        // afterwards.
        run->container.InjectGameObject(root.GetGameObject());
        root.GetGameObject().SetActive(true);
    }
    Engine::Text& Label(const std::string& name, Engine::Transform* parent) {
        return Make(name, {200, 50}, parent).GetGameObject().AddComponent<Engine::Text>();
    }
    bool Shown(Engine::GameObject* go) const { return go && go->ActiveSelf(); }
    std::string Price() const { return info->currency.Get()->txtNum.Get()->GetText(); }
    std::string Normal() const { return discount->txtNormalPrice.Get()->GetText(); }
    std::string Timer() const { return discount->txtTimer.Get()->GetText(); }
    bool NormalShown() const { return discount->txtNormalPrice.Get()->GetGameObject().ActiveSelf(); }
    bool TimerShown() const { return Shown(discount->goTimerRoot.Get()); }

    UIPaymentInfo* info = nullptr;
    UIPaymentDiscountInfo* discount = nullptr;
};

// Shows that the settings govern the view and not the price: within the window the pack reads 30
// under every setting, while the flags decide on the old price, its strike and the timer.
TEST_F(PriceTagTest, TheDiscountViewByItsFlags) {
    const UIPaymentInfoSettings none;
    const UIPaymentInfoSettings shown = UIPaymentInfoSettings().SetShowDiscountIfAvailable(true);
    struct Case {
        const char* what;
        std::int32_t id;
        UIPaymentInfoSettings settings;
        std::string price;
        bool normalShown;
        std::string normal;
        bool timerShown;
    };
    // Cases copy the shared settings before adding flags, so one case can't alter the next. The
    // first and last show that asking for a discount view does nothing without a discount, and the
    // "hidden" case that hiding wins over striking.
    const Case cases[] = {
        {"no discount window", kPack, UIPaymentInfoSettings(shown).SetShowDiscountTimer(true), "20", false, "", false},
        {"the discount not asked for", kDiscounted, none, "30", false, "", false},
        {"the old price", kDiscounted, shown, "30", true, "60", false},
        {"struck through", kDiscounted, UIPaymentInfoSettings(shown).SetStrikeNormalPrice(true), "30", true, "<s>60</s>", false},
        {"hidden", kDiscounted, UIPaymentInfoSettings(shown).SetStrikeNormalPrice(true).SetHideNormalPrice(true), "30", false, "",
         false},
        {"with its timer", kDiscounted, UIPaymentInfoSettings(shown).SetShowDiscountTimer(true), "30", true, "60", true},
        {"paid by batteries", kByBattery, shown, "5", false, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied before each Show, so an old price left by the previous case can't pass for this
        // one.
        discount->txtNormalPrice.Get()->SetText("");
        info->Show(Config(c.id), c.settings);
        EXPECT_TRUE(Shown(info->goCurrencyRoot.Get()));
        EXPECT_EQ(Price(), c.price);
        EXPECT_EQ(NormalShown(), c.normalShown);
        // The text is compared just when the label shows; what a hidden label holds is left open.
        if (c.normalShown) {
            EXPECT_EQ(Normal(), c.normal);
        }
        EXPECT_EQ(TimerShown(), c.timerShown);
    }
    info->Show(Config(kRecover), shown);
    EXPECT_FALSE(Shown(info->goCurrencyRoot.Get())) << "a video's price shows no currency";
    // Follows the video commodity on purpose: Commodity() must still return that one after the
    // null.
    info->Show(nullptr, shown);
    EXPECT_FALSE(Shown(info->goCurrencyRoot.Get()));
    EXPECT_EQ(info->Commodity(), Config(kRecover)) << "a null commodity only hides";
}

// The text keeps the two largest units, so 1 day 2 hours 30 minutes reads "1天2时" and loses its
// minutes; below a minute the seconds stand alone.
TEST_F(PriceTagTest, TheTimerCountsDownAndItsExpiryHidesItAndTheDiscount) {
    const auto settings = UIPaymentInfoSettings().SetShowDiscountIfAvailable(true).SetShowDiscountTimer(true);
    // The window ends 2024-01-27 12:00:00; each case sets the clock that far before.
    struct Case {
        Engine::TimeSpan before;
        const char* text;
    };
    const Case cases[] = {
        {Engine::TimeSpan::FromDays(1) + Engine::TimeSpan::FromHours(2) + Engine::TimeSpan::FromMinutes(30), "1天2时"},
        {Engine::TimeSpan::FromHours(2) + Engine::TimeSpan::FromMinutes(5) + Engine::TimeSpan::FromSeconds(9), "2时5分"},
        {Engine::TimeSpan::FromMinutes(3) + Engine::TimeSpan::FromSeconds(4), "3分4秒"},
        {Engine::TimeSpan::FromSeconds(5), "5秒"},
    };
    const Engine::DateTime end(2024, 1, 27, 12, 0, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The clock is set before Show because the text is read straight afterwards, with no frame
        // in between.
        run->clock.Set(end - c.before);
        info->Show(Config(kDiscounted), settings);
        EXPECT_EQ(Timer(), c.text);
        EXPECT_TRUE(TimerShown());
    }
    // 5 s left: a few seconds of frames later the window has closed.
    for (int i = 0; i < 7; ++i) {
        // Game clock and frame advance together by a second. The last case left the clock at
        // 11:59:55, so seven steps take it to 12:00:02, just past the window's end.
        run->clock.Advance(Engine::TimeSpan::FromSeconds(1));
        Frame(1.0);
    }
    EXPECT_FALSE(TimerShown()) << "expiry hides the timer";
    // The signal is fired by hand on the player's bus. With the clock past the window, the redraw
    // it causes goes from 30 back to 60 and has no old price to show.
    run->Resolve<Engine::SignalBus>().Fire(BusinessLogic::PaymentInfo::OnPaymentDiscountUpdatedSignal(Config(kDiscounted)));
    EXPECT_EQ(Price(), "60") << "the closing window's signal redraws the normal price";
    EXPECT_FALSE(NormalShown());
}

// ---- spend and shortage tips ----

class CurrencyTipsTest : public PurchaseTest {
protected:
    void SetUp() override {
        PurchaseTest::SetUp();
        // Serves the first player only: EndPlayer destroys the watchers, so a test that calls
        // StartPlayer has to add them again.
        AddWatchers();
    }
    void AddWatchers() {
        Engine::GameObject& go = Engine::GameObject::Create("TipWatchers");
        made.push_back(&go);
        // The watchers connect in OnEnable and return there if they have no bus. Enabled before
        // injection, they would stay deaf until the next time they are enabled.
        go.SetActive(false);
        go.AddComponent<CurrencyDecreasedWatcher>();
        go.AddComponent<CurrencyShortageWatcher>();
        run->container.InjectGameObject(go);
        go.SetActive(true);
    }
    // Spends through the consumer directly, without the purchase entry, so the tips seen come from
    // the watchers. The result tells whether the spend was paid.
    bool Spend(std::int32_t currencyId, std::int32_t num, bool showTip) {
        const Cfg::PriceInfo price =
            BusinessLogic::Testing::Price(run->configs.GetConfig<Cfg::CurrencyConfig>(currencyId), num);
        return run->Resolve<BusinessLogic::Currency::ICurrencyConsumer>().TryToConsume(&price, "test", showTip);
    }
    std::vector<std::string> Launched() const {
        std::vector<std::string> names;
        for (const auto& launch : run->dialogLauncher.launches) names.push_back(launch.name);
        return names;
    }
};

// Covers the branches of the decrease watcher. With the tip off it returns before it looks at the
// currency, so unlimited batteries stay silent as well.
TEST_F(CurrencyTipsTest, EachSpendByItsCurrencyTip) {
    struct Case {
        const char* what;
        std::int32_t currency, num;
        bool showTip, unlimited;
        std::vector<ShownTip> tips;
        bool warned;
    };
    const Case cases[] = {
        {"coins", kCoinId, 30, true, false, {{"30", TipUiType::CoinDecreased}}, false},
        {"coins, tip off", kCoinId, 30, false, false, {}, false},
        {"batteries", kHpId, 2, true, false, {{"2", TipUiType::HpDecreased}}, false},
        {"unlimited batteries", kHpId, 2, true, true, {{"无限小电池特权生效中", TipUiType::InfiniteHp}}, false},
        {"unlimited batteries, tip off", kHpId, 2, false, true, {}, false},
        {"Peep", kPeepId, 1, true, false, {{"1", TipUiType::PeepDecreased}}, false},
        {"a currency no tip knows", kStars, 3, true, false, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartPlayer();
        AddWatchers();
        // 50 of each currency covers the largest spend, 30 coins, so a failed payment can't be the
        // reason for a missing tip.
        for (std::int32_t id : {kCoinId, kHpId, kPeepId, kStars}) run->Request().AcquireItem(id, 50);
        if (c.unlimited) run->Resolve<BusinessLogic::Currency::ICurrencyQuery>().QueryHp()->SetInfinite();
        // Tips and log are watched from here on, after the stocking, so that what follows belongs
        // to the spend.
        tips.shown.clear();
        Engine::Testing::LogCapture log;
        EXPECT_TRUE(Spend(c.currency, c.num, c.showTip));
        EXPECT_EQ(tips.shown, c.tips);
        // Compared both ways: the unknown currency must be logged, and the known ones must not be.
        EXPECT_EQ(log.Contains(Engine::LogLevel::Warning, "[CurrencyDecreasedWatcher]未定义的货币"), c.warned);
    }
}

TEST_F(CurrencyTipsTest, AShortageTipsTheNameAndOpensTheSourceDialogWhereThereIsOne) {
    struct Case {
        const char* what;
        std::string source;
        std::vector<std::string> launched;
        bool warned;
    };
    const Case cases[] = {
        {"a source dialog", "UIGCoinSource", {"UIGCoinSource"}, false},
        {"none named", "", {}, true},
        {"not specified", "NotSpecified", {}, true},
    };
    // The record is edited in place, as the source dialog's name is read from it at each shortage.
    // The change stays for the rest of the test, so the name is set again before the last part.
    auto* coin = const_cast<Cfg::CurrencyConfig*>(run->configs.GetConfig<Cfg::CurrencyConfig>(kCoinId));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        coin->SourceUiType = c.source;
        run->dialogLauncher.launches.clear();
        tips.shown.clear();
        Engine::Testing::LogCapture log;
        // No coins were given to this player, so a spend of 10 is refused and raises the shortage
        // signal.
        EXPECT_FALSE(Spend(kCoinId, 10, true));
        // The tip is the same in all three cases; whether a dialog is named affects just the
        // launch and the warning.
        EXPECT_EQ(tips.shown, (std::vector<ShownTip>{{"金币不足", TipUiType::Warning}}));
        EXPECT_EQ(Launched(), c.launched);
        EXPECT_EQ(log.Contains(Engine::LogLevel::Warning, "未指定来源ui"), c.warned);
    }
    // Through the entry: the refusal is the watcher's alone, nothing spent.
    coin->SourceUiType = "UIGCoinSource";
    run->dialogLauncher.launches.clear();
    tips.shown.clear();
    Buy(kPack, 1);
    // Exactly one tip: if the entry reported the shortage as well, the list would hold two.
    EXPECT_EQ(tips.shown, (std::vector<ShownTip>{{"金币不足", TipUiType::Warning}}));
    EXPECT_EQ(Launched(), (std::vector<std::string>{"UIGCoinSource"}));
    EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace Brevant::UI::Shop
