#pragma once

#include "platform/scene/Component.h"
#include "platform/ui/CanvasUpdateRegistry.h"
#include "platform/ui/ICanvasRaycastFilter.h"

namespace Engine {

class Graphic;

// Shows what lies below it only inside its object's graphic. Our renderer has no stencil:
// the graphic's rect is the clip (as RectMask2D), so non-rectangular mask pictures clip to
// their rect. showMaskGraphic false hides the mask's own graphic (it still takes pointers).
class Mask : public Component, public IClipper, public ICanvasRaycastFilter {
    ENGINE_TYPE(Mask, Component)

public:
    static void DescribeType(TypeBuilder<Mask>& t);

    bool ShowMaskGraphic() const { return showMaskGraphic; }
    void SetShowMaskGraphic(bool value) { showMaskGraphic = value; }
    // The graphic on the same object (null: nothing is clipped).
    Graphic* GetGraphic() const;

    bool GetWorldClipRect(Rect& out) const override;
    bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* camera) const override;

    bool showMaskGraphic = true;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;
};

}  // namespace Engine
