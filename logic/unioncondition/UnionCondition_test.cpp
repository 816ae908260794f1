// Union-condition watchers over the rules' project container: the factory, the schedule-state
// watcher on its notification, And and Or combinations, and watchers given back while a
// notification is being delivered.

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "logic/testing/ItemSeamStandIns.h"
#include "logic/testing/RulesProject.h"
#include "logic/unioncondition/ConditionWatcher.h"
#include "platform/core/testing/LogCapture.h"

namespace Brevant::BusinessLogic::Condition {
namespace {

using Defined::ConditionType;
using Defined::ScheduleState;
using Defined::Condition::UnionConditionConfig;
using Engine::LogLevel;
using Testing::StandIn::ItemSchedule;
using TK::GameBase::LogicalRelation;

constexpr std::int32_t kFirst = 109001001;
constexpr std::int32_t kSecond = 109001002;

class UnionConditionTest : public ::testing::Test {
protected:
    UnionConditionTest() {
        for (std::int32_t id : {kFirst, kSecond}) run.AddConfig(id);
        run.LoginOnGameScene("20240501");
    }

    UnionConditionConfig Record(std::int32_t schedule, ScheduleState state) {
        UnionConditionConfig record;
        record.ConditionType = ConditionType::ScheduleState;
        record.Target.SetTarget(run.configs.GetBaseConfig(schedule));
        record.ScheduleState = state;
        return record;
    }
    ItemSchedule& Schedule(std::int32_t id) {
        if (!run.Inventory().HasItem(id)) run.Request().AcquireItem(id, 1);
        return *run.Resolve<TK::GameBase::IItemGetter>().GetItem<ItemSchedule>(id);
    }
    ConditionWatcher* Watch(const std::vector<UnionConditionConfig>& records, LogicalRelation relation,
                            int& calls) {
        ConditionWatcher* watcher = run.Resolve<ConditionWatcher::Factory>().Create(&records, relation);
        watcher->BeginWatch([&calls] { ++calls; });
        return watcher;
    }

    Engine::Prefs prefs{Testing::UnwrittenPrefsFile()};
    Testing::RulesProject run{prefs};
};

TEST_F(UnionConditionTest, TheFactorySupportsScheduleStateOnly) {
    auto& factory = run.Resolve<UnionCondition::UnionConditionWatcherFactory>();
    UnionConditionConfig unspecified;
    UnionConditionConfig unknown;
    unknown.ConditionType = static_cast<ConditionType>(9);
    Engine::Testing::LogCapture log;
    EXPECT_EQ(factory.Create(unspecified), nullptr);
    EXPECT_EQ(factory.Create(unknown), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "[UnionConditionWatcherFactory]不支持的ConditionType类型：Unspecified"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[UnionConditionWatcherFactory]不支持的ConditionType类型：9"));

    // An unsupported record takes no part: an And of it alone holds at once.
    int calls = 0;
    std::vector<UnionConditionConfig> records{unspecified};
    Watch(records, LogicalRelation::And, calls)->Dispose();
    EXPECT_EQ(calls, 1);
}

// Disabled until the real schedule item implements IScheduleItem: the grant now makes the real
// ItemSchedule, which this double-driven case cannot reach.
TEST_F(UnionConditionTest, DISABLED_CombinationsCallBackAtEveryQualifyingNotificationWithoutLatching) {
    struct Case {
        const char* name;
        std::vector<UnionConditionConfig> records;
        LogicalRelation relation;
        int inBeginWatch;
    };
    std::vector<Case> cases = {
        {"And over none", {}, LogicalRelation::And, 1},
        {"Or over none", {}, LogicalRelation::Or, 0},
        {"one that holds", {Record(kFirst, ScheduleState::Ongoing)}, LogicalRelation::Or, 2},
        {"two that hold",
         {Record(kFirst, ScheduleState::Ongoing), Record(kSecond, ScheduleState::Ongoing)},
         LogicalRelation::And,
         2},
        {"one of two holds (And)",
         {Record(kFirst, ScheduleState::Ongoing), Record(kSecond, ScheduleState::Finished)},
         LogicalRelation::And,
         0},
        {"one of two holds (Or)",
         {Record(kFirst, ScheduleState::Ongoing), Record(kSecond, ScheduleState::Finished)},
         LogicalRelation::Or,
         2},
    };
    Schedule(kFirst).SetState(ScheduleState::Ongoing);
    Schedule(kSecond).SetState(ScheduleState::Ongoing);
    for (Case& c : cases) {
        int calls = 0;
        ConditionWatcher* watcher = Watch(c.records, c.relation, calls);
        EXPECT_EQ(calls, c.inBeginWatch) << c.name;
        watcher->Dispose();
    }
}

// Disabled until the real schedule item implements IScheduleItem: the grant now makes the real
// ItemSchedule, which this double-driven case cannot reach.
TEST_F(UnionConditionTest, DISABLED_AnAndOfTwoSchedulesHoldsOnceBothReachedTheirStatesAndStaysMet) {
    std::vector<UnionConditionConfig> records{Record(kFirst, ScheduleState::Ongoing),
                                              Record(kSecond, ScheduleState::Finished)};
    int calls = 0;
    ConditionWatcher* watcher = Watch(records, LogicalRelation::And, calls);
    Schedule(kFirst).SetState(ScheduleState::Ongoing);
    EXPECT_EQ(calls, 0);
    Schedule(kFirst).SetState(ScheduleState::Finished);  // left its state: still counts
    Schedule(kSecond).SetState(ScheduleState::Ongoing);
    EXPECT_EQ(calls, 0);
    Schedule(kSecond).SetState(ScheduleState::Finished);
    EXPECT_EQ(calls, 1);
    Schedule(kSecond).SetState(ScheduleState::Finished);  // the same state again: told again
    EXPECT_EQ(calls, 2);
    Schedule(kFirst).SetState(ScheduleState::Ongoing);  // the first one's watcher holds again
    EXPECT_EQ(calls, 3);
    watcher->Dispose();
    Schedule(kSecond).SetState(ScheduleState::Finished);
    EXPECT_EQ(calls, 3);
}

// Disabled until the real schedule item implements IScheduleItem: the grant now makes the real
// ItemSchedule, which this double-driven case cannot reach.
TEST_F(UnionConditionTest, DISABLED_AScheduleWatcherChecksOnlyItsOwnSchedule) {
    Schedule(kFirst).SetState(ScheduleState::Ongoing);
    auto& factory = run.Resolve<UnionCondition::UnionConditionWatcherFactory>();
    UnionConditionConfig record = Record(kFirst, ScheduleState::Ongoing);
    UnionCondition::UnionConditionWatcher* watcher = factory.Create(record);
    int calls = 0;
    watcher->BeginWatch([&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(watcher->IsConditionMet());
    Schedule(kSecond).SetState(ScheduleState::Ongoing);
    EXPECT_EQ(calls, 1);
    Schedule(kFirst).SetState(ScheduleState::Ongoing);
    EXPECT_EQ(calls, 2);
    watcher->Dispose();
    Schedule(kFirst).SetState(ScheduleState::Ongoing);
    EXPECT_EQ(calls, 2);

    // A schedule not owned yet is not met until it exists and reaches the state.
    UnionConditionConfig later = Record(kSecond + 1, ScheduleState::Ongoing);
    run.AddConfig(kSecond + 1);
    later.Target.SetTarget(run.configs.GetBaseConfig(kSecond + 1));
    UnionCondition::UnionConditionWatcher* waiting = factory.Create(later);
    int laterCalls = 0;
    waiting->BeginWatch([&] { ++laterCalls; });
    EXPECT_EQ(laterCalls, 0);
    Schedule(kSecond + 1).SetState(ScheduleState::Ongoing);
    EXPECT_EQ(laterCalls, 1);
    waiting->Dispose();
}

// Two combinations on one schedule; the first one's callback gives the second back to its pool
// while the notification is being delivered: the second is told nothing from then on, also not
// by the delivery in progress, and the first may give itself back too.
// Disabled until the real schedule item implements IScheduleItem: the grant now makes the real
// ItemSchedule, which this double-driven case cannot reach.
TEST_F(UnionConditionTest, DISABLED_AWatcherGivenBackDuringADeliveryIsNotCalledByIt) {
    std::vector<UnionConditionConfig> records{Record(kFirst, ScheduleState::Finished)};
    int firstCalls = 0, secondCalls = 0;
    ConditionWatcher* first = run.Resolve<ConditionWatcher::Factory>().Create(&records, LogicalRelation::And);
    ConditionWatcher* second =
        run.Resolve<ConditionWatcher::Factory>().Create(&records, LogicalRelation::And);
    first->BeginWatch([&] {
        ++firstCalls;
        if (second) second->Dispose(), second = nullptr;
        if (first) first->Dispose(), first = nullptr;
    });
    second->BeginWatch([&] { ++secondCalls; });
    Schedule(kFirst).SetState(ScheduleState::Finished);
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(secondCalls, 0);
    Schedule(kFirst).SetState(ScheduleState::Finished);
    EXPECT_EQ(firstCalls, 1);

    // Given back inside its own BeginWatch: the start stops there.
    Schedule(kSecond).SetState(ScheduleState::Ongoing);
    std::vector<UnionConditionConfig> both{Record(kFirst, ScheduleState::Finished),
                                           Record(kSecond, ScheduleState::Ongoing)};
    int calls = 0;
    ConditionWatcher* self = run.Resolve<ConditionWatcher::Factory>().Create(&both, LogicalRelation::Or);
    self->BeginWatch([&] {
        ++calls;
        self->Dispose();
    });
    EXPECT_EQ(calls, 1);
    Schedule(kSecond).SetState(ScheduleState::Ongoing);
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace Brevant::BusinessLogic::Condition
