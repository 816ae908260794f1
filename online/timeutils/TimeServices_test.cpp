/*
 * Tests services that depend on the date or on elapsed time: the midnight alarm, the per-user play
 * counters, the heartbeat and two policies for minors. The shared fixture sets the game clock by
 * hand and steps the scheduler itself, so hours pass in simulated frames without sleeping. Signals
 * fired on the bus carry logins, focus changes and calibration to the services, while scripted API
 * and user objects supply the answers.
 */
#include <deque>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "definitions/defined/Signals.h"
#include "framework/inventory/User.h"
#include "framework/testing/ManualDateTime.h"
#include "logic/signals/ShellSignals.h"
#include "online/antiaddiction/AntiAddictionService.h"
#include "online/antiaddiction/AntiAddictionSignals.h"
#include "online/channel/OnHalvoLoginSignal.h"
#include "online/remoterequest/HalvoRequestException.h"
#include "online/remoterequest/IAntiAddictionApi.h"
#include "online/sessionutils/HeartBeatReporter.h"
#include "online/timeutils/Alarm0Clock.h"
#include "online/timeutils/UserOnlineTime.h"
#include "platform/core/Time.h"
#include "platform/device/MemoryKeyValueStore.h"
#include "platform/di/CodedError.h"
#include "platform/di/SignalBus.h"
#include "platform/routines/RoutineScheduler.h"

namespace Brevant::Support {
namespace {

using Defined::Signals::OnGameFocusChangedSignal;
using Defined::Signals::OnTimeCalibratedSignal;
using Engine::DateTime;
using Engine::TimeSpan;

DateTime Local(int y, int mo, int d, int h, int mi, int s) {
    return DateTime(y, mo, d, h, mi, s, 0, Engine::DateTimeKind::Local);
}

// Answers each call when the test says so; resolves the real-name queries at once by script.
class ScriptedAntiAddictionApi final : public RemoteRequest::IAntiAddictionApi {
public:
    Engine::Promise<void> RealNameAuth(const std::string&, const std::string&) override { return {}; }
    Engine::Promise<void> QueryRealNameAuth() override {
        ++queries;
        return queryCode == 0 ? Engine::Promise<void>::Resolved() : Reject(queryCode);
    }
    Engine::Promise<void> QueryRealNameAuth3rdParty() override {
        ++partnerQueries;
        if (partnerCode != 0) return Reject(partnerCode);
        // Runs before the promise resolves, so the age it stores is in place when the service goes
        // on. A rejected partner query leaves the age alone.
        if (onPartner) onPartner();
        return Engine::Promise<void>::Resolved();
    }
    Engine::Promise<void> RealNameAuth3rdParty(const std::string&, const std::string&) override { return {}; }
    Engine::Promise<float> StartHeartBeat() override {
        // The copy kept here shares its state with the returned one, so a test can answer a beat
        // long after it was sent.
        beats.emplace_back();
        return beats.back();
    }
    static Engine::Promise<void> Reject(int code) {
        return Engine::Promise<void>::Rejected(std::make_exception_ptr(RemoteRequest::HalvoRequestException(code, "scripted")));
    }
    int queryCode = 0, partnerCode = 0, queries = 0, partnerQueries = 0;
    std::function<void()> onPartner;
    std::deque<Engine::Promise<float>> beats;
};

class FakeUser final : public Defined::Interfaces::IUser {
public:
    std::string Id() const override { return "user"; }
    std::int32_t Age() const override { return age; }
    bool IsLogin() const override { return login; }
    bool PrivacyAgreed() const override { return true; }
    void AgreePrivacy() override {}
    int age = 18;
    bool login = true;
};

class TimeServicesTest : public ::testing::Test {
protected:
    // Silent lets a service fire a signal that nothing in the test receives.
    TimeServicesTest() {
        bus.DeclareSignal<OnGameFocusChangedSignal>(Engine::MissingSubscriber::Silent);
        bus.DeclareSignal<Defined::Signals::OnGameQuitSignal>(Engine::MissingSubscriber::Silent);
        bus.DeclareSignal<OnTimeCalibratedSignal>(Engine::MissingSubscriber::Silent);
        bus.DeclareSignal<BusinessLogic::Signals::OnNewDayArrivedSignal>(Engine::MissingSubscriber::Silent);
        bus.DeclareSignal<Channel::Signals::OnHalvoLoginSignal>(Engine::MissingSubscriber::Silent);
        bus.DeclareSignal<Channel::Signals::OnUnderAgeSignal>(Engine::MissingSubscriber::Silent);
        bus.DeclareSignal<AntiAddiction::OnAntiAddictionStopPlaySignal>(Engine::MissingSubscriber::Silent);
        clock.SetCalibrated(true);
    }

    // Real time and the game clock move on together, in one-second frames.
    void Run(double seconds) {
        while (seconds > 1e-9) {
            // A fraction makes a shorter last frame: 2.5 s run as 1, 1 and 0.5.
            const double step = std::min(1.0, seconds);
            // The clock moves before the scheduler runs, so a check due in this frame already
            // reads the new time; otherwise midnight would be noticed a frame late.
            clock.Advance(TimeSpan::FromSeconds(step));
            time.BeginFrame(step);
            scheduler.RunSegment(Engine::RoutineSegment::Realtime);
            seconds -= step;
        }
    }
    // Fires the signal alone; the clock's calibrated flag is set separately.
    void Calibrated() { bus.Fire(OnTimeCalibratedSignal{&clock}); }
    void Login(const std::string& id) { bus.Fire(Channel::Signals::OnHalvoLoginSignal{true, id}); }
    void Focus(bool focus) { bus.Fire(OnGameFocusChangedSignal{focus}); }

    Engine::Time time;
    Engine::RoutineScheduler scheduler{time};
    Engine::SignalBus bus;
    TK::Testing::ManualDateTime clock{Local(2026, 7, 15, 23, 59, 58)};
    Engine::MemoryKeyValueStore prefs;
};

TEST_F(TimeServicesTest, AlarmFiresOnceAtMidnightAfterTheFirstCalibration) {
    std::vector<DateTime> days;
    auto connection = bus.Connect<BusinessLogic::Signals::OnNewDayArrivedSignal>(
        [&](const BusinessLogic::Signals::OnNewDayArrivedSignal& s) { days.push_back(s.DateTime->Today()); });
    TimeUtils::Alarm0Clock alarm(bus, clock, scheduler);
    alarm.Initialize();
    // Takes the clock from 23:59:58 past midnight to 00:00:03 on the 16th, which would fire if the
    // check were running.
    Run(5);
    EXPECT_TRUE(days.empty()) << "nothing is checked before the first calibration";
    EXPECT_FALSE(alarm.IsRunning());

    // The alarm still holds the 15th from Initialize, so the first check sees the 16th as new.
    clock.Set(Local(2026, 7, 16, 23, 59, 58));
    Calibrated();
    EXPECT_TRUE(alarm.IsRunning());
    ASSERT_EQ(days.size(), 1u) << "the first check runs at once";
    Calibrated();  // a later calibration starts no second check
    Run(1);
    ASSERT_EQ(days.size(), 1u);
    // 23:59:59 becomes 00:00:00 on the 17th in the first of these frames, and the second finds the
    // same date.
    Run(2);  // midnight passes
    ASSERT_EQ(days.size(), 2u);
    EXPECT_EQ(days.back(), DateTime(2026, 7, 17));
    Run(10);
    EXPECT_EQ(days.size(), 2u);

    // A date that goes back fires nothing; the next day comes when the date passes it again.
    clock.Set(Local(2026, 7, 15, 12, 0, 0));
    // The alarm keeps the 17th as the last date seen, so the 15th is not newer.
    Run(3);
    EXPECT_EQ(days.size(), 2u);
    // Still the 17th, so the signal comes one frame later, at 00:00:00 on the 18th.
    clock.Set(Local(2026, 7, 17, 23, 59, 59));
    Run(3);
    ASSERT_EQ(days.size(), 3u);
    EXPECT_EQ(days.back(), DateTime(2026, 7, 18));
}

TEST_F(TimeServicesTest, CountersAddForegroundSecondsPerUserAndResetTodayAtANewDay) {
    clock.Set(Local(2026, 7, 15, 10, 0, 0));
    TimeUtils::UserOnlineTime total(bus, clock, prefs);
    TimeUtils::UserOnlineTimeToday today(bus, clock, prefs);
    total.Initialize();
    today.Initialize();

    Login("a");
    Run(600);
    Focus(false);
    EXPECT_FLOAT_EQ(total.StoredTotal(), 600);
    EXPECT_FLOAT_EQ(today.GetTotal(), 600);
    Run(1800);  // in the background
    // Returning moves the measuring point forward, which drops the 1,800 background seconds; the
    // next 60 make 600 + 60 = 660.
    Focus(true);
    EXPECT_FLOAT_EQ(today.GetTotal(), 600);
    Run(60);
    EXPECT_FLOAT_EQ(today.GetTotal(), 660);
    // The store already holds the figure just read, under a key that ends in the user's id.
    EXPECT_EQ(prefs.GetString("UOT_TodayTime_a", ""), "660");
    total.Refresh();

    // Another user on the device keeps its own totals.
    Login("b");
    Run(30);
    EXPECT_FLOAT_EQ(today.GetTotal(), 30);
    Login("a");
    EXPECT_FLOAT_EQ(today.GetTotal(), 660) << "a login on the same day keeps today's total";

    // The game date is still the 15th here, so the reset comes from the signal itself.
    bus.Fire(BusinessLogic::Signals::OnNewDayArrivedSignal{&clock});
    EXPECT_FLOAT_EQ(today.GetTotal(), 0);
    total.Refresh();
    EXPECT_FLOAT_EQ(total.StoredTotal(), 660) << "the all-time total is not reset";

    Run(100);
    // Leaving the foreground first keeps the one-day jump from counting as play.
    Focus(false);
    clock.Advance(TimeSpan::FromDays(1));
    Login("a");
    EXPECT_FLOAT_EQ(today.GetTotal(), 0) << "a login on a later day starts today at 0";

    // Before calibration nothing moves.
    clock.SetCalibrated(false);
    Run(100);
    EXPECT_FLOAT_EQ(today.GetTotal(), 0);
    // A failed login stops counting.
    clock.SetCalibrated(true);
    bus.Fire(Channel::Signals::OnHalvoLoginSignal{false, ""});
    Run(50);
    EXPECT_EQ(today.Uid(), "");
}

// A checkpoint set on the device clock before calibration is no measure against server time:
// the first calibrated refresh only moves it, whichever way the device clock is off.
TEST_F(TimeServicesTest, ACheckpointOfTheDeviceClockAddsNothingAtCalibration) {
    // One hour fast, then one hour slow: when the clock is corrected, the first jumps back and the
    // second jumps forward by 3,600 s, and neither may count as play.
    for (const double deviceError : {3600.0, -3600.0}) {
        // A new store per round, so that the total of user a from the first round is not read back
        // in the second.
        Engine::MemoryKeyValueStore store;
        const DateTime server = Local(2026, 7, 15, 10, 0, 0);
        clock.Set(server + TimeSpan::FromSeconds(deviceError));
        clock.SetCalibrated(false);
        TimeUtils::UserOnlineTimeToday today(bus, clock, store);
        today.Initialize();
        Login("a");
        Run(10);
        // Ten seconds of server time have passed, yet they are not counted either, because they
        // ran before calibration.
        clock.Set(server + TimeSpan::FromSeconds(10));
        clock.SetCalibrated(true);
        Calibrated();
        EXPECT_FLOAT_EQ(today.GetTotal(), 0) << deviceError;
        Run(20);
        EXPECT_FLOAT_EQ(today.GetTotal(), 20) << deviceError;
        // A clock that moves back adds nothing, never a negative amount.
        clock.Advance(-TimeSpan::FromSeconds(300));
        EXPECT_FLOAT_EQ(today.GetTotal(), 20) << deviceError;
    }
}

TEST_F(TimeServicesTest, StartedHeartbeatReportsEveryMinuteFailedOrNot) {
    ScriptedAntiAddictionApi api;
    auto reporter = std::make_unique<SessionUtils::HeartBeatReporter>(api, scheduler);
    Run(120);
    EXPECT_TRUE(api.beats.empty()) << "nothing starts it by itself";
    // The first beat goes out at once; the reply sets the wait in minutes, so 1.0 brings the next
    // beat after 60 s.
    reporter->Report();
    ASSERT_EQ(api.beats.size(), 1u);
    api.beats.back().Resolve(1.0f);
    Run(59);
    EXPECT_EQ(api.beats.size(), 1u);
    Run(1);
    ASSERT_EQ(api.beats.size(), 2u);
    // A failure carries no wait, so the next beat follows after 60 s.
    api.beats.back().Reject(std::make_exception_ptr(RemoteRequest::HalvoRequestException(-1, "x")));
    Run(60);
    ASSERT_EQ(api.beats.size(), 3u) << "a failed heartbeat is followed a minute later";
    // A reply of 2.0 doubles the wait: nothing at 119 s, the fourth beat at 120 s.
    api.beats.back().Resolve(2.0f);
    Run(119);
    EXPECT_EQ(api.beats.size(), 3u);
    Run(1);
    EXPECT_EQ(api.beats.size(), 4u);
    // Destroyed with the fourth beat unanswered, so the late reply must not touch the reporter or
    // lead to a fifth beat.
    reporter.reset();
    api.beats.back().Resolve(1.0f);  // after the reporter is gone: nothing
    Run(120);
    EXPECT_EQ(api.beats.size(), 4u);
}

TEST_F(TimeServicesTest, StrictPolicyTurnsMinorsAway) {
    ScriptedAntiAddictionApi api;
    FakeUser user;
    AntiAddiction::AntiAddictionService service;
    service.Construct(user, api, bus);
    int underAge = 0;
    auto connection = bus.Connect<Channel::Signals::OnUnderAgeSignal>([&] { ++underAge; });

    struct Case {
        bool Login;
        int Age;
        int QueryCode;
        int PartnerAge;  // the age the partner query stores, 0: not asked for
        int Expected;
        int Signals;
        int PartnerQueries;
    };
    // In the fifth row, for example, the query answers -1, the partner query stores age 16, and
    // the service rejects with -9001 and fires one under-age signal.
    const Case cases[] = {
        {false, 12, 0, 0, 0, 0, 0},       // not logged in: whatever the age
        {true, 17, 0, 0, -9001, 1, 0},
        {true, 18, 0, 0, 0, 0, 0},
        {true, 18, -1, 20, 0, 0, 1},      // in progress: the partner's age decides
        {true, 18, -1, 16, -9001, 1, 1},
        {true, 18, -2, 0, -2, 0, 0},      // passed through: no partner query, no signal
        {true, 18, 401, 0, 401, 0, 0},
    };
    for (const Case& c : cases) {
        user.login = c.Login;
        user.age = c.Age;
        api.queryCode = c.QueryCode;
        // Captures the row by reference, which holds because the lambda is replaced in the next
        // round and called only within this one.
        api.onPartner = [&user, &c] { user.age = c.PartnerAge; };
        api.partnerQueries = 0;
        underAge = 0;
        auto result = service.Query();
        // The scripted answers are settled from the start, so the result is too, and the handler
        // given to Catch has run before code is compared.
        ASSERT_FALSE(result.IsPending());
        int code = 0;
        // -99 marks an error without a code; no row expects it, so it shows up as a mismatch.
        // Success leaves code at 0.
        result.Catch([&](const std::exception_ptr& e) { code = Engine::ErrorCode(e).value_or(-99); });
        EXPECT_EQ(code, c.Expected) << c.Age << " " << c.QueryCode;
        EXPECT_EQ(underAge, c.Signals) << c.Age << " " << c.QueryCode;
        EXPECT_EQ(api.partnerQueries, c.PartnerQueries) << c.Age << " " << c.QueryCode;
    }
}

TEST_F(TimeServicesTest, TimeWindowPolicy) {
    ScriptedAntiAddictionApi api;
    FakeUser user;
    user.age = 15;
    TimeUtils::UserOnlineTimeToday today(bus, clock, prefs);
    today.Initialize();
    AntiAddiction::AntiAddictionServiceFullAge service(scheduler);
    service.Construct(user, api, bus, clock, today);
    int stops = 0;
    auto connection = bus.Connect<AntiAddiction::OnAntiAddictionStopPlaySignal>([&] { ++stops; });

    struct Case {
        DateTime Now;
        float Played;
        const char* Refusal;  // null: may play
    };
    // The rows sit on the limits: 20:00:00 is allowed and 21:00:00 is not, while 3,599 s played
    // pass and 3,600 s do not. Thursday is refused at an hour that is allowed on Saturday.
    const Case cases[] = {
        {Local(2026, 7, 16, 20, 30, 0), 0, "今天非节假日，不可以进行游戏"},  // Thursday
        {Local(2026, 7, 17, 20, 0, 0), 0, nullptr},                          // Friday 20:00
        {Local(2026, 7, 18, 20, 59, 59), 3599, nullptr},                     // Saturday
        {Local(2026, 7, 18, 21, 0, 0), 0, "当前时间段不可以进行游戏"},
        {Local(2026, 7, 19, 19, 59, 59), 0, "当前时间段不可以进行游戏"},     // Sunday
        {Local(2026, 7, 18, 20, 30, 0), 3600, "当天游戏时间已超过限制"},
    };
    for (const Case& c : cases) {
        // The order matters: the clock is set first so that the login falls on the row's date, and
        // the total comes after the login, which can reset it to 0 on a later day.
        clock.Set(c.Now);
        Login("minor");
        today.SetTotal(c.Played);
        stops = 0;
        auto result = service.Check();
        std::string message;
        int code = 0;
        result.Catch([&](const std::exception_ptr& e) {
            code = Engine::ErrorCode(e).value_or(-99);
            message = Engine::ErrorMessage(e);
        });
        EXPECT_EQ(code, c.Refusal ? -9001 : 0) << c.Now.ToString();
        EXPECT_EQ(message, c.Refusal ? c.Refusal : "") << c.Now.ToString();
        EXPECT_EQ(stops, c.Refusal ? 1 : 0) << c.Now.ToString();
    }

    // The re-check runs once a second while play is allowed and ends at the first refusal.
    clock.Set(Local(2026, 7, 18, 20, 59, 57));
    Login("minor");
    today.SetTotal(0);
    stops = 0;
    service.ScheduleCheck();
    EXPECT_TRUE(service.IsRechecking());
    // Reaches 20:59:59, the last second in which play is allowed.
    Run(2);
    EXPECT_TRUE(service.IsRechecking());
    EXPECT_EQ(stops, 0);
    // 21:00:00 refuses in the first frame; the second adds no stop signal, because the re-check
    // has ended.
    Run(2);
    EXPECT_EQ(stops, 1) << "21:00 stops play";
    EXPECT_FALSE(service.IsRechecking());
    // A focus gain starts the re-check again although 21:00 has passed; no frame runs from here
    // on, so just the starting and stopping are tested.
    service.OnGameFocusChanged(OnGameFocusChangedSignal{true});
    EXPECT_TRUE(service.IsRechecking());
    service.OnGameFocusChanged(OnGameFocusChangedSignal{false});
    EXPECT_FALSE(service.IsRechecking());
}

}  // namespace
}  // namespace Brevant::Support
