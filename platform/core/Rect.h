/*
 * Stores a rectangle as corner plus size and derives the maximum edges on demand, so moving x or y
 * moves the whole rectangle. Nothing normalises or rejects a negative size; the containment and
 * overlap tests assume width and height are at least zero.
 */
#pragma once

#include <algorithm>

#include "platform/core/Math.h"

namespace Engine {

// Axis-aligned rectangle: x, y is the minimum corner (bottom-left in UI space, y up).
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    constexpr Rect(Vector2 position, Vector2 size) : x(position.x), y(position.y), width(size.x), height(size.y) {}
    // Exact float comparison; use Approximately for computed rectangles.
    constexpr bool operator==(const Rect&) const = default;

    // Takes edges, not a size: (1, 2, 4, 6) gives width 3 and height 4.
    static constexpr Rect MinMaxRect(float xMin, float yMin, float xMax, float yMax) {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }

    constexpr float XMin() const { return x; }
    constexpr float YMin() const { return y; }
    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    constexpr Vector2 Min() const { return {x, y}; }
    constexpr Vector2 Max() const { return {x + width, y + height}; }
    constexpr Vector2 Position() const { return {x, y}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    // Edges included.
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x <= XMax() && p.y >= y && p.y <= YMax(); }
    // Strict comparisons, unlike Contains: {0, 0, 2, 2} and {2, 0, 2, 2} share the edge x = 2 and
    // don't overlap, yet both contain the point (2, 1).
    constexpr bool Overlaps(const Rect& o) const {
        return o.XMax() > x && o.x < XMax() && o.YMax() > y && o.y < YMax();
    }
    // The common part; an empty rectangle (zero size at the nearer corner) when apart.
    Rect Intersect(const Rect& o) const {
        const float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
        const float x1 = std::min(XMax(), o.XMax()), y1 = std::min(YMax(), o.YMax());
        // Returning here keeps a negative size from reaching MinMaxRect. For {0, 0, 1, 1} and {3,
        // 0, 1, 1}, x0 = 3 and x1 = 1, so the result is {3, 0, 0, 0}.
        if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
        return MinMaxRect(x0, y0, x1, y1);
    }
    // Point at normalised coordinates (0, 0 = min corner; 1, 1 = max corner).
    constexpr Vector2 PointAt(Vector2 normalized) const {
        // Not clamped: 1.5 lands half a width beyond the maximum edge.
        return {x + width * normalized.x, y + height * normalized.y};
    }
};

inline bool Approximately(const Rect& a, const Rect& b, float tolerance = 1e-4f) {
    return Mathf::Approximately(a.x, b.x, tolerance) && Mathf::Approximately(a.y, b.y, tolerance) &&
           Mathf::Approximately(a.width, b.width, tolerance) && Mathf::Approximately(a.height, b.height, tolerance);
}

}  // namespace Engine
