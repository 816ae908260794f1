// The battery smith over the real timer service, request layer, red dots and archive texts;
// the timer is ticked by hand after the game clock moves.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "definitions/configs/PhoneConfigs.h"
#include "framework/items/ItemSignals.h"
#include "logic/batterysmith/BatterySmith.h"
#include "logic/batterysmith/BatterySmithSignals.h"
#include "logic/reddot/IRedDotNode.h"
#include "logic/signals/CurrencySignals.h"
#include "logic/testing/EconomyRecords.h"
#include "logic/testing/RulesProject.h"
#include "logic/timer/Timer.h"
#include "platform/core/Format.h"

namespace Brevant::BusinessLogic {
namespace {

using Engine::TimeSpan;
using Lines = std::vector<std::string>;

// Plays one smith through pick, claim, speed-up and cool-down, then loads its saved text into a
// second project and lets the batch finish there. Project wires the services, records the smith's
// signals as text lines in the order they fire, and logs the user in. The test compares those
// lines with the item's state, the inventory and the timers.
constexpr const char* kUser = "smith";
constexpr std::int32_t kApp = 101001018;

// One run of the game. Members are destroyed in reverse order, so the signal connections go before
// `rules`, through which their bus was resolved, and `prefs`, which `rules` is built with, goes
// last.
struct Project {
    Engine::Prefs prefs{Testing::UnwrittenPrefsFile()};
    std::unique_ptr<Testing::RulesProject> rules;
    std::vector<Engine::SignalConnection> connections;
    Lines events;

    // With no `earlier` archive the user is new; with one, kUser is passed as an existing user.
    // `later` moves this run's clock on, to stand for time spent away.
    explicit Project(const TK::Testing::InMemoryArchive* earlier = nullptr, TimeSpan later = TimeSpan()) {
        rules = std::make_unique<Testing::RulesProject>(
            prefs, earlier, earlier ? std::vector<std::string>{kUser} : std::vector<std::string>{},
            [&](Testing::RulesProject& r) {
                Testing::AddCurrencies(r.configs);
                Testing::AddRecord<Config::AppConfig>(r.configs, kApp)->Name = "奇迹发电";
                r.clock.Advance(later);
            });
        auto& bus = rules->Resolve<Engine::SignalBus>();
        // Connected before the login below, so signals fired while the user's items load are
        // recorded too.
        connections.push_back(bus.Connect<OnBatterySmithCanClaimSignal>([this](const auto&) { events.push_back("can claim"); }));
        connections.push_back(
            bus.Connect<OnBatterySmithCanSpeedUpSignal>([this](const auto&) { events.push_back("can speed up"); }));
        connections.push_back(bus.Connect<OnBatterySmithSpeedUpSignal>(
            [this](const auto& s) { events.push_back(Engine::Format("sped up {0}", s.TimeConsumed)); }));
        connections.push_back(bus.Connect<Signals::OnAcquireCurrencySignal>([this](const auto& s) {
            events.push_back(Engine::Format("acquire {0} {1} {2}", s.Num, s.Id, s.Reason));
        }));
        rules->LoginOnGameScene(kUser);
        bus.Fire(Tovarek::Signal::OnUserLoginSignal{kUser});
    }
    BatterySmith* Smith() { return rules->Inventory().GetItem<BatterySmith>(kApp); }
    Timer::Timer& Timers() { return rules->Resolve<Timer::Timer>(); }
    // Keyed by the app's item id, the key SetIsDirty writes under.
    bool RedDot() { return rules->Resolve<RedDot::IRedDotNode>(902001024).Get(kApp, false); }
    void Pass(TimeSpan span) {
        rules->clock.Advance(span);
        Timers().Tick();
    }
};

TEST(BatterySmithTest, ANewSmithIsReadyAClaimStartsABatchAndASpeedUpShortensIt) {
    TK::Testing::InMemoryArchive device;
    std::int32_t shortened = 0;
    {
        Project p;
        // The pick finds neither timer running, so both finish steps run at once, the batch first;
        // this gives the two events expected below in that order.
        p.rules->Request().AcquireItem(kApp, 1);
        BatterySmith* smith = p.Smith();
        ASSERT_NE(smith, nullptr);
        EXPECT_EQ(smith->ClaimableCount(), 2);
        EXPECT_TRUE(smith->CanSpeedUp());
        EXPECT_TRUE(smith->IsDirty());
        EXPECT_TRUE(p.RedDot());
        EXPECT_EQ(p.events, (Lines{"can claim", "can speed up"}));
        EXPECT_TRUE(smith->ToString().starts_with("[BatterySmith [ItemApp [BatterySmith itemId=101001018,num=1,"));
        EXPECT_TRUE(smith->ToString().ends_with("]\ntimeCost=28800, speedUpCd=3600\nspeedUpRange=(1,50)\nclaimableCount=2,\n]"));

        p.events.clear();
        smith->Claim();
        EXPECT_EQ(p.rules->Inventory().ItemCount(Testing::kHpId), 2);
        // 1 from the pick plus the 2 batteries claimed.
        EXPECT_EQ(smith->Num(), 3);
        EXPECT_EQ(smith->ClaimableCount(), 0);
        EXPECT_FALSE(smith->IsDirty());
        EXPECT_FALSE(p.RedDot());
        EXPECT_FLOAT_EQ(p.Timers().RemainTime(BatterySmith::AssembleTimerId), 28800);
        smith->Claim();  // nothing ready
        // A single line after two claims: the second one returned before it granted or fired
        // anything.
        EXPECT_EQ(p.events, (Lines{"acquire 2 108002001 bs"}));

        p.events.clear();
        smith->SpeedUp();
        // The roll is random, so the test derives it from the time left and checks its bounds: 1
        // to 50 whole minutes, that is 60 to 3000 s in steps of 60.
        shortened = static_cast<std::int32_t>(28800 - p.Timers().RemainTime(BatterySmith::AssembleTimerId));
        EXPECT_GE(shortened, 60);
        EXPECT_LE(shortened, 3000);
        EXPECT_EQ(shortened % 60, 0);
        EXPECT_EQ(p.events, (Lines{Engine::Format("sped up {0}", shortened)}));
        EXPECT_FALSE(smith->CanSpeedUp());
        smith->SpeedUp();  // cooling down
        EXPECT_EQ(smith->SpeedUpCount(), 1);
        // One second short of the 3600 s cool-down, then the last second, to pin the exact moment
        // it ends.
        p.Pass(TimeSpan::FromSeconds(3599));
        EXPECT_FALSE(smith->CanSpeedUp());
        p.Pass(TimeSpan::FromSeconds(1));
        EXPECT_TRUE(smith->CanSpeedUp());
        EXPECT_TRUE(smith->IsDirty());
        EXPECT_EQ(p.events.back(), "can speed up");
        p.rules->Request().Save();
        // The saved text is the one thing handed from this run to the next.
        device.SetText(kUser, p.rules->archive.Text(kUser));
    }
    // A restart 30 s later resumes the same batch and hears its finish.
    Project next(&device, TimeSpan::FromSeconds(3600 + 30));
    BatterySmith* smith = next.Smith();
    ASSERT_NE(smith, nullptr);
    EXPECT_EQ(smith->SpeedUpCount(), 1);
    // The batch timer is still running after the load, so no finish step runs and the count stays
    // at its initial 0.
    EXPECT_EQ(smith->ClaimableCount(), 0);
    const float remain = next.Timers().RemainTime(BatterySmith::AssembleTimerId);
    EXPECT_GT(remain, 0);
    // With a speed-up of 600 s, at most 28800 - 600 - 3600 = 24600 s are left; the 30 s away make
    // it a little less.
    EXPECT_LE(remain, 28800 - shortened - 3600);
    // Drops what the login recorded: the cool-down was already over, so the load announced the
    // speed-up again.
    next.events.clear();
    // The extra second puts the tick clearly past the end, whatever the rounding of the float.
    next.Pass(TimeSpan::FromSeconds(remain + 1));
    EXPECT_EQ(smith->ClaimableCount(), 2);
    EXPECT_EQ(next.events, (Lines{"can claim"}));
}

}  // namespace
}  // namespace Brevant::BusinessLogic
