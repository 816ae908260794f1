// The seasonal events' screens in the headless game over the sample content, through the real
// templates, input and services.

#include <string>

#include <gtest/gtest.h>

#include "framework/inventory/IItemUpdater.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/Transform.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"
#include "startup/testing/GameSession.h"
#include "startup/testing/ScreenSession.h"
#include "ui/effects/UIGifPlayerV2.h"
#include "ui/events/UIFirecrackerEntrance.h"
#include "ui/shell/UiTemplates.h"

namespace Brevant::Installers::Testing {
namespace {

constexpr std::int32_t kFirecracker = 140001001;

class EventScreensTest : public ScreenTest {
protected:
    UI::Events::UIFirecrackerEntrance* MakeEntrance(GameSession& game) {
        UI::Shell::UiTemplates templates;
        auto prototype = templates.Get("ui/events/UIFirecrackerEntrance");
        if (!prototype) return nullptr;
        Engine::GameObject* go = Engine::Instantiate(**prototype, Find("UiManagerDefault"));
        game.Project().InjectGameObject(*go);
        return go->GetComponent<UI::Events::UIFirecrackerEntrance>();
    }
    static bool On(const Engine::GameObject* go) { return go && go->ActiveInHierarchy(); }
};

// Holding three: the entrance shows 3 and shakes; a press lights one (the burst plays, its
// line scrolls from the right, one firecracker used at the end): 2, shaking again; a second
// press while the line still scrolls starts it again from its place; after the last, hidden.
TEST_F(EventScreensTest, TheFirecrackerEntranceCountsLightsAndHides) {
    GameSession& game = OpenGame();
    ASSERT_TRUE(game.Opened());
    game.Resolve<TK::GameBase::IItemUpdater>().AddItem(kFirecracker, 3);
    game.Seconds(1);
    if (Engine::GameObject* ok = Find("UiManagerDefault/DialogRoot/UICommonAcquireItem/Card/Confirm"); On(ok)) {
        Tap(ok);  // the gain's notice
        game.Seconds(1);
    }
    UI::Events::UIFirecrackerEntrance* entrance = MakeEntrance(game);
    ASSERT_NE(entrance, nullptr);
    game.Frames(2);
    ASSERT_TRUE(On(entrance->goRoot.Get()));
    EXPECT_EQ(entrance->txtNum.Get()->GetText(), "3");
    EXPECT_TRUE(entrance->Shaking());
    Screenshot("firecracker-entrance");

    Engine::Text& line = *entrance->uiFirecrackerLine.Get()->texts.front().Get();
    const float startX = line.GetGameObject().GetTransform().LocalPosition().x;
    Tap(&entrance->btnFire.Get()->GetGameObject());
    EXPECT_FALSE(On(&entrance->btnFire.Get()->GetGameObject())) << "one at a time";
    game.Seconds(0.5, 1.0 / 60);  // the burst: a 0.1 s fade and twelve frames at 24 a second
    EXPECT_NE(line.GetText(), "") << "the line of the sixth frame";
    EXPECT_LT(line.GetGameObject().GetTransform().LocalPosition().x, startX) << "scrolling left";
    game.Seconds(0.5, 1.0 / 60);
    EXPECT_EQ(game.Count(kFirecracker), 2);
    EXPECT_EQ(entrance->txtNum.Get()->GetText(), "2");
    EXPECT_TRUE(On(&entrance->btnFire.Get()->GetGameObject()));
    EXPECT_TRUE(entrance->Shaking());

    // The previous line is still on its way (3 s) when the next one starts.
    entrance->frameToShowLine = 99;  // a frame the burst never reaches: no line
    Tap(&entrance->btnFire.Get()->GetGameObject());
    game.Seconds(1, 1.0 / 60);
    const float stillMoving = line.GetGameObject().GetTransform().LocalPosition().x;
    EXPECT_EQ(game.Count(kFirecracker), 1);
    entrance->frameToShowLine = 5;
    Tap(&entrance->btnFire.Get()->GetGameObject());
    game.Seconds(0.45, 1.0 / 60);
    EXPECT_GT(line.GetGameObject().GetTransform().LocalPosition().x, stillMoving) << "started again from its place";
    game.Seconds(1, 1.0 / 60);
    EXPECT_EQ(game.Count(kFirecracker), 0);
    EXPECT_FALSE(On(entrance->goRoot.Get())) << "none left";
    Engine::DestroyImmediate(entrance->GetGameObject());
}

}  // namespace
}  // namespace Brevant::Installers::Testing
