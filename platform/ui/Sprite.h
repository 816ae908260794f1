#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Rect.h"
#include "platform/ui/Texture2D.h"

namespace Engine {

// A region of a texture drawn as a picture. Data only; the asset system makes them.
//   rect           pixel rect in the texture (origin bottom-left)
//   border         nine-slice borders in pixels: x left, y bottom, z right, w top
//   padding        transparent margin trimmed by packing, in pixels (same order)
//   pivot          normalised point of the rect that is the sprite's origin
//   pixelsPerUnit  texture pixels per world/layout unit
// The polygon (vertices in units relative to the pivot, uv per vertex, triangles) is a
// quad over the rect unless SetPolygon gave another outline.
class Sprite {
public:
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect,
                                          Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100,
                                          Vector4 border = {}, std::string name = {});
    // The whole texture as one sprite.
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture2D> texture, float pixelsPerUnit = 100,
                                               Vector4 border = {});

    const std::shared_ptr<Texture2D>& Texture() const { return texture_; }
    const std::string& Name() const { return name_; }
    Rect PixelRect() const { return rect_; }
    Vector4 Border() const { return border_; }
    Vector4 Padding() const { return padding_; }
    void SetPadding(Vector4 padding) { padding_ = padding; }
    Vector2 Pivot() const { return pivot_; }
    Vector2 PivotPixels() const { return Scale(pivot_, rect_.Size()); }
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    bool HasBorder() const { return border_ != Vector4{}; }

    // uv of the rect's corners (x0, y0, x1, y1) and of the rect inside the borders.
    Vector4 OuterUV() const;
    Vector4 InnerUV() const;
    // Centre and size of the polygon's bounds, in units relative to the pivot.
    Vector2 BoundsCenter() const;
    Vector2 BoundsSize() const;

    const std::vector<Vector2>& Vertices() const { return vertices_; }
    const std::vector<Vector2>& UV() const { return uv_; }
    const std::vector<std::uint16_t>& Triangles() const { return triangles_; }
    // Outline in pixels of the rect (origin at its bottom-left). Refused (false) when a
    // triangle index is out of range or the counts do not fit.
    bool SetPolygon(const std::vector<Vector2>& pixelPoints, const std::vector<std::uint16_t>& triangles);

private:
    Sprite() = default;
    void MakeQuad();

    std::shared_ptr<Texture2D> texture_;
    std::string name_;
    Rect rect_;
    Vector4 border_;
    Vector4 padding_;
    Vector2 pivot_{0.5f, 0.5f};
    float pixelsPerUnit_ = 100;
    std::vector<Vector2> vertices_;
    std::vector<Vector2> uv_;
    std::vector<std::uint16_t> triangles_;
};

}  // namespace Engine
