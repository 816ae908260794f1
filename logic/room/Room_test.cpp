// The interaction room over the real request layer, red dots, signals and archive: its
// automatic unlocks, the vent-prop day, the props, the sign-in desk, the cat's season, the
// contact settings, the app unlocker and the voice-line unlocker.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "definitions/configs/PhoneConfigs.h"
#include "definitions/configs/RoomConfigs.h"
#include "definitions/configs/ScheduleConfigs.h"
#include "framework/inventory/IItemGetter.h"
#include "logic/commodity/IScheduleUnlockerSeam.h"
#include "logic/contact/IContactItem.h"
#include "logic/reddot/IRedDotNode.h"
#include "logic/room/InteractionRoomApp.h"
#include "logic/room/InteractionRoomContactSetting.h"
#include "logic/room/RecordedUtteranceUnlocker.h"
#include "logic/room/ItemInteractionRoom.h"
#include "logic/room/ItemProp.h"
#include "logic/room/SignInDesk.h"
#include "logic/room/StrokeCat.h"
#include "logic/schedule/ItemSchedule.h"
#include "logic/signals/RoomSignals.h"
#include "logic/signals/ScheduleSignals.h"
#include "logic/testing/RulesProject.h"
#include "platform/app/testing/EngineTest.h"
#include "platform/core/Random.h"
#include "platform/core/testing/LogCapture.h"
#include "platform/di/SignalBus.h"
#include "platform/scene/GameObject.h"

namespace Brevant::BusinessLogic::InteractiveRoom {
namespace {

namespace Cfg = Brevant::Config;
using Engine::DateTime;
using Engine::DateTimeKind;
using Testing::RulesProject;

// Both the login name and the key of the saved text, so a second project finds what the first one
// saved.
constexpr const char* kUser = "player_one";
constexpr std::int32_t kRoom = 101001016;
// kCloth is marked for automatic unlock in each Project; kOtherCloth only when laterRecords is
// set, which lets the tests tell an automatic grant from an earned one.
constexpr std::int32_t kCloth = 129005001, kOtherCloth = 129005002, kStory = 122001001, kVent = 131002001;
constexpr std::int32_t kPlainProp = 131002002;  // a vent-prop id whose record is a plain prop
constexpr std::int32_t kContact = 102001002;
constexpr std::int32_t kUnlockSchedule = 109001002, kFollowUp = 109001008;

// Hour and minute default to 0, so Local(2024, 1, 1) is midnight at the start of that day.
DateTime Local(int y, int mo, int d, int h = 0, int mi = 0) { return DateTime(y, mo, d, h, mi, 0, 0, DateTimeKind::Local); }

template <class T>
T* Add(RulesProject& project, std::int32_t id) {
    return project.AddRecord<T>(id);
}

// A contact as the vent prop sees it: the property updates it was asked for.
struct RecordingContact final : VornChat::Contact::IContactItem {
    ENGINE_TYPE(RecordingContact, VornChat::Contact::IContactItem)
    std::vector<std::pair<Defined::ContactPropertyType, std::int32_t>> updates;
    // Keeps each call in order, so a test can compare the whole list and notice a missing or an
    // extra update.
    void UpdateProperty(Defined::ContactPropertyType type, std::int32_t amount) override {
        updates.emplace_back(type, amount);
    }
    std::int32_t QueryPropertyValue(Defined::ContactPropertyType) const override { return 0; }
};

// Stands in for the schedule unlocker and notes the ids it is offered. A null schedule is noted as
// 0, so an offer without a schedule still shows up against an expected empty list.
struct RecordingUnlocker final : Commodity::IScheduleUnlockerSeam {
    ENGINE_TYPE(RecordingUnlocker, Commodity::IScheduleUnlockerSeam)
    std::vector<std::int32_t> offered;
    void TryToUnlock(const Cfg::ScheduleConfig* schedule) override { offered.push_back(schedule ? schedule->Id : 0); }
};

// A logged-in project with a fixed clock and a small set of records. prefs is declared before
// rules because rules is built with it, and members are destroyed in reverse order.
struct Project {
    Engine::Prefs prefs{Testing::UnwrittenPrefsFile()};
    std::unique_ptr<RulesProject> rules;
    // `laterRecords`: an update's content, with one more record of each kind marked for unlock.
    explicit Project(const TK::Testing::InMemoryArchive* earlier = nullptr, bool laterRecords = false) {
        // With an earlier archive the project is built over that saved data for kUser; without one
        // it starts fresh.
        rules = earlier ? std::make_unique<RulesProject>(prefs, earlier, std::vector<std::string>{kUser})
                        : std::make_unique<RulesProject>(prefs);
        // The clock and the records are set up before the login at the end, so the login already
        // sees them.
        rules->clock.Set(Local(2024, 1, 26, 10, 0));
        Add<Cfg::AppConfig>(*rules, kRoom);
        Add<Cfg::ClothConfig>(*rules, kCloth)->IsAutoUnlock = true;
        // The record exists in both variants and only its mark changes. An update is thus played
        // as a cloth that becomes automatic after the save was made.
        Add<Cfg::ClothConfig>(*rules, kOtherCloth)->IsAutoUnlock = laterRecords;
        Add<Cfg::StoryConfig>(*rules, kStory)->IsAutoUnlock = true;
        auto* vent = Add<Cfg::VentPropConfig>(*rules, kVent);
        vent->IsAutoUnlock = true;
        // The amount one use of the vent prop passes to UpdateProperty; the free-use test expects
        // this 3 for each use.
        vent->InteractionPointNum = 3;
        Add<Cfg::PropConfig>(*rules, kPlainProp);
        Add<Cfg::ContactConfig>(*rules, kContact);
        for (std::int32_t id : {kUnlockSchedule, kFollowUp}) Add<Cfg::ScheduleConfig>(*rules, id);
        rules->LoginOnGameScene(kUser);
    }
    template <class T = TK::GameBase::ItemBase>
    T* Item(std::int32_t id) {
        // Gives null for an item that is not owned, which the tests use as their ownership check.
        return rules->Resolve<TK::GameBase::IItemGetter>().GetItem<T>(id);
    }
    ItemInteractionRoom* Room() { return rules->Resolve<InteractionRoomGetter>().Get(); }
    // Saves into the project's own archive first and then copies the text to the device. The
    // device is declared outside the project's scope, so it can feed the next project after this
    // one is gone.
    void SaveTo(TK::Testing::InMemoryArchive& device) {
        rules->Request().Save([] {});
        device.SetText(kUser, rules->archive.Text(kUser));
    }
};

// Acquires the room in a first project, saves, and opens the save in a second one where one more
// cloth is marked. The room must bring the marked items along on the pick, and catch up on the new
// mark after the update without a second pick.
TEST(InteractionRoomTest, TheRoomOwnsWhatIsMarkedForUnlockAlsoAfterAnUpdate) {
    TK::Testing::InMemoryArchive device;
    {
        // The inner scope ends the first project before the second is built, so only the saved
        // text links the two.
        Project first;
        EXPECT_EQ(first.Room(), nullptr);
        int props = 0;
        auto connection = first.rules->Resolve<Engine::SignalBus>().Connect<Signals::OnPropPickedSignal>(
            [&](const Signals::OnPropPickedSignal& s) { props += s.PropConfig && s.PropConfig->Id == kVent; });
        first.rules->Request().AcquireItem(kRoom, 1);
        ASSERT_NE(first.Room(), nullptr);
        for (std::int32_t id : {kCloth, kStory, kVent}) EXPECT_NE(first.Item(id), nullptr) << id;
        // Not marked in this first project, so acquiring the room must leave it alone.
        EXPECT_EQ(first.Item(kOtherCloth), nullptr);
        EXPECT_EQ(props, 1);
        auto& node = first.rules->Resolve<RedDot::IRedDotNode>(902001018);
        EXPECT_TRUE(node.Get(kRoom, false));
        // The red dot follows the room's dirty flag: lit after the pick, out once the flag is
        // cleared. Clearing it before the save is also what lets the second project expect a clean
        // room.
        first.Room()->SetIsDirty(false);
        EXPECT_FALSE(node.Get(kRoom, false));
        first.SaveTo(device);
    }
    Project second(&device, /*laterRecords=*/true);
    ASSERT_NE(second.Room(), nullptr);
    ASSERT_NE(second.Item(kOtherCloth), nullptr);
    EXPECT_EQ(second.Item(kOtherCloth)->Num(), 1);
    // The cloth granted after the update does not make the room dirty again.
    EXPECT_FALSE(second.Room()->IsDirty());
}

// The first use of each calendar day is free, whatever the hour; the day survives a restart.
TEST(InteractionRoomTest, TheFreeVentPropUseComesBackEachDay) {
    TK::Testing::InMemoryArchive device;
    {
        Project first;
        first.rules->Request().AcquireItem(kRoom, 1);
        // The prop was never acquired directly; it comes with the room, being marked for automatic
        // unlock.
        auto* prop = first.Item<VentProp::ItemVentProp>(kVent);
        ASSERT_NE(prop, nullptr);
        RecordingContact contact;
        struct Step {
            DateTime at;
            bool use;
            bool freeAfter;
        };
        // Each step sets the clock, uses the prop if asked, and then checks whether a free use is
        // left. At 23:59 the free use of 10:00 still counts; one minute later the date has changed
        // and it is back, although far fewer than 24 hours have passed.
        const Step steps[] = {
            {Local(2024, 1, 26, 10, 0), false, true},   // never used
            {Local(2024, 1, 26, 10, 0), true, false},   // the free one
            {Local(2024, 1, 26, 23, 59), true, false},  // paid, same day
            {Local(2024, 1, 27, 0, 0), false, true},    // midnight
            {Local(2024, 1, 27, 8, 0), true, false},
        };
        for (const Step& step : steps) {
            SCOPED_TRACE(step.at.ToString());
            first.rules->clock.Set(step.at);
            if (step.use) prop->Use(contact);
            EXPECT_EQ(first.Room()->CanFreeUseVentProp(), step.freeAfter);
        }
        using P = Defined::ContactPropertyType;
        // Three of the five steps use the prop, so three updates of 3 are expected: the paid use
        // gives the contact the same points as a free one. The extra parentheses keep the commas
        // of the list inside one macro argument.
        EXPECT_EQ(contact.updates, (decltype(contact.updates){{P::InteractionPoint, 3}, {P::InteractionPoint, 3},
                                                               {P::InteractionPoint, 3}}));
        first.SaveTo(device);
    }
    Project second(&device);
    // The last use before the save was on the 27th at 08:00, so that evening is still spent and
    // the 28th is free again.
    second.rules->clock.Set(Local(2024, 1, 27, 20, 0));
    EXPECT_FALSE(second.Room()->CanFreeUseVentProp());
    second.rules->clock.Set(Local(2024, 1, 28, 0, 1));
    EXPECT_TRUE(second.Room()->CanFreeUseVentProp());
}

// A prop whose record is not a vent prop changes nothing and says which prop it is.
TEST(InteractionRoomTest, AVentPropWithoutItsRecordIsNotUsed) {
    Project project;
    project.rules->Request().AcquireItem(kRoom, 1);
    project.rules->Request().AcquireItem(kPlainProp, 1);
    auto* prop = project.Item<VentProp::ItemVentProp>(kPlainProp);
    ASSERT_NE(prop, nullptr);
    // The item exists as a vent prop, but its record is of another type, so it has no vent config
    // to work with.
    EXPECT_EQ(prop->VentConfig(), nullptr);
    // Counts the use signal, which is what marks the day's free use as spent in the room. It must
    // stay at 0 when the use is refused.
    int used = 0;
    auto connection = project.rules->Resolve<Engine::SignalBus>().Connect<Signals::OnUseVentPropSignal>(
        [&](const Signals::OnUseVentPropSignal&) { ++used; });
    RecordingContact contact;
    // Capturing starts just before the use, so the expected error is looked for in that call's
    // output and not in the setup's.
    Engine::Testing::LogCapture log;
    prop->Use(contact);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "131002002"));
    EXPECT_TRUE(contact.updates.empty());
    EXPECT_EQ(used, 0);
    EXPECT_TRUE(project.Room()->CanFreeUseVentProp());
}

// The room's subscription goes with the item: after a reload only the new item hears a use,
// and after a removal a use reaches nothing that is gone.
TEST(InteractionRoomTest, TheRoomsSubscriptionEndsWithTheItem) {
    Project project;
    project.rules->Request().AcquireItem(kRoom, 1);
    // Saved before the reload so that the room comes back with it. The room pointer is fetched
    // only afterwards, since the reload replaces the item.
    project.rules->Request().Save([] {});
    project.rules->Request().Reload();
    ItemInteractionRoom* room = project.Room();
    ASSERT_NE(room, nullptr);
    auto& bus = project.rules->Resolve<Engine::SignalBus>();
    const auto* vent = project.rules->configs.GetConfig<Cfg::VentPropConfig>(kVent);
    // Fired directly on the bus, with no prop involved, so the changed free use can only come from
    // the room's own subscription.
    bus.Fire(Signals::OnUseVentPropSignal(vent));
    EXPECT_FALSE(room->CanFreeUseVentProp());
    EXPECT_TRUE(bus.IsSubscribed<Signals::OnUseVentPropSignal>(room, &ItemInteractionRoom::OnUseVentProp));
    project.rules->Request().RemoveItem(kRoom);
    EXPECT_EQ(project.Room(), nullptr);
    // No expectation follows: the point is that firing with the room removed completes without
    // calling into the old item.
    bus.Fire(Signals::OnUseVentPropSignal(vent));
}

TEST(InteractionRoomTest, SignInOncePerLocalDay) {
    TK::Testing::InMemoryArchive device;
    {
        Project first;
        auto& desk = first.rules->Resolve<SignInDesk>();
        struct Step {
            DateTime at;
            bool signedIn;
        };
        // The first sign-in of a date succeeds and a repeat on the same date fails. Two minutes
        // across midnight, from 23:59 to 00:01, are enough for the next one.
        const Step steps[] = {
            {Local(2024, 1, 26, 23, 59), true},
            {Local(2024, 1, 26, 23, 59), false},
            {Local(2024, 1, 27, 0, 1), true},
            {Local(2024, 1, 27, 18, 0), false},
            {Local(2024, 1, 26, 12, 0), true},  // set back to a listed day: not listed twice
        };
        for (const Step& step : steps) {
            SCOPED_TRACE(step.at.ToString());
            first.rules->clock.Set(step.at);
            EXPECT_EQ(desk.TryToSignIn(), step.signedIn);
        }
        // Three sign-ins succeeded but only two dates are listed, because the 26th was signed
        // twice.
        EXPECT_EQ(desk.SignInDates(), (std::vector<std::string>{"2024-01-26", "2024-01-27"}));
        // The last time follows the latest successful sign-in, even when the clock was set back,
        // so it is noon on the 26th and not the 27th.
        EXPECT_EQ(desk.LastSignInUnixTime(), Local(2024, 1, 26, 12, 0).ToUnixTimeMilliseconds());
        first.SaveTo(device);
    }
    Project second(&device);
    second.rules->clock.Set(Local(2024, 1, 26, 13, 0));
    auto& desk = second.rules->Resolve<SignInDesk>();
    // Refused because the restored last sign-in is on the same day. The date being listed would
    // not be enough, as the set-back step above succeeded on a listed day.
    EXPECT_FALSE(desk.TryToSignIn());
    EXPECT_EQ(desk.SignInDates().size(), 2u);
}

TEST(InteractionRoomTest, TheCatsSeasonIncludesBothEndsAndItsCoinsExcludeTheTop) {
    StrokeCatConfig config;
    config.BeginDate = "2024-01-01";
    // The end is an exact moment, not a whole day: midnight on the 31st is still in season and
    // 00:01 is already out. The begin date, given without a time, counts from midnight.
    config.EndDate = "2024-12-31 00:00:00";
    config.GCoinRange = {5, 10};
    TK::Testing::ManualDateTime clock;
    StrokeCatStateGetter getter;
    // Constructed by hand with a local config and clock, so no project or container is needed.
    getter.Construct(config, clock);
    struct Case {
        DateTime at;
        bool can;
    };
    for (Case c : {Case{Local(2023, 12, 31, 23, 59), false}, Case{Local(2024, 1, 1), true},
                   Case{Local(2024, 12, 31), true}, Case{Local(2024, 12, 31, 0, 1), false}}) {
        clock.Set(c.at);
        EXPECT_EQ(getter.CanStrokeCat(), c.can) << c.at.ToString();
    }
    // The fixed seed makes the draws the same on each run, so the check that every amount turns up
    // cannot fail by chance now and then.
    Engine::Random random(20240126);
    std::vector<int> seen(11, 0);
    // The 11 slots cover amounts 0 to 10, and at() throws for anything beyond them. For the range
    // {5, 10} the amounts 5 to 9 must each be seen and 10 never.
    for (int i = 0; i < 400; ++i) ++seen.at(static_cast<std::size_t>(config.DrawCoins(random)));
    for (int amount = 0; amount <= 10; ++amount) EXPECT_EQ(seen[amount] > 0, amount >= 5 && amount <= 9) << amount;
    // An empty list gives no line at all. A list of one makes the random pick certain, so its text
    // can be compared.
    EXPECT_FALSE(config.GetRandomFirstStrokeLine(random).has_value());
    config.NotFirstStrokeLines = {"喵"};
    EXPECT_EQ(config.GetRandomNotFirstStrokeLine(random), std::optional<std::string>("喵"));
}

TEST(InteractionRoomTest, AContactWithoutARoomSettingIsNamedInTheError) {
    Project project;
    InteractionRoomContactSetting settings;
    settings.contactSettings.resize(2);
    const auto* contact = project.rules->configs.GetConfig<Cfg::ContactConfig>(kContact);
    // The first setting names its contact by id only and the second through its target record.
    // Both forms of Get must pass over the first and find the second.
    settings.contactSettings[0].ContactConfig.Id = 102001001;
    settings.contactSettings[1].ContactConfig.SetTarget(contact);
    EXPECT_EQ(settings.Get(contact), &settings.contactSettings[1]);
    EXPECT_EQ(settings.Get(kContact), &settings.contactSettings[1]);
    Engine::Testing::LogCapture log;
    // An id that neither setting has gives null, and the error must carry that id so that the
    // missing entry can be found.
    EXPECT_EQ(settings.Get(102001009), nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "[InteractionRoomContactSetting] 未找到联系人102001009的配置"));
}

class InteractionRoomAppUnlockerTest : public Engine::Testing::EngineTest {};

// Already finished: granted at start. Not yet: granted at that schedule's finish, once. An
// unset follow-up offers nothing.
TEST_F(InteractionRoomAppUnlockerTest, GrantsTheRoomWhenItsScheduleIsFinished) {
    struct Case {
        const char* name;
        bool finishedBefore;
        std::int32_t followUp;
        std::vector<std::int32_t> offered;
    };
    const Case cases[] = {
        {"finished before the scene", true, kFollowUp, {kFollowUp}},
        {"finished later", false, kFollowUp, {kFollowUp}},
        {"no follow-up", false, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Project project;
        RecordingUnlocker unlocker;
        project.rules->Request().AcquireItem(kUnlockSchedule, 1);
        project.rules->Request().AcquireItem(109001001, 1);
        auto* schedule = project.Item<Schedule::ItemSchedule>(kUnlockSchedule);
        ASSERT_NE(schedule, nullptr);
        if (c.finishedBefore) schedule->Finish();
        Engine::GameObject& object = Engine::GameObject::Create("Unlocker");
        auto& component = object.AddComponent<InteractionRoomAppUnlocker>();
        component.unlockSchedule = kUnlockSchedule;
        component.scheduleUnlockedWithApp = c.followUp;
        // The component is built by hand, so its two schedule fields are set first and Begin is
        // called directly instead of waiting for Start.
        component.Construct(project.rules->Resolve<Engine::SignalBus>(),
                            project.rules->Resolve<TK::GameBase::IItemUpdater>(),
                            project.rules->Resolve<TK::Interface::IConfigGetter>(), &unlocker);
        component.Begin();
        EXPECT_EQ(project.Room() != nullptr, c.finishedBefore);
        // A finish of some other schedule must change nothing, so the room is there only if its
        // own schedule was finished earlier.
        project.Item<Schedule::ItemSchedule>(109001001)->Finish();  // another schedule
        EXPECT_EQ(project.Room() != nullptr, c.finishedBefore);
        if (!c.finishedBefore) schedule->Finish();
        ASSERT_NE(project.Room(), nullptr);
        EXPECT_EQ(unlocker.offered, c.offered);
        // The same finish arrives again, and the list of offers must stay as it was: one entry, or
        // none where no follow-up is set.
        project.rules->Resolve<Engine::SignalBus>().Fire(Signals::OnScheduleFinishedSignal(schedule->Config()));
        EXPECT_EQ(unlocker.offered, c.offered);
        Engine::Destroy(object);
        Frame();
    }
}

class RecordedUtteranceUnlockerTest : public Engine::Testing::EngineTest {};

// Lines come from a finished schedule (two at once), an owned cloth or an owned dress-up line;
// what was earned before the unlocker ran is granted at its start; a replayed finish or a second
// pick grants nothing more, and a grant is always count 1.
TEST_F(RecordedUtteranceUnlockerTest, GrantsEachEarnedLineOnceWithCountOne) {
    constexpr std::int32_t kLine = 129002001, kBySchedule1 = 130001001, kBySchedule2 = 130001002,
                           kByCloth = 130001003, kByLine = 130001004;
    struct Case {
        const char* name;
        bool earnedBefore;
    };
    for (const Case& c : {Case{"earned before it ran", true}, Case{"earned while it runs", false}}) {
        SCOPED_TRACE(c.name);
        Project project;
        Cfg::RecordUtteranceUnlockMapConfig map;
        auto* schedule = project.rules->configs.GetConfig<Cfg::ScheduleConfig>(kUnlockSchedule);
        // Keys and values are filled in step, as the unlocker pairs them by index. The single
        // schedule entry holds two lines, while the cloth and line maps hold one each.
        map.ScheduleRecordedUtteranceMap.keys.emplace_back().SetTarget(schedule);
        auto& lines = map.ScheduleRecordedUtteranceMap.values.emplace_back();
        for (std::int32_t id : {kBySchedule1, kBySchedule2, kByCloth, kByLine})
            Add<Cfg::RecordedUtteranceConfig>(*project.rules, id);
        auto line = [&](std::int32_t id) { return project.rules->configs.GetConfig<Cfg::RecordedUtteranceConfig>(id); };
        lines.RecordedUtteranceConfigs.emplace_back().SetTarget(line(kBySchedule1));
        lines.RecordedUtteranceConfigs.emplace_back().SetTarget(line(kBySchedule2));
        // This cloth is not marked for automatic unlock here, so it is owned only once earn()
        // acquires it.
        map.ClothRecordedUtteranceMap.keys.emplace_back().SetTarget(project.rules->configs.GetConfig<Cfg::ClothConfig>(kOtherCloth));
        map.ClothRecordedUtteranceMap.values.emplace_back().SetTarget(line(kByCloth));
        map.LineRecordedUtteranceMap.keys.emplace_back().SetTarget(Add<Cfg::LineConfig>(*project.rules, kLine));
        map.LineRecordedUtteranceMap.values.emplace_back().SetTarget(line(kByLine));
        auto& request = project.rules->Request();
        // Acquired up front because earn() finishes the item, and that needs it to be in the
        // inventory.
        request.AcquireItem(kUnlockSchedule, 1);
        auto earn = [&] {
            project.Item<Schedule::ItemSchedule>(kUnlockSchedule)->Finish();
            request.AcquireItem(kOtherCloth, 1);
            request.AcquireItem(kLine, 1);
        };
        if (c.earnedBefore) earn();
        auto& bus = project.rules->Resolve<Engine::SignalBus>();
        // Taken before the component exists, since other parts of the project may listen to the
        // same signal. The closing check compares with this number and not with 0.
        const auto listenersBefore = bus.SubscriberCount<Signals::OnScheduleFinishedSignal>();
        Engine::GameObject& object = Engine::GameObject::Create("Unlocker");
        auto& unlocker = object.AddComponent<RecordedUtteranceUnlocker>();
        unlocker.Construct(project.rules->Resolve<Engine::SignalBus>(),
                           project.rules->Resolve<TK::GameBase::IItemUpdater>(), map);
        unlocker.Begin();
        const std::vector<std::int32_t> all{kBySchedule1, kBySchedule2, kByCloth, kByLine};
        // Right after Begin the catch-up must have granted all four lines in the first case and
        // none in the second.
        for (std::int32_t id : all) EXPECT_EQ(project.Item(id) != nullptr, c.earnedBefore) << id;
        if (!c.earnedBefore) earn();
        for (std::int32_t id : all) {
            ASSERT_NE(project.Item(id), nullptr) << id;
            EXPECT_EQ(project.Item(id)->Num(), 1) << id;
        }
        // A replay, a second pick: nothing new.
        bus.Fire(Signals::OnScheduleFinishedSignal(schedule));
        bus.Fire(Signals::OnClothPickedSignal(project.rules->configs.GetConfig<Cfg::ClothConfig>(kOtherCloth)));
        // The unlocker is still listening, so a second Begin returns at once; it must neither
        // grant again nor add a subscription.
        unlocker.Begin();
        for (std::int32_t id : all) EXPECT_EQ(project.Item(id)->Num(), 1) << id;
        Engine::Destroy(object);
        // The frame runs before the count is read, so the comparison is made after the component's
        // OnDestroy has had its turn.
        Frame();
        EXPECT_EQ(bus.SubscriberCount<Signals::OnScheduleFinishedSignal>(), listenersBefore) << "unsubscribed";
    }
}

}  // namespace
}  // namespace Brevant::BusinessLogic::InteractiveRoom
