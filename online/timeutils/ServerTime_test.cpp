/*
 * Checks the server-based clock with simulated time, first against a scripted time API and then
 * through the HTTPS fixture. In the scripted tests a query stays pending until the test resolves
 * or rejects it, while Run moves the unscaled seconds and the scheduler's frames together, so
 * retries come due without sleeping. The last test also sleeps in real time, because it waits on a
 * server.
 */
#include "online/timeutils/ServerTime.h"

#include <deque>
#include <vector>

#include <gtest/gtest.h>

#include "online/testing/OnlineFixture.h"
#include "platform/core/Clock.h"
#include "platform/core/Time.h"
#include "platform/core/testing/LogCapture.h"
#include "platform/di/SignalBus.h"
#include "platform/routines/RoutineScheduler.h"

namespace Brevant::Support::TimeUtils {
namespace {

using Defined::Signals::OnGameFocusChangedSignal;
using Defined::Signals::OnTimeCalibratedSignal;
using Engine::DateTime;

// Answers each query when the test says so.
class ScriptedTimeApi final : public Defined::Interfaces::IServerTimeApi {
public:
    Engine::Promise<std::int64_t> QueryTime() override {
        // The queue keeps a copy that shares its state with the returned promise, so settling the
        // queued one answers the clock.
        pending.emplace_back();
        ++queries;
        return pending.back();
    }
    Engine::Promise<std::vector<Defined::HolidayInfo>> QueryHoliday() override { return {}; }

    std::deque<Engine::Promise<std::int64_t>> pending;
    int queries = 0;
};

class ServerTimeTest : public ::testing::Test {
protected:
    ServerTimeTest() {
        bus.DeclareSignal<OnGameFocusChangedSignal>();
        bus.DeclareSignal<OnTimeCalibratedSignal>(Engine::MissingSubscriber::Silent);
        calibrated = bus.Connect<OnTimeCalibratedSignal>([this] { ++signals; });
        clock.Construct(api, bus);
    }

    // Moves unscaled time on by `seconds` in frames of at most 50 ms.
    void Run(double seconds) {
        // The tolerance ends the loop when repeated subtraction leaves a tiny remainder instead of
        // exactly 0.
        while (seconds > 1e-9) {
            const double step = std::min(0.05, seconds);
            // Both times take the same step: unscaled feeds Now(), while the frame time brings
            // delayed retries due.
            unscaled += step;
            time.BeginFrame(step);
            scheduler.RunSegment(Engine::RoutineSegment::Realtime);
            seconds -= step;
        }
    }
    void Fail() {
        auto p = api.pending.front();
        api.pending.pop_front();
        p.Reject(std::runtime_error("offline"));
    }

    Engine::Time time;
    Engine::RoutineScheduler scheduler{time};
    double unscaled = 1000;
    ScriptedTimeApi api;
    Engine::SignalBus bus;
    ServerTime clock{scheduler, [this] { return unscaled; }, 30};
    int signals = 0;
    Engine::SignalConnection calibrated;
};

TEST_F(ServerTimeTest, CountsOnFromTheServerTimeNotTheWallClock) {
    // Stands in for the device clock, which Now() falls back on before the first reply.
    Engine::ManualClock wall(DateTime(2020, 1, 1, 0, 0, 0, 0, Engine::DateTimeKind::Utc));
    Engine::Testing::LogCapture log;
    clock.Initialize();
    EXPECT_FALSE(clock.HasCalibrated());
    EXPECT_EQ(clock.Now().ToUniversalTime().Year(), 2020) << "untrusted until the first reply";
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "[ServerTime] return untrusted now.:"));

    const std::int64_t t = 1'767'225'600'000;  // 2026-01-01 00:00 UTC
    api.pending.front().Resolve(t);
    api.pending.pop_front();
    EXPECT_TRUE(clock.HasCalibrated());
    EXPECT_EQ(signals, 1);
    // Only the unscaled seconds count: 90 s give t + 90,000 ms, and the 400 days added to the
    // device clock change nothing.
    unscaled += 90;
    wall.Advance(Engine::TimeSpan::FromDays(400));
    EXPECT_EQ(clock.Now().ToUniversalTime().ToUnixTimeMilliseconds(), t + 90'000);
    EXPECT_EQ(clock.Now().Kind(), Engine::DateTimeKind::Local);
    // Weeks later the sum is still exact to the millisecond.
    unscaled += 21 * 24 * 3600.0;
    EXPECT_EQ(clock.Now().ToUniversalTime().ToUnixTimeMilliseconds(), t + 90'000 + 21LL * 24 * 3600 * 1000);

    // The weekday alone decides, so the Thursday holiday counts as a working day, as does Monday
    // 28 September.
    EXPECT_TRUE(clock.IsHoliday(DateTime(2026, 10, 3)));    // Saturday
    EXPECT_TRUE(clock.IsHoliday(DateTime(2026, 10, 4)));    // Sunday
    EXPECT_FALSE(clock.IsHoliday(DateTime(2026, 10, 1)));   // a public holiday on a Thursday
    EXPECT_FALSE(clock.IsHoliday(DateTime(2026, 9, 28)));
}

TEST_F(ServerTimeTest, RetriesQuicklyTenTimesThenBacksOff) {
    clock.Initialize();
    std::vector<double> waits;
    double last = unscaled;
    for (int failure = 1; failure <= 16; ++failure) {
        ASSERT_EQ(api.pending.size(), 1u);
        last = unscaled;
        Fail();
        const int before = api.queries;
        while (api.queries == before) Run(0.05);
        // Rounding to whole twentieths removes the error of summed frames: 0.1000001 * 20 rounds
        // to 2, and 2 / 20 equals the literal 0.1, so the vectors can be compared exactly.
        waits.push_back(std::round((unscaled - last) * 20) / 20);  // to the frame
    }
    const std::vector<double> expected = {0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.2, 0.4, 0.8, 1.6, 3.2, 6.4};
    EXPECT_EQ(waits, expected);
    // Without the limit, 40 failures would give 0.1 * 2^30 s.
    EXPECT_DOUBLE_EQ(clock.RetryDelay(40), 30.0);
    EXPECT_FALSE(clock.HasCalibrated());
}

TEST_F(ServerTimeTest, FocusGainRestartsOneCalibrationAndStaleRepliesAreIgnored) {
    clock.Initialize();
    auto first = api.pending.front();
    api.pending.pop_front();
    first.Resolve(1'000'000);
    ASSERT_TRUE(clock.HasCalibrated());

    bus.Fire(OnGameFocusChangedSignal(false));
    EXPECT_TRUE(clock.HasCalibrated()) << "losing focus changes nothing";
    bus.Fire(OnGameFocusChangedSignal(true));
    EXPECT_FALSE(clock.HasCalibrated());
    ASSERT_EQ(api.pending.size(), 1u);
    Fail();
    EXPECT_TRUE(clock.IsRetryPending());

    // Focus during the pending retry: the retry is cancelled and one new query goes out.
    bus.Fire(OnGameFocusChangedSignal(true));
    EXPECT_FALSE(clock.IsRetryPending());
    EXPECT_EQ(api.pending.size(), 1u);
    auto stale = api.pending.front();
    api.pending.pop_front();
    // Sends the fourth query while the third is unanswered, which makes the third one stale.
    bus.Fire(OnGameFocusChangedSignal(true));
    auto fresh = api.pending.front();
    api.pending.pop_front();
    fresh.Resolve(5'000'000);
    stale.Resolve(2'000'000);  // arrives late: ignored
    Run(1);
    // One query from Initialize and one from each of the three focus gains; running a whole second
    // shows that the cancelled retry sends none.
    EXPECT_EQ(api.queries, 4);
    // The first and the fresh reply fired once each. Had the stale one counted, there would be
    // three signals and a time based on 2,000,000.
    EXPECT_EQ(signals, 2);
    EXPECT_EQ(clock.Now().ToUniversalTime().ToUnixTimeMilliseconds(), 5'000'000 + 1000);
}

class ServerTimeOverHttpsTest : public Support::Testing::OnlineFixture {};

TEST_F(ServerTimeOverHttpsTest, FollowsTheServiceClock) {
    Engine::Time time;
    Engine::RoutineScheduler scheduler{time};
    // Stays at 5, so Now() returns the server time of the reply without adding the time spent
    // polling since.
    double unscaled = 5;
    bus.DeclareSignal<OnGameFocusChangedSignal>();
    bus.DeclareSignal<OnTimeCalibratedSignal>(Engine::MissingSubscriber::Silent);
    ServerTime clock{scheduler, [&] { return unscaled; }};
    clock.Construct(*api, bus);
    // An offset of a year tells the service's clock from the device's, far beyond the 5 s
    // tolerance at the end.
    server->SetClockOffset(std::chrono::hours(24 * 365));
    // A number instead of a string of digits fails and is retried.
    server->SetFault("GET", "/api/v1/time", Publisher::Fault{200, R"({"time":1})"});
    clock.Initialize();
    // A frame advances 10 ms, so the 0.1 s retry needs about ten turns; the short sleep gives the
    // real request time to finish. The turn limit keeps a failure from hanging the test.
    for (int i = 0; i < 400 && server->RequestCount() < 2; ++i) {
        queue.Drain();
        time.BeginFrame(0.01);
        scheduler.RunSegment(Engine::RoutineSegment::Realtime);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(clock.HasCalibrated());
    server->ClearFaults();
    for (int i = 0; i < 2000 && !clock.HasCalibrated(); ++i) {
        queue.Drain();
        time.BeginFrame(0.01);
        scheduler.RunSegment(Engine::RoutineSegment::Realtime);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(clock.HasCalibrated());
    const double offByMs = static_cast<double>(clock.Now().ToUniversalTime().ToUnixTimeMilliseconds() - server->NowMs());
    EXPECT_NEAR(offByMs, 0.0, 5000.0);
}

}  // namespace
}  // namespace Brevant::Support::TimeUtils
