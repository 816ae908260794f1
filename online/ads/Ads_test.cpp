/*
 * Drives the rewarded-video chain, from the controller to the screens' players, against the
 * fixture's bridge and a scripted ad service. The tests count native calls and players, check who
 * gets a result when several want the one request, and compare the events that follow a load and a
 * play. Answers from the ad service need Frames to pass; refusals, throwing native calls and the
 * development player are checked with no frame in between.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "online/ads/AdsController.h"
#include "online/ads/AdsPlayersAdapter.h"
#include "online/testing/ChannelFixture.h"
#include "platform/device/RewardedVideoSdk.h"

namespace Brevant::Support::Ads {
namespace {

using Defined::AdsUnitType;
using Events = std::vector<std::string>;

// One unit only, so a lookup of Hp misses; the turn-taking test adds an Hp unit to its own copy.
Defined::Ads::AdsChannelConfig CoinsOnly() {
    Defined::Ads::AdsChannelConfig config;
    config.AppId = "app";
    config.AppName = "game";
    Defined::Ads::AdsUnitConfig coins;
    coins.UnitType = AdsUnitType::GCoin;
    coins.UnitId = "unit-coins";
    coins.Cd = 30;
    config.UnitConfigs.push_back(coins);
    return config;
}

class AdsTest : public Testing::ChannelFixture {
protected:
    // The remote configuration is null, so the config given here is the one used. Construct keeps
    // the pointer, so the caller's config must live as long as the controller is in use.
    AdsController& Controller(const Defined::Ads::AdsChannelConfig* config) {
        controller.Construct(config, &container->Resolve<HuaWei::HmsApi>(), nullptr,
                             &container->Resolve<HuaWei::HmsAdsPlayerFactory>());
        return controller;
    }
    std::size_t CreateCalls() const {
        return bridge.CallsTo(HuaWei::HmsApi::kJavaClass, "createRewardAd").size();
    }
    AdsController controller;
};

TEST_F(AdsTest, OnePlayerPerListedTypeAndARewardAdObjectPerRequest) {
    Sdk();
    // No configuration at all: one warning, no player, no native call.
    Engine::Testing::LogCapture log;
    Controller(nullptr).Initialize();
    controller.Initialize();
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1u);
    HuaWei::IHmsAdsPlayer* player = nullptr;
    EXPECT_FALSE(controller.TryGetPlayer(AdsUnitType::GCoin, player));
    EXPECT_TRUE(bridge.Calls().empty());

    const auto config = CoinsOnly();
    Controller(&config).Initialize();
    EXPECT_EQ(CallsOf(HuaWei::HmsApi::kJavaClass), (Events{"initAds"}));
    // An unlisted type: false and no native call.
    EXPECT_FALSE(controller.TryGetPlayer(AdsUnitType::Hp, player));
    EXPECT_EQ(CreateCalls(), 0u);
    // Twice for the same type: the same player, two reward-ad objects.
    HuaWei::IHmsAdsPlayer* first = nullptr;
    HuaWei::IHmsAdsPlayer* second = nullptr;
    ASSERT_TRUE(controller.TryGetPlayer(AdsUnitType::GCoin, first));
    ASSERT_TRUE(controller.TryGetPlayer(AdsUnitType::GCoin, second));
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->Config().UnitId, "unit-coins");
    const auto creates = bridge.CallsTo(HuaWei::HmsApi::kJavaClass, "createRewardAd");
    ASSERT_EQ(creates.size(), 2u);
    EXPECT_EQ(creates[1].args, Engine::Json::array({"unit-coins"}));
    // A second Initialize rebuilds the map.
    controller.Initialize();
    // Fetched afresh: the rebuild replaces the players, so pointers taken before it must not be
    // used.
    ASSERT_TRUE(controller.TryGetPlayer(AdsUnitType::GCoin, second));
    EXPECT_EQ(controller.PlayerCount(), 1u);
}

// The result signals name no unit: whoever asked first takes the result alone, and a request
// while one runs fails at once.
TEST_F(AdsTest, TheScreensPlayersTakeTurnsAtTheOneRequest) {
    Sdk();
    auto config = CoinsOnly();
    Defined::Ads::AdsUnitConfig batteries = config.UnitConfigs[0];
    batteries.UnitType = AdsUnitType::Hp;
    batteries.UnitId = "unit-batteries";
    config.UnitConfigs.push_back(batteries);
    Controller(&config).Initialize();
    // Declared before the adapter so that it is destroyed after it: the adapter's players call End
    // on it in their destructors.
    RewardedVideoTurn turn;
    AdsPlayersAdapter adapter;
    adapter.Construct(controller, Bus(), turn);
    Defined::Interfaces::IAdsPlayer* coins = nullptr;
    Defined::Interfaces::IAdsPlayer* hp = nullptr;
    ASSERT_TRUE(adapter.TryGetPlayer(AdsUnitType::GCoin, coins));
    ASSERT_TRUE(adapter.TryGetPlayer(AdsUnitType::Hp, hp));
    EXPECT_FALSE(coins->IsReadyToPlay());

    Events answers;
    const auto note = [&answers](const char* who) {
        return [&answers, who](bool ok, const Defined::Ads::AdsUnitConfig& unit) {
            answers.push_back(std::string(who) + (ok ? " ok " : " failed ") + unit.UnitId);
        };
    };
    coins->Load(note("coins"));
    hp->Load(note("hp"));
    EXPECT_EQ(answers, (Events{"hp failed unit-batteries"})) << "at once, while the coins' load runs";
    // The loaded signal reaches both players here; hp does not hold the turn, so just the coins
    // callback runs.
    Frames(5);
    EXPECT_EQ(answers, (Events{"hp failed unit-batteries", "coins ok unit-coins"}));
    EXPECT_TRUE(coins->IsReadyToPlay());
    EXPECT_FALSE(turn.IsBusy());

    // A card holds the turn: the players' requests fail and its result is not theirs.
    answers.clear();
    // An owner is only an address to compare, so a local int can play the card.
    int card = 0;
    ASSERT_TRUE(turn.TryBegin(&card));
    coins->Play(note("coins"));
    EXPECT_EQ(answers, (Events{"coins failed unit-coins"}));
    EXPECT_TRUE(coins->IsReadyToPlay()) << "the loaded video is kept";
    // Fired by hand while the card holds the turn: coins receives the signal, but its Answer
    // returns early and the count stays at 1.
    Bus().Fire(Channel::Signals::OnHmsPlayedRewardAdSignal{true});
    EXPECT_EQ(answers.size(), 1u);
    turn.End(&card);
    coins->Play(note("coins"));
    Frames(10);
    EXPECT_EQ(answers.back(), "coins ok unit-coins");
    EXPECT_FALSE(coins->IsReadyToPlay()) << "used up";
}

TEST_F(AdsTest, TheShopsUseLoadsThenPlaysAndEveryFailureEndsWithItsSignal) {
    auto& sdk = Sdk();
    const auto config = CoinsOnly();
    Controller(&config).Initialize();
    HuaWei::IHmsAdsPlayer* player = nullptr;
    // As the ad-priced commodity view drives it: load on press, play once loaded.
    ASSERT_TRUE(controller.TryGetPlayer(AdsUnitType::GCoin, player));
    // A failed load starts no play, which is why the no-fill case below expects a single event.
    auto play = Bus().Connect<Channel::Signals::OnHmsLoadedRewardAdSignal>(
        [&player](const Channel::Signals::OnHmsLoadedRewardAdSignal& s) {
            if (s.Success) player->Play();
        });
    player->Load();
    Frames(10);
    EXPECT_EQ(events, (Events{"HmsLoaded true", "HmsPlayed true"}));

    events.clear();
    sdk.Ads().ScriptLoad(Engine::AdLoadScript::NoFill());
    player->Load();
    Frames(5);
    EXPECT_EQ(events, (Events{"HmsLoaded false"}));

    events.clear();
    sdk.Ads().ScriptShow(Engine::AdShowScript::CloseWithoutReward());
    player->Load();
    Frames(10);
    EXPECT_EQ(events, (Events{"HmsLoaded true", "HmsPlayed false"}));

    // A native call that throws: its failure at once.
    events.clear();
    // Replaces the handler, so loadRewardAd fails from here on. No Frames call follows the Load,
    // so the check passes only if the failure signal is fired before Load returns.
    sdk.Hms().Static("loadRewardAd", [](Engine::NativeCall&) -> Engine::Result<Engine::JavaValue> {
        return Engine::Error("the ad service crashed");
    });
    player->Load();
    EXPECT_EQ(events, (Events{"HmsLoaded false"}));

    // The development player answers at once.
    events.clear();
    HuaWei::HmsAdsPlayerDev dev;
    dev.Construct(Bus());
    dev.Initialize(config.UnitConfigs[0]);
    // Cuts the load-then-play link; otherwise the development player's loaded signal would also
    // call Play on the channel player and could add an event.
    play = {};
    dev.Load();
    dev.Play();
    EXPECT_EQ(events, (Events{"HmsLoaded true", "HmsPlayed true"}));
}

}  // namespace
}  // namespace Brevant::Support::Ads
