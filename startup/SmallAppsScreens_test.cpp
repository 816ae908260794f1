// The phone's small apps in the real game, reached through the app launcher and used by taps,
// drawn at 1080 x 2340: the battery smith.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "logic/batterysmith/BatterySmith.h"
#include "logic/signals/CurrencySignals.h"
#include "logic/timer/Timer.h"
#include "platform/animation/Animator.h"
#include "platform/core/Format.h"
#include "platform/core/Random.h"
#include "platform/render/testing/PixelCheck.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/text/Text.h"
#include "startup/testing/ScreenSession.h"
#include "ui/shop/UIBatterySmith.h"

namespace Brevant::Installers::Testing {
namespace {

using BusinessLogic::BatterySmith;
using Engine::Testing::PixelIs;

constexpr std::int32_t kSmithApp = 101001018, kBatteries = 108002001;
constexpr Engine::Color32 kBarFill{0xFF, 0xB0, 0x20, 255};
constexpr Engine::Color32 kBarTrack{0xE5, 0xE6, 0xEB, 255};

class SmallAppsScreensTest : public ScreenTest {
protected:
    std::string TextOf(const std::string& path) {
        Engine::GameObject* go = Find(path);
        return go ? go->GetComponent<Engine::Text>()->GetText() : std::string();
    }
    bool Shown(const std::string& path) {
        Engine::GameObject* go = Find(path);
        return go && go->ActiveInHierarchy();
    }
    std::string TopTip() {
        auto* top = Manager("UiManagerTips").TopDialog();
        Engine::GameObject* content = nullptr;
        if (top) content = top->GetGameObject().FindChild("Content");
        if (top && !content) content = top->GetGameObject().FindByPath("Body/Content");
        return content ? content->GetComponent<Engine::Text>()->GetText() : std::string();
    }
    // Every tip that comes up within the seconds, in order.
    std::vector<std::string> TipsFor(GameSession& game, double seconds) {
        std::vector<std::string> seen;
        const TK::GameBase::UiDialog* last = nullptr;
        for (double t = 0; t < seconds; t += 0.1) {
            const TK::GameBase::UiDialog* top = Manager("UiManagerTips").TopDialog();
            if (top && top != last) seen.push_back(TopTip());
            last = top;
            game.Seconds(0.1, 0.1);
        }
        return seen;
    }
    // A gain's pop-up goes by its confirm button.
    void ConfirmGain(GameSession& game) {
        for (int i = 0; i < 3; ++i) {
            const TK::GameBase::UiDialog* top = Manager("UiManagerDefault").TopDialog();
            if (!top || top->GetGameObject().GetName() != "UICommonAcquireItem") return;
            Tap(top->GetGameObject().FindByPath("Card/Confirm"));
            game.Seconds(1);
        }
    }
    static bool Has(const std::vector<std::string>& tips, const std::string& tip) {
        return std::find(tips.begin(), tips.end(), tip) != tips.end();
    }
};

constexpr const char* kSmith = "UiManagerApps/DialogRoot/UIBatterySmith/SafeArea/";
std::string At(const char* part) { return std::string(kSmith) + part; }

TEST_F(SmallAppsScreensTest, TheSmithClaimsAssemblesSpeedsUpAndFollowsItsTimersWhileOpen) {
    GameSession& game = OpenGame();
    ASSERT_TRUE(game.Opened());
    game.Request().AcquireItem(kSmithApp, 1);
    game.Seconds(1);
    ASSERT_TRUE(game.RunUntil([&] { return !Tips().IsBusy() && Tips().Waiting() == 0; }, 1200));
    Apps().Launch(kSmithApp);
    game.Seconds(1);
    auto* smith = game.Inventory().GetItem<BatterySmith>(kSmithApp);
    auto& timer = game.Resolve<BusinessLogic::Timer::Timer>();
    auto& app = *Find("UiManagerApps/DialogRoot/UIBatterySmith")->GetComponent<UI::Shop::UIBatterySmith>();

    // A new smith has its first batch ready.
    EXPECT_TRUE(Shown(At("State/Claim")));
    EXPECT_FALSE(Shown(At("State/SpeedUp")));
    EXPECT_FALSE(Shown(At("State/SpeedUpCooling")));
    EXPECT_FALSE(Shown(At("State/AssembleTimer")));
    EXPECT_EQ(TextOf(At("State/Progress")), "100%");
    Screenshot("ready");

    // Claimed: two batteries, and the next batch assembles.
    std::vector<std::string> gains;
    Engine::SignalConnection heard = game.Bus().Connect<BusinessLogic::Signals::OnAcquireCurrencySignal>(
        [&](const auto& s) { gains.push_back(Engine::Format("{0} {1} {2}", s.Num, s.Id, s.Reason)); });
    const std::int32_t batteries = game.Count(kBatteries);
    Tap(Find(At("State/Claim")));
    EXPECT_EQ(game.Count(kBatteries), batteries + 2);
    EXPECT_EQ(gains, (std::vector<std::string>{"2 108002001 bs"}));
    game.Seconds(1);
    ConfirmGain(game);
    EXPECT_FALSE(Shown(At("State/Claim")));
    EXPECT_TRUE(Shown(At("State/SpeedUp")));
    EXPECT_TRUE(Shown(At("State/AssembleTimer")));
    EXPECT_EQ(TextOf(At("State/AssembleTimer/Time")).substr(0, 5), "07:59");
    EXPECT_EQ(TextOf(At("State/Progress")), "0%");

    // Nothing to claim while assembling.
    app.OnTryToClaim();
    EXPECT_TRUE(Has(TipsFor(game, 4), "小电池尚未就绪"));
    EXPECT_EQ(game.Count(kBatteries), batteries + 2);

    // Two hours left of eight.
    timer.AddTime(BatterySmith::AssembleTimerId, 7200.5f - timer.RemainTime(BatterySmith::AssembleTimerId));
    app.OnTimerUpdate(BatterySmith::AssembleTimerId, 7200);
    EXPECT_EQ(TextOf(At("State/AssembleTimer/Time")), "02:00:00");
    EXPECT_EQ(TextOf(At("State/Progress")), "75%");
    Screenshot("assembling");
    const Engine::GameObject& bar = *Find(At("State/Bar"));
    const Engine::Vector2 barCentre = CentreOf(bar);
    EXPECT_TRUE(PixelIs(PixelAt(barCentre + Engine::Vector2{-300, 0}), kBarFill)) << "three quarters filled";
    EXPECT_TRUE(PixelIs(PixelAt(barCentre + Engine::Vector2{400, 0}), kBarTrack)) << "the last quarter empty";
    game.Seconds(1.5);
    EXPECT_EQ(TextOf(At("State/AssembleTimer/Time")).substr(0, 5), "01:59") << "follows the timer";

    // A seeded speed-up: its minutes off the batch, the "speed" look, and the cool-down.
    constexpr std::uint64_t kSeed = 11;
    Engine::Random probe(kSeed);
    const int minutes = probe.Range(1, 51);
    Engine::Random::Global().SetSeed(kSeed);
    const float before = timer.RemainTime(BatterySmith::AssembleTimerId);
    Tap(Find(At("State/SpeedUp")));
    EXPECT_NEAR(timer.RemainTime(BatterySmith::AssembleTimerId), before - minutes * 60, 1);
    EXPECT_EQ(Find(At("Battery"))->GetComponent<Engine::Animator>()->CurrentStateName(), "Speed");
    EXPECT_TRUE(Has(TipsFor(game, 1.5), Engine::Format("加速{0}分钟", minutes)));
    EXPECT_FALSE(Shown(At("State/SpeedUp")));
    EXPECT_TRUE(Shown(At("State/SpeedUpCooling")));
    EXPECT_EQ(TextOf(At("State/SpeedUpCooling/Time")),
              "下次加速还有" + UI::Shop::UIBatterySmith::FormatTime(timer.RemainTime(BatterySmith::SpeedUpTimerId)));
    Screenshot("cooling");
    Tap(Find(At("State/SpeedUpCooling/Button")));
    EXPECT_TRUE(Has(TipsFor(game, 1.5), "加速冷却中……"));
    EXPECT_EQ(smith->SpeedUpCount(), 1);

    // The cool-down, then the batch, end while the app is open.
    timer.AddTime(BatterySmith::SpeedUpTimerId, 1 - timer.RemainTime(BatterySmith::SpeedUpTimerId));
    game.Seconds(2);
    EXPECT_TRUE(Shown(At("State/SpeedUp")));
    EXPECT_FALSE(Shown(At("State/SpeedUpCooling")));
    timer.AddTime(BatterySmith::AssembleTimerId, 1 - timer.RemainTime(BatterySmith::AssembleTimerId));
    game.Seconds(2);
    EXPECT_TRUE(Shown(At("State/Claim")));
    EXPECT_EQ(TextOf(At("State/Progress")), "100%");
    EXPECT_EQ(smith->ClaimableCount(), 2);
}

}  // namespace
}  // namespace Brevant::Installers::Testing
