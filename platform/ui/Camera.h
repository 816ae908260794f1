#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Rect.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

namespace Engine {

class Transform;

// A minimal orthographic camera: it looks along its transform's forward (+z) from its
// position; orthographicSize is half the visible height in world units. Screen points are
// pixels with the origin at the bottom-left; their z is the distance along forward.
// Camera-space canvases and world-space scenes use it; the renderer draws through it.
class Camera : public Component {
    ENGINE_TYPE(Camera, Component)

public:
    Camera() = default;
    ~Camera() override;
    static void DescribeType(TypeBuilder<Camera>& t);

    // The first enabled camera (in the order cameras were enabled); null when none.
    static Camera* Main();
    static std::vector<Camera*> AllCameras();

    float OrthographicSize() const { return orthographicSize; }
    void SetOrthographicSize(float size) { orthographicSize = size; }
    // Normalised viewport rect on the screen (0, 0, 1, 1: the whole screen).
    Rect ViewportRect() const { return viewportRect; }
    void SetViewportRect(Rect r) { viewportRect = r; }
    // The viewport in screen pixels.
    Rect PixelRect() const;
    float PixelWidth() const { return PixelRect().width; }
    float PixelHeight() const { return PixelRect().height; }
    float Aspect() const;

    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    Vector3 WorldToViewportPoint(Vector3 world) const { return ScreenToViewportPoint(WorldToScreenPoint(world)); }
    Vector3 ViewportToWorldPoint(Vector3 viewport) const { return ScreenToWorldPoint(ViewportToScreenPoint(viewport)); }
    // World units per screen pixel.
    float WorldUnitsPerPixel() const;

    float orthographicSize = 5;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Rect viewportRect{0, 0, 1, 1};
    float depth = 0;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Transform& Placement() const;
};

}  // namespace Engine
