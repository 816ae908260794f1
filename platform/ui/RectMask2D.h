#pragma once

#include "platform/reflection/MathDescriptions.h"
#include "platform/scene/Component.h"
#include "platform/ui/CanvasUpdateRegistry.h"
#include "platform/ui/ICanvasRaycastFilter.h"

namespace Engine {

class RectTransform;

// Clips the graphics below it (not its own object's) to its rect: each frame the UI update
// hands them the rect in world space (the axis-aligned bounds of its world corners, shrunk
// by padding), intersected with the clippers further up; graphics wholly outside are culled.
// Pointers outside the rect do not reach what lies below it.
class RectMask2D : public Component, public IClipper, public ICanvasRaycastFilter {
    ENGINE_TYPE(RectMask2D, Component)

public:
    static void DescribeType(TypeBuilder<RectMask2D>& t);

    // x left, y bottom, z right, w top, in local units; positive values shrink the clip.
    Vector4 Padding() const { return padding; }
    void SetPadding(Vector4 p) { padding = p; }
    RectTransform& GetRectTransform() const;

    bool GetWorldClipRect(Rect& out) const override;
    bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* camera) const override;

    Vector4 padding{};

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;
};

}  // namespace Engine
