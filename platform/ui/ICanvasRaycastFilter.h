#pragma once

#include "platform/core/Math.h"

namespace Engine {

class Camera;

// A component that decides whether a pointer at a screen point may hit its object (and
// what lies below it in the hierarchy). `camera` is the canvas's event camera, null for
// overlay canvases. Graphic::Raycast asks every enabled filter on the hit object and its
// ancestors.
class ICanvasRaycastFilter {
public:
    virtual ~ICanvasRaycastFilter() = default;
    virtual bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* camera) const = 0;
};

}  // namespace Engine
