#include "platform/ui/particles/UIParticleSystem.h"

#include <gtest/gtest.h>

#include "platform/render/testing/RenderTestScene.h"

namespace Engine {
namespace {

class UIParticleSystemTest : public Testing::RenderTest {
protected:
    UIParticleSystem& MakeEmitter(bool playOnAwake = false) {
        RectTransform& rt = Make("Particles", {10, 10});
        GameObject& go = rt.GetGameObject();
        go.SetActive(false);  // fields set before it wakes
        UIParticleSystem& ps = go.AddComponent<UIParticleSystem>();
        ps.playOnAwake = playOnAwake;
        ps.emissionRate = 0;
        ps.startLifetime = 0.5f;
        ps.startSpeed = 0;
        go.SetActive(true);
        return ps;
    }
};

TEST_F(UIParticleSystemTest, EmitsAtItsRateAndBurstsAndParticlesDieAtTheEndOfTheirLife) {
    UIParticleSystem& ps = MakeEmitter();
    ps.emissionRate = 20;
    ps.bursts = {{0, 5}, {0.25f, 3}};
    ps.looping = false;
    ps.duration = 0.5f;
    EXPECT_FALSE(ps.IsAlive());
    ps.Play();
    EXPECT_EQ(ps.ParticleCount(), 5u);  // the burst at 0
    ps.Simulate(0.2f);
    EXPECT_EQ(ps.ParticleCount(), 9u);  // + 4 from the rate
    ps.Simulate(0.1f);
    EXPECT_EQ(ps.ParticleCount(), 14u);  // + 2 from the rate, + 3 from the burst at 0.25
    ps.Simulate(0.25f);                  // first ones over 0.5 s old; emission over at 0.5 s
    EXPECT_FALSE(ps.IsPlaying());
    EXPECT_TRUE(ps.IsAlive());
    ps.Simulate(0.5f);
    EXPECT_EQ(ps.ParticleCount(), 0u);
    EXPECT_FALSE(ps.IsAlive());
}

TEST_F(UIParticleSystemTest, SameSeedSameParticlesAndStopClearWork) {
    UIParticleSystem& ps = MakeEmitter();
    ps.startSpeed = 100;
    ps.coneAngle = 90;
    ps.gravity = {0, -50};
    ps.Play();
    ps.Emit(8);
    ps.Simulate(0.1f);
    const std::vector<UIParticleSystem::Particle> first = ps.Particles();
    ps.Clear();
    EXPECT_EQ(ps.ParticleCount(), 0u);
    ps.Play();
    ps.Emit(8);
    ps.Simulate(0.1f);
    ASSERT_EQ(ps.Particles().size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(ps.Particles()[i].position, first[i].position);
        EXPECT_LE(std::abs(first[i].velocity.x),
                  100 * std::sin(45 * Mathf::kDeg2Rad) + 1e-3f);  // inside the cone
    }
    ps.Stop();
    ps.Simulate(0.1f);
    EXPECT_EQ(ps.ParticleCount(), 8u);  // stopping keeps the live ones
}

TEST_F(UIParticleSystemTest, PlaysInTheFrameLoopAndDrawsQuadsInTheTree) {
    UIParticleSystem& ps = MakeEmitter(true);
    ps.startSize = 6;
    ps.endSize = 6;
    ps.startColor = Color(1, 0, 0);
    ps.endColor = Color(1, 0, 0, 0);
    ps.Emit(1);
    Frame();  // Update moves them on, the layout phase builds the mesh
    EXPECT_EQ(ps.GetMesh().VertexCount(), 4u);
    Render();
    const Color32 c = At(100, 50);
    EXPECT_GT(c.r, 200);  // red, barely faded after one frame
    EXPECT_EQ(At(110, 50), (Color32{0, 0, 0, 255}));
    Frames(40);
    EXPECT_EQ(ps.ParticleCount(), 0u);
    EXPECT_TRUE(ps.GetMesh().Empty());
}

}  // namespace
}  // namespace Engine
