#pragma once

#include "platform/core/Math.h"

namespace Engine {

class Camera;
class RectTransform;

// Conversions between screen pixels (origin bottom-left) and rect transforms. `camera`
// is the canvas's event camera: null for overlay canvases, whose world space is screen pixels.
namespace RectTransformUtility {

// The point where the ray through the screen point meets the rect's plane, in the rect's
// local space. False (and `local` untouched) when the ray is parallel to the plane.
bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const Camera* camera,
                                        Vector2& local);
// The same point in world space.
bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const Camera* camera,
                                        Vector3& world);
// Whether the screen point falls inside the rect; padding (x left, y bottom, z right, w top)
// shrinks the rect by positive values.
bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint, const Camera* camera = nullptr,
                                  Vector4 padding = {});
// World point to screen pixels (unchanged x and y without a camera).
Vector2 WorldToScreenPoint(const Camera* camera, Vector3 world);

}  // namespace RectTransformUtility

}  // namespace Engine
