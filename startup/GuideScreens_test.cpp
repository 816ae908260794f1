// A new game's start over the real game scene from a new archive: S0 at the login, then the
// schedule guide the guide manager makes, the desktop dimmed by the scene's mask, taps through
// the real input, the pictures drawn by the real renderer at 1080 x 2340 into the test output
// folder.

#include <algorithm>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "definitions/defined/BrevantNotifyKeys.h"
#include "framework/notifications/NotificationCenter.h"
#include "startup/testing/StoryPlayer.h"
#include "ui/vornchat/VornChatApp.h"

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

constexpr std::int32_t kBegun = Defined::BrevantNotifyKeys::EvtOnBeginNewbieSchedule;
constexpr std::int32_t kEnded = Defined::BrevantNotifyKeys::EvtOnNewbieScheduleFinished;
constexpr std::int32_t kScheduleApp = 101001002;

// The newbie schedule's two notifications, in the order heard.
struct KeyRecorder {
    std::vector<std::int32_t>* heard;
    void On(const TK::Notification::Notification& n) { heard->push_back(n.Key); }
    void Listen() {
        for (std::int32_t key : {kBegun, kEnded})
            TK::Notification::NotificationCenter::Instance().Subscribe(
                key, TK::Notification::NotificationCallback(this, &KeyRecorder::On),
                TK::Notification::IReceiveNotification::CallbackOccurrence::CE_ALLOW_MULTIPLE);
    }
    ~KeyRecorder() {
        for (std::int32_t key : {kBegun, kEnded})
            TK::Notification::NotificationCenter::Instance().Unsubscribe(key, TK::Notification::NotificationCallback(this, &KeyRecorder::On));
    }
};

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

TEST_F(GuideScreensTest, ANewGamePlaysS0ThenTheScheduleGuideLeadsIntoS1) {
    std::vector<std::int32_t> heard;
    KeyRecorder recorder{&heard};
    GameSessionOptions options;
    options.playNewbieStart = false;
    options.started = [&recorder](Engine::Container&) { recorder.Listen(); };
    GameSession& game = OpenGame(options);
    ASSERT_TRUE(game.Opened());
    StoryPlayer story(game);
    Engine::Container* scene = SceneContainer();
    ASSERT_NE(scene, nullptr);
    auto& mask = scene->Resolve<UI::Guide::HighlightMask>();

    // S0 at the login, over the desktop; its end grants the schedule app.
    game.Seconds(1);
    EXPECT_EQ(heard, (std::vector<std::int32_t>{kBegun}));
    EXPECT_EQ(game.Count(kScheduleApp), 0);
    EXPECT_FALSE(mask.Shown());
    ASSERT_TRUE(story.PlayNewbieSchedule());
    EXPECT_EQ(heard, (std::vector<std::int32_t>{kBegun, kEnded}));
    EXPECT_EQ(game.Count(kScheduleApp), 1);

    // The schedule guide begins: the mask first, the hand two frames later.
    ASSERT_TRUE(game.RunUntil([&] { return mask.Shown(); }, 120));
    auto* guide = Engine::FindObjectOfType<UI::Guide::NewbieGuideSchedule>();
    ASSERT_NE(guide, nullptr);
    ASSERT_TRUE(guide->Running());
    EXPECT_FALSE(mask.hand.Get()->GetGameObject().ActiveSelf());
    game.Frames(2);
    EXPECT_TRUE(mask.hand.Get()->GetGameObject().ActiveSelf());
    game.Seconds(1);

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

    // Its finish tap, then the go-to of S1 inside the hole: the tap starts S1 (the messenger on
    // its chat) and ends the guide, which is owned from then on.
    Engine::GameObject* finish = panel->btnFinish.Get() ? &panel->btnFinish.Get()->GetGameObject() : nullptr;
    ASSERT_NE(finish, nullptr);
    Tap(finish);
    game.Seconds(1);
    ASSERT_TRUE(mask.Shown());
    const Engine::Vector4 goTo = mask.InnerAreaAbsolute();
    Screenshot("guide-schedule-go-to");
    TapAt(TopLeft({(goTo.x + goTo.z) / 2, (goTo.y + goTo.w) / 2}));
    game.Seconds(1);
    EXPECT_FALSE(mask.Shown());
    EXPECT_EQ(Engine::FindObjectOfType<UI::Guide::NewbieGuideSchedule>(), nullptr);
    EXPECT_EQ(game.Count(StoryPlayer::kScheduleGuide), 1);
    const auto messengers = Engine::SceneManager::Current().FindObjectsOfType<UI::VornChat::UIVornChat>();
    EXPECT_TRUE(std::any_of(messengers.begin(), messengers.end(), [](auto* m) { return m->IsActiveAndEnabled(); }));

    // The next game plays neither again.
    Close();
    GameSession& again = OpenGame(options);
    ASSERT_TRUE(again.Opened());
    again.Seconds(2);
    EXPECT_EQ(heard, (std::vector<std::int32_t>{kBegun, kEnded}));
    EXPECT_EQ(Engine::FindObjectOfType<UI::Guide::NewbieGuideSchedule>(), nullptr);
    EXPECT_FALSE(SceneContainer()->Resolve<UI::Guide::HighlightMask>().Shown());
}

TEST_F(GuideScreensTest, AGameClosedInsideTheScheduleGuideRunsItAgainFromItsTrigger) {
    GameSessionOptions options;
    options.playNewbieStart = false;
    {
        GameSession& game = OpenGame(options);
        ASSERT_TRUE(game.Opened());
        StoryPlayer story(game);
        ASSERT_TRUE(story.PlayNewbieSchedule());
        ASSERT_TRUE(story.TapGuideTarget());  // the app's icon: the guide is inside the app now
        game.Seconds(1);
        ASSERT_NE(Engine::FindObjectOfType<UI::Schedule::UIScheduleApp>(), nullptr);
        EXPECT_EQ(game.Count(StoryPlayer::kScheduleGuide), 0);
    }
    Close();
    GameSession& again = OpenGame(options);
    ASSERT_TRUE(again.Opened());
    auto& mask = SceneContainer()->Resolve<UI::Guide::HighlightMask>();
    // The app is owned: the guide begins one frame after the manager made it, over the icon.
    ASSERT_TRUE(again.RunUntil([&] { return mask.Shown(); }, 120));
    auto* guide = Engine::FindObjectOfType<UI::Guide::NewbieGuideSchedule>();
    ASSERT_NE(guide, nullptr);
    Engine::GameObject* icon = Find("UiManagerApps/DialogRoot/Desktop/SafeArea/Icons/行程");
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(guide->BlockedTarget() == icon || guide->BlockedTarget()->GetTransform().IsChildOf(icon->GetTransform()));
    StoryPlayer story(again);
    EXPECT_TRUE(story.PlayScheduleGuide());
    EXPECT_EQ(again.Count(StoryPlayer::kScheduleGuide), 1);
}

}  // namespace
}  // namespace Brevant::Installers::Testing
