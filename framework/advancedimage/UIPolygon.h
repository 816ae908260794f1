#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/ui/ICanvasRaycastFilter.h"
#include "platform/ui/RectTransform.h"
#include "platform/world/Collider2D.h"

// A 2D polygon area (points in the object's local space, plus offset). Only point tests: it
// takes part in no trigger contacts.
class PolygonCollider2D : public Engine::Collider2D {
    ENGINE_TYPE(PolygonCollider2D, Engine::Collider2D)

public:
    static void DescribeType(Engine::TypeBuilder<PolygonCollider2D>& t);
    bool OverlapPoint(Engine::Vector2 worldPoint) const override;
    // Even-odd rule; an empty path contains nothing.
    static bool ContainsPoint(const std::vector<Engine::Vector2>& path, Engine::Vector2 p);

    std::vector<Engine::Vector2> points;
};

// Lets the UI object take pointer hits only inside the polygon collider on the same object
// (every hit when either the collider or the rect transform is missing).
class UIPolygon : public Engine::Component, public Engine::ICanvasRaycastFilter {
    ENGINE_TYPE(UIPolygon, Engine::Component)

public:
    bool IsRaycastLocationValid(Engine::Vector2 screenPoint, const Engine::Camera* camera) const override;

    Engine::Ref<PolygonCollider2D> collider;
    Engine::Ref<Engine::RectTransform> rectTransform;

protected:
    void Awake() override;
};
