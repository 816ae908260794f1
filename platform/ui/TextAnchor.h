#pragma once

#include "platform/reflection/Type.h"

namespace Engine {

// Nine alignment points of a box: rows top to bottom, columns left to right.
// Layout groups align children with it; text aligns lines with it.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// 0, 0.5 or 1 along the axis (0: x from the left; 1: y from the top).
constexpr float AlignmentOnAxis(TextAnchor anchor, int axis) {
    const int i = static_cast<int>(anchor);
    return axis == 0 ? (i % 3) * 0.5f : (i / 3) * 0.5f;
}

}  // namespace Engine

ENGINE_ENUM(Engine::TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
            LowerLeft, LowerCenter, LowerRight);
