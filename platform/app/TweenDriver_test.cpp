/*
 * Drives tweens through whole frames to check which clock moves each update kind, when a waiting
 * routine resumes, and how a linked tween ends with its object.
 */
#include "platform/app/TweenDriver.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/app/testing/EngineTest.h"
#include "platform/routines/Routine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/tween/TweenManager.h"

namespace Engine {
namespace {

// Records the frame in which the wait ended; resumedAt must stay valid until then.
Routine AwaitTween(TweenHandle tween, std::int64_t* resumedAt) {
    co_await Wait::UntilFinished(tween);
    *resumedAt = Time::Current().FrameCount();
}

class TweenDriverTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        driver.emplace(App().Loop(), Clock(), tweens);
    }
    TweenManager tweens;
    // Declared after tweens so it is destroyed first, while the manager its hooks refer to still
    // exists.
    std::optional<TweenDriver> driver;
};

TEST_F(TweenDriverTest, EachKindGetsItsClockAndRoutinesCanAwaitATween) {
    float normal = 0, unscaled = 0, fixed = 0;
    TweenHandle n = tweens.FromTo([&](float v) { normal = v; }, 0.0f, 1.0f, 0.5f).SetEase(Ease::Linear);
    tweens.FromTo([&](float v) { unscaled = v; }, 0.0f, 1.0f, 0.5f)
        .SetEase(Ease::Linear)
        .SetUpdate(UpdateType::Unscaled);
    tweens.FromTo([&](float v) { fixed = v; }, 0.0f, 1.0f, 0.1f)
        .SetEase(Ease::Linear)
        .SetUpdate(UpdateType::Fixed);
    std::int64_t resumedAt = 0;
    Routines().Start(AwaitTween(n, &resumedAt));

    Clock().SetTimeScale(0);  // a paused game: only the unscaled tween moves
    // Five frames of 0.1 make 0.5 real seconds, the full length of the unscaled tween, while the
    // scaled delta stays 0.
    Frames(5, 0.1);
    EXPECT_FLOAT_EQ(normal, 0.0f);
    EXPECT_FLOAT_EQ(fixed, 0.0f);
    EXPECT_FLOAT_EQ(unscaled, 1.0f);
    Clock().SetTimeScale(1);
    Frames(5, 0.1);  // five fixed ticks per frame of 0.1
    EXPECT_FLOAT_EQ(fixed, 1.0f);
    EXPECT_FLOAT_EQ(normal, 1.0f);
    EXPECT_EQ(resumedAt, 0);  // the tween finished in frame 10's tween phase, after the routines
    // Frame 11, after five paused and five running frames: the routine first sees the finished
    // tween here.
    Frame(0.1);
    EXPECT_EQ(resumedAt, 11);
}

TEST_F(TweenDriverTest, LinkedTweenEndsWithItsObject) {
    GameObject& go = GameObject::Create("Fader");
    int writes = 0;
    bool killed = false;
    tweens.FromTo([&](float) { ++writes; }, 0.0f, 1.0f, 1.0f).SetLink(go).OnKill([&] { killed = true; });
    Frame(0.1);
    EXPECT_EQ(writes, 1);
    Destroy(go);
    Frame(0.1);  // still alive during this frame's tween phase: destroyed at its end
    Frame(0.1);
    // One write in each of the first two frames; the third finds the object gone and kills the
    // tween without writing.
    EXPECT_EQ(writes, 2);
    EXPECT_TRUE(killed);
}

}  // namespace
}  // namespace Engine
