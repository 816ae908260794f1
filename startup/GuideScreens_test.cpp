// The schedule guide over the real game scene: its template made through the scene's container
// as the guide manager makes it, the desktop dimmed by the scene's mask, taps through the real
// input, the pictures drawn by the real renderer at 1080 x 2340 into the test output folder.

#include <gtest/gtest.h>

#include "definitions/configs/PhoneConfigs.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/di/ContainerContext.h"
#include "platform/render/testing/PixelCheck.h"
#include "platform/scene/SceneManager.h"
#include "startup/installers/SceneInstallers.h"
#include "startup/testing/GameSession.h"
#include "startup/testing/ScreenSession.h"
#include "ui/guides/GuideNames.h"
#include "ui/guides/HighlightMask.h"
#include "ui/guides/NewbieGuideHighlighter.h"
#include "ui/guides/NewbieGuideSchedule.h"
#include "ui/schedule/UIScheduleApp.h"

namespace Brevant::Installers::Testing {
namespace {

using Engine::Color32;
using Engine::Testing::PixelIs;

constexpr Color32 kBackground{0xF4, 0xF5, 0xF7, 255};
constexpr Color32 kDimmedBackground{0x7A, 0x7B, 0x7C, 255};  // the mask's black at 50%

class GuideScreensTest : public ScreenTest {
protected:
    Engine::Container* SceneContainer() {
        auto* installer = Engine::FindObjectOfType<GameSceneInstaller>();
        auto* context = installer ? installer->GetGameObject().GetComponent<Engine::ContainerContext>() : nullptr;
        return context ? context->GetContainer() : nullptr;
    }
    // The top-left pixel of a world point (overlay canvas: world = screen pixels, y up).
    static Engine::Vector2 TopLeft(Engine::Vector2 world) { return {world.x, kHeight - 1 - world.y}; }
};

TEST_F(GuideScreensTest, TheScheduleGuideDimsTheDesktopAndLeadsIntoTheApp) {
    GameSession& game = OpenGame();
    game.Seconds(1);
    Engine::Container* scene = SceneContainer();
    ASSERT_NE(scene, nullptr);
    auto& mask = scene->Resolve<UI::Guide::HighlightMask>();
    EXPECT_FALSE(mask.Shown());

    auto prototype = Engine::AssetDatabase::Current().Acquire("ui/guides/GuideSchedule",
                                                               Engine::TypeOf<Engine::GameObject>());
    ASSERT_TRUE(prototype.Ok()) << prototype.ErrorText();
    Engine::GameObject* copy = scene->InstantiateTemplate(*dynamic_cast<Engine::GameObject*>(prototype->Get()),
                                                          mask.GetGameObject().GetParent());  // on the canvas, above the mask
    ASSERT_NE(copy, nullptr);
    auto* guide = copy->GetComponent<UI::Guide::NewbieGuideSchedule>();
    ASSERT_NE(guide, nullptr);
    Config::NewbieGuideConfig config;
    config.Id = 106002001;
    config.ForceFinish = true;
    guide->Setup(config);  // the schedule app is owned: it begins a frame later
    game.Frames(1);
    ASSERT_TRUE(guide->Running());
    EXPECT_TRUE(mask.Shown());
    EXPECT_FALSE(mask.hand.Get()->GetGameObject().ActiveSelf());
    game.Frames(2);
    EXPECT_TRUE(mask.hand.Get()->GetGameObject().ActiveSelf());  // two frames after the mask
    game.Seconds(0.5);

    Engine::GameObject* icon = Find("UiManagerApps/DialogRoot/Desktop/SafeArea/Icons/行程");
    ASSERT_NE(icon, nullptr);
    const auto corners = icon->GetRectTransform()->GetWorldCorners();
    const Engine::Vector4 hole = mask.InnerAreaAbsolute();
    Screenshot("guide-schedule-desktop");
    // Dimmed outside, clear inside the hole.
    EXPECT_TRUE(PixelIs(PixelAt({540, 2300}), kDimmedBackground, 3));
    EXPECT_FALSE(PixelIs(PixelAt(TopLeft({(hole.x + hole.z) / 2, hole.y + 4})), kDimmedBackground, 3));
    EXPECT_GE(hole.z - hole.x, 132.f);
    EXPECT_LE(hole.x, corners[2].x);

    // A tap outside is swallowed; one on the hole's edge opens the app.
    TapAt({540, 2300});
    game.Seconds(0.5);
    EXPECT_EQ(Engine::FindObjectOfType<UI::Schedule::UIScheduleApp>(), nullptr);
    TapAt(TopLeft({hole.x + 1, hole.y + 1}));
    game.Seconds(1);
    ASSERT_NE(Engine::FindObjectOfType<UI::Schedule::UIScheduleApp>(), nullptr);
    EXPECT_FALSE(mask.Shown());

    // The battery panel: its hand half a guide unit left of the counter.
    game.Seconds(1);
    Engine::GameObject* hp = Engine::GameObject::Find(UI::Guide::Names::HpNumber);
    ASSERT_NE(hp, nullptr);
    auto* panel = guide->hpHighlighter.Get();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->GetGameObject().ActiveSelf());
    const Engine::Vector3 hand = panel->rtHand.Get()->Position();
    EXPECT_NEAR(hand.x, hp->GetTransform().Position().x - 0.5f * UI::Guide::Names::GuideUnit, 12);
    Screenshot("guide-schedule-battery-panel");

    // Its finish tap, then the go-to of S1 inside the hole: the tap reaches it and ends the guide.
    Engine::GameObject* finish = panel->btnFinish.Get() ? &panel->btnFinish.Get()->GetGameObject() : nullptr;
    ASSERT_NE(finish, nullptr);
    Tap(finish);
    game.Seconds(1);
    EXPECT_FALSE(panel->GetGameObject().ActiveSelf());
    ASSERT_TRUE(mask.Shown());
    const Engine::Vector4 goTo = mask.InnerAreaAbsolute();
    Screenshot("guide-schedule-go-to");
    TapAt(TopLeft({(goTo.x + goTo.z) / 2, (goTo.y + goTo.w) / 2}));
    game.Seconds(1);
    EXPECT_FALSE(mask.Shown());
    EXPECT_FALSE(guide->Running());
}

}  // namespace
}  // namespace Brevant::Installers::Testing
