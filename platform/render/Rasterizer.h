#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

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
    // The smallest box holding both (an empty box adds nothing).
    PixelBox Union(const PixelBox& o) const;
    bool Contains(const PixelBox& o) const { return o.x0 >= x0 && o.y0 >= y0 && o.x1 <= x1 && o.y1 <= y1; }
    bool Intersects(const PixelBox& o) const { return !Intersect(o).Empty(); }
    std::int64_t Area() const {
        return Empty() ? 0 : static_cast<std::int64_t>(x1 - x0) * static_cast<std::int64_t>(y1 - y0);
    }
    bool operator==(const PixelBox&) const = default;
    // The pixels whose centres lie inside the rectangle given in screen pixels.
    static PixelBox FromRect(float xMin, float yMin, float xMax, float yMax);
};

// The resampled pixels of one textured axis-aligned quad (sampled and tinted, not yet blended),
// kept by the caller between draws, so that the same quad over the same texture pixels is
// copied row by row instead of sampled again (a full-screen picture redrawn under a changing
// line). Rows are filled as drawing first needs them; drawn for anything else (another place,
// uv, tint, texture, texture version or mode, target size) it starts again. Drawing with it
// gives the pixels drawing without it gives. The members are the rasteriser's.
struct ResampledQuad {
    const Texture2D* texture = nullptr;
    std::uint64_t version = 0;
    std::uint8_t mode = 0;
    std::int64_t left = 0, right = 0, bottom = 0, top = 0;
    float uLeft = 0, uRight = 0, vBottom = 0, vTop = 0;
    std::uint32_t tint = 0;
    PixelBox box;                       // the quad's pixels on the target
    std::vector<std::uint32_t> pixels;  // box's rows, bottom first
    std::vector<std::uint8_t> filled;   // per row
    std::size_t Bytes() const { return pixels.capacity() * sizeof(std::uint32_t) + filled.capacity(); }
};

// Draws triangles into a framebuffer: a pixel is covered when its centre is inside the
// triangle (top-left rule on shared edges, so a quad split in two blends each pixel once);
// colour and uv are interpolated barycentrically; the texture (null: white) is sampled
// nearest or bilinear as its filter mode says, and the result is blended "over" the
// framebuffer in straight alpha. Either winding is drawn.
//
// A pixel's value depends only on the triangle and the pixel, never on the clip box or on
// where a span starts, so drawing a scene again inside a smaller box gives the same pixels
// there as drawing it whole (the renderer's partial redraws rely on it). Axis-aligned quads
// of one colour whose uv runs along the axes (most of the UI) take a faster path with the
// same coverage. Main thread only (it keeps scratch rows between calls).
//
// Vertices snap to 28.4 fixed point; edge values are stepped exactly and each column and row
// samples from its own centre. Blending is integer and rounded: round((s*a + d*(255 - a)) / 255)
// over an opaque pixel. The fast path fills or blends untextured rows 16 bytes at a time;
// textured quads resample each texture row once across the quad's columns, blend two such rows
// per picture row, copy opaque runs and skip clear ones (a quad that samples only clear texels
// is not drawn). The byte loops are also built for AVX2 and picked when the program loads (same
// arithmetic, same pixels).
class Rasterizer {
public:
    struct Stats {
        std::size_t triangles = 0;
        std::size_t pixels = 0;
    };

    // `indices` are three per triangle into `vertices`; out-of-range triangles are skipped.
    // `keep`, when given, serves a textured axis-aligned quad drawn alone (six indices).
    static void DrawTriangles(Framebuffer& target, const RasterVertex* vertices, std::size_t vertexCount,
                              const std::uint32_t* indices, std::size_t indexCount, const Texture2D* texture,
                              PixelBox clip, Stats* stats = nullptr, ResampledQuad* keep = nullptr);
    // The same into `pixels` (`width` x `height`, rows bottom first) without stamping a picture,
    // so that threads can paint apart boxes of one picture at once (with their own `stats`).
    static void DrawTriangles(Color32* pixels, int width, int height, const RasterVertex* vertices,
                              std::size_t vertexCount, const std::uint32_t* indices, std::size_t indexCount,
                              const Texture2D* texture, PixelBox clip, Stats* stats = nullptr,
                              ResampledQuad* keep = nullptr);
    // Readies `keep` for the quad on a `width` x `height` picture (started again if it served
    // another), as the first draw would: then threads drawing apart rows of it share it.
    static void PrepareKept(const RasterVertex* vertices, std::size_t vertexCount, const std::uint32_t* indices,
                            std::size_t indexCount, const Texture2D* texture, int width, int height,
                            ResampledQuad& keep);

    // The pixels an axis-aligned quad (triangles a b c and c d a, one colour) covers, or
    // false when the four vertices are not such a quad. Used to find what hides what is below.
    static bool AxisAlignedQuadCoverage(const RasterVertex& a, const RasterVertex& b, const RasterVertex& c,
                                        const RasterVertex& d, PixelBox& covered);
};

}  // namespace Engine
