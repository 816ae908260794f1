/*
 * Exercises the request layer end to end through a rules project: acquiring, consuming, removing,
 * saving, backing up and logging in, with a smaller check of the in-memory layer and of the error
 * codes. The fixture registers three item records, and a test drives the request interface, then
 * compares the inventory, the archive counters, the log and the recorded events with exact values.
 * Callbacks are expected to have run by the time a request returns, so the tests read their flags
 * on the next line without waiting. The event recorder notes notifications and signals in one
 * list, which is what lets a test check their relative order.
 */
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "definitions/defined/StoreKey.h"
#include "framework/items/ItemParams.h"
#include "framework/items/ItemSignals.h"
#include "framework/notifications/NotifyKeys.h"
#include "framework/testing/ItemWorld.h"
#include "logic/gameinit/GameFirstLoginState.h"
#include "logic/requests/RequestErrorDef.h"
#include "logic/requests/RequestLocalWithOptionalSaveState.h"
#include "logic/requests/RequestMem.h"
#include "logic/testing/RulesProject.h"
#include "platform/core/testing/LogCapture.h"

namespace Brevant::BusinessLogic::Request {
namespace {

using Engine::LogLevel;
using Keys = TK::Notification::NotifyKeys;
using Testing::RulesProject;
using TK::GameBase::ItemParams;
using TK::GameBase::ItemState;
using Events = std::vector<std::string>;

// One id for each of three item classes: coins become ItemCurrency, the contact ItemContact and
// the schedule ItemSchedule, as the steps of the first test check.
constexpr std::int32_t kCoins = 108001002;
constexpr std::int32_t kContact = 102001001;
constexpr std::int32_t kSchedule = 109001001;
const char* const kUser = "10086";

// Every notification of the item keys and every item signal, in order, as text.
class ItemEvents {
public:
    // Listens from construction on, so a test that wants its set-up left out of the record
    // acquires its items first and creates the recorder afterwards.
    explicit ItemEvents(RulesProject& run) : run_(run) {
        for (std::int32_t key : {Keys::kOnItemPicked, Keys::kOnItemRemoved, Keys::kOnItemConsumed})
            run.notifications.Subscribe(key, this, &ItemEvents::OnNotification);
        Engine::SignalBus& bus = run.Resolve<Engine::SignalBus>();
        // The lambdas capture this, so the recorder has to stay at one address while it is
        // connected.
        picked_ = bus.Connect<Tovarek::Signal::OnItemPickedSignal>(
            [this](const Tovarek::Signal::OnItemPickedSignal& s) {
                events.push_back("picked " + std::to_string(s.Item->ItemId()));
            });
        counted_ = bus.Connect<Tovarek::Signal::OnItemNumChangedSignal>(
            [this](const Tovarek::Signal::OnItemNumChangedSignal& s) {
                events.push_back("count " + std::to_string(s.Item->ItemId()) + " " + std::to_string(s.Prev) +
                                 ">" + std::to_string(s.Curr));
            });
    }
    // Needs the project alive, which holds because tests create the recorder as a local and the
    // fixture that owns the project outlives it.
    ~ItemEvents() {
        for (std::int32_t key : {Keys::kOnItemPicked, Keys::kOnItemRemoved, Keys::kOnItemConsumed})
            run_.notifications.Unsubscribe(key, this, &ItemEvents::OnNotification);
    }
    void OnNotification(const TK::Notification::Notification& n) {
        // A notification may carry the item itself or only its id as a number. Consuming 12 coins
        // is recorded as "10005 108001002", the key followed by the id, whichever form was sent.
        auto* item = n.Data.As<TK::GameBase::ItemBase>();
        events.push_back(std::to_string(n.Key) + " " + std::to_string(item ? item->ItemId() : n.LongValue));
    }
    // Hands over what was recorded and leaves the list empty, so the next comparison covers only
    // what happened since.
    Events Take() { return std::exchange(events, {}); }

    Events events;

private:
    RulesProject& run_;
    // Declared after the event list, so the connections are destroyed before the list that their
    // callbacks write to.
    Engine::SignalConnection picked_;
    Engine::SignalConnection counted_;
};

class RequestTest : public ::testing::Test {
protected:
    // The records are added before a test body runs, because the tests acquire these ids straight
    // away.
    RequestTest() : prefs(Testing::UnwrittenPrefsFile()), run(prefs) {
        run.AddConfig(kCoins, "金币");
        run.AddConfig(kContact, "林雨");
        run.AddConfig(kSchedule, "第一天");
    }
    TK::Interface::IRequest& request() { return run.Request(); }
    TK::GameBase::ItemBase* Owned(std::int32_t id) { return run.Inventory().GetItem(id); }

    // Must stay declared before the project: members are built in declaration order and the
    // project is constructed from these preferences.
    Engine::Prefs prefs;
    RulesProject run;
};

TEST_F(RequestTest, AcquiringMakesNewIdsAndRaisesHeldOnes) {
    // One acquisition and the state expected after it. The count is the running total, not the
    // amount added by the step.
    struct Step {
        std::int32_t id;
        std::int32_t num;
        const char* className;
        std::int32_t count;
        Events events;
    };
    // The steps share one inventory, so their order matters: 30 coins and then 5 give 35, and only
    // the first of the two announces a pick. For a new item with a number, the count signal comes
    // before the notification and the pick signal.
    const Step steps[] = {
        {kContact,
         0,
         "ItemContact",
         0,
         {"10002 102001001", "picked 102001001"}},  // an unlock: no count signal
        {kContact, 0, "ItemContact", 0, {}},        // held, count 0: nothing
        {kCoins, 30, "ItemCurrency", 30, {"count 108001002 0>30", "10002 108001002", "picked 108001002"}},
        {kCoins, 5, "ItemCurrency", 35, {"count 108001002 30>35"}},
        {kSchedule, 1, "ItemSchedule", 1, {"count 109001001 0>1", "10002 109001001", "picked 109001001"}},
    };
    ItemEvents events(run);
    for (const Step& step : steps) {
        // Names the step in a failure message, since the checks below are the same lines for all
        // steps.
        SCOPED_TRACE(testing::Message() << step.id << " x" << step.num);
        bool succeeded = false;
        request().AcquireItem(
            step.id, step.num, [&] { succeeded = true; },
            [](std::int32_t, const std::string&) { ADD_FAILURE() << "the request layer never fails"; });
        EXPECT_TRUE(succeeded);
        TK::GameBase::ItemBase* item = Owned(step.id);
        // Stops the test on a missing item, because the lines below dereference it.
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetType().Name(), step.className);
        EXPECT_EQ(item->Num(), step.count);
        EXPECT_EQ(item->State, ItemState::Default);
        EXPECT_EQ(events.Take(), step.events);
    }
    EXPECT_TRUE(request().HasItem(kContact));
    // An id that no step acquires, to show that the look-up does not simply answer true.
    EXPECT_FALSE(request().HasItem(102001002));
}

TEST_F(RequestTest, TwoEntriesForOneNewIdCreateItThenRaiseIt) {
    ItemEvents events(run);
    ItemParams* list = ItemParams::Create();
    // Both entries stay in the list under the same id. The first creates the item with 10, the
    // second finds it held and raises it to 30, so one pick and two count changes are expected.
    list->AddNoCheck(kCoins, 10, ItemState::Default);
    list->AddNoCheck(kCoins, 20, ItemState::Finished);  // entry states are ignored
    bool succeeded = false;
    request().AcquireItems(*list, [&] { succeeded = true; });
    // Lists come from Create and are given back with Dispose by the caller; the request has
    // finished with the list by then, as its callback has already run.
    list->Dispose();
    EXPECT_TRUE(succeeded);
    EXPECT_EQ(Owned(kCoins)->Num(), 30);
    EXPECT_EQ(events.Take(), (Events{"count 108001002 0>10", "10002 108001002", "picked 108001002",
                                     "count 108001002 10>30"}));

    ItemParams* empty = ItemParams::Create();
    // Reset so that the final check can only be met by the empty list's own callback: having
    // nothing to acquire still counts as success.
    succeeded = false;
    request().AcquireItems(*empty, [&] { succeeded = true; });
    empty->Dispose();
    EXPECT_TRUE(succeeded);
}

TEST_F(RequestTest, ConsumingLowersOwnedItemsOnlyAndPublishesTheId) {
    // Acquired before the recorder exists, so the events below start with the consumption.
    request().AcquireItem(kCoins, 30);
    ItemEvents events(run);
    Engine::Testing::LogCapture log;
    int succeeded = 0;
    request().ConsumeItem(kCoins, 12, [&] { ++succeeded; });
    EXPECT_EQ(Owned(kCoins)->Num(), 18);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Request::ConsumeItem:108001002 x 12"));
    EXPECT_EQ(events.Take(), (Events{"count 108001002 30>18", "10005 108001002"}));

    // No lower bound: the callers check the balance first.
    request().ConsumeItem(kCoins, 20, [&] { ++succeeded; });
    // 18 held minus 20 consumed leaves -2; the item stays in the inventory with a negative count.
    EXPECT_EQ(Owned(kCoins)->Num(), -2);
    events.Take();

    // An id not owned: nothing changes, nothing is published.
    const std::size_t held = run.Inventory().Count();
    request().ConsumeItem(kContact, 1, [&] { ++succeeded; });
    EXPECT_EQ(run.Inventory().Count(), held);
    EXPECT_FALSE(request().HasItem(kContact));
    EXPECT_TRUE(events.Take().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[Request]ConsumeItem:102001001 is not owned"));
    // All three calls reported success, including the one for an id that is not owned, so a caller
    // cannot use the callback to learn whether anything was taken.
    EXPECT_EQ(succeeded, 3);
}

TEST_F(RequestTest, RemovalsAndTheOperationsThatChangeNothing) {
    request().AcquireItem(kCoins, 3);
    request().AcquireItem(kContact, 1);
    // Cleared because the two acquisitions above come before the part under test.
    run.Inventory().IsDirty = false;
    ItemEvents events(run);
    Engine::Testing::LogCapture log;

    request().RemoveItem(kCoins);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[Request]RemoveItem:108001002"));
    EXPECT_FALSE(request().HasItem(kCoins));
    // Cleared again after the real removal, so the mark checked below can only come from the
    // second, empty one.
    run.Inventory().IsDirty = false;
    request().RemoveItem(kCoins);  // not held: nothing but the dirty mark
    EXPECT_TRUE(run.Inventory().IsDirty);

    ItemParams* list = ItemParams::Create();
    // The entry asks for 5 although the contact was acquired with 1: a removal takes the whole
    // item and does not subtract the number.
    list->Add(kContact, 5, ItemState::Default);
    request().RemoveItems(*list);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[Request]RemoveItems:[ItemParams Count = 1, Items = "));
    list->Dispose();
    EXPECT_FALSE(request().HasItem(kContact));
    // Two notifications for three removals, as the repeated one for the coins publishes nothing.
    // No count signal accompanies a removal.
    EXPECT_EQ(events.Take(), (Events{"10003 108001002", "10003 102001001"}));

    int calls = 0;
    // A purchase logs and reports success but grants nothing here, whereas the bonus below does
    // add its 2.
    request().PurchaseItem(kSchedule, 2, [&] { ++calls; });
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Request::PurchaseItem - 109001001x2"));
    EXPECT_FALSE(request().HasItem(kSchedule));
    request().BonusItem(kSchedule, 2, "scenario", [&] { ++calls; });
    EXPECT_EQ(Owned(kSchedule)->Num(), 2);
    request().Logout([&] { ++calls; });
    EXPECT_EQ(calls, 3);
    request().Reload([&] { ++calls; });
    request().FlushToDisk([&] { ++calls; });
    EXPECT_EQ(calls, 3);  // these call nothing
}

TEST_F(RequestTest, TheSwitchTurnsSavingOffAndOn) {
    request().FastLogin(kUser);
    // The setter and the getter are bound under separate names, and the last check of this test
    // shows that both lead to one object.
    auto& state = run.Resolve<Storage::ISetValue<bool>>("SetRequestLocalWithOptionalSaveState");
    auto& query = run.Resolve<Storage::IGetValue<bool>>("QueryRequestLocalWithOptionalSaveState");
    EXPECT_TRUE(query.Get());  // absent: on

    std::vector<bool> told;
    query.Subscribe([&](bool value) { told.push_back(value); });
    int saved = 0;
    // Read after the login, so that writes made while logging in do not enter the comparison.
    const int writes = run.archive.SaveCount();
    state.Set(false);
    EXPECT_EQ(prefs.GetInt(Defined::StoreKey::RequestLocalWithOptionalSaveEnabled, -1), 0);
    // With saving off neither callback runs, which is why both raise the same counter and it must
    // stay 0. A caller that waits for an answer would get none.
    request().Save([&] { ++saved; }, [&](std::int32_t, const std::string&) { ++saved; });
    EXPECT_EQ(run.archive.SaveCount(), writes);
    EXPECT_EQ(saved, 0);

    state.Set(true);
    EXPECT_EQ(prefs.GetInt(Defined::StoreKey::RequestLocalWithOptionalSaveEnabled, -1), 1);
    request().Save([&] { ++saved; });
    EXPECT_EQ(run.archive.SaveCount(), writes + 1);
    EXPECT_EQ(saved, 1);
    // The subscriber heard one value for each Set, in order, and nothing for the moment of
    // subscribing.
    EXPECT_EQ(told, (std::vector<bool>{false, true}));

    // Only the integer 1 is on; deleting the preference is on again.
    prefs.SetInt(Defined::StoreKey::RequestLocalWithOptionalSaveEnabled, 2);
    EXPECT_FALSE(query.Get());
    // The text "1" does not count as the integer 1, so a preference of the wrong type reads as
    // off, unlike an absent one.
    prefs.SetString(Defined::StoreKey::RequestLocalWithOptionalSaveEnabled, "1");
    EXPECT_FALSE(query.Get());
    prefs.DeleteKey(Defined::StoreKey::RequestLocalWithOptionalSaveEnabled);
    EXPECT_TRUE(query.Get());
    // Both references are cast to the concrete class first, since two interfaces of one object may
    // have different addresses. A cast to the wrong class would throw and fail the test.
    EXPECT_EQ(&dynamic_cast<RequestLocalWithOptionalSaveState&>(query),
              &dynamic_cast<RequestLocalWithOptionalSaveState&>(state));
}

TEST_F(RequestTest, BackupSavesThroughTheSwitchThenCopiesTheArchive) {
    request().FastLogin(kUser);
    request().AcquireItem(kCoins, 7);
    Engine::Testing::LogCapture log;
    bool succeeded = false;
    request().Backup("backup_109001001_第一天", [&] { succeeded = true; });
    EXPECT_TRUE(succeeded);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Request::Backup backup_109001001_第一天"));
    // The backup equals the user's archive, and the next check finds the coins acquired after the
    // login in it, so the current state was written before the copy was made.
    EXPECT_EQ(run.archive.Text("backup_109001001_第一天"), run.archive.Text(kUser));
    EXPECT_NE(run.archive.Text(kUser).find("108001002"), std::string::npos);

    // Saving off: the backup copies the archive as it last was.
    run.Resolve<Storage::ISetValue<bool>>("SetRequestLocalWithOptionalSaveState").Set(false);
    request().AcquireItem(kContact, 1);
    // Taken after the contact is acquired, so the unchanged count below speaks for the backup
    // alone.
    const int writes = run.archive.SaveCount();
    succeeded = false;
    request().Backup("backup_2", [&] { succeeded = true; });
    EXPECT_TRUE(succeeded);
    EXPECT_EQ(run.archive.SaveCount(), writes);
    // The contact was acquired while saving was off, so its id is absent from the copy although
    // the backup reported success.
    EXPECT_EQ(run.archive.Text("backup_2").find("102001001"), std::string::npos);
}

TEST_F(RequestTest, FastLoginRegistersAnUnknownUserAndLogsInAKnownOne) {
    auto& firstLogin = run.Resolve<GameInit::GameFirstLoginState>();
    bool succeeded = false;
    request().FastLogin(kUser, [&] { succeeded = true; });
    EXPECT_TRUE(succeeded);
    EXPECT_TRUE(firstLogin.Get());
    EXPECT_TRUE(run.archive.ArchiveExists(kUser));
    // Registering an unknown user also loads the archive once; the second login brings the count
    // to 2.
    EXPECT_EQ(run.archive.LoadCount(), 1);

    request().FastLogin(kUser);
    EXPECT_FALSE(firstLogin.Get());
    EXPECT_EQ(run.archive.LoadCount(), 2);
    // The flag was false after the repeated login, so finding it true again shows that registering
    // sets it without going through FastLogin.
    request().Register("10010");  // Register and Login are reachable on their own as well
    EXPECT_TRUE(firstLogin.Get());
}

// The in-memory layer alone: no archive, logins and saves only succeed.
TEST(RequestMemTest, LogsInAndSavesWithoutAnArchive) {
    // Declared before the request object, which is given references to its parts, so it is
    // destroyed after it.
    TK::Testing::ItemWorld world;
    RequestMem mem;
    mem.Construct(world.inventory, world.factory, world.notifications);
    int calls = 0;
    mem.FastLogin(kUser, [&] { ++calls; });
    mem.Login(kUser, [&] { ++calls; });
    mem.Save([&] { ++calls; });
    EXPECT_EQ(calls, 3);
    mem.Backup("b", [&] { ++calls; });
    // Still 3: this layer's backup does not call back, unlike its logins and its save.
    EXPECT_EQ(calls, 3);
    mem.AcquireItem(TK::Testing::kCoinId, 4);
    EXPECT_EQ(world.inventory.ItemCount(TK::Testing::kCoinId), 4);
}

TEST(RequestErrorDefTest, MessagesAreTheCodesInDecimal) {
    // The message is just the number as text, so anything readable for the player has to be looked
    // up from it elsewhere.
    EXPECT_EQ(RequestErrorDef::GetErrMsg(RequestErrorDef::ErrCode_ItemNotEnough), "110001004");
    EXPECT_EQ(RequestErrorDef::ErrCode_DupSkin, 110001001);
    EXPECT_EQ(RequestErrorDef::ErrCode_NotEnoughCoin, 110001007);
}

}  // namespace
}  // namespace Brevant::BusinessLogic::Request
