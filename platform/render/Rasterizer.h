#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/core/Math.h"

namespace Engine {

class Framebuffer;
class Texture2D;

// One vertex as the rasteriser takes it: screen pixels (y up), straight-alpha colour in
// [0, 1] (tints already multiplied in) and the uv that samples the texture.
struct RasterVertex {
    float x = 0, y = 0;
    Color color;
    Vector2 uv;
};

// Pixel rectangle [x0, x1) x [y0, y1) that drawing is limited to.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    PixelBox Intersect(const PixelBox& o) const;
    // The pixels whose centres lie inside the rectangle given in screen pixels.
    static PixelBox FromRect(float xMin, float yMin, float xMax, float yMax);
};

// Draws triangles into a framebuffer: a pixel is covered when its centre is inside the
// triangle (top-left rule on shared edges, so a quad split in two blends each pixel once);
// colour and uv are interpolated barycentrically; the texture (null: white) is sampled
// nearest or bilinear as its filter mode says, and the result is blended "over" the
// framebuffer in straight alpha. Either winding is drawn.
class Rasterizer {
public:
    struct Stats {
        std::size_t triangles = 0;
        std::size_t pixels = 0;
    };

    // `indices` are three per triangle into `vertices`; out-of-range triangles are skipped.
    static void DrawTriangles(Framebuffer& target, const RasterVertex* vertices, std::size_t vertexCount,
                              const std::uint32_t* indices, std::size_t indexCount, const Texture2D* texture,
                              PixelBox clip, Stats* stats = nullptr);
};

}  // namespace Engine
