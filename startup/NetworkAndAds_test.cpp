// The network-state watcher and the ad-day gate over the game's project container: the
// watcher polls the reachability on the running engine's routines; the gate reads the
// remote configuration's common file, a chosen day and seeded draws.

#include <filesystem>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "config/RemoteConfig.h"
#include "definitions/defined/EnumName.h"
#include "framework/helpers/DiceRoller.h"
#include "framework/testing/ManualDateTime.h"
#include "logic/ads/CrazyAds.h"
#include "logic/network/NetworkSignals.h"
#include "logic/network/NetworkStateWatcher.h"
#include "platform/app/testing/EngineTest.h"
#include "platform/di/SignalBus.h"
#include "platform/net/NetworkReachability.h"
#include "startup/testing/GameProject.h"
#include "startup/testing/LogLines.h"

namespace Brevant::Installers {
namespace {

using Defined::NetworkState;
using Engine::NetworkReachability;

// Drives the network watcher and the ad gate through a real project container on the engine's test
// frames. Each test calls Start itself, so a network test can fix the reachability before the
// project exists. The network tests then advance frames and compare the signals heard on the bus.
// The ad test advances no frames: it takes the container's services and builds its own
// configuration, clock, dice and gate for each case.
class NetworkAndAdsTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        prefs_ = std::make_unique<Engine::Prefs>(std::filesystem::temp_directory_path() /
                                                 "startup-network-tests-prefs-never-written.json");
    }
    void Start() { project_ = std::make_unique<Testing::GameProject>(*prefs_); }
    void TearDown() override {
        App().Shutdown();
        // The engine shuts down while the project still exists, and the project goes before the
        // prefs it was constructed with.
        project_.reset();
        EngineTest::TearDown();
    }
    std::unique_ptr<Engine::Prefs> prefs_;
    // Declared after prefs_, so that it is destroyed first even when TearDown has not reset it.
    std::unique_ptr<Testing::GameProject> project_;
};

TEST_F(NetworkAndAdsTest, EveryChangeOfReachabilityIsAnnouncedOnceFromTheFirstReadingOn) {
    // Set before Start, so the first reading already finds the local network.
    Engine::ScopedNetworkReachability network(NetworkReachability::LocalNetwork);
    Start();
    std::vector<NetworkState> heard;
    auto connection = project_->Resolve<Engine::SignalBus>().Connect<BusinessLogic::Network::OnNetworkStateChangedSignal>(
        [&](const BusinessLogic::Network::OnNetworkStateChangedSignal& s) { heard.push_back(s.State); });
    auto& watcher = project_->Resolve<BusinessLogic::Network::NetworkStateWatcher>();
    Frames(30);  // half a second: no reading yet
    EXPECT_TRUE(heard.empty());
    // 70 frames in all, about 1.17 seconds at 60 a second, which is enough for the first reading.
    Frames(40);
    EXPECT_EQ(heard, (std::vector<NetworkState>{NetworkState::WifiNetwork}));
    Frames(180);  // staying on the local network: nothing new
    Engine::SetNetworkReachability(NetworkReachability::Carrier);
    Frames(70);
    Engine::SetNetworkReachability(NetworkReachability::LocalNetwork);
    Frames(70);
    // Comparing the whole list also proves that the three seconds without a change added no entry.
    // Wifi appears twice because it was left and entered again.
    EXPECT_EQ(heard, (std::vector<NetworkState>{NetworkState::WifiNetwork, NetworkState::MobileNetwork,
                                                 NetworkState::WifiNetwork}));
    EXPECT_EQ(watcher.NetworkState(), NetworkState::WifiNetwork);
    // The mobile state was entered once, so its log line must appear exactly once.
    EXPECT_EQ(Testing::CountLines(log_, "[NetworkStatusWatcher]网络状态改变为：MobileNetwork"), 1u);
    Engine::SetNetworkReachability(NetworkReachability::None);
    Frames(70);
    // Losing the network after having one is announced, unlike starting without one.
    EXPECT_EQ(heard.back(), NetworkState::NoNetwork);
}

TEST_F(NetworkAndAdsTest, ADeviceWithoutANetworkAtTheFirstReadingAnnouncesNothing) {
    Engine::ScopedNetworkReachability network(NetworkReachability::None);
    Start();
    int heard = 0;
    auto connection = project_->Resolve<Engine::SignalBus>().Connect<BusinessLogic::Network::OnNetworkStateChangedSignal>(
        [&](const BusinessLogic::Network::OnNetworkStateChangedSignal&) { ++heard; });
    // Far more than the 70 frames within which the test above hears its first signal, so the
    // silence is not just a reading still to come.
    Frames(200);
    EXPECT_EQ(heard, 0);
}

TEST_F(NetworkAndAdsTest, TheAdGateThinsAdsOnlyOnTheListedDaysByTheClampedProbability) {
    Start();
    auto& remote = project_->Resolve<Config::RemoteConfig>();
    // 2026-07-15 is a Wednesday, 2026-07-18 a Saturday.
    const Engine::DateTime wednesday(2026, 7, 15, 12, 0, 0, 0), saturday(2026, 7, 18, 12, 0, 0, 0);
    // The cases below rely on these weekdays: 6 in CrazyDays has to match Saturday, and Wednesday
    // must be in no list.
    ASSERT_EQ(wednesday.DayOfWeek(), Engine::DayOfWeek::Wednesday);
    ASSERT_EQ(saturday.DayOfWeek(), Engine::DayOfWeek::Saturday);
    struct Case {
        const char* common;  // the common file; empty: never parsed
        Engine::DateTime day;
        int allowedOf100;  // -1: about 30 (the seeded draws), else exactly
    };
    // On a listed day Prob is the percentage of calls let through: 150 acts as 100 and -5 as 0.
    // With an empty day list or Enabled false, even Prob 0 lets all 100 calls through, and so does
    // a file without the CrazyAds section.
    const Case cases[] = {
        {R"({"ExtendedCommodities": [], "CrazyAds": {"Enabled": true, "Prob": 30, "CrazyDays": [0, 6]}})", wednesday, 100},
        {R"({"ExtendedCommodities": [], "CrazyAds": {"Enabled": true, "Prob": 30, "CrazyDays": [0, 6]}})", saturday, -1},
        {R"({"ExtendedCommodities": [], "CrazyAds": {"Enabled": true, "Prob": 150, "CrazyDays": [6]}})", saturday, 100},
        {R"({"ExtendedCommodities": [], "CrazyAds": {"Enabled": true, "Prob": -5, "CrazyDays": [6]}})", saturday, 0},
        {R"({"ExtendedCommodities": [], "CrazyAds": {"Enabled": true, "Prob": 0, "CrazyDays": []}})", saturday, 100},
        {R"({"ExtendedCommodities": [], "CrazyAds": {"Enabled": false, "Prob": 0, "CrazyDays": [6]}})", saturday, 100},
        {R"({"ExtendedCommodities": [], "Settings": {"NoticeEnabled": true}})", saturday, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.common);
        // A fresh configuration each time: a section left out keeps none from before.
        Config::RemoteConfig fresh(project_->Resolve<Config::IChannelInfo>(),
                                   project_->Resolve<TK::Interface::IConfigGetter>(),
                                   project_->Resolve<Defined::Interfaces::IGameVersion>());
        fresh.InitializeCommon(c.common);
        TK::Testing::ManualDateTime clock(c.day);
        // Seeded anew for each case, so the draws repeat from run to run and do not depend on the
        // order of the cases.
        Engine::Random random(20261231);
        TK::GameBase::DiceRoller dice(random);
        BusinessLogic::Ads::CrazyAds gate;
        // The gate is handed the dice by address; configuration, clock and dice are declared
        // before it and so outlive it.
        gate.Construct(fresh, clock, &dice);
        int allowed = 0;
        for (int i = 0; i < 100; ++i) allowed += gate.CanAdsWorkProperly() ? 1 : 0;
        if (c.allowedOf100 >= 0) {
            EXPECT_EQ(allowed, c.allowedOf100);
        } else {
            // 30 plus or minus 12: for 100 independent draws at 30 percent the standard deviation
            // is about 4.6, so the band is roughly 2.6 deviations to each side.
            EXPECT_GE(allowed, 18);
            EXPECT_LE(allowed, 42);
        }
    }
    // Nothing parsed yet: ads work; the project's own gate answers too.
    EXPECT_TRUE(project_->Resolve<BusinessLogic::Ads::CrazyAds>().CanAdsWorkProperly());
    (void)remote;
}

}  // namespace
}  // namespace Brevant::Installers
