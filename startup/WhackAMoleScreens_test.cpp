// The whack-a-mole round in the real game, headless at 1080 x 2340: its scene loaded over the game
// scene through the scene loader with the opponent bound late, a seeded round played by taps on
// the moles (the hammer follows the tap and its strike hits), and the way back.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "definitions/configs/ContactConfigs.h"
#include "definitions/configs/EventSettings.h"
#include "platform/core/Random.h"
#include "platform/di/Container.h"
#include "platform/render/testing/PixelCheck.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Camera.h"
#include "platform/ui/text/Text.h"
#include "startup/scenes/BrevantSceneLoader.h"
#include "startup/testing/ScreenSession.h"
#include "ui/whackamole/WAMGame.h"
#include "definitions/configs/ContactConfigs.h"
#include "definitions/dialogs/IUIDialogLauncher.h"
#include "logic/effect/ClickEffectSwitch.h"
#include "ui/audio/AudioInterfaces.h"

namespace Brevant::Installers::Testing {
namespace {

using UI::WhackAMole::WAMGameController;
using UI::WhackAMole::WAMMole;

class WhackAMoleScreensTest : public ScreenTest {
protected:
    // Loads the round against the first contact of the settings.
    WAMGameController* StartRound(GameSession& game) {
        const auto& settings = game.Resolve<Config::WAMGameSetting>();
        auto* contact = const_cast<Config::ContactConfig*>(settings.ContactSettings.at(0).ContactConfig.Get());
        EXPECT_NE(contact, nullptr);
        auto& loader = game.Resolve<BusinessLogic::Scene::BrevantSceneLoader>();
        EXPECT_TRUE(game.RunUntil([&loader] { return !loader.IsLoading(); }, 600));  // the entrance's switch ends
        loader.LoadScene(
            "WhackAMole", [contact](Engine::Container& c) {
                c.Bind<Config::ContactConfig>().WithId("WAMGameContact").FromInstance(contact);
            });
        EXPECT_TRUE(game.RunUntil([] { return Engine::FindObjectOfType<WAMGameController>() != nullptr; }, 900));
        return Engine::FindObjectOfType<WAMGameController>();
    }
    static std::vector<WAMMole*> LiveMoles() {
        std::vector<WAMMole*> live;
        for (WAMMole* m : Engine::FindObjectsOfType<WAMMole>())
            if (m->GetGameObject().ActiveInHierarchy() && !m->IsDead()) live.push_back(m);
        return live;
    }
    // Where a world point shows, from the top-left corner.
    static Engine::Vector2 OnScreen(Engine::Vector3 world) {
        const Engine::Vector3 p = Engine::Camera::Main()->WorldToScreenPoint(world);
        return {p.x, static_cast<float>(kHeight) - p.y};
    }
};

TEST_F(WhackAMoleScreensTest, ARoundIsPlayedByTapsAndLeftForTheGameScene) {
    GameSession& game = OpenGame();
    ASSERT_TRUE(game.Opened());
    Engine::Random::Global().SetSeed(54);
    WAMGameController* round = StartRound(game);
    ASSERT_NE(round, nullptr);
    game.Frame();
    EXPECT_EQ(round->timeText.Get()->GetText(), "35");
    Engine::GameObject* banner = Engine::GameObject::Find("WAMReadyGo");
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->FindByPath("First")->GetComponent<Engine::Text>()->GetText(), "准备");
    EXPECT_EQ(banner->FindByPath("Second")->GetComponent<Engine::Text>()->GetText(), "开始！");
    EXPECT_TRUE(LiveMoles().empty()) << "no wave during the ready wait";

    game.Seconds(1.05, 1.0 / 60);
    std::vector<WAMMole*> wave = LiveMoles();
    ASSERT_EQ(wave.size(), 2u);
    EXPECT_EQ(round->timeText.Get()->GetText(), "35");
    game.Seconds(0.3, 1.0 / 60);  // let them come up
    Screenshot("mid-round");
    const Engine::Vector2 at = OnScreen(wave[0]->GetGameObject().GetTransform().Position());
    EXPECT_FALSE(Engine::Testing::PixelIs(PixelAt(at), {0x7C, 0xB3, 0x42, 255})) << "a mole shows at its position";

    // Each tap strikes the mole under it: 10, then 20 more in the same wave.
    std::vector<int> scores;
    for (WAMMole* mole : wave) {
        TapAt(OnScreen(mole->GetGameObject().GetTransform().Position()));
        game.Frames(3);
        scores.push_back(round->Score());
    }
    const bool helmeted = wave[0]->IsHelmet() || wave[1]->IsHelmet();
    if (!helmeted) {
        EXPECT_EQ(scores, (std::vector<int>{10, 30}));
    }
    EXPECT_GE(round->Score(), 10);

    // Missing the moles scores nothing.
    const int before = round->Score();
    TapAt({540, 2300});
    game.Frames(3);
    EXPECT_EQ(round->Score(), before);

    round->StopGame();
    game.RunUntil([] { return Engine::FindObjectOfType<WAMGameController>() == nullptr; }, 240);
    EXPECT_EQ(Engine::FindObjectOfType<WAMGameController>(), nullptr) << "the round's scene is unloaded";
    EXPECT_EQ(Engine::SceneManager::Current().GetActiveScene().GetName(), "Game");
}

}  // namespace
}  // namespace Brevant::Installers::Testing
