// The condition engine over the rules' project container: relations, the factory's table,
// packs, the waiting-for-item step, re-entrant deliveries and the unlock watcher.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "definitions/configs/ChatConfigs.h"
#include "definitions/configs/ContactConfigs.h"
#include "definitions/configs/PhoneConfigs.h"
#include "framework/inventory/IItemRemover.h"
#include "framework/items/ItemSignals.h"
#include "logic/condition/TkConditionCheckerFactory.h"
#include "logic/condition/TkConditionItemUnlockedChecker.h"
#include "logic/condition/TkConditionPackChecker.h"
#include "logic/condition/TkUnlockConditionWatcher.h"
#include "logic/signals/MessengerSignals.h"
#include "logic/testing/RulesProject.h"
#include "platform/core/testing/LogCapture.h"
#include "platform/di/SignalBus.h"
#include "platform/dialogue/DialogueTreeLoader.h"

namespace Brevant::Business::Condition {

// A record class the table does not name, derived from one it does.
class TestDerivedPack : public Defined::Condition::TkConditionPack {
    ENGINE_TYPE(TestDerivedPack, Defined::Condition::TkConditionPack)
    static void DescribeType(Engine::TypeBuilder<TestDerivedPack>&) {}
};

// A record class outside the table.
class TestUnknownCondition : public Defined::Condition::TkCondition {
    ENGINE_TYPE(TestUnknownCondition, Defined::Condition::TkCondition)
    std::string ToString() const override { return "未知条件"; }
    static void DescribeType(Engine::TypeBuilder<TestUnknownCondition>&) {}
};

// Uses the waiting-for-item step the way the schedule and speed-up checkers do.
class TestWaitingChecker final : public TkConditionChecker {
    // Its constructor is inherited and takes no item, so a test sets itemId after making the
    // checker and before Run.
    ENGINE_TYPE(TestWaitingChecker, TkConditionChecker)
    using TkConditionChecker::TkConditionChecker;
    void Run() override {
        // The lambda runs inside Run when the item is already owned and otherwise when its pick is
        // delivered, so one step serves both paths.
        WaitForItem(itemId, [this] {
            // Counted before OnConditionMet, because that call reports to the owner, whose
            // callback can already inspect the checker or let go of it.
            ++ownedCalls;
            OnConditionMet();
        });
    }
    void Dispose() override {
        // Dropping the wait is what removes the pick subscription that WaitForItem may have left
        // behind. Without it, a later pick would still find the checker.
        DisposeItemWait();
        ++disposals;
    }
    std::int32_t itemId = 0;
    int ownedCalls = 0;
    // Lets a callback see that disposal took place before the report and happened exactly once.
    int disposals = 0;
};

namespace {

using namespace Defined::Condition;
using Engine::LogLevel;
using TK::Defined::NumericRelation;
using TK::GameBase::LogicalRelation;
using Tovarek::Signal::OnItemPickedSignal;
namespace Testing = BusinessLogic::Testing;

constexpr std::int32_t kCoins = 108001002;
// kMemory + 1 has to stay without a config, because the waiting-step test uses it as the unknown
// item.
constexpr std::int32_t kMemory = 114001001;
constexpr std::int32_t kSchedule = 109001001;
constexpr std::int32_t kDressUp = 129001001;
constexpr std::int32_t kAnonymousChat = 107003001;
constexpr std::int32_t kInstigator = 102001002;

// Warnings and errors (grants log their picks at info level).
std::size_t Problems(const Engine::Testing::LogCapture& log) {
    // Tests compare this with zero to show that a path raises no complaints. Start the LogCapture
    // after the setup whose messages should not count.
    return log.Count(LogLevel::Warning) + log.Count(LogLevel::Error);
}

std::unique_ptr<TkCondition> Always() {
    return std::make_unique<TkConditionAlwaysMet>();
}
std::unique_ptr<TkCondition> Never() {
    return std::make_unique<TkConditionUnmet>();
}

class ConditionTest : public ::testing::Test {
protected:
    ConditionTest() {
        // These three items get plain configs, so Unlocked can point at them and Grant can pick
        // them. Items with an unlock condition are added by the test that needs them, through
        // AddConditional.
        for (std::int32_t id : {kCoins, kMemory, kSchedule}) run.AddConfig(id);
        // What an anonymous chat needs to be picked: its instigator and a tree.
        run.AddRecord<Brevant::Config::ContactConfig>(kInstigator);
        auto tree = Engine::Dialogue::DialogueTreeLoader::LoadText(
            R"({"name": "anon", "$type": "BrevantDialogueTree", "start": 1,
                "nodes": [{"id": 1, "$type": "SayNode", "statement": "你好"}]})",
            "anon.json");
        run.dialogueTrees.Add(tree.Value());
        // Comes last, so that the login finds the records and the dialogue tree already in place.
        run.LoginOnGameScene("20240501");
    }

    TkConditionCheckerFactory& Factory() { return run.Resolve<TkConditionCheckerFactory>(); }
    Engine::SignalBus& Bus() { return run.Resolve<Engine::SignalBus>(); }
    // Goes through the item request rather than writing a count, so the pick signal that waiting
    // checkers listen to is fired as well.
    void Grant(std::int32_t id, std::int32_t count = 1) { run.Request().AcquireItem(id, count); }
    std::int32_t Count(std::int32_t id) { return run.Resolve<TK::GameBase::IItemGetter>().ItemCount(id); }

    std::unique_ptr<TkCondition> Unlocked(std::int32_t id) {
        auto record = std::make_unique<TkConditionItemUnlocked>();
        // Call this with an id that already has a config, since the record refers to the config
        // and not to the number.
        record->Target.SetTarget(run.configs.GetBaseConfig(id));
        return record;
    }
    // Takes ownership of the sub-records. Factory().Create gets a plain pointer to the pack, so
    // the tests keep the pack alive for as long as they use its checker.
    static std::unique_ptr<TkConditionPack> Pack(LogicalRelation relation,
                                                 std::vector<std::unique_ptr<TkCondition>> conditions) {
        auto pack = std::make_unique<TkConditionPack>();
        pack->Relation = relation;
        pack->Conditions = std::move(conditions);
        return pack;
    }
    template <class... C>
    static std::vector<std::unique_ptr<TkCondition>> List(C... c) {
        // Filled by push_back because a braced list would have to copy its elements, and a
        // unique_ptr can't be copied. The fold keeps the argument order, which matters to the Or
        // cases that depend on which sub-condition runs first.
        std::vector<std::unique_ptr<TkCondition>> list;
        (list.push_back(std::move(c)), ...);
        return list;
    }

    // A config that unlocks by the pack.
    template <class Config>
    const Config* AddConditional(std::int32_t id, std::unique_ptr<TkConditionPack> pack) {
        auto config = std::make_unique<Config>();
        config->Id = id;
        // Moves the contents out of the pack, which leaves an empty shell that is destroyed when
        // this function returns. The config then owns the sub-records.
        config->UnlockCondition = std::move(*pack);
        // The cast gives null for the dress-up configs, which need nothing more. A chat has to
        // name its instigator and the tree loaded in the constructor before it can be picked.
        if (auto* chat = dynamic_cast<Brevant::Config::AnonymousChatConfig*>(config.get())) {
            chat->Instigator.SetTarget(run.configs.GetBaseConfig(kInstigator));
            chat->Dialogue.Name = "anon";
        }
        // Taken before the move below, after which config is null. The returned pointer is valid
        // for as long as the config collection keeps the object.
        const Config* kept = config.get();
        run.configs.AddConfig(std::move(config));
        return kept;
    }

    // Must stay declared before run, which is built from it: members are initialised in
    // declaration order and destroyed in reverse.
    Engine::Prefs prefs{Testing::UnwrittenPrefsFile()};
    Testing::RulesProject run{prefs};
};

TEST(ConditionRelationTest, ComparesInDoublePrecisionWithTheSinglePrecisionTolerance) {
    // The relation is held as an int so that values outside the enumeration can be cast in as
    // well.
    struct Case {
        double value;
        int relation;
        double target;
        bool holds;
    };
    // Read from the rows, 0 is greater, 1 greater or equal, 2 less, 3 less or equal and 4 equal.
    // Any other value tried here (5, 7, -1) does not hold, even for 3 against 3. For equality,
    // 9.99995 still matches 10 at a distance of 0.00005, while 9.9998 at 0.0002 does not.
    const Case cases[] = {
        {3, 4, 3, true},  {9.99995, 4, 10, true}, {9.9998, 4, 10, false}, {10.00005, 4, 10, true},
        {1, 0, 0, true},  {0, 0, 0, false},       {0, 1, 0, true},        {-1, 1, 0, false},
        {1, 2, 2, true},  {2, 2, 2, false},       {2, 3, 2, true},        {3, 3, 2, false},
        {3, 7, 3, false}, {3, -1, 3, false},      {3, 5, 3, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TkConditionChecker::SatisfyNumericRelation(
                      c.value, static_cast<NumericRelation>(c.relation), c.target),
                  c.holds)
            << c.value << " relation " << c.relation << " " << c.target;
    }
}

// The order of rows is part of the contract, because a record can match through a base class.
// Adding, removing or moving a row at the checked positions makes this test fail on purpose.
TEST_F(ConditionTest, TheFactoryTableKeepsItsOrderAndTheFirstMatchingRowDecides) {
    const auto& rows = TkConditionCheckerFactory::Rows();
    ASSERT_EQ(rows.size(), 30u);
    const std::vector<std::string> expectedStart = {"TkConditionPack", "TkConditionBatterySmithSpeedUpCount",
                                                    "TkConditionCommodityPurchasable",
                                                    "TkConditionItemUnlocked"};
    for (std::size_t i = 0; i < expectedStart.size(); ++i)
        EXPECT_EQ(rows[i].record->Name(), expectedStart[i]);
    EXPECT_EQ(rows[28].record->Name(), "TkConditionUnmet");
    EXPECT_EQ(rows[29].record->Name(), "TkConditionAlwaysMet");
    for (const auto& row : rows) EXPECT_NE(row.make, nullptr) << row.record->Name() << " has no checker";

    struct Case {
        std::unique_ptr<TkCondition> record;
        std::string checker;
    };
    std::vector<Case> cases;
    cases.push_back({Pack(LogicalRelation::And, {}), "TkConditionPackChecker"});
    // No row names this class, so it can only match by its base. It must get the pack checker and
    // not fall through to the unrecognised case.
    cases.push_back({std::make_unique<TestDerivedPack>(), "TkConditionPackChecker"});
    cases.push_back({Unlocked(kCoins), "TkConditionItemUnlockedChecker"});
    cases.push_back({Always(), "TkConditionAlwaysMetChecker"});
    cases.push_back({Never(), "TkConditionUnmetChecker"});
    Engine::Testing::LogCapture log;
    for (const Case& c : cases) {
        auto checker = Factory().Create(c.record.get(), {});
        EXPECT_EQ(checker->GetType().Name(), c.checker);
        EXPECT_FALSE(checker->IsMet());  // made, not run
    }
    EXPECT_EQ(Problems(log), 0u);
}

TEST_F(ConditionTest, ARecordWithoutCheckerOrNoRecordGetsTheWarningAndIsNeverMet) {
    TestUnknownCondition pending;
    Engine::Testing::LogCapture log;
    // An unknown record and a null one both yield a usable checker, not a null pointer, so callers
    // can run and dispose it like the others. The price is one warning for each.
    auto forPending = Factory().Create(&pending, {});
    auto forNothing = Factory().Create(nullptr, {});
    ASSERT_EQ(log.Count(LogLevel::Warning), 2u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "条件检查:未识别 " + pending.ToString()));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "条件检查:未识别 </color>"));
    for (auto* checker : {forPending.get(), forNothing.get()}) {
        EXPECT_EQ(checker->GetType().Name(), "TkConditionChecker");
        checker->Run();
        // A pick after Run gives the plain checker a chance to react, which shows that neither
        // running nor a signal can meet it.
        Grant(kCoins);
        EXPECT_FALSE(checker->IsMet());
    }
    EXPECT_EQ(forPending->ToString(), "[条件检查详情:" + pending.ToString() + "]");
}

TEST_F(ConditionTest, PacksCombineLatchedSubConditions) {
    // The project may hold pick subscriptions of its own, so every count below is taken relative
    // to this one.
    const std::size_t picksBefore = Bus().SubscriberCount<OnItemPickedSignal>();
    struct Case {
        const char* name;
        std::unique_ptr<TkConditionPack> pack;
        bool metInRun;
        std::size_t subscribedAfterRun;  // item-unlocked sub-checkers left waiting
    };
    std::vector<Case> cases;
    // An empty And is not met, although an empty conjunction is usually read as true. An unlock
    // pack without conditions therefore stays locked, which the watcher test relies on.
    cases.push_back({"empty And", Pack(LogicalRelation::And, {}), false, 0});
    cases.push_back({"empty Or", Pack(LogicalRelation::Or, {}), false, 0});
    cases.push_back(
        {"And of always and never", Pack(LogicalRelation::And, List(Always(), Never())), false, 0});
    cases.push_back({"Or of always and never", Pack(LogicalRelation::Or, List(Always(), Never())), true, 0});
    cases.push_back({"Or of never and always", Pack(LogicalRelation::Or, List(Never(), Always())), true, 0});
    // The sub-checkers after the one that meets an Or pack are made, never run.
    cases.push_back(
        {"Or of always then waiting", Pack(LogicalRelation::Or, List(Always(), Unlocked(kMemory))), true, 0});
    // The waiting sub-checker runs first and subscribes. When the second one meets the pack, that
    // subscription has to go within the same Run, hence 0 and not 1.
    cases.push_back(
        {"Or of waiting then always", Pack(LogicalRelation::Or, List(Unlocked(kMemory), Always())), true, 0});
    // The first half is met at once, but the pack must go on listening for the second, so one
    // subscription is left until Dispose.
    cases.push_back({"And of always and waiting",
                     Pack(LogicalRelation::And, List(Always(), Unlocked(kMemory))), false, 1});
    auto relation5 = Pack(LogicalRelation::And, List(Never(), Always()));
    relation5->Relation = static_cast<LogicalRelation>(5);  // acts as Or
    cases.push_back({"relation 5", std::move(relation5), true, 0});
    cases.push_back({"Or of an And pack",
                     Pack(LogicalRelation::Or, List(Pack(LogicalRelation::And, List(Always(), Always())))),
                     true, 0});

    Engine::Testing::LogCapture log;
    for (Case& c : cases) {
        auto checker = Factory().Create(c.pack.get(), {});
        checker->Run();
        EXPECT_EQ(checker->IsMet(), c.metInRun) << c.name;
        // Checked before Dispose, so it tells what meeting the pack cleaned up by itself. The
        // check after Dispose covers packs that are still waiting.
        EXPECT_EQ(Bus().SubscriberCount<OnItemPickedSignal>() - picksBefore, c.subscribedAfterRun) << c.name;
        checker->Dispose();
        EXPECT_EQ(Bus().SubscriberCount<OnItemPickedSignal>(), picksBefore) << c.name;
    }
    EXPECT_EQ(Problems(log), 0u);
}

TEST_F(ConditionTest, AnAndPackIsMetWhenTheLastSubConditionIsMetEvenIfAnEarlierOneStoppedHolding) {
    auto pack = Pack(LogicalRelation::And, List(Unlocked(kCoins), Unlocked(kMemory)));
    int calls = 0;
    auto checker = Factory().Create(pack.get(), [&](TkConditionChecker& met) {
        ++calls;
        EXPECT_TRUE(met.IsMet());
    });
    checker->Run();
    // Picking the coins meets the first sub-condition, and that result is latched. Removing them
    // does not take it back, so the later pick of kMemory completes the pack although the coins
    // are gone.
    Grant(kCoins);
    run.Resolve<TK::GameBase::IItemRemover>().RemoveItem(kCoins);
    EXPECT_FALSE(checker->IsMet());
    Grant(kMemory);
    EXPECT_TRUE(checker->IsMet());
    EXPECT_EQ(calls, 1);
    Grant(kSchedule);  // latched and disposed: nothing more
    EXPECT_EQ(calls, 1);
}

TEST_F(ConditionTest, TheCallbackSeesAMetDisposedCheckerWithItsContext) {
    TestWaitingChecker* seen = nullptr;
    auto record = Always();
    // Made directly because the factory table has no row for the test checker. The callback and
    // the container are passed just as for the others.
    auto checker = TkConditionCheckerFactory::Make<TestWaitingChecker>(
        record.get(),
        [&](TkConditionChecker& met) {
            seen = dynamic_cast<TestWaitingChecker*>(&met);
            EXPECT_TRUE(met.IsMet());
            // Disposal comes before the report, so the owner's callback meets a checker that no
            // longer holds subscriptions.
            EXPECT_EQ(seen->disposals, 1);
            // any_cast needs the exact type that was stored. The literal 7 assigned below is an
            // int, and reading it as another type would throw.
            EXPECT_EQ(std::any_cast<int>(met.Context), 7);
        },
        run.container);
    auto* waiting = static_cast<TestWaitingChecker*>(checker.get());
    waiting->itemId = kCoins;
    // Set before Run, because the item is owned by then and the callback reads the context while
    // Run is still on the stack.
    checker->Context = 7;
    Grant(kCoins);
    checker->Run();  // owned: met inside Run
    EXPECT_EQ(seen, checker.get());
    EXPECT_EQ(waiting->ownedCalls, 1);

    // The always-met checker too: its callback runs before Run returns.
    bool called = false;
    auto always = Factory().Create(record.get(), [&](TkConditionChecker& met) { called = met.IsMet(); });
    always->Run();
    EXPECT_TRUE(called);
}

TEST_F(ConditionTest, TheWaitingStepWaitsForThePickThroughAnItemUnlockedChecker) {
    auto record = Always();
    auto make = [&](std::int32_t item, int& calls) {
        auto checker = TkConditionCheckerFactory::Make<TestWaitingChecker>(
            record.get(), [&calls](TkConditionChecker&) { ++calls; }, run.container);
        static_cast<TestWaitingChecker*>(checker.get())->itemId = item;
        return checker;
    };
    const std::size_t picksBefore = Bus().SubscriberCount<OnItemPickedSignal>();
    // The callbacks hold references to these counters, so they are declared before the checkers
    // and outlive them.
    int waitedCalls = 0, disposedCalls = 0, unknownCalls = 0;
    auto waited = make(kMemory, waitedCalls);
    auto disposed = make(kSchedule, disposedCalls);
    auto unknown = make(kMemory + 1, unknownCalls);  // no config: never met
    for (auto* c : {waited.get(), disposed.get(), unknown.get()}) c->Run();
    // The two checkers with a known item subscribe once each. The one without a config adds
    // nothing, which makes 2 and not 3.
    EXPECT_EQ(Bus().SubscriberCount<OnItemPickedSignal>() - picksBefore, 2u);
    disposed->Dispose();
    // A pick of some other item reaches the waiting checkers but must not meet them.
    Grant(kCoins);
    EXPECT_EQ(waitedCalls, 0);
    Grant(kMemory);
    Grant(kSchedule);
    Grant(kMemory + 1);
    EXPECT_EQ(waitedCalls, 1);
    EXPECT_EQ(disposedCalls, 0);
    EXPECT_EQ(unknownCalls, 0);
    EXPECT_EQ(static_cast<TestWaitingChecker*>(waited.get())->ownedCalls, 1);
    unknown->Dispose();
    // Nothing is left over: one wait ended by being met, one by Dispose, and the unknown one held
    // no subscription.
    EXPECT_EQ(Bus().SubscriberCount<OnItemPickedSignal>(), picksBefore);
}

// Two checkers on one signal; the first one's callback disposes and drops the second (and
// drops itself): the delivery in progress must not reach the second, which would report a
// second time.
TEST_F(ConditionTest, ACheckerDisposedDuringADeliveryIsNotMetByThatDelivery) {
    auto first = Unlocked(kMemory);
    auto second = Unlocked(kMemory);
    // Declared ahead of both Create calls because the first callback captures b by reference
    // before b has a checker.
    std::shared_ptr<TkConditionChecker> a, b;
    int aCalls = 0, bCalls = 0;
    a = Factory().Create(first.get(), [&](TkConditionChecker&) {
        ++aCalls;
        b->Dispose();
        b.reset();
        a.reset();  // the owner lets go of the reporting checker too
    });
    b = Factory().Create(second.get(), [&](TkConditionChecker&) { ++bCalls; });
    // The order matters: a subscribes first and is expected to hear the pick first, while b is
    // still subscribed. The other way round, b would have reported before a could dispose it.
    a->Run();
    b->Run();
    Grant(kMemory);
    EXPECT_EQ(aCalls, 1);
    EXPECT_EQ(bCalls, 0);
    EXPECT_EQ(a, nullptr);
}

TEST_F(ConditionTest, TheUnlockWatcherGrantsConfigsWhoseConditionsAreMet) {
    // Owned before the watcher runs, so the first dress-up is met inside Run and not by a later
    // pick.
    Grant(kCoins);
    AddConditional<Config::DressUpItemConfig>(kDressUp,
                                              Pack(LogicalRelation::Or, List(Unlocked(kCoins), Never())));
    AddConditional<Config::DressUpItemConfig>(kDressUp + 1, Pack(LogicalRelation::And, {}));  // stays locked
    AddConditional<Config::AnonymousChatConfig>(kAnonymousChat,
                                                Pack(LogicalRelation::And, List(Unlocked(kMemory))));
    AddConditional<Config::AnonymousChatConfig>(kAnonymousChat + 1,
                                                Pack(LogicalRelation::And, List(Always())));
    Grant(kAnonymousChat + 1);  // owned already: no checker

    auto& watcher = run.Resolve<TkUnlockConditionWatcher>();
    // The anonymous-chat entrance of the interaction room hears each chat picked.
    auto entrance = Bus().Connect<Brevant::BusinessLogic::Signals::OnAnonymousChatPickedSignal>([](const auto&) {});
    Engine::Testing::LogCapture log;
    watcher.Run();
    EXPECT_EQ(Count(kDressUp), 1);  // met inside Run
    EXPECT_EQ(Count(kDressUp + 1), 0);
    EXPECT_EQ(Count(kAnonymousChat), 0);
    EXPECT_EQ(Count(kAnonymousChat + 1), 1);
    // Of the four configs, the first dress-up was granted during Run and the second chat was
    // already owned. That leaves two with a live checker.
    EXPECT_EQ(watcher.WatchedCount(), 2u);  // the empty pack and the chat

    // A second login in the same run: the earlier checkers go first, nothing watches twice.
    watcher.Run();
    EXPECT_EQ(watcher.WatchedCount(), 2u);
    // Meets the waiting chat, which is granted and drops out of the count. The empty pack is the
    // one left.
    Grant(kMemory);
    EXPECT_EQ(Count(kAnonymousChat), 1);
    EXPECT_EQ(watcher.WatchedCount(), 1u);
    // Running again must not grant what is already owned, so both counts stay at 1.
    watcher.Run();
    EXPECT_EQ(Count(kDressUp), 1);
    EXPECT_EQ(Count(kAnonymousChat), 1);
    EXPECT_EQ(Problems(log), 0u);
}

TEST_F(ConditionTest, TheUnlockWatcherGrantsAlsoWhenTheItemWasObtainedMeanwhile) {
    AddConditional<Config::AnonymousChatConfig>(kAnonymousChat,
                                                Pack(LogicalRelation::And, List(Unlocked(kMemory))));
    auto& watcher = run.Resolve<TkUnlockConditionWatcher>();
    watcher.Run();
    // Ownership is checked when Run makes the checkers, not again when a condition is met. The
    // chat obtained here in between is therefore granted a second time by the next pick, which
    // gives 2.
    Grant(kAnonymousChat);
    Grant(kMemory);
    EXPECT_EQ(Count(kAnonymousChat), 2);
    EXPECT_EQ(watcher.WatchedCount(), 0u);
}

}  // namespace
}  // namespace Brevant::Business::Condition
