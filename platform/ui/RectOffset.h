/*
 * Holds four integer edge widths, compares and sums them, and describes them for reflection.
 */
#pragma once

#include "platform/reflection/Type.h"

namespace Engine {

// Padding of a layout group, in whole layout units.
struct RectOffset {
    ENGINE_STRUCT(RectOffset)

    int left = 0, right = 0, top = 0, bottom = 0;

    constexpr RectOffset() = default;
    // The order is left, right, top, bottom: {10, 20, 30, 40} gives Horizontal() 30 and Vertical()
    // 70.
    constexpr RectOffset(int l, int r, int t, int b) : left(l), right(r), top(t), bottom(b) {}
    constexpr bool operator==(const RectOffset&) const = default;

    constexpr int Horizontal() const { return left + right; }
    constexpr int Vertical() const { return top + bottom; }

    static void DescribeType(TypeBuilder<RectOffset>& t) {
        t.Field("left", &RectOffset::left).Field("right", &RectOffset::right);
        t.Field("top", &RectOffset::top).Field("bottom", &RectOffset::bottom);
    }
};

}  // namespace Engine
