/*
 * Checks the segment, vector and rectangle helpers against small cases worked out by hand, mostly
 * as tables whose names or points are printed on failure. The random point test checks properties
 * of each sample instead, so it needs no fixed seed.
 */
#include "framework/extensions/GeometryExtensions.h"

#include <cmath>

#include <gtest/gtest.h>

namespace TK::Extensions {
namespace {

using Engine::Rect;
using Engine::Vector2;

TEST(LineExtensionTest, SegmentsTouchOrCross) {
    struct Case {
        const char* name;
        Vector2 p1, p2, p3, p4;
        bool touch;
    } cases[] = {
        {"crossing", {0, 0}, {2, 2}, {0, 2}, {2, 0}, true},
        {"sharing an end point", {0, 0}, {1, 1}, {1, 1}, {3, 0}, true},
        {"one end on the other", {0, 0}, {2, 0}, {1, 0}, {1, 5}, true},
        {"collinear overlapping", {0, 0}, {2, 0}, {1, 0}, {3, 0}, true},
        {"collinear apart", {0, 0}, {1, 0}, {2, 0}, {3, 0}, false},
        {"parallel apart", {0, 0}, {2, 0}, {0, 1}, {2, 1}, false},
        {"boxes overlap, no crossing", {0, 0}, {2, 2}, {1.5f, 0}, {2, 0.5f}, false},
    };
    // The last case is the only one turned down by the areas: its boxes overlap, but both ends of
    // the second segment give -3 against the first. Swapping the segments must not change the
    // answer.
    for (const Case& c : cases) {
        EXPECT_EQ(LineExtension::CanInter(c.p1, c.p2, c.p3, c.p4), c.touch) << c.name;
        EXPECT_EQ(LineExtension::CanInter(c.p3, c.p4, c.p1, c.p2), c.touch) << c.name << ", swapped";
    }
}

TEST(LineExtensionTest, AreasCrossAndCuttingPoint) {
    EXPECT_FLOAT_EQ(LineExtension::Area({0, 0}, {2, 0}, {0, 3}), 6);
    EXPECT_FLOAT_EQ(LineExtension::Area({0, 0}, {0, 3}, {2, 0}), -6) << "signed";
    EXPECT_FLOAT_EQ(LineExtension::fArea({0, 0}, {0, 3}, {2, 0}), 6);
    // Only directions count, not positions: (1,0) x (0,2) = 2.
    EXPECT_FLOAT_EQ(LineExtension::Cross({0, 0}, {1, 0}, {5, 5}, {5, 7}), 2);

    // Both ends of the second segment give an area of size 4, so equal weights yield its midpoint,
    // (2,2).
    const Vector2 cut = LineExtension::Inter({0, 0}, {2, 2}, {0, 2}, {4, 2});
    EXPECT_FLOAT_EQ(cut.x, 2);
    EXPECT_FLOAT_EQ(cut.y, 2);
    // The first segment ends exactly at the cut; the sizes are 2 and 2, again a midpoint.
    const Vector2 mid = LineExtension::Inter({0, 0}, {1, 1}, {0, 2}, {2, 0});
    EXPECT_FLOAT_EQ(mid.x, 1);
    EXPECT_FLOAT_EQ(mid.y, 1);
}

TEST(LineExtensionTest, RandomPointsLieOnTheSegment) {
    const Vector2 start{1, 1}, end{5, 3};
    for (int i = 0; i < 200; ++i) {
        const Vector2 p = LineExtension::GetRandomPointFromLine(start, end);
        // A near-zero area only proves that the point is on the line; the x bounds then keep it
        // between the ends. The tolerance absorbs float rounding.
        EXPECT_NEAR(LineExtension::Area(start, end, p), 0, 1e-4);
        EXPECT_GE(p.x, 1);
        EXPECT_LE(p.x, 5);
    }
}

TEST(VectorExtensionsTest, BoundsAndComponentCopies) {
    struct Case {
        Vector2 point;
        bool within;
    } cases[] = {{{2, 0}, false}, {{1, 4}, true}, {{0, 0}, true}, {{1, 5}, false}, {{-1, 0}, false}};
    // With row 2 and col 5, (1,4) would fail if the two limits were swapped, while (2,0) and (1,5)
    // show that each upper limit is excluded.
    for (const Case& c : cases) {
        EXPECT_EQ(VectorExtensions::WithinBound(c.point, 2, 5), c.within) << c.point.x << "," << c.point.y;
    }
    const Vector2 p{1, 2};
    EXPECT_EQ(VectorExtensions::SetX(p, 7), Vector2(7, 2));
    EXPECT_EQ(VectorExtensions::SetY(p, 7), Vector2(1, 7));
    EXPECT_EQ(p, Vector2(1, 2)) << "the argument is a copy";
}

TEST(RectExtensionsTest, ScaleSizeByAboutAPivot) {
    // Rect takes x, y, width and height, so edges from -5 to 15 are expected as -5 with size 20.
    const Rect r{0, 0, 10, 10};
    struct Case {
        const char* name;
        Rect result, expected;
    } cases[] = {
        {"by 2 about the centre", RectExtensions::ScaleSizeBy(r, 2), {-5, -5, 20, 20}},
        {"by 2 about the origin", RectExtensions::ScaleSizeBy(r, 2, {0, 0}), {0, 0, 20, 20}},
        {"x by 2, y by 1", RectExtensions::ScaleSizeBy(r, Vector2{2, 1}), {-5, 0, 20, 10}},
        {"by 0.5 about (10, 10)",
         RectExtensions::ScaleSizeBy(r, Vector2{0.5f, 0.5f}, {10, 10}),
         {5, 5, 5, 5}},
    };
    for (const Case& c : cases) EXPECT_TRUE(Engine::Approximately(c.result, c.expected)) << c.name;
    EXPECT_EQ(RectExtensions::TopLeft({3, 4, 10, 10}), Vector2(3, 4));
}

}  // namespace
}  // namespace TK::Extensions
