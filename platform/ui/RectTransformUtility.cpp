/*
 * Turns a screen point into a ray, meets it with the rect's plane and carries the hit into local
 * space for the containment test. Containment calls the local conversion, which calls the world
 * one, so a ray parallel to the plane makes all three return false.
 */
#include "platform/ui/RectTransformUtility.h"

#include <cmath>

#include "platform/ui/Camera.h"
#include "platform/ui/RectTransform.h"

namespace Engine::RectTransformUtility {

bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const Camera* camera,
                                        Vector3& world) {
    // Without a camera the ray starts at the pixel itself and runs along +z. The factor t below
    // may be negative, so a plane behind the start is still met.
    Vector3 origin{screenPoint.x, screenPoint.y, -1000.0f};
    Vector3 direction{0, 0, 1};
    if (camera) {
        origin = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0});
        direction = camera->GetGameObject().GetTransform().Forward();
    }
    const Vector3 normal = rect.Rotation() * Vector3{0, 0, 1};
    const Vector3 planePoint = rect.Position();
    const float denom = Dot(normal, direction);
    if (std::fabs(denom) < 1e-6f) return false;
    const float t = Dot(planePoint - origin, normal) / denom;
    world = origin + direction * t;
    return true;
}

bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const Camera* camera,
                                        Vector2& local) {
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
    local = Vector2(rect.InverseTransformPoint(world));
    return true;
}

bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint, const Camera* camera,
                                  Vector4 padding) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return false;
    const Rect r = rect.GetRect();
    // A left edge at -50 with padding.x = 10 moves to -40; negative padding widens the area
    // instead.
    const Rect padded =
        Rect::MinMaxRect(r.XMin() + padding.x, r.YMin() + padding.y, r.XMax() - padding.z, r.YMax() - padding.w);
    return padded.Contains(local);
}

Vector2 WorldToScreenPoint(const Camera* camera, Vector3 world) {
    if (!camera) return Vector2(world);
    return Vector2(camera->WorldToScreenPoint(world));
}

}  // namespace Engine::RectTransformUtility
