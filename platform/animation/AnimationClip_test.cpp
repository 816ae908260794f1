/*
 * Checks how clips are sampled, how bindings find their targets, which events a playhead meets and
 * how clip JSON is read, mostly by running tables of cases through one loop. The sampling tests
 * write to probe components on real objects and read the values back, so they cover the path from
 * curve through AnimationBindings to setter. The fixture registers the probe before a test body
 * runs, since its curves could not be resolved otherwise.
 */
#include "platform/animation/AnimationClip.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/animation/AnimationBindings.h"
#include "platform/animation/testing/AnimationProbe.h"
#include "platform/app/testing/EngineTest.h"
#include "platform/scene/GameObject.h"

namespace Engine {
namespace {

using Testing::AnimationProbe;

class AnimationClipTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Runs again for each test of the fixture; registering the same class and property again
        // replaces the setter and adds no second one.
        Testing::RegisterAnimationProbe();
    }
};

TEST_F(AnimationClipTest, SamplesAtTimesUnderEachWrapMode) {
    // x goes 0 -> 1 over 1 s.
    struct Case {
        WrapMode mode;
        double time;
        float x;
    };
    // Once and ClampForever hold the nearest end, so -0.5 gives 0 and 7.0 gives 1. Loop counts its
    // end as the next start, so 2.0 gives 0, and -0.25 wraps to 0.75. PingPong runs back after 1,
    // so 1.25 gives 2 - 1.25 = 0.75, and 2.25 is 0.25 into the next round trip.
    const Case cases[] = {
        {WrapMode::Once, -0.5, 0},          {WrapMode::Once, 0.25, 0.25},
        {WrapMode::Once, 1.0, 1},           {WrapMode::Once, 2.5, 1},
        {WrapMode::Loop, 0.25, 0.25},       {WrapMode::Loop, 1.25, 0.25},
        {WrapMode::Loop, 2.0, 0},           {WrapMode::Loop, -0.25, 0.75},
        {WrapMode::PingPong, 0.25, 0.25},   {WrapMode::PingPong, 1.25, 0.75},
        {WrapMode::PingPong, 2.25, 0.25},   {WrapMode::PingPong, 1.0, 1},
        {WrapMode::ClampForever, 0.5, 0.5}, {WrapMode::ClampForever, 7.0, 1},
    };
    GameObject& go = GameObject::Create("Target");
    auto& probe = go.AddComponent<AnimationProbe>();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(c.mode) << " at " << c.time);
        AnimationClip clip("ramp");
        clip.SetWrapMode(c.mode);
        Testing::AddProbeCurve(clip, "", 0, 1, 1);
        // The probe is shared by all the cases and still holds the previous x until this call
        // overwrites it.
        clip.SampleAnimation(go, c.time);
        EXPECT_NEAR(probe.x, c.x, 1e-5);
        // Since value equals time on this ramp, the same expected number also checks the wrapping
        // alone. That runs in double, hence the tighter tolerance than for the float written
        // through the setter.
        EXPECT_NEAR(WrapClipTime(c.time, 1.0, c.mode), c.x, 1e-9);  // the ramp is the identity
    }
}

TEST_F(AnimationClipTest, BindingsReachChildrenSubclassesObjectsAndComponentFlags) {
    GameObject& root = GameObject::Create("Root");
    GameObject& arm = GameObject::Create("Arm", root);
    GameObject& hand = GameObject::Create("Hand", arm);
    auto& derived = hand.AddComponent<Testing::DerivedAnimationProbe>();  // setter registered on the base
    auto& flag = root.AddComponent<AnimationProbe>();
    AnimationClip clip("pose");
    // Rises from 2 to 4 over one second, so the sample at 0.5 below writes 3.
    Testing::AddProbeCurve(clip, "Arm/Hand", 2, 4, 1);
    // A value of 0 is not above 0.5, so the built-in setter switches the flag off.
    clip.SetCurve("Arm", "GameObject", "m_IsActive", AnimationCurve::Constant(0, 1, 0));
    clip.SetCurve("", "AnimationProbe", "m_Enabled", AnimationCurve::Constant(0, 1, 0));
    clip.SampleAnimation(root, 0.5);
    EXPECT_FLOAT_EQ(derived.x, 3);
    EXPECT_FALSE(arm.ActiveSelf());
    EXPECT_FALSE(flag.IsEnabled());

    struct Case {
        AnimationCurveBinding binding;
        const char* problem;
    };
    // The rows fail at successive checks in Resolve: object, class, component, property. Arm has
    // no probe of its own, and the one on Hand does not count, because the search stays on the
    // object the path names. The last row also expects the root's probe to be found although the
    // sampling above disabled it.
    const Case misses[] = {
        {{"Arm/Foot", "AnimationProbe", "x", {}}, "no object \"Arm/Foot\""},
        {{"", "NoSuchClass", "x", {}}, "unknown class \"NoSuchClass\""},
        {{"Arm", "AnimationProbe", "x", {}}, "no AnimationProbe on /Root/Arm"},
        {{"", "AnimationProbe", "z", {}}, "\"z\" of AnimationProbe is not animatable"},
    };
    for (const Case& c : misses) {
        AnimationBindings::Target t = AnimationBindings::Resolve(root, c.binding);
        EXPECT_EQ(t.object, nullptr);
        // Matches a part of the message, so a row can leave out the object's full name; on failure
        // the whole text is printed.
        EXPECT_NE(t.problem.find(c.problem), std::string::npos) << t.problem;
    }
}

TEST_F(AnimationClipTest, EventsAreMetInOrderAcrossLoopsTurnsAndBothDirections) {
    AnimationClip clip("events");
    // Makes the period 1 for Loop and 2 for PingPong in the cases below.
    clip.SetLength(1);
    for (double t : {0.0, 0.5, 1.0}) {
        AnimationEvent e;
        e.time = t;
        // The number is cut to three characters: 0.5 becomes "0.500000", then "0.5", which gives
        // the name "at 0.5".
        e.functionName = "at " + std::to_string(t).substr(0, 3);
        clip.AddEvent(e);
    }
    struct Case {
        const char* what;
        WrapMode mode;
        double from, to;
        bool includeFrom;
        std::vector<std::string> met;
    };
    // In "two loops", 0.4 to 2.1 touches cycles 0, 1 and 2: hits fall at 0.5, 1.0 twice (end, then
    // start), 1.5 and 2.0 twice, while 2.5 is out of reach. In "ping-pong turn" the event at 0.5
    // comes back at 2 - 0.5 = 1.5. "backwards" and "clamp past the end" start exactly on the event
    // at 1.0 and leave it out, because includeFrom is false.
    const Case cases[] = {
        {"start of a play", WrapMode::Once, 0, 0.25, true, {"at 0.0"}},
        {"the start only once", WrapMode::Once, 0, 0.25, false, {}},
        {"to the end", WrapMode::Once, 0.25, 1.0, false, {"at 0.5", "at 1.0"}},
        {"loop over the wrap", WrapMode::Loop, 0.75, 1.25, false, {"at 1.0", "at 0.0"}},
        {"two loops",
         WrapMode::Loop,
         0.4,
         2.1,
         false,
         {"at 0.5", "at 1.0", "at 0.0", "at 0.5", "at 1.0", "at 0.0"}},
        {"ping-pong turn", WrapMode::PingPong, 0.25, 1.75, false, {"at 0.5", "at 1.0", "at 0.5"}},
        {"ping-pong back to the start", WrapMode::PingPong, 1.75, 2.25, false, {"at 0.0"}},
        {"backwards", WrapMode::Once, 1.0, 0.0, false, {"at 0.5", "at 0.0"}},
        {"clamp past the end", WrapMode::ClampForever, 1.0, 3.0, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew for each case, because CollectEvents appends to the list and does not clear
        // it.
        std::vector<const AnimationEvent*> met;
        clip.CollectEvents(c.from, c.to, c.includeFrom, c.mode, met);
        std::vector<std::string> names;
        for (const AnimationEvent* e : met) names.push_back(e->functionName);
        EXPECT_EQ(names, c.met);
    }
}

TEST_F(AnimationClipTest, ReadsTheDocumentedJsonFormat) {
    Result<AnimationClipPtr> clip = AnimationClip::FromJson(R"({
        "animationClip": 1,
        "name": "MoleShow",
        "wrapMode": "Loop",
        "frameRate": 30,
        "curves": [
            {"path": "Body", "type": "AnimationProbe", "property": "x", "keys": [[0, 0], [0.5, 1], [1, 0]]},
            {"type": "AnimationProbe", "property": "y", "interpolation": "constant", "keys": [[0, 3], [0.5, 7]]},
            {"type": "AnimationProbe", "property": "m_Enabled", "interpolation": "smooth",
             "keys": [[0, 1], [0.4, 1, 0, "Infinity"], [1, 0]]}
        ],
        "events": [{"time": 0.25, "function": "OnCount", "int": 3},
                   {"time": "end", "function": "OnHit"}]
    })",
                                                            "content/animations/MoleShow.json");
    // Stops the test here on failure, since the next line dereferences the result and then the
    // clip pointer in it.
    ASSERT_TRUE(clip) << clip.ErrorText();
    const AnimationClip& c = **clip;
    EXPECT_EQ(c.Name(), "MoleShow");
    EXPECT_EQ(c.GetWrapMode(), WrapMode::Loop);
    EXPECT_FLOAT_EQ(c.FrameRate(), 30);
    // The JSON sets no "length", so this comes from the last keys, at 1.
    EXPECT_DOUBLE_EQ(c.Length(), 1.0);
    ASSERT_EQ(c.Curves().size(), 3u);
    EXPECT_EQ(c.Curves()[0].path, "Body");
    // Halfway up the rise from 0 to 1 over the first half second; at 0.75 the curve is halfway
    // down again.
    EXPECT_FLOAT_EQ(c.Curves()[0].curve.Evaluate(0.25f), 0.5f);  // linear
    EXPECT_FLOAT_EQ(c.Curves()[0].curve.Evaluate(0.75f), 0.5f);
    EXPECT_FLOAT_EQ(c.Curves()[1].curve.Evaluate(0.49f), 3);  // constant holds
    // The "Infinity" out tangent at 0.4 overrides the "smooth" setting for that key, so the value
    // holds at 1 until the key at 1.
    EXPECT_FLOAT_EQ(c.Curves()[2].curve.Evaluate(0.7f), 1);   // explicit step tangent
    ASSERT_EQ(c.Events().size(), 2u);
    EXPECT_EQ(c.Events()[0].intParameter, 3);
    // "end" was turned into the clip's length.
    EXPECT_DOUBLE_EQ(c.Events()[1].time, 1.0);
}

TEST_F(AnimationClipTest, LoadErrorsNameTheFileAndTheMember) {
    struct Case {
        const char* text;
        const char* message;
    };
    // The first text is cut off mid-object, and its row expects just the common prefix, which
    // leaves the parser's own wording open. Indexes in the member paths count from 0, so keys[1]
    // is the second key. The event at 2 is refused in a clip with neither length nor keys: its own
    // time does not stretch the clip while loading, although Length counts events.
    const Case cases[] = {
        {"{\"animationClip\": 1,", "animation clip bad.json: "},
        {R"({"name": "x"})", "member \"animationClip\" is missing"},
        {R"({"animationClip": 2, "name": "x"})", "format 2 is not supported"},
        {R"({"animationClip": 1})", "a clip needs a name"},
        {R"({"animationClip": 1, "name": "x", "wrapMode": "Bounce"})",
         "JSON \"wrapMode\": unknown wrap mode \"Bounce\""},
        {R"({"animationClip": 1, "name": "x", "curves": [{"property": "x", "keys": [[0, 1]]}]})",
         "\"curves[0].type\" is missing"},
        {R"({"animationClip": 1, "name": "x", "curves": [{"type": "T", "property": "x", "keys": [[0, 1], [0, 2]]}]})",
         "JSON \"curves[0].keys[1]\": key time 0 is not after the previous key's 0"},
        {R"({"animationClip": 1, "name": "x", "curves": [{"type": "T", "property": "x", "keys": [[0, "a"]]}]})",
         "curves[0].keys[0][1]"},
        {R"({"animationClip": 1, "name": "x", "curves": [{"type": "T", "property": "x", "keys": [[0]]}]})",
         "a key is [time, value]"},
        {R"({"animationClip": 1, "name": "x", "length": 0.5, "curves": [{"type": "T", "property": "x", "keys": [[0, 0], [1, 1]]}]})",
         "lies past the clip's length 0.5"},
        {R"({"animationClip": 1, "name": "x", "events": [{"time": 2, "function": "F"}]})",
         "JSON \"events[0].time\": event time 2 lies outside the clip"},
        {R"({"animationClip": 1, "name": "x", "events": [{"time": 0}]})",
         "\"events[0].function\" is missing"},
        {R"({"animationClip": 1, "name": "x", "curves": [{"type": "T", "property": "x", "keys": [[0, 1]]},
                                                         {"type": "T", "property": "x", "keys": [[0, 2]]}]})",
         "JSON \"curves[1]\": a second curve"},
    };
    for (const Case& c : cases) {
        Result<AnimationClipPtr> clip = AnimationClip::FromJson(c.text, "bad.json");
        // A text that loads by mistake ends the test, because the lines below need an error to
        // read.
        ASSERT_FALSE(clip) << c.text;
        // Checked for each row, so that an error names its origin whatever went wrong.
        EXPECT_NE(clip.ErrorText().find("animation clip bad.json: "), std::string::npos) << clip.ErrorText();
        EXPECT_NE(clip.ErrorText().find(c.message), std::string::npos) << clip.ErrorText();
    }
}

}  // namespace
}  // namespace Engine
