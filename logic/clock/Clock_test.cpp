/*
 * Tests the date conversions, the device and debug clocks, the start date, the new-day alarm and
 * the daily flag, mostly with time moved by hand so that midnight falls where a test needs it.
 * ClockTest offers a bare signal bus for objects that are constructed directly, while
 * DailyResetFlagTest builds a container with the timer and key-value services that a flag depends
 * on. Each bus has its signals declared before anything subscribes or fires. For the flags, clock
 * and timer have to be advanced together.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "definitions/defined/BrevantNotifyKeys.h"
#include "framework/notifications/NotificationCenter.h"
#include "framework/testing/ManualDateTime.h"
#include "logic/clock/ClockBindings.h"
#include "logic/clock/DailyResetFlag.h"
#include "logic/clock/DateTimeExtensions.h"
#include "logic/clock/DebugDateTime.h"
#include "logic/clock/ResetByDayAlarm.h"
#include "logic/clock/SimpleDateTime.h"
#include "logic/clock/StartDate.h"
#include "logic/keyvalue/KeyValueBindings.h"
#include "logic/timer/TimerBindings.h"
#include "logic/timer/Timer.h"
#include "platform/app/testing/EngineTest.h"
#include "platform/core/TimeZone.h"
#include "platform/di/Container.h"

namespace Brevant::BusinessLogic {
namespace {

using Engine::DateTime;
using Engine::DateTimeKind;
using Engine::LogLevel;
using Engine::TimeSpan;

// Parts left out are zero, so Local(2026, 3, 2) is the midnight that opens that day.
DateTime Local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    return DateTime(y, mo, d, h, mi, s, ms, DateTimeKind::Local);
}

void DeclareClockSignals(Engine::SignalBus& bus) {
    bus.DeclareSignal<Tovarek::Signal::OnUserLoginSignal>();
    bus.DeclareSignal<Defined::Signals::OnTimeCalibratedSignal>();
    bus.DeclareSignal<Defined::Signals::OnGameQuitSignal>();
    bus.DeclareSignal<Defined::Signals::OnGameFocusChangedSignal>();
    bus.DeclareSignal<Signals::OnNewDayArrivedSignal>();
}

TEST(DateTimeExtensionsTest, ConversionsUseTheLocalDay) {
    // Fixes the zone at UTC+8 whatever the machine uses: local midnight of 2 March is then 16:00
    // UTC on 1 March.
    Engine::TimeZoneOverride zone(TimeSpan::FromHours(8));
    const std::int64_t midnight = DateTimeUtils::DateTimeExtensions::ToUnixTimeMilliseconds(Local(2026, 3, 2));
    EXPECT_EQ(midnight, DateTime(2026, 3, 1, 16, 0, 0, 0, DateTimeKind::Utc).ToUnixTimeMilliseconds());
    struct Case {
        std::int64_t a, b;
        bool same;
    };
    // A day has 86,400,000 ms, so midnight + 86,399,999 is its last millisecond and one more
    // belongs to the next day.
    for (const Case& c : std::vector<Case>{{midnight - 1, midnight, false},
                                           {midnight, midnight + 86'399'999, true},
                                           {midnight + 86'399'999, midnight + 86'400'000, false}}) {
        EXPECT_EQ(DateTimeUtils::DateTimeExtensions::IsSameDay(c.a, c.b), c.same) << c.a << " " << c.b;
    }
    EXPECT_EQ(DateTimeUtils::DateTimeExtensions::UnixTimeToDateTime(midnight).Ticks(), Local(2026, 3, 2).Ticks());
    // Rounded down, also before 1970; a UTC value is taken as it is.
    EXPECT_EQ(DateTimeUtils::DateTimeExtensions::ToUnixTimeSeconds(Local(2026, 3, 2, 0, 0, 0, 999)), midnight / 1000);
    // This moment is -0.5 s. Rounding down gives -1, where cutting off the fraction would give 0.
    EXPECT_EQ(DateTimeUtils::DateTimeExtensions::ToUnixTimeSeconds(DateTime(1969, 12, 31, 23, 59, 59, 500, DateTimeKind::Utc)), -1);
    EXPECT_EQ(DateTimeUtils::DateTimeExtensions::ToUnixTimeMilliseconds(DateTime(1970, 1, 1, 0, 0, 1, 5, DateTimeKind::Utc)), 1005);
}

class ClockTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        DeclareClockSignals(bus);
        (void)bus.Subscribe<Defined::Signals::OnTimeCalibratedSignal>(
            [this](const Defined::Signals::OnTimeCalibratedSignal& s) { calibrated.push_back(s.DateTime); });
    }
    Engine::SignalBus bus;
    // The clocks that announced their calibration, in order. The pointers are only compared for
    // identity, as the clocks are locals of the test and die before this list.
    std::vector<TK::Date::IDateTime*> calibrated;
};

TEST_F(ClockTest, LocalClocksNeedNoCalibrationAndSaySoOnce) {
    DateTimeUtils::SimpleDateTime device;
    device.Construct(bus);
    device.Initialize();
    DateTimeUtils::DebugDateTime debug("2026-01-31 23:59:30");
    debug.Construct(bus);
    debug.Initialize();
    EXPECT_EQ(calibrated, (std::vector<TK::Date::IDateTime*>{&device, &debug}));
    EXPECT_TRUE(device.HasCalibrated());
    EXPECT_TRUE(debug.HasCalibrated());
    EXPECT_EQ(device.Tomorrow().Ticks(), (DateTime::Today().AddDays(1)).Ticks());

    // The debug clock runs on the engine's scaled time from its start date.
    const DateTime start = debug.Now();
    Clock().SetTimeScale(2);
    Frames(60, 0.5);  // 30 s of unscaled time, 60 s scaled
    EXPECT_EQ((debug.Now() - start).Ticks(), TimeSpan::FromSeconds(60).Ticks());
    // 23:59:30 plus 60 s is 00:00:30 on 1 February. The last term adds whatever already separated
    // the first reading from the start date. The run crosses midnight and the end of the month,
    // which Today and Tomorrow must follow.
    EXPECT_EQ(debug.Now().Ticks(), Local(2026, 2, 1, 0, 0, 30).Ticks() + (start - Local(2026, 1, 31, 23, 59, 30)).Ticks());
    EXPECT_EQ(debug.Today().Ticks(), Local(2026, 2, 1).Ticks());
    EXPECT_EQ(debug.Tomorrow().Ticks(), Local(2026, 2, 2).Ticks());
    EXPECT_TRUE(debug.IsHoliday(Local(2026, 1, 31)));   // a Saturday
    EXPECT_FALSE(debug.IsHoliday(Local(2026, 2, 2)));   // a Monday
    EXPECT_TRUE(device.IsHoliday(Local(2026, 2, 1)));   // a Sunday
    // The number is a count of ticks, not of seconds or milliseconds.
    EXPECT_EQ(debug.DateTime(123).Ticks(), 123);
}

TEST_F(ClockTest, TheDebugDateComesFromTheCommandLine) {
    struct Case {
        const char* text;
        bool ok;
        DateTime expected;
    };
    // A date alone means its midnight, and slashes with single digits are accepted. Month 13 is
    // refused, not carried into the next year.
    for (const Case& c : std::vector<Case>{{"2026-03-01", true, Local(2026, 3, 1)},
                                           {"2026-03-01 08:05:09", true, Local(2026, 3, 1, 8, 5, 9)},
                                           {"2026/3/1", true, Local(2026, 3, 1)},
                                           {"yesterday", false, {}},
                                           {"2026-13-01", false, {}}}) {
        SCOPED_TRACE(c.text);
        auto parsed = DateTimeUtils::DebugDateTime::ParseDate(c.text);
        // ASSERT ends the test when a date was due and none came, so the dereference below has a
        // value.
        ASSERT_EQ(parsed.has_value(), c.ok);
        if (c.ok) {
            EXPECT_EQ(parsed->Ticks(), c.expected.Ticks());
        }
    }
    // The constructor reports a bad text in the log, whereas ParseDate just returns nothing.
    DateTimeUtils::DebugDateTime bad("yesterday");
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "[DebugDateTime]not a date: yesterday"));

    std::vector<std::string> args = {"--debug-date", "2026-03-01", "--x", "--debug-date=2026-04-01"};
    // Both spellings are removed from the arguments, and the last one wins when the option is
    // repeated.
    EXPECT_EQ(DateTimeUtils::DebugDateTime::ApplyCommandLine(args), std::optional<std::string>("2026-04-01"));
    EXPECT_EQ(args, (std::vector<std::string>{"--x"}));

    // Bound in place of the game clock, it is what every service gets, and it calibrates.
    Engine::Container c;
    c.InstallSignalBus();
    DeclareClockSignals(c.Resolve<Engine::SignalBus>());
    TK::Testing::ManualDateTime server;
    // Bound first, so that BindDebugDateTime has to replace an existing clock and not merely add
    // one.
    c.Bind<TK::Date::IDateTime>().FromInstance(&server);
    DateTimeUtils::BindDebugDateTime(c, "2026-03-01");
    int heard = 0;
    // Subscribed before Start, so an announcement made while the container starts is not missed.
    auto token = c.Resolve<Engine::SignalBus>().Subscribe<Defined::Signals::OnTimeCalibratedSignal>(
        [&](const Defined::Signals::OnTimeCalibratedSignal&) { ++heard; });
    c.Start();
    EXPECT_EQ(c.Resolve<TK::Date::IDateTime>().Today().Ticks(), Local(2026, 3, 1).Ticks());
    EXPECT_EQ(heard, 1);
    // The handler refers to `heard`, which is declared after the container and so destroyed before
    // it; unsubscribing leaves no handler with a dangling reference.
    c.Resolve<Engine::SignalBus>().Unsubscribe(token);
}

TEST_F(ClockTest, TheStartDateIsTakenOncePerRun) {
    TK::Testing::ManualDateTime clock;
    DateTimeUtils::StartDate start;
    start.Construct(clock);
    // Until the first InitializeIfNecessary the date is the zero DateTime.
    EXPECT_EQ(start.Get().Ticks(), 0);
    start.InitializeIfNecessary();
    const DateTime first = clock.Now();
    clock.Advance(TimeSpan::FromHours(3));
    // Three hours later a second call must leave the first moment in place.
    start.InitializeIfNecessary();
    EXPECT_EQ(start.Get().Ticks(), first.Ticks());
}

TEST_F(ClockTest, AnAlarmResetsWhenItsMomentHasPassedAndOnEveryNewDay) {
    TK::Testing::ManualDateTime clock(Local(2026, 7, 15, 23, 0));
    int resets = 0;
    {
        DateTimeUtils::ResetByDayAlarm alarm;
        alarm.Construct(clock, bus);
        alarm.Initialize([&] { ++resets; });  // fresh: resets at once
        EXPECT_EQ(resets, 1);
        // At 23:00 on 15 July the next reset is the coming midnight, where 16 July begins.
        EXPECT_EQ(alarm.resetTs, Local(2026, 7, 16).Ticks());
        EXPECT_TRUE(log_.Contains(LogLevel::Info, "[ResetByDayAlarm]重置过期时间为:"));
        alarm.Initialize([&] { ++resets; });  // again after a load: moment still ahead
        EXPECT_EQ(resets, 1);
        bus.Fire(Signals::OnNewDayArrivedSignal(&clock));  // once, however often initialised
        EXPECT_EQ(resets, 2);

        // Days that passed while the game was closed.
        clock.Set(Local(2026, 7, 18, 9, 0));
        alarm.Initialize([&] { ++resets; });
        // Three midnights have passed since the test's first moment, yet the callback runs once,
        // not once for each day, and the next reset is counted from the present date.
        EXPECT_EQ(resets, 3);
        EXPECT_EQ(alarm.resetTs, Local(2026, 7, 19).Ticks());
    }
    // A destroyed alarm hears nothing more.
    bus.Fire(Signals::OnNewDayArrivedSignal(&clock));
    EXPECT_EQ(resets, 3);
}

// The flag with the project's services: the integer map, the timer, the notification centre.
class DailyResetFlagTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        DeclareClockSignals(c.InstallSignalBus());
        // The test keeps the clock and the notification centre itself and binds them as instances,
        // so it can move the one and publish on the other while the services use the same objects.
        c.Bind<TK::Date::IDateTime>().FromInstance(&clock);
        c.BindInterfacesAndSelfTo<TK::Notification::NotificationCenter>().FromInstance(&notifications);
        InstallTimerBindings(c);
        InstallKeyValueBindings(c);
        InstallClockBindings(c);
        c.Start();
        map = &c.Resolve<Storage::IKeyValueMap<std::int32_t, bool>>();
        timer = &c.Resolve<Timer::Timer>();
        // Comes after Start, so that services which listen for the login are already running.
        c.Resolve<Engine::SignalBus>().Fire(Tovarek::Signal::OnUserLoginSignal{"u1"});
    }
    std::unique_ptr<Todo::DailyResetFlag> Make(std::int32_t key) {
        // A reset made while the flag is being created happens before the subscription, so it does
        // not show in `heard`.
        auto flag = c.Resolve<Todo::DailyResetFlag::Factory>().Create(key);
        (void)flag->Subscribe([this](bool v) { heard.push_back(v); });
        return flag;
    }
    // Moves clock and timer in steps of one second and stops at the first moment that is not
    // before the target: from 23:59:00 to 23:59:59 makes 59 ticks. A target already reached does
    // nothing.
    void TickTo(DateTime moment) {
        while (clock.Now().Ticks() < moment.Ticks()) {
            clock.Advance(TimeSpan::FromSeconds(1));
            timer->Tick();
        }
    }
    TK::Testing::ManualDateTime clock{Local(2026, 7, 15, 23, 59, 0)};
    TK::Notification::NotificationCenter notifications;
    // Declared after the clock and the notification centre it refers to, so it is destroyed before
    // them.
    Engine::Container c;
    Storage::IKeyValueMap<std::int32_t, bool>* map = nullptr;
    Timer::Timer* timer = nullptr;
    std::vector<bool> heard;
};

TEST_F(DailyResetFlagTest, ATrueFlagFallsBackAtTheNextMidnight) {
    auto& bound = c.Resolve<Storage::IGetValue<bool>>("DailyDetectiveAnimation");
    // The cast goes to a reference, so it throws std::bad_cast if something other than a
    // DailyResetFlag is bound under the id.
    EXPECT_EQ(dynamic_cast<Todo::DailyResetFlag&>(bound).Key(), 30004);

    auto flag = Make(31000);
    flag->Set(false);  // already false: nothing
    EXPECT_TRUE(heard.empty());
    flag->Set(true);
    flag->Set(true);  // no second timer
    EXPECT_EQ(heard, (std::vector<bool>{true}));
    EXPECT_TRUE(map->Get(31000, false));
    // The timer's id is the flag's key, and from 23:59:00 to midnight 60 s remain.
    EXPECT_FLOAT_EQ(timer->RemainTime(31000), 60);
    flag->StartTimer();
    EXPECT_TRUE(log_.Contains(LogLevel::Warning, "[DailyResetFlag]不应该重复开启计时器31000"));

    TickTo(Local(2026, 7, 15, 23, 59, 59));
    // One second short of midnight the flag must still hold.
    EXPECT_TRUE(flag->Get());
    TickTo(Local(2026, 7, 16));
    EXPECT_FALSE(flag->Get());
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));

    // Set false stops the timer.
    flag->Set(true);
    flag->Set(false);
    EXPECT_FALSE(timer->IsTicking(31000));
}

TEST_F(DailyResetFlagTest, AStoredTrueFlagWithoutItsTimerReadsFalseWhenMade) {
    // Written to the map alone, so the value exists without a running timer.
    map->Set(31001, true);
    auto flag = Make(31001);
    EXPECT_FALSE(flag->Get());
    // The default passed is true, so false can only be a stored value: the flag wrote its reset
    // back to the map.
    EXPECT_FALSE(map->Get(31001, true));
}

TEST_F(DailyResetFlagTest, AFlagMadeBeforeTheArchiveLoadsWatchesTheLoadedTimer) {
    auto flag = Make(31002);
    // The archive fills the map and the timer, then announces the load.
    map->Set(31002, true);
    // Ends at 23:59:30, before midnight, so the fall below comes from this loaded timer and not
    // from one the flag measured itself. It has no callback of its own, so the flag has to attach
    // to it when the load is announced.
    timer->Start(31002, 30, nullptr);
    notifications.Publish(Defined::BrevantNotifyKeys::EvtOnArchiveLoaded, nullptr);
    TickTo(clock.Now() + TimeSpan::FromSeconds(30));
    EXPECT_FALSE(flag->Get());
    // Writing true straight into the map bypasses the flag's Set, so listeners hear only the fall.
    EXPECT_EQ(heard, (std::vector<bool>{false}));

    // A load whose timer is gone resets a true flag at once.
    map->Set(31002, true);
    heard.clear();
    notifications.Publish(Defined::BrevantNotifyKeys::EvtOnArchiveLoaded, nullptr);
    // No tick has run since the load was announced, so the reset happens within the notification
    // itself.
    EXPECT_EQ(heard, (std::vector<bool>{false}));
    // Destroying the flag must end its subscription, or the next notification would call into a
    // dead object.
    flag.reset();
    notifications.Publish(Defined::BrevantNotifyKeys::EvtOnArchiveLoaded, nullptr);  // gone: not called
}

}  // namespace
}  // namespace Brevant::BusinessLogic
