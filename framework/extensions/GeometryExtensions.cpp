/*
 * Tests, cuts and samples plane segments, and scales rectangles, through stateless functions. The
 * segment tests rest on one signed cross product: its sign tells the side of a line, its size
 * grows with the distance from it. The scaling overloads all end in the one taking a vector and a
 * pivot.
 */
#include "framework/extensions/GeometryExtensions.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Random.h"

namespace TK::Extensions {

using Engine::Vector2;

float LineExtension::Area(Vector2 p1, Vector2 p2, Vector2 p3) {
    return Cross2(p2 - p1, p3 - p1);
}

float LineExtension::fArea(Vector2 p1, Vector2 p2, Vector2 p3) {
    return std::fabs(Area(p1, p2, p3));
}

float LineExtension::Cross(Vector2 p1, Vector2 p2, Vector2 p3, Vector2 p4) {
    return Cross2(p2 - p1, p4 - p3);
}

bool LineExtension::CanInter(Vector2 p1, Vector2 p2, Vector2 p3, Vector2 p4) {
    // Collinear segments give only zero areas, which pass both tests below, so this bounding box
    // check alone tells (0,0)-(1,0) from (2,0)-(3,0).
    if (std::max(p1.x, p2.x) < std::min(p3.x, p4.x) || std::max(p1.y, p2.y) < std::min(p3.y, p4.y) ||
        std::max(p3.x, p4.x) < std::min(p1.x, p2.x) || std::max(p3.y, p4.y) < std::min(p1.y, p2.y)) {
        return false;
    }
    // Above 0 means both ends lie strictly on one side; 0 means an end on the line, which counts
    // as touching.
    if (Area(p1, p2, p3) * Area(p1, p2, p4) > 0) return false;
    if (Area(p3, p4, p1) * Area(p3, p4, p2) > 0) return false;
    return true;
}

Vector2 LineExtension::Inter(Vector2 p1, Vector2 p2, Vector2 p3, Vector2 p4) {
    // Weights each end by the other's distance from the line. Needs p3 and p4 on different sides,
    // or just one on the line: the signs are dropped, and a + b is 0 when both lie on it.
    const float a = std::fabs(Cross2(p2 - p1, p3 - p1));
    const float b = std::fabs(Cross2(p2 - p1, p4 - p1));
    return (p4 * a + p3 * b) / (a + b);
}

Vector2 LineExtension::GetRandomPointFromLine(Vector2 start, Vector2 end) {
    const float t = Engine::Random::Global().Range(0.0f, 1.0f);
    return start + (end - start) * t;
}

Engine::Rect RectExtensions::ScaleSizeBy(const Engine::Rect& rect, float scale) {
    return ScaleSizeBy(rect, Vector2{scale, scale}, rect.Center());
}

Engine::Rect RectExtensions::ScaleSizeBy(const Engine::Rect& rect, float scale, Vector2 pivotPoint) {
    return ScaleSizeBy(rect, Vector2{scale, scale}, pivotPoint);
}

Engine::Rect RectExtensions::ScaleSizeBy(const Engine::Rect& rect, Vector2 scale) {
    return ScaleSizeBy(rect, scale, rect.Center());
}

Engine::Rect RectExtensions::ScaleSizeBy(const Engine::Rect& rect, Vector2 scale, Vector2 pivotPoint) {
    // The pivot stays put: edges 0 and 10 scaled by 2 about 5 become -5 and 15.
    const float xMin = (rect.XMin() - pivotPoint.x) * scale.x + pivotPoint.x;
    const float xMax = (rect.XMax() - pivotPoint.x) * scale.x + pivotPoint.x;
    const float yMin = (rect.YMin() - pivotPoint.y) * scale.y + pivotPoint.y;
    const float yMax = (rect.YMax() - pivotPoint.y) * scale.y + pivotPoint.y;
    return Engine::Rect::MinMaxRect(xMin, yMin, xMax, yMax);
}

}  // namespace TK::Extensions
