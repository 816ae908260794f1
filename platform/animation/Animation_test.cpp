/*
 * Checks the Animation component by playing small clips frame by frame and reading what reaches a
 * probe on the same object. The clips come from Ramp, so the probe's x tells how far a clip has
 * got, while the probe's list of calls tells which events ran and in what order. The fixture gives
 * each test a new object with a probe and an Animation; the tests then step time by hand, which
 * makes the expected values exact sums of the frame lengths.
 */
#include "platform/animation/Animation.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/animation/testing/AnimationProbe.h"
#include "platform/app/testing/EngineTest.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Instantiate.h"

namespace Engine {
namespace {

using Testing::AnimationProbe;
using Calls = std::vector<std::string>;

// The probe's x climbs evenly from 0 to 1 over the length, so it equals the normalised position:
// 0.25 s into a 1 s clip gives 0.25, and 1.5 s into a 2 s clip gives 0.75.
std::shared_ptr<AnimationClip> Ramp(std::string name, WrapMode mode, float length = 1) {
    auto clip = std::make_shared<AnimationClip>(std::move(name));
    clip->SetWrapMode(mode);
    Testing::AddProbeCurve(*clip, "", 0, 1, length);
    return clip;
}

AnimationEvent Event(double time, std::string function) {
    AnimationEvent e;
    e.time = time;
    e.functionName = std::move(function);
    return e;
}

class AnimationTest : public Testing::EngineTest {
protected:
    // The base class is set up first, and the probe is registered before one is added to the
    // object.
    void SetUp() override {
        EngineTest::SetUp();
        Testing::RegisterAnimationProbe();
        go = &GameObject::Create("Anim");
        probe = &go->AddComponent<AnimationProbe>();
        anim = &go->AddComponent<Animation>();
    }
    GameObject* go = nullptr;
    AnimationProbe* probe = nullptr;
    Animation* anim = nullptr;
};

TEST_F(AnimationTest, PlaysByNameOrDefaultAndStopsTheOthers) {
    anim->SetClip(Ramp("intro", WrapMode::Loop));
    anim->AddClip(Ramp("outro", WrapMode::Loop));
    EXPECT_EQ(anim->GetClipCount(), 2);
    // Without a name, Play takes the clip given to SetClip, here "intro".
    EXPECT_TRUE(anim->Play());
    EXPECT_TRUE(anim->IsPlaying("intro"));
    EXPECT_TRUE(anim->Play("outro"));
    EXPECT_FALSE(anim->IsPlaying("intro"));
    EXPECT_TRUE(anim->IsPlaying());
    EXPECT_FALSE(anim->Play("missing"));
    EXPECT_TRUE(log_.Contains(LogLevel::Warning, "\"missing\" could not be played"));

    Frame(0.25);
    EXPECT_FLOAT_EQ(probe->x, 0.25f);
    anim->Play("outro");  // already playing: goes on
    Frame(0.25);
    EXPECT_FLOAT_EQ(probe->x, 0.5f);
    // Stop rewinds the state to 0 but writes no pose, so x keeps the 0.5 it had.
    anim->Stop();
    EXPECT_FALSE(anim->IsPlaying());
    EXPECT_EQ((*anim)["outro"]->Time(), 0);
    Frame(0.25);
    EXPECT_FLOAT_EQ(probe->x, 0.5f);  // the pose stays
}

TEST_F(AnimationTest, WrapModesDecideWhatHappensAtTheEnd) {
    struct Case {
        WrapMode mode;
        bool playing;  // after 1.25 s of a 1 s clip
        float x;
        double time;
    };
    const Case cases[] = {
        {WrapMode::Once, false, 1.0f, 0.0},  // end pose written, then stopped and rewound
        {WrapMode::Loop, true, 0.25f, 1.25},
        {WrapMode::PingPong, true, 0.75f, 1.25},
        {WrapMode::ClampForever, true, 1.0f, 1.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        anim->SetClip(Ramp("clip", c.mode));
        anim->Play();
        // 0.5 + 3 * 0.25 puts the playhead at 1.25 s of a 1 s clip. Loop shows 1.25 - 1 = 0.25,
        // PingPong is on its way back at 2 - 1.25 = 0.75, and the other two show the end value 1.
        // The state's time is not wrapped, hence 1.25 for the modes still playing.
        Frame(0.5);
        Frames(3, 0.25);
        EXPECT_EQ(anim->IsPlaying(), c.playing);
        EXPECT_FLOAT_EQ(probe->x, c.x);
        EXPECT_DOUBLE_EQ(anim->GetState("clip")->Time(), c.time);
        anim->Stop();
    }
}

TEST_F(AnimationTest, StatesHaveTheirOwnTimeSpeedAndCanBeSampledAndDisabled) {
    anim->SetClip(Ramp("clip", WrapMode::Loop, 2));
    anim->Play();
    AnimationState* state = anim->GetState("clip");
    state->SetSpeed(2);
    // At speed 2 a frame of 0.25 s moves the playhead 0.5 s, which is a quarter of the 2 s clip.
    Frame(0.25);
    EXPECT_DOUBLE_EQ(state->Time(), 0.5);
    EXPECT_DOUBLE_EQ(state->NormalizedTime(), 0.25);

    // The pose of a chosen time, now: how a player resets to a clip's first frame.
    state->SetNormalizedTime(0.75);
    anim->Sample();
    EXPECT_FLOAT_EQ(probe->x, 0.75f);
    state->SetTime(0);
    anim->Sample();
    EXPECT_FLOAT_EQ(probe->x, 0);
    // With its only state disabled the component writes nothing, so the next frame leaves x at the
    // 0 just sampled.
    state->SetEnabled(false);
    EXPECT_FALSE(anim->IsPlaying());
    Frame(0.25);
    EXPECT_FLOAT_EQ(probe->x, 0);
}

TEST_F(AnimationTest, EventsRunOnTheObjectsComponentsWithTheirParameter) {
    auto clip = Ramp("clip", WrapMode::Once);
    AnimationEvent count = Event(0.5, "OnCount");
    count.intParameter = 7;
    AnimationEvent scale = Event(0.5, "OnScale");
    scale.floatParameter = 1.5f;
    AnimationEvent say = Event(0.5, "OnSay");
    say.stringParameter = "hi";
    clip->AddEvent(Event(0, "OnHit"));
    clip->AddEvent(count);
    clip->AddEvent(scale);
    clip->AddEvent(say);
    clip->AddEvent(Event(1, "Nobody"));
    anim->SetClip(clip);
    anim->Play();
    // The event at 0 is met because Play enables a state whose time is 0.
    Frame(0.25);
    EXPECT_EQ(probe->calls, (Calls{"OnHit"}));
    // Goes from 0.25 s to 0.75 s and crosses 0.5 once; the three events there run in the order
    // they were added.
    Frame(0.5);
    EXPECT_EQ(probe->calls, (Calls{"OnHit", "OnCount(7)", "OnScale(1.50)", "OnSay(hi)"}));
    // Passes the end at 1 s. The event placed there is still dispatched although the clip stops,
    // and it shows up as a warning since no component takes it.
    Frame(0.5);
    EXPECT_TRUE(
        log_.Contains(LogLevel::Warning, "Event \"Nobody\" of clip \"clip\" has no receiver on /Anim"));
}

TEST_F(AnimationTest, AuthoredClipKeysResolveAndCopiesKeepTheirClips) {
    auto intro = Ramp("intro", WrapMode::Loop);
    auto idle = Ramp("idle", WrapMode::Loop);
    AnimationClip::Resolver previous =
        AnimationClip::SetResolver([&](std::string_view key) -> AnimationClipPtr {
            if (key == "Animations/intro") return intro;
            if (key == "Animations/idle") return idle;
            return nullptr;
        });
    GameObject& holder = GameObject::Create("Holder");
    // The inactive parent keeps the component from waking before its clip keys are written below.
    holder.SetActive(false);
    GameObject& target = GameObject::Create("Target", holder);
    target.AddComponent<AnimationProbe>();
    auto& authored = target.AddComponent<Animation>();
    const TypeInfo& type = authored.GetType();
    *static_cast<std::string*>(type.FindField("clip")->Address(static_cast<void*>(&authored))) =
        "Animations/intro";
    *static_cast<std::vector<std::string>*>(
        type.FindField("clips")->Address(static_cast<void*>(&authored))) = {"Animations/idle"};
    // A copy of the sleeping original (a template's instance) resolves the keys itself.
    GameObject* early = Instantiate(target);
    ASSERT_NE(early, nullptr);
    EXPECT_EQ(early->GetComponent<Animation>()->GetClipCount(), 2);
    EXPECT_TRUE(early->GetComponent<Animation>()->IsPlaying("intro"));
    holder.SetActive(true);  // wakes and plays automatically
    EXPECT_EQ(authored.Clip(), intro);
    EXPECT_EQ(authored.GetClipCount(), 2);
    EXPECT_TRUE(authored.IsPlaying("intro"));
    // From here the test's own resolver no longer answers, so the copy made next shows that clips
    // already resolved by the original go along with it.
    AnimationClip::SetResolver(std::move(previous));

    GameObject* copy = Instantiate(target);
    ASSERT_NE(copy, nullptr);
    auto* copied = copy->GetComponent<Animation>();
    EXPECT_EQ(copied->GetClipCount(), 2);
    EXPECT_TRUE(copied->IsPlaying("intro"));
}

}  // namespace
}  // namespace Engine
