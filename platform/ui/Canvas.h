#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/ui/Camera.h"

namespace Engine {

class RectTransform;

enum class RenderMode {
    // Drawn over everything in screen pixels; world space of the canvas is screen pixels.
    ScreenSpaceOverlay,
    // Placed planeDistance in front of worldCamera, filling its view; without a camera it
    // behaves as an overlay.
    ScreenSpaceCamera,
    // Placed like any object; its rect is the caller's.
    WorldSpace
};

// The root of a UI tree (or a nested sub-tree with its own sort order). A root canvas
// in a screen-space mode sizes its rect transform to the screen divided by its scale
// factor and scales itself by it, so that canvas units are layout units and screen
// pixels = canvas units * ScaleFactor(). A CanvasScaler on the same object supplies the
// scale factor; without one the factor is the canvas's own (1 unless set).
// Placement follows the screen once per frame in the layout phase, and at once when
// the canvas is enabled or ForceUpdateCanvases runs.
class Canvas : public Component {
    ENGINE_TYPE(Canvas, Component)

public:
    Canvas() = default;
    ~Canvas() override;
    static void DescribeType(TypeBuilder<Canvas>& t);

    // The nearest enabled canvas on `go` or its ancestors.
    static Canvas* NearestTo(const GameObject& go);
    // Enabled root canvases, by sorting order (then by when they were enabled).
    static std::vector<Canvas*> RootCanvasesInDrawOrder();
    // Runs the whole UI update now: canvas placement, pending layout, clipping, meshes.
    static void ForceUpdateCanvases();

    RenderMode GetRenderMode() const { return renderMode; }
    void SetRenderMode(RenderMode mode);
    Camera* GetWorldCamera() const { return worldCamera.Get(); }
    void SetWorldCamera(Camera* camera);
    // The camera pointer positions are converted through: null for overlay (and for camera
    // mode without a camera), the world camera otherwise (world space falls back to the main camera).
    Camera* EventCamera() const;

    bool IsRootCanvas() const;
    Canvas& RootCanvas();
    const Canvas& RootCanvas() const;

    // Screen pixels per canvas unit (root canvases; nested canvases answer their root's).
    float ScaleFactor() const;
    // Used when no CanvasScaler drives the factor. Values <= 0 are refused.
    void SetScaleFactor(float factor);
    float ReferencePixelsPerUnit() const;
    void SetReferencePixelsPerUnit(float ppu) { referencePixelsPerUnit = ppu; }

    int SortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int order) { sortingOrder = order; }
    bool OverrideSorting() const { return overrideSorting; }
    void SetOverrideSorting(bool value) { overrideSorting = value; }

    RectTransform& GetRectTransform() const;
    // The canvas rect's size in canvas units.
    Vector2 Size() const;
    // Screen pixels to canvas units and back (sizes and distances).
    Vector2 ScreenToCanvasUnits(Vector2 pixels) const { return pixels / ScaleFactor(); }
    Vector2 CanvasUnitsToScreen(Vector2 units) const { return units * ScaleFactor(); }

    // Root screen-space canvases: sizes and places the rect for the current screen.
    void UpdatePlacement();

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;
    float planeDistance = 100;
    int sortingOrder = 0;
    bool overrideSorting = false;
    float referencePixelsPerUnit = 100;
    bool pixelPerfect = false;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;

private:
    float ownScaleFactor_ = 1;
    float appliedScaleFactor_ = 1;
    std::uint64_t enableSerial_ = 0;
};

}  // namespace Engine

ENGINE_ENUM(Engine::RenderMode, ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace);
