// The condition checkers under load: 1,000 configs watched by the unlock watcher, their
// conditions spread over the nineteen story-state, room, dress-up and mini-game kinds and never
// met, then 10,000 re-check signals of every kind in turn; and one counting check walking 1,000
// owned timeline posts. Allocations are counted by the counting operator new.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "definitions/configs/ContactConfigs.h"
#include "definitions/configs/EventSettings.h"
#include "definitions/configs/InvestigationConfigs.h"
#include "definitions/configs/PhoneConfigs.h"
#include "definitions/configs/ScheduleConfigs.h"
#include "definitions/configs/TimelineConfigs.h"
#include "framework/testing/BenchAllocations.h"
#include "framework/testing/QuietLog.h"
#include "logic/batterysmith/BatterySmithSignals.h"
#include "logic/condition/TkConditionCheckerFactory.h"
#include "logic/condition/TkUnlockConditionWatcher.h"
#include "logic/room/InteractionRoomContactSetting.h"
#include "logic/schedule/ItemSchedule.h"
#include "logic/signals/DesktopDressUpSignals.h"
#include "logic/signals/InvestigationSignals.h"
#include "logic/signals/MessengerSignals.h"
#include "logic/signals/RoomSignals.h"
#include "logic/signals/ScheduleSignals.h"
#include "logic/signals/ShareAndGameSignals.h"
#include "logic/testing/EconomyRecords.h"
#include "logic/testing/ItemClassStandIns.h"
#include "logic/testing/RulesProject.h"
#include "logic/timeline/ItemTimeline.h"

namespace {

using namespace Brevant::BusinessLogic;
using namespace Brevant::Defined::Condition;
namespace Cfg = Brevant::Config;
using R = TK::Defined::NumericRelation;

// A running total. The benchmarks read it before and after their signal loops and keep the
// difference, so allocations made during setup do not count.
std::atomic<long>& g_allocations = TK::Testing::g_benchAllocations;

constexpr int kWatched = 1'000;
constexpr int kSignals = 10'000;
// Fits in 32 bits and lies far above what a run can reach: the coin signal, for example, adds one
// coin per call and is called fewer than 700 times in a pass.
constexpr std::int32_t kNever = 1'000'000'000;
constexpr std::int32_t kApp = 101001018, kA = 102001001, kLead = 103001001, kPost = 104001001;
// kUnownedPost gets a config but is left out of Own, which is what keeps the finished-post
// condition unmet.
constexpr std::int32_t kUnownedPost = 104001002, kSchedule = 109001001, kMemory = 114001001;
constexpr std::int32_t kWardrobe = 125001001, kBackground = 129004001, kOtherBackground = 129004002;
constexpr std::int32_t kDeskBg = 129008001, kOtherDeskBg = 129008002, kVoice = 130001001;

// Serves the kinds that have only a relation and a number. The defaults ask for at least kNever,
// so a call without arguments gives a condition the run cannot meet.
template <class T>
std::unique_ptr<TkCondition> Count(R relation = R::GreaterThanOrEqual, std::int32_t num = kNever) {
    auto r = std::make_unique<T>();
    r->Relation = relation;
    r->Num = num;
    return r;
}
// Takes the reference field as a member pointer because the kinds name it differently: Target in
// some, ContactConfig in the whack-a-mole ones.
template <class T>
std::unique_ptr<TkCondition> CountOn(Ref T::*member, const TK::GameBase::BaseConfig* target) {
    auto r = std::make_unique<T>();
    (r.get()->*member).SetTarget(target);
    r->Relation = R::GreaterThanOrEqual;
    r->Num = kNever;
    return r;
}
template <class T, class S>
std::unique_ptr<TkCondition> InState(const TK::GameBase::BaseConfig* target, S state) {
    auto r = std::make_unique<T>();
    r->Target.SetTarget(target);
    r->State = state;
    return r;
}

// One record of each of the nineteen kinds, none of which can be met in the run.
std::unique_ptr<TkCondition> NeverMet(int kind, TK::GameBase::ConfigContainer& c) {
    switch (kind) {
        case 0: return Count<TkConditionBatterySmithSpeedUpCount>();
        case 1: return CountOn<TkConditionItemCount>(&TkConditionItemCount::Target, c.GetBaseConfig(Testing::kCoinId));
        case 2: return InState<TkConditionSchedule>(c.GetBaseConfig(kSchedule), Brevant::Defined::ScheduleState::Finished);
        case 3: return InState<TkConditionMemory>(c.GetBaseConfig(kMemory), Brevant::Defined::MemoryState::Checked);
        case 4: {
            auto r = CountOn<TkConditionFavor>(&TkConditionFavor::Target, c.GetBaseConfig(kA));
            // CountOn returns the base type, so the record is cast back to reach PropertyType. The
            // cast must name the same type as the CountOn call above it.
            static_cast<TkConditionFavor&>(*r).PropertyType = Brevant::Defined::ContactPropertyType::FavorToZMX;
            return r;
        }
        case 5: return CountOn<TkConditionWamPlayTimes>(&TkConditionWamPlayTimes::ContactConfig, c.GetBaseConfig(kA));
        case 6: return CountOn<TkConditionWamHighScore>(&TkConditionWamHighScore::ContactConfig, c.GetBaseConfig(kA));
        case 7: return CountOn<TkConditionWamSecret>(&TkConditionWamSecret::ContactConfig, c.GetBaseConfig(kA));
        case 8: {
            auto r = std::make_unique<TkConditionDressUp>();
            r->Target.SetTarget(c.GetBaseConfig(kA));
            r->BackgroundEnabled = true;
            // The run fires its dress-up signal with kBackground, which is also the wardrobe's
            // default, so asking for the other background keeps this unmet.
            r->Background.SetTarget(c.GetBaseConfig(kOtherBackground));
            return r;
        }
        case 9: {
            auto r = std::make_unique<TkConditionDesktopDressUp>();
            r->BackgroundEnabled = true;
            // Same arrangement as the room background: the setting's default and the fired signal
            // both use kDeskBg, never this one.
            r->Background.SetTarget(c.GetBaseConfig(kOtherDeskBg));
            return r;
        }
        case 10:
            return CountOn<TkConditionRecordedUtterancePlayTimes>(&TkConditionRecordedUtterancePlayTimes::Target,
                                                                 c.GetBaseConfig(kA));
        case 11: return CountOn<TkConditionSendFlower>(&TkConditionSendFlower::Target, c.GetBaseConfig(kA));
        case 12: return Count<TkConditionClickDesktopCat>();
        case 13: return Count<TkConditionShareCount>();
        case 14: return Count<TkConditionInvestigationCount>();
        case 15: return InState<TkConditionInvestigation>(c.GetBaseConfig(kLead), Brevant::Defined::LeadType::Investigated);
        case 16: {
            auto r = std::make_unique<TkConditionTimelineFinished>();
            // The finished signal in the run carries kPost, not this post.
            r->Target.SetTarget(c.GetBaseConfig(kUnownedPost));
            return r;
        }
        case 17: return Count<TkConditionTimelineFinishedCount>();
        default: return Count<TkConditionTimelineLikedCount>();
    }
}
// Must equal the number of branches in NeverMet: cases 0 to 17 plus the default. Set too low, the
// last kinds are never built; set too high, the extra numbers fall into the default and repeat the
// liked-count kind.
constexpr int kKinds = 19;

// Runs while the project is being set up. Records that others point to come first: the posts and
// the recorded utterance look up the contact kA, so it has to be added before them.
void AddStory(Testing::RulesProject& r) {
    Testing::AddCurrencies(r.configs);
    Testing::AddRecord<Cfg::AppConfig>(r.configs, kApp);
    Testing::AddRecord<Cfg::ContactConfig>(r.configs, kA)->Name = "周明轩";  // a whack-a-mole opponent
    Testing::AddRecord<Cfg::LeadConfig>(r.configs, kLead);
    for (std::int32_t id : {kPost, kUnownedPost})
        Testing::AddRecord<Cfg::TimelineConfig>(r.configs, id)->Publisher.SetTarget(
            r.configs.GetConfig<Cfg::ContactConfig>(kA));
    auto* schedule = Testing::AddRecord<Cfg::ScheduleConfig>(r.configs, kSchedule);
    schedule->ScheduleType = Brevant::Defined::ScheduleType::Normal;
    Testing::AddRecord<Cfg::MemoryConfig>(r.configs, kMemory);
    for (std::int32_t id : {kBackground, kOtherBackground}) Testing::AddRecord<Cfg::ContactBackgroundConfig>(r.configs, id);
    Testing::AddRecord<Cfg::DressUpConfig>(r.configs, kWardrobe)->DefaultBackground.Id = kBackground;
    for (std::int32_t id : {kDeskBg, kOtherDeskBg}) Testing::AddRecord<Cfg::DesktopBackgroundConfig>(r.configs, id);
    Testing::AddRecord<Cfg::RecordedUtteranceConfig>(r.configs, kVoice)->Contact.SetTarget(
        r.configs.GetConfig<Cfg::ContactConfig>(kA));
}

// The settings the room and whack-a-mole checkers read.
void Furnish(Testing::RulesProject& r) {
    // Both settings are changed in place through the resolved reference. Each gets a single entry,
    // for kA, the contact that the conditions and signals use.
    auto& rooms = r.Resolve<InteractiveRoom::InteractionRoomContactSetting>();
    rooms.contactSettings.resize(1);
    rooms.contactSettings[0].ContactConfig.Id = kA;
    rooms.contactSettings[0].DressUpConfig.SetTarget(r.configs.GetConfig<Cfg::DressUpConfig>(kWardrobe));
    r.Resolve<Cfg::DesktopDressUpSetting>().DefaultBg.SetTarget(r.configs.GetConfig<Cfg::DesktopBackgroundConfig>(kDeskBg));
    auto& wam = r.Resolve<Cfg::WAMGameSetting>();
    wam.ContactSettings.resize(1);
    wam.ContactSettings[0].ContactConfig.SetTarget(r.configs.GetConfig<Cfg::ContactConfig>(kA));
}

// The owned items the checkers read (the schedule and the battery smith's app end their wait).
void Own(Testing::RulesProject& r) {
    // Every id here needs its record from AddStory. Adding kUnownedPost to the list would remove
    // the ground on which case 16 stays unmet.
    for (std::int32_t id : {kApp, kA, kLead, kPost, kSchedule, kMemory, kVoice}) r.Request().AcquireItem(id, 1);
}

// Every re-check signal the nineteen kinds listen to, with real payloads, in turn.
std::vector<std::function<void()>> MixedSignals(Testing::RulesProject& r) {
    auto& bus = r.Resolve<Engine::SignalBus>();
    auto& items = r.Resolve<TK::GameBase::IItemGetter>();
    const auto* a = r.configs.GetConfig<Cfg::ContactConfig>(kA);
    const auto* post = r.configs.GetConfig<Cfg::TimelineConfig>(kPost);
    // Looked up once and kept by the closure, so Own has to run before this function.
    auto* schedule = items.GetItem<Schedule::ItemSchedule>(kSchedule);
    auto& request = r.Request();
    namespace S = Signals;
    // The closures hold references and pointers into the project, so none may be called once it is
    // destroyed. There are 15 of them: 10,000 calls in turn make 666 full rounds and 10 more, so
    // the first ten run 667 times and the last five 666.
    return {
        [&request] { request.AcquireItem(Testing::kCoinId, 1); },
        [&bus, schedule] { bus.Fire(S::OnScheduleStateChangedSignal(schedule)); },
        [&bus] { bus.Fire(S::OnMemoryCheckedSignal{}); },
        [&bus, a] { bus.Fire(S::OnContactPropertyUpdatedSignal(a, Brevant::Defined::ContactPropertyType::FavorToZMX, 0)); },
        [&bus] { bus.Fire(S::OnWamGameFinishedSignal(10)); },
        [&bus, a, &r] {
            bus.Fire(S::OnDressUpBackgroundSignal(a, r.configs.GetConfig<Cfg::ContactBackgroundConfig>(kBackground)));
        },
        [&bus, &r] {
            bus.Fire(S::OnSaveDesktopBackgroundSignal(r.configs.GetConfig<Cfg::DesktopBackgroundConfig>(kDeskBg)));
        },
        [&bus, &r] { bus.Fire(S::OnRecordedUtterancePlayedSignal(r.configs.GetConfig<Cfg::RecordedUtteranceConfig>(kVoice))); },
        [&bus, a] { bus.Fire(S::OnSendFlowerSignal(a)); },
        [&bus] { bus.Fire(S::OnClickDesktopCatSignal{}); },
        [&bus] { bus.Fire(S::OnIllustrationMarkedAsSharedSignal{}); },
        [&bus] { bus.Fire(S::OnInvestigationFinishedSignal{}); },
        [&bus, post] { bus.Fire(S::OnTimelineFinishedSignal(post)); },
        [&bus, post] { bus.Fire(S::OnTimelineLikeToggledSignal(post)); },
        [&bus] { bus.Fire(OnBatterySmithSpeedUpSignal(0)); },
    };
}

void BM_MixedRecheckSignalsOver1000WatchedConfigs(benchmark::State& state) {
    TK::Testing::QuietLog quiet;
    Engine::Prefs prefs(Testing::UnwrittenPrefsFile());
    long allocations = 0;
    std::size_t watched = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A new project for every pass, so each starts from the same state and no coins or counts
        // carry over. It sits behind a pointer so that it can also be destroyed while the timer is
        // paused.
        auto run = std::make_unique<Testing::RulesProject>(prefs, nullptr, std::vector<std::string>{},
                                                           [](Testing::RulesProject& r) {
                                                               // Has to come before the loop, because NeverMet
                                                               // takes its targets from the records added here.
                                                               AddStory(r);
                                                               for (int i = 0; i < kWatched; ++i) {
                                                                   auto config = std::make_unique<Cfg::DressUpItemConfig>();
                                                                   // The ids run from 129001000 to 129001999 and so
                                                                   // stay clear of the backgrounds, which start at
                                                                   // 129004001.
                                                                   config->Id = 129001000 + i;
                                                                   // 1,000 configs over 19 kinds give 52 full rounds
                                                                   // and 12 more: kinds 0 to 11 are watched 53 times
                                                                   // each, the others 52 times.
                                                                   config->UnlockCondition.Conditions.push_back(
                                                                       NeverMet(i % kKinds, r.configs));
                                                                   r.configs.AddConfig(std::move(config));
                                                               }
                                                           });
        Furnish(*run);
        run->LoginOnGameScene("bench");
        Own(*run);
        run->Resolve<Brevant::Business::Condition::TkUnlockConditionWatcher>().Run();  // now over owned items
        // Built after Own, since it fetches the owned schedule item.
        const std::vector<std::function<void()>> signals = MixedSignals(*run);
        // 100 calls are six full rounds and ten more, so each signal has fired at least six times
        // before anything is measured.
        for (int i = 0; i < 100; ++i) signals[i % signals.size()]();  // warm the pools
        state.ResumeTiming();

        // Read after the timer has resumed and again right after the loop, so only allocations
        // made while the signals fire are added.
        const long before = g_allocations.load();
        for (int i = 0; i < kSignals; ++i) signals[i % signals.size()]();
        allocations += g_allocations.load() - before;

        state.PauseTiming();
        // Must be read before the project is destroyed. It is overwritten in each pass, so the
        // report shows the last one.
        watched = run->Resolve<Brevant::Business::Condition::TkUnlockConditionWatcher>().WatchedCount();
        run.reset();
        // The setups are reached without a project, so destroying the project does not by itself
        // empty them for the next pass.
        Testing::StandInSetups().clear();
        // The timer has to be running again when the loop header decides whether to go on, because
        // the library stops it itself after the last pass.
        state.ResumeTiming();
    }
    // A double, so the division below keeps its fraction: 3 passes are 30,000 signals, and 6,000
    // allocations among them would report 0.2 per signal.
    const double signals = static_cast<double>(state.iterations()) * kSignals;
    state.SetItemsProcessed(static_cast<std::int64_t>(signals));
    state.counters["allocs/signal"] = static_cast<double>(allocations) / signals;
    state.counters["watched"] = static_cast<double>(watched);
}
BENCHMARK(BM_MixedRecheckSignalsOver1000WatchedConfigs)->Unit(benchmark::kMillisecond);

// One liked-count and one finished-count checker over 1,000 owned posts; each like toggle
// re-checks the first, each finished post the second, both walking the live list.
void BM_CountingChecksOver1000OwnedPosts(benchmark::State& state) {
    TK::Testing::QuietLog quiet;
    Engine::Prefs prefs(Testing::UnwrittenPrefsFile());
    // Built once and outside the timed loop, unlike in the benchmark above, so the state of the
    // posts carries over from one pass to the next.
    Testing::RulesProject run(prefs, nullptr, std::vector<std::string>{}, [](Testing::RulesProject& r) {
        Testing::AddRecord<Cfg::ContactConfig>(r.configs, kA);
        for (int i = 0; i < 1'000; ++i)
            Testing::AddRecord<Cfg::TimelineConfig>(r.configs, 104001000 + i)->Publisher.SetTarget(
                r.configs.GetConfig<Cfg::ContactConfig>(kA));
    });
    run.LoginOnGameScene("bench");
    // All 1,000 posts are owned before the checkers start, so the list they walk has its full
    // length from the first check.
    for (int i = 0; i < 1'000; ++i) run.Request().AcquireItem(104001000 + i, 1);
    auto& factory = run.Resolve<Brevant::Business::Condition::TkConditionCheckerFactory>();
    // The factory gets raw pointers to these two conditions. They are declared before the
    // checkers, and locals are destroyed in reverse order, so the conditions outlive them.
    auto liked = Count<TkConditionTimelineLikedCount>();
    auto finished = Count<TkConditionTimelineFinishedCount>();
    auto likedChecker = factory.Create(liked.get(), {});
    auto finishedChecker = factory.Create(finished.get(), {});
    likedChecker->Run();
    finishedChecker->Run();
    // One post is enough to drive the run: a signal about it makes a checker walk the whole list,
    // so the cost does not depend on which post changed.
    auto* post = run.Resolve<TK::GameBase::IItemGetter>().GetItem<VornChat::Timeline::ItemTimeline>(104001000);
    auto& bus = run.Resolve<Engine::SignalBus>();
    const auto* postConfig = run.configs.GetConfig<Cfg::TimelineConfig>(104001000);
    long allocations = 0;
    for (auto _ : state) {
        const long before = g_allocations.load();
        for (int i = 0; i < kSignals; ++i) {
            if (i % 2) {
                // Odd steps alternate between like and unlike: 1 gives true, 3 false, 5 true. A
                // pass makes 2,500 of each and ends at 9,999 with an unlike, so the next pass
                // again starts with a like that changes something.
                post->TogglePlayerLike(i % 4 == 1);
            } else {
                bus.Fire(Signals::OnTimelineFinishedSignal(postConfig));
            }
        }
        allocations += g_allocations.load() - before;
    }
    // Uses the results so that the compiler cannot discard them. Neither checker can be met, as
    // 1,000 posts are far below kNever.
    benchmark::DoNotOptimize(likedChecker->IsMet() || finishedChecker->IsMet());
    // Disposed while the project, and with it the signal bus, still exists.
    likedChecker->Dispose();
    finishedChecker->Dispose();
    state.SetItemsProcessed(state.iterations() * kSignals);
    // Each signal counts as one check here, since a like toggle is meant for one checker and a
    // finished post for the other.
    state.counters["allocs/check"] =
        static_cast<double>(allocations) / (static_cast<double>(state.iterations()) * kSignals);
}
BENCHMARK(BM_CountingChecksOver1000OwnedPosts)->Unit(benchmark::kMillisecond);

}  // namespace
