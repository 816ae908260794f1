#pragma once

#include "platform/core/Math.h"

namespace Engine {

// One vertex of a UI mesh under construction (VertexHelper).
struct UIVertex {
    Vector3 position;
    Vector3 normal{0, 0, -1};
    Vector4 tangent{1, 0, 0, -1};
    Color32 color{255, 255, 255, 255};
    Vector2 uv0;
    Vector2 uv1;

    static UIVertex Simple(Vector3 position, Color32 color, Vector2 uv0) {
        UIVertex v;
        v.position = position;
        v.color = color;
        v.uv0 = uv0;
        return v;
    }
};

}  // namespace Engine
