/*
 * Checks the math helpers at their edges: empty ranges, values out of range, zero vectors and
 * steps longer than the distance left. Exact comparison is used where the result should be exact,
 * and a tolerance where rounding may enter.
 */
#include "platform/core/Math.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(MathTest, ScalarHelpersHandleTheirEdges) {
    EXPECT_EQ(Mathf::InverseLerp(2, 2, 5), 0.0f);  // no division by zero
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 4, 3.5f), 0.75f);
    EXPECT_EQ(Mathf::InverseLerp(2, 4, 9), 1.0f);
    EXPECT_EQ(Mathf::Lerp(1, 3, 2), 3.0f);
    // Unlike Lerp above, this runs past the end: 1 + (3 - 1) * 2 = 5.
    EXPECT_EQ(Mathf::LerpUnclamped(1, 3, 2), 5.0f);
    EXPECT_EQ(Mathf::MoveTowards(0, 1, 5), 1.0f);  // never overshoots
    EXPECT_EQ(Mathf::MoveTowards(0, -1, 0.25f), -0.25f);
    EXPECT_TRUE(Mathf::Approximately(1000.0f, 1000.0f + 0.001f));  // relative for large values
    EXPECT_FALSE(Mathf::Approximately(0.0f, 0.001f));
}

TEST(MathTest, SmoothDampReachesTheTargetWithoutOvershooting) {
    float x = 0, velocity = 0;
    float highest = 0;
    // 600 frames of 1/60 s make 10 s, over 30 times the smoothTime, ample time to settle.
    for (int i = 0; i < 600; ++i) {
        x = Mathf::SmoothDamp(x, 10, velocity, 0.3f, 1.0f / 60);
        // Records the peak, since the final value alone would not reveal an overshoot that came
        // back.
        highest = std::max(highest, x);
    }
    EXPECT_NEAR(x, 10, 1e-3);
    EXPECT_LE(highest, 10.0f);
    // maxSpeed limits each step.
    float y = 0, vy = 0;
    y = Mathf::SmoothDamp(y, 100, vy, 0.1f, 0.1f, 1.0f);
    // The bound is maxSpeed * smoothTime = 1 * 0.1, plus room for rounding.
    EXPECT_LE(y, 0.1f + 1e-4f);
}

TEST(MathTest, VectorsAndColours) {
    EXPECT_EQ(Vector3(1, 2, 3) + Vector3(1, 1, 1) * 2, Vector3(3, 4, 5));
    EXPECT_FLOAT_EQ(Distance(Vector2(0, 0), Vector2(3, 4)), 5.0f);
    EXPECT_EQ(Normalized(Vector3{}), Vector3{});
    EXPECT_EQ(MoveTowards(Vector2(0, 0), Vector2(3, 4), 10), Vector2(3, 4));
    EXPECT_TRUE(Approximately(MoveTowards(Vector2(0, 0), Vector2(3, 4), 2.5f), Vector2(1.5f, 2)));
    EXPECT_EQ(Cross(Vector3(1, 0, 0), Vector3(0, 1, 0)), Vector3(0, 0, 1));
    EXPECT_TRUE(Approximately(Lerp(Color::Black(), Color::White(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1)));
    const Color32 c(12, 200, 255, 7);
    EXPECT_EQ(Color32::From(c.ToColor()), c);
    EXPECT_EQ(Color32::From(Color(2, -1, 0.5f, 1)), Color32(255, 0, 128, 255));  // clamped, rounded
}

}  // namespace
}  // namespace Engine
