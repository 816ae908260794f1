#pragma once

// The one table every condition checker is tested with. Per case, over a fresh world: two
// checkers A and B of the same record are made by the factory; A runs (met inside Run or not,
// as the case says); B runs and is disposed at once. The filtered changes leave A unmet; the
// re-check change meets A, and never the disposed B; A reports once; nothing stays subscribed
// (the world counts the bus listeners its checkers can hold) and no checker warns. A case
// neither met in Run nor given a re-check is one that nothing meets: A never reports.
//
// World: TkConditionCheckerFactory& Factory(); std::size_t Subscriptions().

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "logic/condition/TkConditionCheckerFactory.h"
#include "platform/core/testing/LogCapture.h"

namespace Brevant::Business::Condition {

template <class World>
struct CheckerCase {
    const char* name;
    std::function<std::unique_ptr<TkCondition>(World&)> record;
    std::function<void(World&)> before;  // the state at Run
    bool metInRun = false;
    std::function<void(World&)> filtered;  // changes and signals the checker lets by
    std::function<void(World&)> recheck;   // the change whose signal meets it; none: never met
};

template <class World>
void RunCheckerCases(const std::vector<CheckerCase<World>>& cases,
                     const std::function<std::unique_ptr<World>()>& makeWorld) {
    for (const CheckerCase<World>& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<World> world = makeWorld();
        World& w = *world;
        auto record = c.record(w);
        if (c.before) c.before(w);
        Engine::Testing::LogCapture log;
        const std::size_t baseline = w.Subscriptions();
        int aCalls = 0, bCalls = 0;
        auto a = w.Factory().Create(record.get(), [&](TkConditionChecker&) { ++aCalls; });
        auto b = w.Factory().Create(record.get(), [&](TkConditionChecker&) { ++bCalls; });
        EXPECT_NE(a->GetType().Name(), "TkConditionChecker");
        a->Run();
        EXPECT_EQ(a->IsMet(), c.metInRun);
        if (c.metInRun) {
            EXPECT_EQ(w.Subscriptions(), baseline) << "met in Run";
        }
        b->Run();
        b->Dispose();
        const bool met = c.metInRun || c.recheck;
        if (!c.metInRun) {
            if (c.filtered) c.filtered(w);
            EXPECT_FALSE(a->IsMet()) << "filtered";
            if (c.recheck) c.recheck(w);
            EXPECT_EQ(a->IsMet(), met) << "re-check";
            EXPECT_EQ(bCalls, 0) << "disposed";
        }
        EXPECT_EQ(aCalls, met ? 1 : 0);
        if (!met) a->Dispose();  // a checker nothing meets lets go only when disposed
        EXPECT_EQ(w.Subscriptions(), baseline) << "left subscribed";
        EXPECT_FALSE(log.Contains(Engine::LogLevel::Warning, "条件检查"));
    }
}

}  // namespace Brevant::Business::Condition
