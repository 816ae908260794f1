// Seasons, the season battery pack and secrets over the real request layer, schedule items,
// inventory and signals.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "definitions/configs/CommodityConfigs.h"
#include "definitions/configs/EventSettings.h"
#include "definitions/configs/InvestigationConfigs.h"
#include "definitions/configs/ScheduleConfigs.h"
#include "framework/items/ItemSignals.h"
#include "logic/commodity/ItemCommodity.h"
#include "logic/schedule/ItemSchedule.h"
#include "logic/season/SeasonSignals.h"
#include "logic/season/Seasons.h"
#include "logic/secret/ItemSecret.h"
#include "logic/signals/CurrencySignals.h"
#include "logic/signals/InvestigationSignals.h"
#include "logic/testing/EconomyRecords.h"
#include "logic/testing/RulesProject.h"

namespace Brevant::BusinessLogic::Season {
namespace {

using Testing::AddRecord;
namespace Cfg = Brevant::Config;

constexpr std::int32_t kFirst = 134001001;   // s0 .. last s0
constexpr std::int32_t kSecond = 134001002;  // s1, s2, s3, last s3; packs A (s1), B (s2)
constexpr std::int32_t kOpen = 134001003;    // s4, no last schedule; also lists s1
constexpr std::int32_t kS0 = 109001010, kS1 = 109001011, kS2 = 109001012, kS3 = 109001013, kS4 = 109001014;
constexpr std::int32_t kFinal = 109001099;
constexpr std::int32_t kPackA = 116009001, kPackB = 116009002;
constexpr std::int32_t kSecret = 133001001, kLead = 103001001, kOtherLead = 103001002;

// A logged-in rules project with three seasons, two packs and a secret. Member order matters:
// members are destroyed in reverse, so the connections go before the rules that own the bus, and
// the rules before the packs and prefs they point to.
struct Project {
    Engine::Prefs prefs{Testing::UnwrittenPrefsFile()};
    Cfg::Season::SeasonHpPackConfig packs;
    std::unique_ptr<Testing::RulesProject> rules;
    std::vector<Engine::SignalConnection> connections;
    // Counts every OnSeasonHpPackChangedSignal, so a test can tell a new announcement from a
    // repeated check.
    int changes = 0;

    // `order`: the settings' seasons in list order.
    explicit Project(std::vector<std::int32_t> order = {kFirst, kSecond}) {
        rules = std::make_unique<Testing::RulesProject>(prefs, nullptr, std::vector<std::string>{},
                                                        [&](Testing::RulesProject& r) { Content(r, order); });
        // Connected before the login, so that changes announced while the inventory loads are
        // counted too.
        connections.push_back(rules->Resolve<Engine::SignalBus>().Connect<OnSeasonHpPackChangedSignal>(
            [this](const auto&) { ++changes; }));
        rules->LoginOnGameScene("u");
    }
    void Content(Testing::RulesProject& r, const std::vector<std::int32_t>& order) {
        Testing::AddCurrencies(r.configs);
        for (std::int32_t id : {kS0, kS1, kS2, kS3, kS4, kFinal}) AddRecord<Cfg::ScheduleConfig>(r.configs, id);
        auto schedule = [&](std::int32_t id) { return r.configs.GetConfig<Cfg::ScheduleConfig>(id); };
        auto season = [&](std::int32_t id, std::vector<std::int32_t> schedules, std::int32_t last) {
            auto* config = AddRecord<Cfg::SeasonConfig>(r.configs, id);
            for (std::int32_t s : schedules) config->ScheduleConfigs.emplace_back(schedule(s));
            // A last id of 0 leaves LastSchedule unset, which makes a season that can never
            // finish.
            if (last) config->LastSchedule.SetTarget(schedule(last));
        };
        // Lists the final schedule first, so that owning it would unlock this season if
        // SeasonUnlocker did not exclude it.
        season(kFirst, {kFinal, kS0}, kS0);
        season(kSecond, {kS1, kS2, kS3}, kS3);
        // Shares s1 with the second season, so one pick matches two unowned seasons and the order
        // decides.
        season(kOpen, {kS4, kS1}, 0);
        for (std::int32_t id : {kPackA, kPackB}) AddRecord<Cfg::HpPackCommodityConfig>(r.configs, id)->PurchaseLimit = 1;
        for (std::int32_t id : order) {
            packs.Seasons.emplace_back();
            packs.Seasons.back().SeasonConfig.SetTarget(r.configs.GetConfig<Cfg::SeasonConfig>(id));
            // Only the second season gets packs; the other entries keep an empty pack list and can
            // offer nothing themselves.
            if (id != kSecond) continue;
            for (auto [pack, s] : {std::pair{kPackA, kS1}, std::pair{kPackB, kS2}}) {
                packs.Seasons.back().CommodityPacks.emplace_back();
                packs.Seasons.back().CommodityPacks.back().ScheduleConfigs.emplace_back(schedule(s));
                packs.Seasons.back().CommodityPacks.back().CommodityConfig.SetTarget(
                    r.configs.GetConfig<Cfg::HpPackCommodityConfig>(pack));
            }
        }
        r.seasonHpPacks = &packs;
        AddRecord<Cfg::LeadConfig>(r.configs, kLead);
        AddRecord<Cfg::LeadConfig>(r.configs, kOtherLead);
        AddRecord<Cfg::SecretConfig>(r.configs, kSecret)->LeadConfig.SetTarget(r.configs.GetConfig<Cfg::LeadConfig>(kLead));
        // The id must match the one in SeasonUnlocker's Construct, or the final schedule would not
        // be excluded.
        r.container.Bind<Cfg::ScheduleConfig>().FromInstance(const_cast<Cfg::ScheduleConfig*>(schedule(kFinal))).WithId("FinalSchedule");
    }
    bool Owns(std::int32_t id) { return rules->Inventory().HasItem(id); }
    // Acquires the schedule first when it is not owned, because Finish is called on the
    // inventory's item. That acquisition can also unlock a season, so a case that finishes s0 ends
    // up owning the first season as well.
    void Finish(std::int32_t schedule) {
        if (!Owns(schedule)) rules->Request().AcquireItem(schedule, 1);
        rules->Inventory().GetItem<Schedule::ItemSchedule>(schedule)->Finish();
    }
    // Reads the stored choice without a new check; 0 stands for no offer.
    std::int32_t Offer() {
        const auto* offer = rules->Resolve<SeasonHpPack>().CurrentCommodity();
        return offer ? offer->Id : 0;
    }
};

// Walks one project through the unlocks in sequence: the final schedule adds nothing, s1 adds the
// second season, s0 adds the first. Each step relies on what the earlier ones left in the
// inventory.
TEST(SeasonTest, SchedulesUnlockTheFirstUnownedSeasonThatListsThemButNotTheFinalSchedule) {
    Project p;
    p.rules->Request().AcquireItem(kFinal, 1);
    EXPECT_FALSE(p.Owns(kFirst));
    auto& bus = p.rules->Resolve<Engine::SignalBus>();
    // Taken after the login, whose inventory load has already subscribed the unlocker to the
    // picks.
    const std::size_t listening = bus.SubscriberCount<Signals::OnSchedulePickedSignal>();
    bus.Fire(Tovarek::Signal::OnInventoryLoadedSignal());  // a second load subscribes nothing more
    EXPECT_EQ(bus.SubscriberCount<Signals::OnSchedulePickedSignal>(), listening);
    p.rules->Request().AcquireItem(kS1, 1);
    EXPECT_TRUE(p.Owns(kSecond));
    // Both seasons list s1, but the pick stops at the first unowned one, which has the lower id.
    EXPECT_FALSE(p.Owns(kOpen));
    p.rules->Request().AcquireItem(kS0, 1);
    EXPECT_TRUE(p.Owns(kFirst));
    EXPECT_TRUE(p.rules->Inventory().GetItem<ItemSeason>(kFirst)->Config() != nullptr);
    // Owning the last schedule is not enough; the season finishes when that schedule does.
    EXPECT_FALSE(p.rules->Inventory().GetItem<ItemSeason>(kFirst)->HasFinished());
    p.Finish(kS0);
    EXPECT_TRUE(p.rules->Inventory().GetItem<ItemSeason>(kFirst)->HasFinished());
}

// Each case builds a fresh project, finishes its schedules in order, optionally buys a pack and
// compares the offer. With s0, s1 and s2 finished, the first season is over, the second decides,
// and A then B are reached, so B is offered. With s0 and s2 the walk stops at A. With s1 alone the
// unowned first season ends the search.
TEST(SeasonTest, TheOfferFollowsTheReachedPacksOfTheFirstUnfinishedSeason) {
    struct Case {
        const char* name;
        std::vector<std::int32_t> order;
        std::vector<std::int32_t> finished;
        // 0 means that nothing is bought.
        std::int32_t bought;
        std::int32_t offer;
    };
    const std::vector<Case> cases = {
        {"A reached", {kFirst, kSecond}, {kS0, kS1}, 0, kPackA},
        {"B reached", {kFirst, kSecond}, {kS0, kS1, kS2}, 0, kPackB},
        {"B bought", {kFirst, kSecond}, {kS0, kS1, kS2}, kPackB, 0},
        {"A bought", {kFirst, kSecond}, {kS0, kS1, kS2}, kPackA, 0},
        {"first pack not reached", {kFirst, kSecond}, {kS0, kS2}, 0, 0},
        {"first season not owned", {kFirst, kSecond}, {kS1}, 0, 0},
        {"a season without a last schedule decides", {kOpen, kSecond}, {kS4, kS1}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Project p(c.order);
        for (std::int32_t s : c.finished) p.Finish(s);
        if (c.bought) {
            p.rules->Request().AcquireItem(c.bought, 1);
            // Raises the purchased count that SeasonHpPack looks at; owning the commodity alone
            // does not withdraw an offer.
            p.rules->Inventory().GetItem<Commodity::ItemCommodity>(c.bought)->OnPurchased(1);
        }
        // No check has been forced yet, so an expected offer, or its withdrawal after a purchase,
        // must have come from the signals.
        EXPECT_EQ(p.Offer(), c.offer);
        const std::int32_t changes = p.changes;
        p.rules->Resolve<SeasonHpPack>().ForceCheck();
        EXPECT_EQ(p.changes, changes);  // nothing changed, nothing announced
    }
}

// Follows a secret from pick to finish, using the subscriber count to see whether it is listening.
TEST(SecretTest, APickedSecretGrantsItsLeadAndFinishesWithItOnly) {
    Project p;
    auto& bus = p.rules->Resolve<Engine::SignalBus>();
    std::vector<std::string> events;
    p.connections.push_back(bus.Connect<Signals::OnSecretPickedSignal>([&](const auto&) { events.push_back("picked"); }));
    p.connections.push_back(bus.Connect<Signals::OnSecretFinishedSignal>([&](const auto&) { events.push_back("finished"); }));
    // A baseline rather than 0, since other services may listen to the same signal.
    const std::size_t before = bus.SubscriberCount<Signals::OnLeadFinishedSignal>();
    p.rules->Request().AcquireItem(kSecret, 1);
    EXPECT_TRUE(p.Owns(kLead));
    auto* secret = p.rules->Inventory().GetItem<Secret::ItemSecret>(kSecret);
    EXPECT_EQ(bus.SubscriberCount<Signals::OnLeadFinishedSignal>(), before + 1);
    // Another lead's finish reaches the handler too and must be ignored.
    bus.Fire(Signals::OnLeadFinishedSignal(p.rules->configs.GetConfig<Cfg::LeadConfig>(kOtherLead)));
    EXPECT_FALSE(secret->HasFinished());
    bus.Fire(Signals::OnLeadFinishedSignal(p.rules->configs.GetConfig<Cfg::LeadConfig>(kLead)));
    EXPECT_TRUE(secret->HasFinished());
    // Comparing the whole list checks the order and that each signal came exactly once.
    EXPECT_EQ(events, (std::vector<std::string>{"picked", "finished"}));
    EXPECT_EQ(bus.SubscriberCount<Signals::OnLeadFinishedSignal>(), before);

    // An unfinished secret drops its subscription when it is removed.
    p.rules->Request().RemoveItem(kSecret);
    // The finished secret was removed, so this pick starts with a new, unfinished item that
    // listens again.
    p.rules->Request().AcquireItem(kSecret, 1);
    EXPECT_EQ(bus.SubscriberCount<Signals::OnLeadFinishedSignal>(), before + 1);
    p.rules->Request().RemoveItem(kSecret);
    EXPECT_EQ(bus.SubscriberCount<Signals::OnLeadFinishedSignal>(), before);
}

}  // namespace
}  // namespace Brevant::BusinessLogic::Season
