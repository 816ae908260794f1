// Hide-and-seek over the real request layer, signals and archive: the event's dates, the
// day's targets by candidate set, the showing rule, catching, the statistics and their rewards,
// and what a restart keeps.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "definitions/configs/EventSettings.h"
#include "definitions/defined/Signals.h"
#include "logic/hideandseek/HideAndSeekDailyController.h"
#include "logic/hideandseek/HideAndSeekStat.h"
#include "logic/hideandseek/HideAndSeekState.h"
#include "logic/signals/EventSignals.h"
#include "logic/signals/ShellSignals.h"
#include "logic/testing/EconomyRecords.h"
#include "logic/testing/HideAndSeekLeaves.h"
#include "logic/testing/RulesProject.h"
#include "platform/core/Random.h"
#include "platform/core/testing/LogCapture.h"
#include "platform/di/SignalBus.h"

namespace Brevant::BusinessLogic::HideAndSeek {
namespace {

namespace Cfg = Brevant::Config;
using Defined::HideAndSeekEventState;
using Defined::HideAndSeekPage;
using Defined::HideAndSeekRewardState;
using Defined::HideAndSeekTarget;
using Engine::DateTime;
using Engine::DateTimeKind;
using Engine::LogLevel;
using Engine::TimeSpan;
using Targets = std::vector<HideAndSeekTarget>;
using T = HideAndSeekTarget;
using P = HideAndSeekPage;

// Both the login name and the archive's key, so a Project built on an earlier archive finds what
// SaveTo wrote.
constexpr const char* kUser = "player_one";

DateTime Local(int y, int mo, int d, int h = 0, int mi = 0) { return DateTime(y, mo, d, h, mi, 0, 0, DateTimeKind::Local); }

// Step(coins, 3, 50) pays 50 coins at three catches. The item may be null where a test only reads
// the counts and claims nothing.
Cfg::HideAndSeekSettings::RewardSetting Step(const TK::GameBase::BaseConfig* item, std::int32_t count, std::int32_t num) {
    Cfg::HideAndSeekSettings::RewardSetting step;
    step.Count = count;
    step.Reward.Item.SetTarget(item);
    step.Reward.Num = num;
    return step;
}

// The sample event: 2024-01-25 to 2024-02-25, three sets (exactly three, two, four targets),
// each target showing after 2 distinct pages and 3 openings.
std::unique_ptr<Cfg::HideAndSeekSettings> SampleSettings() {
    // Rewards stay empty here because their item records exist only once a Project has built its
    // config container; its constructor fills them in.
    auto s = std::make_unique<Cfg::HideAndSeekSettings>();
    s->EventId = "2024-spring";
    s->startDate = "2024-01-25";
    s->endDate = "2024-02-25";
    s->Candidates.resize(3);
    s->Candidates[0].Targets = {T::Zhoumingxuan, T::Liweiya, T::Vivarever};
    s->Candidates[1].Targets = {T::ProducerCat, T::OperationCat};
    s->Candidates[2].Targets = {T::QaCat, T::ArtCat, T::ProgrammerCat, T::PlannerCat};
    // Equal ends leave nothing to chance: the needs are 2 pages and 3 openings whatever the seed,
    // so the tests can count openings exactly.
    s->UniquePageRange = {2, 2};
    s->RequestCountRange = {3, 3};
    return s;
}

// One run of the game on a settable clock, with the signals it fires noted in events. Member order
// matters: settings comes before rules, which holds a raw pointer to it, and so outlives it;
// connections comes after rules and is gone before the bus it hangs on.
struct Project {
    Engine::Prefs prefs{Testing::UnwrittenPrefsFile()};
    std::unique_ptr<Cfg::HideAndSeekSettings> settings;
    std::unique_ptr<Testing::RulesProject> rules;
    std::vector<Engine::SignalConnection> connections;
    std::vector<std::string> events;

    // `calibrateFirst`: the clock calibrates before the archive loads (the debug and device
    // clocks do, at the container's start); otherwise after the login.
    explicit Project(DateTime now, std::unique_ptr<Cfg::HideAndSeekSettings> s = SampleSettings(),
                     const TK::Testing::InMemoryArchive* earlier = nullptr, bool calibrateFirst = true,
                     bool login = true)
        : settings(std::move(s)) {
        // rules gets a pointer to the settings, not a copy, so a test may still change p.settings
        // after construction and the logic reads the new values.
        auto prepare = [this](Testing::RulesProject& r) {
            Testing::AddCurrencies(r.configs);
            r.hideAndSeekSettings = settings.get();
        };
        rules = std::make_unique<Testing::RulesProject>(
            prefs, earlier, earlier ? std::vector<std::string>{kUser} : std::vector<std::string>{}, prepare);
        // The rewards name records of the project's config container.
        const auto* coins = rules->configs.GetBaseConfig(Testing::kCoinId);
        // Filled in after the container is built, which is soon enough because the statistics read
        // Rewards at each question. Settings with another EventId, or with steps of their own, are
        // left as the test made them.
        if (settings->Rewards.empty() && settings->EventId == "2024-spring")
            settings->Rewards = {Step(coins, 1, 10), Step(coins, 3, 50)};
        // The clock must be set before the calibration below, whose check reads it to decide the
        // first state.
        rules->clock.Set(now);
        auto& bus = Bus();
        // Connected before calibration and login, so the very first state change is noted too.
        connections.push_back(bus.Connect<OnHideAndSeekFoundSignal>(
            [this](const OnHideAndSeekFoundSignal& s) { events.push_back("found " + std::to_string(int(s.Target))); }));
        connections.push_back(bus.Connect<OnHideAndSeekStatUpdatedSignal>([this](const OnHideAndSeekStatUpdatedSignal& s) {
            events.push_back("stat " + std::to_string(s.Stat ? s.Stat->Curr() : -1));
        }));
        connections.push_back(bus.Connect<OnHideAndSeekStateChangedSignal>(
            [this](const OnHideAndSeekStateChangedSignal& s) {
                // The number is the enum's value, so Ongoing is noted as "state 2".
                events.push_back("state " + std::to_string(s.State ? int(s.State->State()) : -1));
            }));
        // Calibrating first makes the login's load start the controller and the statistics
        // directly; without it they wait on OnInitialized until the test calls Calibrate. The flag
        // so picks the branch taken in OnLoaded.
        if (calibrateFirst) Calibrate();
        if (login) rules->LoginOnGameScene(kUser);
    }
    Engine::SignalBus& Bus() { return rules->Resolve<Engine::SignalBus>(); }
    void Calibrate() { Bus().Fire(Defined::Signals::OnTimeCalibratedSignal(&rules->clock)); }
    // Goes to 9:00 of the next day whatever the hour was, say from 8:00 on the 25th to 9:00 on the
    // 26th. The clock moves before the signal, since the handlers read it.
    void NextDay() {
        rules->clock.Set(rules->clock.Today().AddDays(1).Add(TimeSpan::FromHours(9)));
        Bus().Fire(Signals::OnNewDayArrivedSignal(&rules->clock));
    }
    HideAndSeekState& State() { return rules->Resolve<HideAndSeekState>(); }
    HideAndSeekDailyController& Daily() { return rules->Resolve<HideAndSeekDailyController>(); }
    HideAndSeekStat& Stat() { return rules->Resolve<HideAndSeekStat>(); }
    // Makes a new object at each call. A test keeps one for its whole run, because a leaf holds on
    // to the target it shows.
    Testing::HideAndSeekLeaves Leaves() { return {Daily(), Stat()}; }
    void SaveTo(TK::Testing::InMemoryArchive& device) {
        // The text is copied as soon as Save returns, so the save must be complete by then; the
        // empty callback waits for nothing.
        rules->Request().Save([] {});
        device.SetText(kUser, rules->archive.Text(kUser));
    }
    // Opens pages until a target shows; the target.
    HideAndSeekTarget Seek(Testing::HideAndSeekLeaves& leaves) {
        // Alternating two pages meets the sample needs at the third opening when the counting
        // starts from zero: DesktopApp, ShopNormal, DesktopApp. The limit of ten ends the search
        // when no target is left. The caller does not learn which page shows the target and so
        // taps both.
        for (int i = 0; i < 10; ++i) {
            const HideAndSeekTarget shown = leaves.Open(i % 2 ? P::ShopNormal : P::DesktopApp);
            if (shown != T::NotSpecified) return shown;
        }
        return T::NotSpecified;
    }
};

// For comparing sets whose order is drawn at random; it works on a copy, so the controller's own
// order stays as it was.
Targets Sorted(Targets t) {
    std::sort(t.begin(), t.end());
    return t;
}

TEST(HideAndSeekTest, TheEventRunsFromItsFirstToItsLastInstant) {
    // An end date without an hour means that day's midnight: 2024-02-25 00:00:00 is still inside,
    // one second later is outside.
    const struct {
        DateTime now;
        HideAndSeekEventState state;
    } cases[] = {
        {Local(2024, 1, 24, 23, 59), HideAndSeekEventState::Invalid},
        {Local(2024, 1, 25), HideAndSeekEventState::Ongoing},
        {Local(2024, 2, 25), HideAndSeekEventState::Ongoing},
        {Local(2024, 2, 25) + TimeSpan::FromSeconds(1), HideAndSeekEventState::Invalid},
    };
    for (const auto& c : cases) {
        Project p(c.now);
        EXPECT_EQ(p.State().State(), c.state) << c.now.ToString();
        // Exactly one entry: the first check leaves NotInit and signals, while the login and the
        // question above find the same state and add nothing.
        EXPECT_EQ(p.events, std::vector<std::string>{"state " + std::to_string(int(c.state))});
    }
}

TEST(HideAndSeekTest, NothingHidesBeforeTheClockCalibratesAndTheDayStartsWhenItDoes) {
    Project p(Local(2024, 1, 26, 10), SampleSettings(), nullptr, /*calibrateFirst=*/false);
    EXPECT_FALSE(p.State().HasInitialized());
    // The date lies inside the event, yet State() checks the dates by itself only while Invalid,
    // so NotInit stays until the calibration.
    EXPECT_EQ(p.State().State(), HideAndSeekEventState::NotInit);
    EXPECT_TRUE(p.Daily().Targets().empty());
    // Starts as a real target, so the check below proves that a refused TryShow clears it.
    HideAndSeekTarget shown = T::Zhoumingxuan;
    EXPECT_FALSE(p.Daily().TryShow(P::DesktopApp, shown));
    EXPECT_EQ(shown, T::NotSpecified);

    p.Calibrate();
    p.Calibrate();  // later calibrations change nothing
    EXPECT_TRUE(p.State().HasInitialized());
    // The 26th is one day after the start, and 1 mod 3 picks set 1.
    EXPECT_EQ(Sorted(p.Daily().Targets()), Sorted({T::ProducerCat, T::OperationCat}));
    // Today holds the ticks of the day's midnight, not of the 10:00 at which it was chosen.
    EXPECT_EQ(p.Daily().Today(), Local(2024, 1, 26).Ticks());
}

TEST(HideAndSeekTest, AnEventThatBeginsWhileTheGameRunsIsNoticedAtTheNextQuestion) {
    // One second before the start date's midnight, so the advance below lands on the first instant
    // of the event.
    Project p(Local(2024, 1, 24, 23, 59) + TimeSpan::FromSeconds(59));
    EXPECT_EQ(p.State().State(), HideAndSeekEventState::Invalid);
    p.rules->clock.Advance(TimeSpan::FromSeconds(1));
    // Removes the entry of the first Invalid check, leaving only the change under test.
    p.events.clear();
    EXPECT_EQ(p.State().State(), HideAndSeekEventState::Ongoing);
    EXPECT_EQ(p.events, std::vector<std::string>{"state 2"});
    // The new day then chooses the first day's targets.
    p.Bus().Fire(Signals::OnNewDayArrivedSignal(&p.rules->clock));
    // No day has passed since the start, so 0 mod 3 picks set 0.
    EXPECT_EQ(Sorted(p.Daily().Targets()), Sorted({T::Zhoumingxuan, T::Liweiya, T::Vivarever}));
}

TEST(HideAndSeekTest, EachDayTakesItsCandidateSet) {
    // A fixed seed makes the draws below the same in each run.
    Engine::Random::Global().SetSeed(7);
    Project p(Local(2024, 1, 25, 8));
    const Targets set0 = {T::Zhoumingxuan, T::Liweiya, T::Vivarever};
    const Targets set2 = {T::QaCat, T::ArtCat, T::ProgrammerCat, T::PlannerCat};
    // Day 0: all three of set 0, in some order; day 1: set 1's two in list order; day 2: three
    // distinct of set 2's four; day 3: set 0 again.
    EXPECT_EQ(Sorted(p.Daily().Targets()), Sorted(set0));
    p.NextDay();
    // Compared in order, unlike the others: a set with no more than three targets to give beyond
    // its size is not the case here, as two fit whole and keep the list's order.
    EXPECT_EQ(p.Daily().Targets(), (Targets{T::ProducerCat, T::OperationCat}));
    p.NextDay();
    const Targets day2 = p.Daily().Targets();
    ASSERT_EQ(day2.size(), 3u);
    for (HideAndSeekTarget t : day2) EXPECT_NE(std::find(set2.begin(), set2.end(), t), set2.end());
    // Sorting brings equal targets together, so std::unique returns the end only if the three
    // differ.
    Targets unique = Sorted(day2);
    EXPECT_EQ(std::unique(unique.begin(), unique.end()), unique.end());
    p.NextDay();
    EXPECT_EQ(Sorted(p.Daily().Targets()), Sorted(set0));
    EXPECT_EQ(p.Daily().HideTargets(), p.Daily().Targets());
    // The authored lists are never changed by the draws.
    EXPECT_EQ(p.settings->Candidates[2].Targets, set2);
    // The random order of set 0 changes with the seed.
    bool orderVaries = false;
    // Three targets have six orders, so a single seed could repeat p's order by chance. One
    // differing order among up to 19 seeds is enough, and the loop stops there.
    for (std::uint64_t seed = 1; seed < 20 && !orderVaries; ++seed) {
        Engine::Random::Global().SetSeed(seed);
        Project other(Local(2024, 1, 25, 8));
        orderVaries = other.Daily().Targets() != p.Daily().Targets();
    }
    EXPECT_TRUE(orderVaries);
}

TEST(HideAndSeekTest, ADayWithoutCandidatesHasNoTargetAndSaysSo) {
    struct Case {
        const char* name;
        std::vector<Targets> sets;
    };
    const Case cases[] = {
        {"no candidate set at all", {}},
        {"today's set is empty", {{}}},
    };
    for (const Case& c : cases) {
        // Capturing starts before the Project is built, because the warning is logged during its
        // login.
        Engine::Testing::LogCapture log;
        auto s = SampleSettings();
        s->Candidates.clear();
        for (const Targets& t : c.sets) s->Candidates.push_back({t});
        Project p(Local(2024, 1, 26, 10), std::move(s));
        // With a single empty set, day 1 gives 1 mod 1 = 0 and lands on it; with no sets there is
        // nothing to pick from.
        EXPECT_TRUE(p.Daily().Targets().empty()) << c.name;
        // An empty list counts as all found, even though nothing was ever caught.
        EXPECT_TRUE(p.Daily().AllTargetsFound()) << c.name;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "[HideAndSeekDailyController]")) << c.name;
        HideAndSeekTarget shown;
        // Six openings over two pages would satisfy the sample needs of 2 and 3, so the refusals
        // come from the lack of a target.
        for (int i = 0; i < 6; ++i) EXPECT_FALSE(p.Daily().TryShow(i % 2 ? P::Memoir : P::DesktopApp, shown)) << c.name;
    }
}

TEST(HideAndSeekTest, ATargetShowsOnlyAfterEnoughDistinctPagesAndOpenings) {
    struct Case {
        const char* name;
        Cfg::IntPair pages, requests;
        std::vector<HideAndSeekPage> opened;
        int showsAt;  // index of the opening that shows; -1: none
    };
    const Case cases[] = {
        {"two pages, three openings", {2, 2}, {3, 3}, {P::DesktopApp, P::DesktopApp, P::ShopNormal}, 2},
        {"one page five times", {2, 2}, {3, 3}, {P::DesktopApp, P::DesktopApp, P::DesktopApp, P::DesktopApp, P::DesktopApp}, -1},
        {"the pages come last", {3, 3}, {3, 3}, {P::Memoir, P::Memoir, P::Memoir, P::InteractRoom, P::ShopGift}, 4},
        {"at once", {1, 1}, {1, 1}, {P::BatterySmith}, 0},
    };
    for (const Case& c : cases) {
        auto s = SampleSettings();
        s->UniquePageRange = c.pages;
        s->RequestCountRange = c.requests;
        Project p(Local(2024, 1, 25, 9), std::move(s));
        int shownAt = -1;
        HideAndSeekTarget shown = T::NotSpecified;
        // Stops at the first show, so shownAt is its index. In "the pages come last" three
        // openings are reached at index 2 with one page seen; InteractRoom makes two pages and
        // ShopGift, at index 4, the third.
        for (std::size_t i = 0; i < c.opened.size() && shownAt < 0; ++i)
            if (p.Daily().TryShow(c.opened[i], shown)) shownAt = static_cast<int>(i);
        EXPECT_EQ(shownAt, c.showsAt) << c.name;
        if (shownAt >= 0) {
            EXPECT_EQ(shown, p.Daily().HideTargets().back()) << c.name;
        }
    }
    // Drawn ranges (2..3 pages, 4..6 openings), over many seeds: never before 2 pages and 4
    // openings, never after 3 pages and 6 openings.
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        // Seeded before the Project is built, since its login already draws the needs.
        Engine::Random::Global().SetSeed(seed);
        auto s = SampleSettings();
        s->UniquePageRange = {2, 3};
        s->RequestCountRange = {4, 6};
        Project p(Local(2024, 1, 25, 9), std::move(s));
        ASSERT_GE(p.Daily().PageNeeded(), 2);
        ASSERT_LE(p.Daily().PageNeeded(), 3);
        ASSERT_GE(p.Daily().RequestNeeded(), 4);
        ASSERT_LE(p.Daily().RequestNeeded(), 6);
        HideAndSeekTarget shown;
        // One page five times never shows; then a second and a third page do within six openings.
        for (int i = 0; i < 5; ++i) ASSERT_FALSE(p.Daily().TryShow(P::DesktopApp, shown)) << seed;
        // Memoir is the sixth opening, enough for any drawn opening need, and the second page.
        // ShopGift is tried only when three pages were drawn.
        bool shownOnce = p.Daily().TryShow(P::Memoir, shown) || p.Daily().TryShow(P::ShopGift, shown);
        EXPECT_TRUE(shownOnce) << seed;
        // Changing pages, nothing shows before the fourth opening and something by the sixth.
        Engine::Random::Global().SetSeed(seed);
        auto alternating = SampleSettings();
        alternating->UniquePageRange = {2, 3};
        alternating->RequestCountRange = {4, 6};
        Project q(Local(2024, 1, 25, 9), std::move(alternating));
        const HideAndSeekPage pages[] = {P::DesktopApp, P::Memoir, P::ShopGift};
        // Counts from 1, with 0 for not shown yet, so a run without a show fails the lower bound
        // below.
        int shownAt = 0;
        // The first three openings already visit three pages, so from then on the drawn opening
        // need alone decides: 4, 5 or 6.
        for (int i = 0; i < 6 && shownAt == 0; ++i)
            if (q.Daily().TryShow(pages[i % 3], shown)) shownAt = i + 1;
        EXPECT_GE(shownAt, 4) << seed;
        EXPECT_LE(shownAt, 6) << seed;
    }
}

TEST(HideAndSeekTest, TheLastRemainingTargetShowsAloneAndIsCaughtOnce) {
    Engine::Random::Global().SetSeed(3);
    Project p(Local(2024, 1, 25, 9));
    Testing::HideAndSeekLeaves leaves = p.Leaves();
    // A copy in drawing order. Targets show from the back, so this test expects all[2], then
    // all[1], then all[0].
    const Targets all = p.Daily().Targets();
    ASSERT_EQ(all.size(), 3u);
    // The third opening, on the second page, shows the last remaining target.
    EXPECT_EQ(leaves.Open(P::DesktopApp), T::NotSpecified);
    EXPECT_EQ(leaves.Open(P::DesktopApp), T::NotSpecified);
    EXPECT_EQ(leaves.Open(P::ShopNormal), all.back());
    // While it is out nobody else shows, and those visits do not count.
    for (HideAndSeekPage page : {P::DesktopApp, P::Memoir, P::ShopGift, P::InteractRoom})
        EXPECT_EQ(leaves.Open(page), T::NotSpecified);
    EXPECT_EQ(leaves.Open(P::ShopNormal), all.back());  // the leaf keeps its target
    // Memoir shows nothing, so a tap there catches nothing and the target stays out.
    EXPECT_FALSE(leaves.Tap(P::Memoir));
    p.events.clear();
    ASSERT_TRUE(leaves.Tap(P::ShopNormal));
    // One tap gives both entries: the statistics answer the found signal by raising the count and
    // firing their own.
    EXPECT_EQ(p.events, (std::vector<std::string>{"found " + std::to_string(int(all.back())), "stat 1"}));
    EXPECT_TRUE(p.Daily().IsTargetFound(all.back()));
    EXPECT_FALSE(p.Daily().IsTargetFound(all.front()));
    // Catching it again only unlocks.
    p.events.clear();
    // Called directly, past the leaf. The target has left the remaining list, so no found signal
    // goes out and the count stays 1.
    p.Daily().OnTargetFound(all.back());
    EXPECT_TRUE(p.events.empty());
    EXPECT_EQ(p.Stat().Curr(), 1);
    // The next shown is the new last one; after the third, nobody until the next day.
    EXPECT_EQ(p.Seek(leaves), all[1]);
    // The target is on one of Seek's two pages; the second tap runs only if the first caught
    // nothing.
    ASSERT_TRUE(leaves.Tap(P::DesktopApp) || leaves.Tap(P::ShopNormal));
    EXPECT_EQ(p.Seek(leaves), all[0]);
    ASSERT_TRUE(leaves.Tap(P::DesktopApp) || leaves.Tap(P::ShopNormal));
    EXPECT_TRUE(p.Daily().AllTargetsFound());
    // With nothing left, Seek uses up its ten openings and gives up.
    EXPECT_EQ(p.Seek(leaves), T::NotSpecified);
    // Catching shortens only the remaining list; the day's full list keeps its targets and order.
    EXPECT_EQ(p.Daily().Targets(), all);
    EXPECT_EQ(p.Stat().Curr(), 3);
    p.NextDay();
    // Day 1 takes set 1, which has two targets, fewer than the three a day may have.
    EXPECT_EQ(p.Daily().HideTargets().size(), 2u);
    EXPECT_EQ(p.Stat().Curr(), 3);  // the count lives across the event's days
}

TEST(HideAndSeekTest, RewardStepsAreClaimedOnceTheirCountIsReached) {
    Engine::Testing::LogCapture log;
    Project p(Local(2024, 1, 25, 9));
    Testing::HideAndSeekLeaves leaves = p.Leaves();
    HideAndSeekStat& stat = p.Stat();
    EXPECT_EQ(stat.Total(), 3);
    // A failed ASSERT inside the lambda leaves only the lambda, not the test; the counts checked
    // later would then fail as well.
    auto catchOne = [&] {
        ASSERT_NE(p.Seek(leaves), T::NotSpecified);
        ASSERT_TRUE(leaves.Tap(P::DesktopApp) || leaves.Tap(P::ShopNormal));
    };
    // The balance before any claim, so the checks below measure only what the rewards add.
    const std::int32_t coins = p.rules->Inventory().ItemCount(Testing::kCoinId);
    EXPECT_EQ(leaves.Claim(0), HideAndSeekRewardState::NoClaim);  // nothing caught yet
    // The last two values are "already claimed" and "step count < count"; here nothing is claimed
    // and 1 < 0 is false.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "HideAndSeekStat|不可领取奖励:0|False|False"));
    catchOne();
    EXPECT_EQ(stat.GetRewardState(0), HideAndSeekRewardState::Claimable);
    EXPECT_EQ(stat.GetRewardState(1), HideAndSeekRewardState::NoClaim);
    EXPECT_EQ(leaves.Claim(0), HideAndSeekRewardState::Claimed);
    EXPECT_EQ(p.rules->Inventory().ItemCount(Testing::kCoinId), coins + 10);
    catchOne();
    catchOne();
    EXPECT_EQ(stat.Curr(), 3);
    EXPECT_EQ(stat.GetRewardState(1), HideAndSeekRewardState::Claimable);
    EXPECT_EQ(leaves.Claim(1), HideAndSeekRewardState::Claimed);
    // Both steps together: 10 from the first and 50 from the second.
    EXPECT_EQ(p.rules->Inventory().ItemCount(Testing::kCoinId), coins + 60);
    // Claimed again: the error; outside the steps: the warning; nothing granted.
    const struct {
        std::int32_t index;
        LogLevel level;
        const char* message;
        HideAndSeekRewardState state;
    } refused[] = {
        {0, LogLevel::Error, "HideAndSeekStat|已领取过奖励:0", HideAndSeekRewardState::Claimed},
        {1, LogLevel::Error, "HideAndSeekStat|已领取过奖励:1", HideAndSeekRewardState::Claimed},
        {2, LogLevel::Warning, "HideAndSeekStat|不可领取奖励:2|False|False", HideAndSeekRewardState::NoClaim},
        {-1, LogLevel::Warning, "HideAndSeekStat|不可领取奖励:-1|False|False", HideAndSeekRewardState::NoClaim},
    };
    // There are two steps, so 2 and -1 lie just outside on either side. Such an index has no
    // needed count, and the warning ends in False although three targets are caught.
    for (const auto& r : refused) {
        EXPECT_EQ(leaves.Claim(r.index), r.state) << r.index;
        EXPECT_TRUE(log.Contains(r.level, r.message)) << r.message;
        EXPECT_FALSE(stat.Claimable(r.index));
    }
    EXPECT_EQ(p.rules->Inventory().ItemCount(Testing::kCoinId), coins + 60);
}

TEST(HideAndSeekTest, TheTotalIsTheLastStepsCount) {
    // Counts 5, 3 give 3, which tells the last entry apart from the largest.
    const struct {
        std::vector<std::int32_t> counts;
        std::int32_t total;
    } cases[] = {{{}, 0}, {{3}, 3}, {{5, 3}, 3}, {{1, 3, 10}, 10}};
    for (const auto& c : cases) {
        auto s = SampleSettings();
        s->EventId = "other";  // no sample rewards
        for (std::int32_t n : c.counts) s->Rewards.push_back(Step(nullptr, n, 1));
        Project p(Local(2024, 1, 25, 9), std::move(s));
        EXPECT_EQ(p.Stat().Total(), c.total);
    }
}

TEST(HideAndSeekTest, ARestartKeepsTheDayAndTheStatisticsOfTheSameEvent) {
    // Lives outside the inner block, so it carries the saved text from the first run, destroyed at
    // the block's end, to the later ones.
    TK::Testing::InMemoryArchive device;
    Targets remaining;
    {
        Engine::Random::Global().SetSeed(11);
        Project first(Local(2024, 1, 25, 9));
        Testing::HideAndSeekLeaves leaves = first.Leaves();
        ASSERT_NE(first.Seek(leaves), T::NotSpecified);
        ASSERT_TRUE(leaves.Tap(P::DesktopApp) || leaves.Tap(P::ShopNormal));
        // One catch reaches the first step's count of 1, so the save holds a claimed step as well
        // as a count.
        first.Stat().Claim(0);
        // A target out when the game ends is not locked after the restart.
        ASSERT_NE(first.Seek(leaves), T::NotSpecified);
        // Still includes the target that is out, since only a catch removes it: one of three was
        // caught, two remain.
        remaining = first.Daily().HideTargets();
        first.SaveTo(device);
    }
    struct Case {
        const char* name;
        DateTime now;
        const char* eventId;
        bool sameDay;
        std::int32_t count;
        HideAndSeekRewardState first;
    };
    const Case cases[] = {
        {"same day", Local(2024, 1, 25, 20), "2024-spring", true, 1, HideAndSeekRewardState::Claimed},
        {"next day", Local(2024, 1, 26, 9), "2024-spring", false, 1, HideAndSeekRewardState::Claimed},
        {"another event", Local(2024, 1, 25, 20), "2024-summer", true, 0, HideAndSeekRewardState::NoClaim},
    };
    for (const Case& c : cases) {
        auto s = SampleSettings();
        s->EventId = c.eventId;
        Project again(c.now, std::move(s), &device);
        // The constructor fills in rewards for the sample EventId only. Without steps, NoClaim
        // below would come from the missing step and not from the new event's count of 0.
        if (std::string(c.eventId) != "2024-spring") {
            const auto* coins = again.rules->configs.GetBaseConfig(Testing::kCoinId);
            again.settings->Rewards = {Step(coins, 1, 10), Step(coins, 3, 50)};
        }
        // The load and its event check already ran in the constructor. A new EventId during an
        // event clears the statistics, but the day's targets go by the date alone, which is why
        // "another event" still expects the same remaining targets.
        EXPECT_EQ(again.Stat().Curr(), c.count) << c.name;
        EXPECT_EQ(again.Stat().EventId(), c.eventId) << c.name;
        EXPECT_EQ(again.Stat().GetRewardState(0), c.first) << c.name;
        if (c.sameDay) {
            EXPECT_EQ(again.Daily().HideTargets(), remaining) << c.name;
            // Not locked, and the counting starts again.
            Testing::HideAndSeekLeaves leaves = again.Leaves();
            EXPECT_EQ(leaves.Open(P::DesktopApp), T::NotSpecified) << c.name;
            // The opening just above counts too: DesktopApp twice, then ShopNormal makes three
            // openings on two pages, so Seek finds the target at its second page.
            EXPECT_EQ(again.Seek(leaves), remaining.back()) << c.name;
        } else {
            EXPECT_EQ(again.Daily().Today(), Local(2024, 1, 26).Ticks()) << c.name;
            EXPECT_EQ(again.Daily().HideTargets().size(), 2u) << c.name;
        }
    }
    // After the event a load keeps the old counts until another event runs.
    auto s = SampleSettings();
    s->EventId = "2024-summer";
    // The first of March is past the end date, so the state is Invalid and the differing EventId
    // resets nothing.
    Project after(Local(2024, 3, 1, 9), std::move(s), &device);
    EXPECT_EQ(after.Stat().EventId(), "2024-spring");
    EXPECT_EQ(after.Stat().Curr(), 1);
}

TEST(HideAndSeekTest, TheDebugConsolesResetStartsTheStatisticsAgain) {
    Project p(Local(2024, 1, 25, 9));
    Testing::HideAndSeekLeaves leaves = p.Leaves();
    ASSERT_NE(p.Seek(leaves), T::NotSpecified);
    ASSERT_TRUE(leaves.Tap(P::DesktopApp) || leaves.Tap(P::ShopNormal));
    p.Stat().Claim(0);
    // The handler runs Start and then Reset, so the saved event is settled before the count and
    // claims are emptied.
    p.Bus().Fire(OnResetHideAndSeekStatSignal());
    EXPECT_EQ(p.Stat().Curr(), 0);
    EXPECT_EQ(p.Stat().GetRewardState(0), HideAndSeekRewardState::NoClaim);
    // Still counting, once per catch.
    ASSERT_NE(p.Seek(leaves), T::NotSpecified);
    ASSERT_TRUE(leaves.Tap(P::DesktopApp) || leaves.Tap(P::ShopNormal));
    // A value of 2 would mean that the reset had left the first found connection in place beside
    // the new one.
    EXPECT_EQ(p.Stat().Curr(), 1);
}

}  // namespace
}  // namespace Brevant::BusinessLogic::HideAndSeek
