/*
 * Limits pointer hits on a UI object to the outline of a polygon collider. The collider's point
 * test and the UI test share ContainsPoint and differ in how they bring the point into the path's
 * space.
 */
#include "framework/advancedimage/UIPolygon.h"

#include "platform/reflection/MathDescriptions.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/RectTransformUtility.h"

ENGINE_REGISTER_TYPE(PolygonCollider2D);
ENGINE_REGISTER_TYPE(UIPolygon);

void PolygonCollider2D::DescribeType(Engine::TypeBuilder<PolygonCollider2D>& t) {
    t.Field("points", &PolygonCollider2D::points);
}

bool PolygonCollider2D::ContainsPoint(const std::vector<Engine::Vector2>& path, Engine::Vector2 p) {
    bool inside = false;
    const std::size_t n = path.size();
    // j trails i by one and starts at the last point, which closes the path. An empty path skips
    // the loop and contains nothing.
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const Engine::Vector2 a = path[i], b = path[j];
        // Counts the edges crossed to the right of the point; an odd count means inside. Each edge
        // includes its lower end but not its upper one, so a shared corner is not counted twice,
        // and horizontal edges never reach the division.
        if (((a.y <= p.y && p.y < b.y) || (b.y <= p.y && p.y < a.y)) &&
            p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

bool PolygonCollider2D::OverlapPoint(Engine::Vector2 worldPoint) const {
    const Engine::Vector3 local = GetGameObject().GetTransform().InverseTransformPoint({worldPoint.x, worldPoint.y, 0});
    return ContainsPoint(points, Engine::Vector2{local.x, local.y} - offset);
}

void UIPolygon::Awake() {
    collider = GetGameObject().GetComponent<PolygonCollider2D>();
    rectTransform = GetGameObject().GetRectTransform();
}

bool UIPolygon::IsRaycastLocationValid(Engine::Vector2 screenPoint, const Engine::Camera* camera) const {
    const PolygonCollider2D* c = collider.Get();
    const Engine::RectTransform* rt = rectTransform.Get();
    // Without a collider the polygon sets no limit.
    if (!c || !rt) return true;
    Engine::Vector2 local;
    if (!Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, screenPoint, camera, local))
        return false;
    const Engine::Rect r = rt->GetRect();
    const Engine::Vector2 pivot = rt->Pivot();
    // Moves the origin from the pivot to the rectangle's centre. With pivot (0, 0) and size 10 x
    // 10, the shift is (-5, -5).
    local += Engine::Vector2{(pivot.x - 0.5f) * r.width, (pivot.y - 0.5f) * r.height};
    // The collider's offset is not applied here: the path is read as drawn on the rectangle.
    return PolygonCollider2D::ContainsPoint(c->points, local);
}
