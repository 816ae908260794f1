/*
 * Drives the whack-a-mole round, its moles, the hammer and the camera helper through real engine
 * frames and checks what comes out. The fixture keeps one contact and its setting, and a builder
 * assembles a small scene around them in code, with a pool whose copies register themselves in a
 * live list. The round tests then run at least one frame so the controller starts, and either let
 * time pass or call its methods directly. Results are read from the live list, the texts and the
 * controller's public state.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "definitions/configs/ContactConfigs.h"
#include "definitions/configs/EventSettings.h"
#include "platform/app/Application.h"
#include "platform/app/testing/EngineTest.h"
#include "platform/core/Random.h"
#include "platform/core/testing/LogCapture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/Transform.h"
#include "platform/spawn/SpawnPool.h"
#include "platform/ui/Camera.h"
#include "platform/ui/events/Input.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/text/Text.h"
#include "platform/world/Tag.h"
#include "ui/whackamole/WAMGame.h"

namespace Brevant::UI::WhackAMole {
namespace {

class WAMGameTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A fixed seed makes the random choices in a wave repeat from run to run.
        Engine::Random::Global().SetSeed(7);
        Config::WAMGameSetting::ContactSetting s;
        // Ties this row to the same contact object that Scene hands to the controller, which looks
        // its setting up by contact.
        s.ContactConfig.SetTarget(&contact);
        s.TimeLeft = 30;
        s.StartDelay = 1;
        s.ShowDelay = 3;
        s.HideDelay = 2;
        s.HitTargetBonus = 10;
        // Zero chances keep quick and helmeted moles out of the waves; MoleForms calls those forms
        // directly.
        s.QuickChance = 0;
        s.HelmetChance = 0;
        // As the level tests show, each row holds the score that ends the level, the seconds it
        // adds and its wave size. The first row turns the 30 seconds of TimeLeft into 35.
        s.Levels = {{200, 5, 2}, {400, 5, 3}, {800, 5, 4}};
        setting.ContactSettings.push_back(s);
    }

    Engine::GameObject& Make(const std::string& name, Engine::GameObject* parent = nullptr) {
        Engine::GameObject& go = Engine::GameObject::Create(name);
        go.GetTransform();
        if (parent) go.GetTransform().SetParent(&parent->GetTransform(), false);
        return go;
    }

    // A scene of `positions` spawn points and one plain mole template; the controller starts
    // at the next frame.
    WAMGameController& Scene(int positions, int multiplier = 1) {
        Engine::GameObject& root = Make("WAM");
        Engine::GameObject& poolObject = Make("Moles", &root);
        pool = &poolObject.AddComponent<Engine::SpawnPool>();
        live = &poolObject.AddComponent<WAMSpawnedMoles>();
        // Gives every pooled copy its pool and the live list. Without this Construct a copy could
        // not add itself to the list, and the tests counting live moles would find none.
        pool->SetMakeHook([this](const Engine::GameObject& prefab, Engine::Vector3 p, Engine::Quaternion r) {
            Engine::GameObject* copy = Engine::Instantiate(prefab, p, r, nullptr);
            if (WAMMole* mole = copy->GetComponent<WAMMole>()) mole->Construct({pool}, {live});
            return copy;
        });
        Engine::GameObject& prefab = Make("MolePlain", &root);
        // Inactive, so the template standing in the scene does not run as a mole itself; its
        // copies do the work.
        prefab.SetActive(false);
        prefab.AddComponent<WAMMole>().bonusMultiplier = multiplier;
        Engine::GameObject& go = Make("Controller", &root);
        Engine::SetTag(go, "GameController");
        time = &Make("Time", &go).AddComponent<Engine::Text>();
        scoreText = &Make("Score", &go).AddComponent<Engine::Text>();
        auto& c = go.AddComponent<WAMGameController>();
        // The nulls leave out scene switch, dialogs, sound, music, effect pool and click effect,
        // so each path a test drives has to manage without them. Pool, live list, setting and
        // contact are real.
        c.Construct(nullptr, nullptr, nullptr, nullptr, {pool}, {nullptr}, nullptr, {live}, &setting, {&contact});
        c.timeText = time;
        c.txtScore = scoreText;
        c.moles = {&prefab};
        for (int i = 0; i < positions; ++i) c.spawnPositions.emplace_back(&Make("P" + std::to_string(i), &root).GetTransform());
        return c;
    }

    // Contact and setting are fixture members because the controller keeps plain pointers to them,
    // so they must last as long as the scene is in use.
    Config::ContactConfig contact;
    Config::WAMGameSetting setting;
    // These four stay null until Scene fills them, and the scene's objects own what they point to.
    WAMSpawnedMoles* live = nullptr;
    Engine::SpawnPool* pool = nullptr;
    Engine::Text* time = nullptr;
    Engine::Text* scoreText = nullptr;
};

// 35 on the clock (30 + the first level's 5), no countdown during the ready wait, then the
// first wave in the first counted frame.
TEST_F(WAMGameTest, ARoundStartsAfterTheReadyWaitWithTheFirstWave) {
    WAMGameController& c = Scene(6);
    Frame();
    EXPECT_EQ(time->GetText(), "35");
    EXPECT_EQ(live->moles.size(), 0u);
    // The frame counts bracket the one-second StartDelay: after 51 frames the clock still reads
    // 35, after 71 it is running.
    Frames(50);
    EXPECT_FLOAT_EQ(c.timeLeftTimer, 35);
    Frames(20);
    EXPECT_LT(c.timeLeftTimer, 35);
    EXPECT_EQ(live->moles.size(), 2u);  // the first level's wave
}

// Four asked of three free positions: three moles, every try spent; occupied positions are
// passed over and the walk wraps around.
TEST_F(WAMGameTest, AWaveFillsOnlyFreePositions) {
    WAMGameController& c = Scene(3);
    Frame();
    c.ShowTargets(4);
    EXPECT_EQ(live->moles.size(), 3u);
    EXPECT_EQ(c.LastWaveTries(), 20);
    std::vector<Engine::Transform*> parents;
    for (const auto& m : live->moles) parents.push_back(m.Get()->GetGameObject().GetTransform().GetParent());
    std::sort(parents.begin(), parents.end());
    // Each mole hangs under its spawn position, so after sorting, a repeated parent would mean two
    // moles in one hole.
    EXPECT_EQ(std::unique(parents.begin(), parents.end()), parents.end());
    c.ShowTargets(2);  // the previous wave vanishes first
    EXPECT_EQ(live->moles.size(), 2u);
    // Two tries for two moles: every try met a free position, which holds only if the old wave was
    // cleared before the search began.
    EXPECT_EQ(c.LastWaveTries(), 2);
}

// Hits within a wave score 10, 20, 30; the next wave starts again at 10.
TEST_F(WAMGameTest, AStreakGrowsWithinAWave) {
    WAMGameController& c = Scene(6);
    Frame();
    c.ShowTargets(3);
    std::vector<int> scores;
    // The loop walks the live list itself, so HitBonus must not despawn the mole it is given; that
    // would change the vector during iteration.
    for (const auto& m : live->moles) {
        c.HitBonus(m.Get()->GetGameObject().GetTransform());
        scores.push_back(c.score);
    }
    // Running totals, not single hits: 10, then 10 + 20, then 30 + 30. They stay below 200, so no
    // level-up interferes.
    EXPECT_EQ(scores, (std::vector<int>{10, 30, 60}));
    c.ShowTargets(1);
    c.HitBonus(live->moles[0].Get()->GetGameObject().GetTransform());
    EXPECT_EQ(c.score, 70);
    EXPECT_EQ(scoreText->GetText(), "70");
}

TEST_F(WAMGameTest, ANegativeMultiplierFloorsAtZero) {
    WAMGameController& c = Scene(6, -1);
    Frame();
    c.ShowTargets(1);
    c.HitBonus(live->moles[0].Get()->GetGameObject().GetTransform());
    // The hit is worth 10 x -1, and 0 - 10 is held at 0.
    EXPECT_EQ(c.score, 0);
    EXPECT_EQ(WAMGameController::BonusText(-10, -1), "-10");
    // A zero multiplier is not negative, so the plus sign stays.
    EXPECT_EQ(WAMGameController::BonusText(0, 0), "+0");
    EXPECT_EQ(WAMGameController::LevelUpText(5), "增加时间!\n+5");
    EXPECT_EQ(WAMGameController::LevelUpText(2.5f), "增加时间!\n+2.5");
}

// One level per score change, time +5 and the wave size each time; the last level stays.
TEST_F(WAMGameTest, LevelsAdvanceOnePerScoreChange) {
    WAMGameController& c = Scene(6);
    Frame();
    const float start = c.timeLeftTimer;
    c.ChangeScore(500);
    EXPECT_EQ(c.currentLevel, 1);
    EXPECT_EQ(c.maximumTargets, 3);
    EXPECT_FLOAT_EQ(c.timeLeftTimer, start + 5);
    // A change of zero still runs the level check: 500 already passes the second level's 400, but
    // the call before moved up only one level.
    c.ChangeScore(0);
    EXPECT_EQ(c.currentLevel, 2);
    EXPECT_EQ(c.maximumTargets, 4);
    c.ChangeScore(5000);
    EXPECT_EQ(c.currentLevel, 2);
    // Two level-ups at 5 seconds each; 5500 passes the last level's 800 yet adds no time.
    EXPECT_FLOAT_EQ(c.timeLeftTimer, start + 10);
    EXPECT_EQ(c.score, 5500);
}

TEST(WAMGameFormat, TimeIsWholeSecondsNeverBelowZero) {
    struct Case {
        float seconds;
        const char* text;
    };
    // 0.4 and 0.6 show rounding to the nearest second, -0.3 gives no minus sign, and 120 shows
    // that two digits are a minimum width, not a limit.
    for (const Case& k : {Case{35, "35"}, Case{0.4f, "00"}, Case{0.6f, "01"}, Case{-0.3f, "00"}, Case{120, "120"}})
        EXPECT_EQ(WAMGameController::FormatTime(k.seconds), k.text) << k.seconds;
}

// Missing configuration: one error naming it, no round, pause still works.
TEST_F(WAMGameTest, MissingConfigurationStartsNoRound) {
    Engine::Testing::LogCapture log;
    // Cleared before the controller first runs, since it caches both its setting and the verdict
    // on whether it can play.
    setting.ContactSettings[0].Levels.clear();
    WAMGameController& c = Scene(6);
    Frames(120);
    EXPECT_EQ(live->moles.size(), 0u);
    std::size_t errors = 0;
    // Adds 1 for each matching line. Over 120 frames a check that logged every time would push the
    // count past one.
    for (const auto& line : log.Lines()) errors += line.message.find("[WAMGameController]no round without Levels") != std::string::npos;
    EXPECT_EQ(errors, 1u);
    c.Pause();
    EXPECT_TRUE(c.isPaused);
}

// A quick mole does not count down; a plain one hides after its delay; a helmeted one takes
// two hits; a despawned helmet mole comes back plain.
TEST_F(WAMGameTest, MoleForms) {
    Scene(6);
    Frame();
    Engine::GameObject& go = Make("Mole");
    Engine::GameObject& helmet = Make("Helmet", &go);
    WAMMole& mole = go.AddComponent<WAMMole>();
    mole.helmet = &helmet;
    mole.ShowQuick(2);
    // Must come before ShowMole: the delay starts at 0, and this shows that ShowQuick leaves it
    // there despite the 2 passed in.
    EXPECT_EQ(mole.HideDelay(), 0);
    mole.ShowMole(2);
    Frames(60);
    EXPECT_GT(mole.HideDelay(), 0);
    Frames(70);
    EXPECT_LE(mole.HideDelay(), 0);
    mole.ShowHelmet(2);
    EXPECT_TRUE(helmet.ActiveSelf());
    // The default helmetHealth is 2, so this hit leaves 1 and the helmet stays on; the next
    // reaches 0, which kills the mole and hides the helmet.
    mole.ChangeHealth(-1);
    EXPECT_FALSE(mole.IsDead());
    EXPECT_TRUE(helmet.ActiveSelf());
    mole.ChangeHealth(-1);
    EXPECT_TRUE(mole.IsDead());
    EXPECT_FALSE(helmet.ActiveSelf());
    // Called by hand in place of the pool. The reset matters because a pooled mole is reused and
    // would otherwise return dead or helmeted.
    mole.OnDespawned();
    EXPECT_FALSE(mole.IsHelmet());
    EXPECT_EQ(mole.Health(), 1);
    EXPECT_FALSE(mole.IsDead());
}

// A narrow screen widens the camera so 10.2 units fit across; a wide one keeps its size.
TEST_F(WAMGameTest, TheCameraIsWidenedOnNarrowScreensOnly) {
    struct Case {
        int width, height;
        float size;
    };
    // Orthographic size is half the visible height, so the width is 2 x size x aspect. At 1080 x
    // 2340 fitting 10.2 units takes a size of 11.05; at 2340 x 1080 a size of 5 already shows
    // about 21.7.
    for (const Case& k : {Case{1080, 2340, 10.2f / (2 * 1080.0f / 2340)}, Case{2340, 1080, 5}}) {
        App().GetScreen().SetSize(k.width, k.height);
        Engine::GameObject& go = Make("Camera");
        auto& cam = go.AddComponent<Engine::Camera>();
        auto& adjust = go.AddComponent<AutoAdjustCamera>();
        adjust.camera = &cam;
        adjust.Adjust();
        EXPECT_NEAR(cam.OrthographicSize(), k.size, 1e-4) << k.width;
        Engine::DestroyImmediate(go);
    }
}

// The hammer follows a pointer inside the screen, ignores one outside, leans towards its
// motion and stays within the screen.
TEST_F(WAMGameTest, TheHammerFollowsThePointerWithinTheScreen) {
    App().GetScreen().SetSize(1080, 2340);
    Engine::GameObject& camObject = Make("Camera");
    camObject.GetTransform().SetPosition({0, 0, -10});
    auto& cam = camObject.AddComponent<Engine::Camera>();
    Engine::GameObject& go = Make("Hammer");
    go.GetTransform().SetPosition({2, 0, 0});
    auto& hammer = go.AddComponent<PlayerHammer>();
    hammer.camera = &cam;
    hammer.playerObject = &go.GetTransform();
    // The middle of the 1080 x 2340 screen, which the camera at x 0, y 0 maps to the world origin.
    Engine::Input::InjectPointerDown(0, {540, 1170});
    Frame();
    EXPECT_NEAR(go.GetTransform().Position().x, 0, 1e-3);
    EXPECT_NEAR(go.GetTransform().Position().y, 0, 1e-3);
    EXPECT_NEAR(go.GetTransform().EulerAngles().z, 340, 0.1);  // (2 - 0) x -10 degrees
    // An x of -50 lies left of the screen, so the hammer keeps its last place.
    Engine::Input::InjectPointerMove(0, {-50, 100});
    Frame();
    EXPECT_NEAR(go.GetTransform().Position().x, 0, 1e-3) << "a pointer outside the screen is not followed";
    Engine::Input::InjectPointerUp(0, {-50, 100});
    Frame();
    hammer.usingMouse = false;
    // With the mouse off the hammer goes by aimPosition. This target is far outside the view, so x
    // stops at 5 x 1080 / 2340, about 2.31, and y at -5.
    hammer.aimPosition = {100, -100, 0};
    Frame();
    const float halfWidth = 5 * 1080.0f / 2340;
    EXPECT_NEAR(go.GetTransform().Position().x, halfWidth, 1e-2);
    EXPECT_NEAR(go.GetTransform().Position().y, -5, 1e-2);
}

}  // namespace
}  // namespace Brevant::UI::WhackAMole
