// The checkers of item counts, schedule states, memory states and battery-smith speed-ups
// over the rules' project container with the real schedule, currency and battery-smith items.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "definitions/configs/ContactConfigs.h"
#include "definitions/configs/PhoneConfigs.h"
#include "definitions/configs/ScheduleConfigs.h"
#include "framework/items/ItemSignals.h"
#include "logic/batterysmith/BatterySmith.h"
#include "logic/batterysmith/BatterySmithSignals.h"
#include "logic/condition/TkConditionCheckerFactory.h"
#include "logic/memory/ItemMemory.h"
#include "logic/schedule/IScheduleItem.h"
#include "logic/signals/ScheduleSignals.h"
#include "logic/testing/EconomyRecords.h"
#include "logic/testing/RulesProject.h"
#include "platform/core/testing/LogCapture.h"

namespace Brevant::Business::Condition {
namespace {

using namespace Defined::Condition;
using Defined::ScheduleState;
using Engine::LogLevel;
using TK::Defined::NumericRelation;
namespace Testing = BusinessLogic::Testing;
namespace Signals = BusinessLogic::Signals;

constexpr const char* kUser = "checker";
constexpr std::int32_t kApp = 101001018;
constexpr std::int32_t kContact = 102001001;
constexpr std::int32_t kOtherContact = 102001002;
constexpr std::int32_t kMemory = 114001001;
constexpr std::int32_t kOtherMemory = 114001002;
constexpr std::int32_t kSchedule = 109001001;
constexpr std::int32_t kOtherSchedule = 109001002;

// One fresh game per case.
struct World {
    Engine::Prefs prefs{Testing::UnwrittenPrefsFile()};
    std::unique_ptr<Testing::RulesProject> run;
    World() {
        run = std::make_unique<Testing::RulesProject>(prefs, nullptr, std::vector<std::string>{},
                                                      [](Testing::RulesProject& r) {
                                                          Testing::AddCurrencies(r.configs);
                                                          Testing::AddRecord<Config::AppConfig>(r.configs, kApp);
                                                          for (std::int32_t id : {kContact, kOtherContact})
                                                              Testing::AddRecord<Config::ContactConfig>(r.configs, id);
                                                          for (std::int32_t id : {kMemory, kOtherMemory})
                                                              Testing::AddRecord<Config::MemoryConfig>(r.configs, id);
                                                          for (std::int32_t id : {kSchedule, kOtherSchedule}) {
                                                              auto* s = Testing::AddRecord<Config::ScheduleConfig>(r.configs, id);
                                                              s->ScheduleType = Defined::ScheduleType::Normal;
                                                              s->Hp.Num = 1;
                                                          }
                                                      });
        run->LoginOnGameScene(kUser);
        Bus().Fire(Tovarek::Signal::OnUserLoginSignal{kUser});
    }
    Engine::SignalBus& Bus() { return run->Resolve<Engine::SignalBus>(); }
    TkConditionCheckerFactory& Factory() { return run->Resolve<TkConditionCheckerFactory>(); }
    TK::GameBase::IItemGetter& Items() { return run->Resolve<TK::GameBase::IItemGetter>(); }
    const TK::GameBase::BaseConfig* ConfigOf(std::int32_t id) { return run->configs.GetBaseConfig(id); }
    void Grant(std::int32_t id, std::int32_t count = 1) { run->Request().AcquireItem(id, count); }
    void Finish(std::int32_t schedule) { Items().GetItem<BusinessLogic::Schedule::IScheduleItem>(schedule)->Finish(); }
    void Check(std::int32_t memory) { Items().GetItem<BusinessLogic::Memory::ItemMemory>(memory)->OnChecked(); }
    void SpeedUp() {
        auto* smith = Items().GetItem<BusinessLogic::BatterySmith>(kApp);
        smith->Claim();
        smith->SpeedUp();
    }
    // Every subscription these checkers (and their waiting step) can hold.
    std::size_t Subscriptions() {
        return Bus().SubscriberCount<Tovarek::Signal::OnItemPickedSignal>() +
               Bus().SubscriberCount<Tovarek::Signal::OnItemNumChangedSignal>() +
               Bus().SubscriberCount<Signals::OnScheduleStateChangedSignal>() +
               Bus().SubscriberCount<Signals::OnMemoryCheckedSignal>() +
               Bus().SubscriberCount<BusinessLogic::OnBatterySmithSpeedUpSignal>();
    }
};

struct Case {
    const char* name;
    std::function<std::unique_ptr<TkCondition>(World&)> record;
    std::function<void(World&)> before;  // the state at Run
    bool metInRun;
    std::function<void(World&)> filtered;  // changes and signals the checker lets by
    std::function<void(World&)> recheck;   // the change whose signal meets it
};

// Each case: a checker A and a checker B of the same record run; B is disposed at once. The
// filtered signals leave A unmet; the re-check meets A only; nothing stays subscribed.
void RunCases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        World w;
        auto record = c.record(w);
        if (c.before) c.before(w);
        Engine::Testing::LogCapture log;
        const std::size_t baseline = w.Subscriptions();
        int aCalls = 0, bCalls = 0;
        auto a = w.Factory().Create(record.get(), [&](TkConditionChecker&) { ++aCalls; });
        auto b = w.Factory().Create(record.get(), [&](TkConditionChecker&) { ++bCalls; });
        EXPECT_NE(a->GetType().Name(), "TkConditionChecker") << c.name;
        a->Run();
        EXPECT_EQ(a->IsMet(), c.metInRun) << c.name;
        if (c.metInRun) {
            EXPECT_EQ(w.Subscriptions(), baseline) << c.name << ": met in Run";
        }
        b->Run();
        b->Dispose();
        if (!c.metInRun) {
            if (c.filtered) c.filtered(w);
            EXPECT_FALSE(a->IsMet()) << c.name << ": filtered";
            c.recheck(w);
            EXPECT_TRUE(a->IsMet()) << c.name << ": re-check";
            EXPECT_EQ(bCalls, 0) << c.name << ": disposed";
        }
        EXPECT_EQ(aCalls, 1) << c.name;
        EXPECT_EQ(w.Subscriptions(), baseline) << c.name << ": left subscribed";
        EXPECT_FALSE(log.Contains(LogLevel::Warning, "条件检查")) << c.name;
    }
}

template <class R>
std::function<std::unique_ptr<TkCondition>(World&)> Counting(std::int32_t target, NumericRelation relation,
                                                             std::int32_t num) {
    return [=](World& w) {
        auto r = std::make_unique<R>();
        if (target) r->Target.SetTarget(w.ConfigOf(target));
        r->Relation = relation;
        r->Num = num;
        return r;
    };
}

std::function<std::unique_ptr<TkCondition>(World&)> ScheduleIn(std::int32_t target, ScheduleState state) {
    return [=](World& w) {
        auto r = std::make_unique<TkConditionSchedule>();
        r->Target.SetTarget(w.ConfigOf(target));
        r->State = state;
        return r;
    };
}

std::function<std::unique_ptr<TkCondition>(World&)> MemoryIn(std::int32_t target, Defined::MemoryState state) {
    return [=](World& w) {
        auto r = std::make_unique<TkConditionMemory>();
        r->Target.SetTarget(w.ConfigOf(target));
        r->State = state;
        return r;
    };
}

std::function<std::unique_ptr<TkCondition>(World&)> SpeedUps(NumericRelation relation, std::int32_t num) {
    return [=](World&) {
        auto r = std::make_unique<TkConditionBatterySmithSpeedUpCount>();
        r->Relation = relation;
        r->Num = num;
        return r;
    };
}

using R = NumericRelation;
using Testing::kCoinId;
using Testing::kHpId;

TEST(StoryStateCheckerTest, ItemCountReadsOnlyItsOwnItem) {
    RunCases({
        {"owned, at least 1", Counting<TkConditionItemCount>(kCoinId, R::GreaterThanOrEqual, 1),
         [](World& w) { w.Grant(kCoinId); }, true, {}, {}},
        {"never owned, at most 0", Counting<TkConditionItemCount>(kCoinId, R::LessThanOrEqual, 0), {}, true, {}, {}},
        {"three", Counting<TkConditionItemCount>(kCoinId, R::Equal, 3), [](World& w) { w.Grant(kCoinId); }, false,
         [](World& w) { w.Grant(kHpId, 2); },  // another item's change
         [](World& w) { w.Grant(kCoinId, 2); }},
    });
}

TEST(StoryStateCheckerTest, ScheduleWaitsForThePickThenFollowsItsState) {
    RunCases({
        {"owned and ongoing", ScheduleIn(kSchedule, ScheduleState::Ongoing), [](World& w) { w.Grant(kSchedule); },
         true, {}, {}},
        // The pick puts it in the asked state: met right after the pick.
        {"picked later, ongoing", ScheduleIn(kSchedule, ScheduleState::Ongoing), {}, false,
         [](World& w) { w.Grant(kOtherSchedule); }, [](World& w) { w.Grant(kSchedule); }},
        {"finished", ScheduleIn(kSchedule, ScheduleState::Finished), {}, false,
         [](World& w) {
             w.Grant(kSchedule);
             w.Grant(kOtherSchedule);
             w.Finish(kOtherSchedule);
         },
         [](World& w) { w.Finish(kSchedule); }},
    });
}

TEST(StoryStateCheckerTest, MemoryIsReadAtEveryMemoryCheck) {
    using Defined::MemoryState;
    RunCases({
        {"owned, unchecked", MemoryIn(kMemory, MemoryState::Unchecked), [](World& w) { w.Grant(kMemory); }, true, {}, {}},
        // Picked later: the pick is no re-check; the next check of any memory is.
        {"picked later, unchecked", MemoryIn(kMemory, MemoryState::Unchecked), [](World& w) { w.Grant(kOtherMemory); },
         false, [](World& w) { w.Grant(kMemory); }, [](World& w) { w.Check(kOtherMemory); }},
        {"checked", MemoryIn(kMemory, MemoryState::Checked), [](World& w) { w.Grant(kMemory); }, false,
         [](World& w) { w.Grant(kOtherMemory); }, [](World& w) { w.Check(kMemory); }},
    });
}

TEST(StoryStateCheckerTest, SpeedUpsAreReadOnlyOnceTheBatterySmithIsOwned) {
    RunCases({
        {"owned, at least 0", SpeedUps(R::GreaterThanOrEqual, 0), [](World& w) { w.Grant(kApp); }, true, {}, {}},
        {"not owned, at least 0", SpeedUps(R::GreaterThanOrEqual, 0), {}, false,
         [](World& w) { w.Bus().Fire(BusinessLogic::OnBatterySmithSpeedUpSignal{60}); },
         [](World& w) { w.Grant(kApp); }},
        {"one speed-up", SpeedUps(R::GreaterThanOrEqual, 1), [](World& w) { w.Grant(kApp); }, false,
         [](World& w) { w.Grant(kContact); }, [](World& w) { w.SpeedUp(); }},
    });
}

// A record whose target names nothing is a content error: one warning naming it, nothing
// subscribed, never met.
TEST(StoryStateCheckerTest, ARecordNamingNothingWarnsOnceAndIsNeverMet) {
    std::vector<std::function<std::unique_ptr<TkCondition>(World&)>> records = {
        Counting<TkConditionItemCount>(0, R::LessThanOrEqual, 0),
        [](World&) { return std::make_unique<TkConditionSchedule>(); },
        [](World&) { return std::make_unique<TkConditionMemory>(); },
    };
    for (auto& make : records) {
        World w;
        auto record = make(w);
        const std::size_t baseline = w.Subscriptions();
        Engine::Testing::LogCapture log;
        auto checker = w.Factory().Create(record.get(), {});
        checker->Run();
        EXPECT_EQ(log.Count(LogLevel::Warning), 1u) << record->ToString();
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "条件检查:目标为空 " + record->ToString()));
        EXPECT_EQ(w.Subscriptions(), baseline);
        w.Grant(kSchedule);
        w.Grant(kContact);
        EXPECT_FALSE(checker->IsMet());
        checker->Dispose();
    }
}

}  // namespace
}  // namespace Brevant::Business::Condition
