#pragma once

#include "platform/core/Math.h"
#include "platform/core/Rect.h"

namespace TK::Extensions {

// Segments in the plane, with a x b = a.x * b.y - a.y * b.x.
class LineExtension {
public:
    LineExtension() = default;

    static float Cross2(Engine::Vector2 a, Engine::Vector2 b) { return a.x * b.y - a.y * b.x; }
    // (p2 - p1) x (p3 - p1), signed.
    static float Area(Engine::Vector2 p1, Engine::Vector2 p2, Engine::Vector2 p3);
    static float fArea(Engine::Vector2 p1, Engine::Vector2 p2, Engine::Vector2 p3);
    // (p2 - p1) x (p4 - p3).
    static float Cross(Engine::Vector2 p1, Engine::Vector2 p2, Engine::Vector2 p3, Engine::Vector2 p4);
    // Whether segments p1p2 and p3p4 touch or cross; shared end points and collinear overlaps count.
    static bool CanInter(Engine::Vector2 p1, Engine::Vector2 p2, Engine::Vector2 p3, Engine::Vector2 p4);
    // Where the line through p1 and p2 cuts segment p3p4.
    static Engine::Vector2 Inter(Engine::Vector2 p1, Engine::Vector2 p2, Engine::Vector2 p3,
                                 Engine::Vector2 p4);
    // start + (end - start) * t, t uniform in [0, 1].
    static Engine::Vector2 GetRandomPointFromLine(Engine::Vector2 start, Engine::Vector2 end);
};

struct VectorExtensions {
    static constexpr Engine::Vector3 Center{0.5f, 0.5f, 0};
    static constexpr Engine::Vector3 CenterLeft{0, 0.5f, 0};
    static constexpr Engine::Vector3 CenterRight{1, 0.5f, 0};
    static constexpr Engine::Vector3 TopLeft{0, 1, 0};
    static constexpr Engine::Vector3 TopCenter{0.5f, 1, 0};
    static constexpr Engine::Vector3 TopRight{1, 1, 0};
    static constexpr Engine::Vector3 BottomLeft{0, 0, 0};
    static constexpr Engine::Vector3 BottomCenter{0.5f, 0, 0};
    static constexpr Engine::Vector3 BottomRight{1, 0, 0};

    // 0 <= x < row and 0 <= y < col (x goes with row, y with col).
    static constexpr bool WithinBound(Engine::Vector2 point, int row, int col) {
        return point.x >= 0 && point.x < static_cast<float>(row) && point.y >= 0 &&
               point.y < static_cast<float>(col);
    }
    // The point with one component replaced (the argument itself is a copy).
    [[nodiscard]] static constexpr Engine::Vector2 SetX(Engine::Vector2 point, float x) {
        return {x, point.y};
    }
    [[nodiscard]] static constexpr Engine::Vector2 SetY(Engine::Vector2 point, float y) {
        return {point.x, y};
    }
};

struct RectExtensions {
    // (xMin, yMin).
    static constexpr Engine::Vector2 TopLeft(const Engine::Rect& rect) { return {rect.XMin(), rect.YMin()}; }
    // The edges scaled about the pivot point (the centre when none is given).
    static Engine::Rect ScaleSizeBy(const Engine::Rect& rect, float scale);
    static Engine::Rect ScaleSizeBy(const Engine::Rect& rect, float scale, Engine::Vector2 pivotPoint);
    static Engine::Rect ScaleSizeBy(const Engine::Rect& rect, Engine::Vector2 scale);
    static Engine::Rect ScaleSizeBy(const Engine::Rect& rect, Engine::Vector2 scale,
                                    Engine::Vector2 pivotPoint);
};

}  // namespace TK::Extensions
