#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Matrix4x4.h"
#include "platform/core/Ref.h"
#include "platform/render/Rasterizer.h"

namespace Engine {

class Camera;
class Canvas;
class Framebuffer;
class GameObject;
class Graphic;
class Scene;
class SpriteRenderer;

// A canvas as drawn: the camera it is seen through (null: screen pixels).
struct DrawnCanvas {
    Ref<Canvas> canvas;
    Ref<Camera> camera;
};

// Draws the loaded scenes into a framebuffer; reads the scene, changes nothing.
//
// Order (back to front): the framebuffer is cleared to black; then scene by scene in load
// order, the surviving (DontDestroyOnLoad) scene last, so that a scene loaded alongside is
// drawn over the ones before it:
//   1. the scene's enabled cameras by depth (then enable order); each clears its viewport to
//      its background colour (unless that colour's alpha is 0) and draws, sorted by sorting
//      layer, then sorting order, then farther first, the scene's sprite renderers and the
//      root canvases it shows (screen-space camera canvases of that camera, world-space
//      canvases whose event camera it is); the surviving scene's sprites go to the main camera
//      when it has no camera of its own;
//   2. the scene's overlay root canvases (and camera canvases without a camera) by sorting order.
// Inside a canvas the tree is drawn in child order, parents before children; a nested canvas
// that overrides sorting is drawn after its root canvas, by its own sorting order. Graphics
// draw their mesh with the renderer tint, the material's "_Color" (own materials), the canvas
// groups' alpha and their clip rect (RectMask2D / Mask); a material "_ClipRect" (world x min,
// y min, x max, y max) clips as well, and so does one in a sprite renderer's property block.
class Renderer {
public:
    void Render(Framebuffer& target);

    // Root and sorting canvases in the order Render draws them (back to front); the event
    // system hit-tests them front to back.
    static std::vector<DrawnCanvas> CanvasesInDrawOrder();

    const Rasterizer::Stats& LastStats() const { return stats_; }

private:
    struct View {
        Matrix4x4 worldToScreen;
        PixelBox viewport;
    };
    void DrawCanvas(Canvas& canvas, const View& view, std::vector<Canvas*>& nested);
    void DrawTree(GameObject& go, const Canvas& owner, float alpha, const View& view,
                  std::vector<Canvas*>& nested);
    void DrawGraphic(const Graphic& graphic, float alpha, const View& view);
    void DrawSprite(const SpriteRenderer& sprite, const View& view);
    void DrawCanvasWithNested(Canvas& canvas, const View& view);
    PixelBox ProjectRect(const View& view, float xMin, float yMin, float xMax, float yMax) const;

    Framebuffer* target_ = nullptr;
    std::vector<RasterVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    Rasterizer::Stats stats_;
};

}  // namespace Engine
