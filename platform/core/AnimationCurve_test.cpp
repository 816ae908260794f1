/*
 * Checks curve evaluation with a table of cases, then key order and uniqueness with a sequence of
 * edits on one curve. The steps of the second test build on each other, so their order matters.
 */
#include "platform/core/AnimationCurve.h"

#include <gtest/gtest.h>

#include <limits>

namespace Engine {
namespace {

TEST(AnimationCurveTest, EvaluatesHermiteSegmentsAndClampsOutside) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        AnimationCurve curve;
        float time;
        float expected;
    };
    // The single key case is answered by the clamps, since one key is both front and back. On a
    // key, the segment starting there is used with s = 0, which leaves just that key's value.
    const Case cases[] = {
        {"empty", AnimationCurve(), 0.5f, 0.0f},
        {"single key", AnimationCurve({{1, 7, 0, 0}}), -3.0f, 7.0f},
        {"linear mid", AnimationCurve::Linear(0, 0, 2, 4), 0.5f, 1.0f},
        {"linear before", AnimationCurve::Linear(0, 0, 2, 4), -1.0f, 0.0f},
        {"linear after", AnimationCurve::Linear(0, 0, 2, 4), 5.0f, 4.0f},
        // Flat tangents: h01(0.25) = -2/64 + 3/16.
        {"ease in-out quarter", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
        {"ease in-out half", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f},
        // Tangents scale with the segment length: slope 1 out of 0 over [0, 2] with flat end:
        // h10(0.5) * 2 * 1 + h01(0.5) * 2 = 0.125 * 2 + 0.5 * 2.
        {"tangent over a long segment", AnimationCurve({{0, 0, 0, 1}, {2, 2, 0, 0}}), 1.0f, 1.25f},
        {"stepped", AnimationCurve({{0, 3, 0, inf}, {1, 9, 0, 0}}), 0.99f, 3.0f},
        {"on a key", AnimationCurve({{0, 0, 0, 0}, {1, 5, 0, 0}, {2, 1, 0, 0}}), 1.0f, 5.0f},
        {"second segment", AnimationCurve({{0, 0, 0, 0}, {1, 5, 0, 0}, {2, 1, 0, 0}}), 1.5f, 3.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << c.name;
}

TEST(AnimationCurveTest, KeysStaySortedAndUniqueByTime) {
    // The keys arrive unsorted with time 2 twice; after construction times 0 and 2 remain, so a
    // key at time 1 lands at index 1.
    AnimationCurve curve({{2, 20, 0, 0}, {0, 0, 0, 0}, {2, 99, 0, 0}});
    ASSERT_EQ(curve.Length(), 2);
    EXPECT_EQ(curve.Keys()[1].value, 20);  // the first of equal times is kept
    EXPECT_EQ(curve.AddKey({1, 10, 0, 0}), 1);
    EXPECT_EQ(curve.AddKey({1, 11, 0, 0}), -1);
    EXPECT_EQ(curve.Keys()[1].value, 10);
    EXPECT_TRUE(curve.RemoveKey(0));
    EXPECT_FALSE(curve.RemoveKey(5));
    // Removing index 0 left time 1 as the first key, so time 0 now clamps to its value 10.
    EXPECT_EQ(curve.Evaluate(0), 10);
}

}  // namespace
}  // namespace Engine
