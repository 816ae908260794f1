// Union-condition watchers over the rules' project container and the real schedule items:
// the factory, the schedule-state watcher on its notification, And and Or combinations, and
// watchers given back while a notification is being delivered. Schedules change state as the
// game changes them: a grant picks one (Ongoing), Finish, and a schedule taken away and granted
// again is a new item that enters Ongoing once more.

#include <cstdint>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "definitions/configs/ScheduleConfigs.h"
#include "logic/schedule/ItemSchedule.h"
#include "logic/testing/RulesProject.h"
#include "logic/unioncondition/ConditionWatcher.h"
#include "platform/core/testing/LogCapture.h"

namespace Brevant::BusinessLogic::Condition {
namespace {

using Defined::ConditionType;
using Defined::ScheduleState;
using Defined::Condition::UnionConditionConfig;
using Engine::LogLevel;
using Schedule::ItemSchedule;
using TK::GameBase::LogicalRelation;

constexpr std::int32_t kFirst = 109001001;
constexpr std::int32_t kSecond = 109001002;
constexpr std::int32_t kThird = 109001003;

class UnionConditionTest : public ::testing::Test {
protected:
    UnionConditionTest() {
        for (std::int32_t id : {kFirst, kSecond, kThird}) {
            auto config = std::make_unique<Config::ScheduleConfig>();
            config->Id = id;
            run.configs.AddConfig(std::move(config));
        }
        run.LoginOnGameScene("20240501");
    }

    UnionConditionConfig Record(std::int32_t schedule, ScheduleState state) {
        UnionConditionConfig record;
        record.ConditionType = ConditionType::ScheduleState;
        record.Target.SetTarget(run.configs.GetBaseConfig(schedule));
        record.ScheduleState = state;
        return record;
    }
    ItemSchedule* Owned(std::int32_t id) {
        return run.Resolve<TK::GameBase::IItemGetter>().GetItem<ItemSchedule>(id);
    }
    // Unlocked through the request layer: the pick enters Ongoing.
    void Grant(std::int32_t id) {
        run.Request().AcquireItem(id, 1);
        ASSERT_NE(Owned(id), nullptr);
        ASSERT_EQ(Owned(id)->GetScheduleState(), ScheduleState::Ongoing);
    }
    void Finish(std::int32_t id) {
        ASSERT_NE(Owned(id), nullptr);
        Owned(id)->Finish();
        ASSERT_EQ(Owned(id)->GetScheduleState(), ScheduleState::Finished);
    }
    // Taken away and granted again: a new item, Ongoing again.
    void Regrant(std::int32_t id) {
        run.Request().RemoveItem(id);
        ASSERT_EQ(Owned(id), nullptr);
        Grant(id);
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

TEST_F(UnionConditionTest, CombinationsCallBackAtEveryQualifyingNotificationWithoutLatching) {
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
    Grant(kFirst);
    Grant(kSecond);
    for (Case& c : cases) {
        int calls = 0;
        ConditionWatcher* watcher = Watch(c.records, c.relation, calls);
        EXPECT_EQ(calls, c.inBeginWatch) << c.name;
        watcher->Dispose();
    }
}

TEST_F(UnionConditionTest, AnAndOfTwoSchedulesHoldsOnceBothReachedTheirStatesAndStaysMet) {
    std::vector<UnionConditionConfig> records{Record(kFirst, ScheduleState::Ongoing),
                                              Record(kSecond, ScheduleState::Finished)};
    int calls = 0;
    ConditionWatcher* watcher = Watch(records, LogicalRelation::And, calls);
    Grant(kFirst);
    EXPECT_EQ(calls, 0);
    Finish(kFirst);  // left its state: still counts
    Grant(kSecond);
    EXPECT_EQ(calls, 0);
    Finish(kSecond);
    EXPECT_EQ(calls, 1);
    Regrant(kSecond);  // Ongoing: not the second one's state
    EXPECT_EQ(calls, 1);
    Finish(kSecond);  // the same state reached again: told again
    EXPECT_EQ(calls, 2);
    Regrant(kFirst);  // the first one's watcher holds again
    EXPECT_EQ(calls, 3);
    watcher->Dispose();
    Regrant(kSecond);
    Finish(kSecond);
    EXPECT_EQ(calls, 3);
}

TEST_F(UnionConditionTest, AScheduleWatcherChecksOnlyItsOwnSchedule) {
    Grant(kFirst);
    auto& factory = run.Resolve<UnionCondition::UnionConditionWatcherFactory>();
    UnionConditionConfig record = Record(kFirst, ScheduleState::Ongoing);
    UnionCondition::UnionConditionWatcher* watcher = factory.Create(record);
    int calls = 0;
    watcher->BeginWatch([&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(watcher->IsConditionMet());
    Grant(kSecond);
    EXPECT_EQ(calls, 1);
    Regrant(kFirst);
    EXPECT_EQ(calls, 2);
    watcher->Dispose();
    Regrant(kFirst);
    EXPECT_EQ(calls, 2);

    // A schedule not owned yet is not met until it exists and reaches the state.
    UnionConditionConfig later = Record(kThird, ScheduleState::Ongoing);
    UnionCondition::UnionConditionWatcher* waiting = factory.Create(later);
    int laterCalls = 0;
    waiting->BeginWatch([&] { ++laterCalls; });
    EXPECT_EQ(laterCalls, 0);
    EXPECT_FALSE(waiting->IsConditionMet());
    Grant(kThird);
    EXPECT_EQ(laterCalls, 1);
    waiting->Dispose();
}

// Two combinations on one schedule; the first one's callback gives the second back to its pool
// while the notification is being delivered: the second is told nothing from then on, also not
// by the delivery in progress, and the first may give itself back too.
TEST_F(UnionConditionTest, AWatcherGivenBackDuringADeliveryIsNotCalledByIt) {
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
    Grant(kFirst);
    EXPECT_EQ(firstCalls, 0);
    Finish(kFirst);
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(secondCalls, 0);
    Regrant(kFirst);
    Finish(kFirst);
    EXPECT_EQ(firstCalls, 1);

    // Given back inside its own BeginWatch: the start stops there.
    Grant(kSecond);
    std::vector<UnionConditionConfig> both{Record(kFirst, ScheduleState::Finished),
                                           Record(kSecond, ScheduleState::Ongoing)};
    int calls = 0;
    ConditionWatcher* self = run.Resolve<ConditionWatcher::Factory>().Create(&both, LogicalRelation::Or);
    self->BeginWatch([&] {
        ++calls;
        self->Dispose();
    });
    EXPECT_EQ(calls, 1);
    Regrant(kSecond);
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace Brevant::BusinessLogic::Condition
