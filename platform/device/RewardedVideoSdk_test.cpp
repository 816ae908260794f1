#include "platform/device/RewardedVideoSdk.h"

#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "platform/device/NativeBridge.h"

namespace Engine {
namespace {

// "Type@frame", with ":code" for failures and ":reward"/":noreward" for Closed.
std::string Describe(const AdEvent& event, std::uint64_t frame) {
    std::string text = fmt::format("{}@{}", AdEventTypeName(event.type), frame);
    if (event.type == AdEventType::LoadFailed || event.type == AdEventType::ShowFailed) {
        text += fmt::format(":{}", event.code);
    }
    if (event.type == AdEventType::Closed) text += event.rewarded ? ":reward" : ":noreward";
    return text;
}

TEST(RewardedVideoSdk, ScriptedLoadsAndPlaysAnswerOnLaterFrames) {
    struct Case {
        const char* name;
        AdLoadScript load;
        std::optional<AdShowScript> show;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"fill and complete",
         AdLoadScript::Fill(),
         std::nullopt,
         {"Loaded@1", "Shown@2", "Rewarded@3", "Closed@4:reward"}},
        {"no fill", AdLoadScript::NoFill(), std::nullopt, {"LoadFailed@1:204"}},
        {"load error, late", AdLoadScript::Error(3, 2), std::nullopt, {"LoadFailed@3:3"}},
        {"late fill",
         AdLoadScript::Fill(2),
         std::nullopt,
         {"Loaded@3", "Shown@4", "Rewarded@5", "Closed@6:reward"}},
        {"closed without reward",
         AdLoadScript::Fill(),
         AdShowScript::CloseWithoutReward(),
         {"Loaded@1", "Shown@2", "Closed@3:noreward"}},
        {"play error", AdLoadScript::Fill(), AdShowScript::Error(7), {"Loaded@1", "ShowFailed@2:7"}},
        {"long watch",
         AdLoadScript::Fill(),
         AdShowScript::Complete(1, 3),
         {"Loaded@1", "Shown@3", "Rewarded@6", "Closed@7:reward"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NativeBridge bridge;
        RewardedVideoSdk sdk("network-a", bridge);
        sdk.Initialize("app-1");
        sdk.ScriptLoad(c.load);
        if (c.show) sdk.ScriptShow(*c.show);
        std::vector<std::string> got;
        sdk.SetListener([&](const AdEvent& event) {
            got.push_back(Describe(event, bridge.FrameCount()));
            if (event.type == AdEventType::Loaded) {
                EXPECT_TRUE(sdk.IsReady("unit-hp"));
                sdk.Show("unit-hp");  // the shop plays as soon as the ad has loaded
                EXPECT_FALSE(sdk.IsReady("unit-hp"));
            }
        });
        sdk.Load("unit-hp");
        EXPECT_TRUE(got.empty()) << "answered inside the call";
        for (int frame = 0; frame < 8; ++frame) bridge.Pump();
        EXPECT_EQ(got, c.expected);
    }
}

TEST(RewardedVideoSdk, RefusesPlaysWithoutAnAdAndLoadsBeforeInitialisation) {
    NativeBridge bridge;
    std::vector<std::string> got;
    {
        RewardedVideoSdk sdk("network-b", bridge);
        sdk.SetListener([&](const AdEvent& event) { got.push_back(Describe(event, bridge.FrameCount())); });
        sdk.Load("unit-coin");  // not initialised
        sdk.Show("unit-coin");  // nothing loaded
        bridge.Pump();
        EXPECT_EQ(got, (std::vector<std::string>{"LoadFailed@1:412", "ShowFailed@1:409"}));
        EXPECT_EQ(sdk.Calls(), (std::vector<std::string>{"load:unit-coin", "show:unit-coin"}));

        sdk.Initialize("app-2");
        sdk.Load("unit-coin");
    }
    // The stand-in went before its answer: nothing is delivered, nothing breaks.
    got.clear();
    bridge.Pump();
    EXPECT_TRUE(got.empty());
}

}  // namespace
}  // namespace Engine
