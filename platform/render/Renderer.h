#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Matrix4x4.h"
#include "platform/core/Rect.h"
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
class Texture2D;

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
// A graphic whose material has the eye-lid shader (Material::kEyeLidsShader) shows only inside
// a band centred in its rect, "_X" (0..1) of the rect's width wide and "_Y" of its height high;
// the rest of the rect is covered by black lids (in the graphic's alpha), so _Y 0 is a closed
// eye and _X = _Y = 1 an open one. The band is axis-aligned on screen.
//
// Partial redraws. Each Render first lists what it would draw (the draw list: every graphic,
// sprite and viewport clear, in order, with its vertices in screen pixels, texture and clip)
// and compares it with the list of the frame before. Only the boxes where the two differ are
// painted again: cleared, then every item that reaches them drawn clipped to them, starting
// at the topmost item that covers the box with opaque pixels. As the rasteriser's pixels do
// not depend on the clip, the result is exactly the full redraw's. The whole picture is drawn
// when the target is new to this renderer, changed size, or was written by anyone else since
// (its stamp differs), and after Invalidate(). The list is built once per frame, after the UI
// update; painting only reads it. Items are matched in order by what drew them; the boxes of
// items that changed, came, went or were skipped over are the damage, merged while that paints
// no more, at most 16 boxes. The damage is painted in tiles of 256 x 32 pixels (every layer of
// a tile stays in the cache), each starting at the topmost item that hides the whole tile (an
// opaque untextured quad, a viewport clear), else cleared to black. Texture pixels carry a
// version (Texture2D::Version()), so a changed picture counts as a changed item.
//
// Large pictures. A textured quad drawn alone that covers at least 256 x 256 pixels keeps its
// resampled pixels (Rasterizer's ResampledQuad) while it stays in the draw list, up to twice the
// target's pixels in all, so an unchanged background is not sampled again at every redraw.
//
// Every mode draws with this software rasteriser: it is the reference for headless runs,
// tests and screenshots, and a window shows its picture (uploading only the changed rows).
class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void Render(Framebuffer& target);
    // The next Render draws the whole picture.
    void Invalidate();

    // Root and sorting canvases in the order Render draws them (back to front); the event
    // system hit-tests them front to back.
    static std::vector<DrawnCanvas> CanvasesInDrawOrder();

    // What the last Render drew: triangles and pixels painted, the boxes painted again (empty
    // when nothing changed) and whether that was the whole picture.
    const Rasterizer::Stats& LastStats() const { return stats_; }
    const std::vector<PixelBox>& LastDamage() const { return damage_; }
    bool LastWasFull() const { return lastFull_; }

private:
    struct DrawItem {
        std::uint64_t key = 0;  // what drew it, for matching against the frame before
        bool isFill = false;    // a viewport clear: `fill` replaces the pixels of `clip`
        Color32 fill;
        std::shared_ptr<Texture2D> texture;  // null: untextured
        std::uint64_t textureVersion = 0;
        std::uint8_t textureMode = 0;  // filter and wrap
        PixelBox clip;                 // where it may draw
        PixelBox bounds;               // what it may touch (empty: nothing)
        PixelBox hides;                // pixels it makes opaque, hiding whatever is below
        std::uint32_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
        ResampledQuad* keep = nullptr;  // its kept picture, if it has one
    };
    struct KeptPicture {
        std::shared_ptr<Texture2D> texture;  // the rows' texture stays alive with them
        ResampledQuad quad;
        std::uint64_t frame = 0;  // the last Render whose list had the item
    };
    struct DrawList {
        std::vector<DrawItem> items;
        std::vector<RasterVertex> vertices;
        std::vector<std::uint32_t> indices;
        void Clear();
    };
    struct View {
        Matrix4x4 worldToScreen;
        PixelBox viewport;
    };

    void Collect(DrawList& out, const PixelBox& screen) const;
    void CollectCanvasWithNested(DrawList& out, Canvas& canvas, const View& view) const;
    void CollectTree(DrawList& out, GameObject& go, const Canvas& owner, float alpha, const View& view,
                     std::vector<Canvas*>& nested) const;
    void CollectGraphic(DrawList& out, const Graphic& graphic, float alpha, const View& view) const;
    void CollectGraphicMesh(DrawList& out, const Graphic& graphic, Color tint, const PixelBox& clip,
                            const Matrix4x4& localToScreen) const;
    void CollectLids(DrawList& out, const Graphic& graphic, const Matrix4x4& localToScreen, const Rect& rect,
                     const Rect& band, float alpha, const PixelBox& clip) const;
    void CollectSprite(DrawList& out, const SpriteRenderer& sprite, const View& view) const;
    void FinishItem(DrawList& out, DrawItem& item, const Texture2D* texture) const;
    // Gives the large pictures of current_ their kept pixels; drops the ones no item has now.
    void KeepPictures(const PixelBox& screen);
    void Compare(const DrawList& before, const DrawList& now);
    void AddDamage(PixelBox box);
    void Paint(Framebuffer& target, const PixelBox& box);
    void PaintTile(Color32* pixels, int width, int height, const PixelBox& box, Rasterizer::Stats& stats) const;
    static bool SameDrawing(const DrawList& a, const DrawItem& x, const DrawList& b, const DrawItem& y);

    DrawList previous_, current_;
    std::unordered_map<std::uint64_t, std::uint32_t> previousByKey_;
    bool valid_ = false;  // previous_ is what the target holds
    std::uint64_t targetStamp_ = 0;
    int targetWidth_ = 0, targetHeight_ = 0;
    std::vector<PixelBox> damage_;
    bool lastFull_ = false;
    Rasterizer::Stats stats_;
    std::vector<Rasterizer::Stats> bandStats_;  // one per band of tiles painted at once
    std::unordered_map<std::uint64_t, KeptPicture> pictures_;  // by item key
    std::uint64_t frame_ = 0;
};

}  // namespace Engine
