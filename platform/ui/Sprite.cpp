/*
 * Builds sprites from a texture region and derives their uv rectangles, polygon and bounds. Create
 * settles the texture, rect, pivot and scale first, then makes a quad through SetPolygon, which
 * turns rect pixels into units around the pivot. The bounds are read from those vertices, so they
 * follow a replaced outline.
 */
#include "platform/ui/Sprite.h"

#include <algorithm>

namespace Engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit, Vector4 border, std::string name) {
    std::shared_ptr<Sprite> s(new Sprite());
    // The texture's name must be read before the pointer is moved away on the next line.
    if (name.empty() && texture) name = texture->Name();
    s->texture_ = std::move(texture);
    s->name_ = std::move(name);
    s->rect_ = rect;
    s->pivot_ = pivot;
    // Vertices are divided by this value, so zero or less falls back to 100.
    s->pixelsPerUnit_ = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
    // Borders that overlap are cut to the rect.
    border.x = std::clamp(border.x, 0.0f, rect.width);
    // The left border wins: in a rect 30 wide, borders of 20 and 15 become 20 and 10.
    border.z = std::clamp(border.z, 0.0f, rect.width - border.x);
    border.y = std::clamp(border.y, 0.0f, rect.height);
    border.w = std::clamp(border.w, 0.0f, rect.height - border.y);
    s->border_ = border;
    // Must come after the fields above, which the quad's vertices and uv are computed from.
    s->MakeQuad();
    return s;
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture2D> texture, float pixelsPerUnit,
                                            Vector4 border) {
    const Rect r = texture ? Rect(0, 0, texture->Size().x, texture->Size().y) : Rect{};
    return Create(std::move(texture), r, {0.5f, 0.5f}, pixelsPerUnit, border);
}

Vector4 Sprite::OuterUV() const {
    if (!texture_) return {0, 0, 1, 1};
    const Vector2 t = texture_->Size();
    // A region from x = 64 to 128 in a texture 256 wide gives 0.25 and 0.5.
    return {rect_.x / t.x, rect_.y / t.y, rect_.XMax() / t.x, rect_.YMax() / t.y};
}

Vector4 Sprite::InnerUV() const {
    if (!texture_) return {0, 0, 1, 1};
    const Vector2 t = texture_->Size();
    return {(rect_.x + border_.x) / t.x, (rect_.y + border_.y) / t.y, (rect_.XMax() - border_.z) / t.x,
            (rect_.YMax() - border_.w) / t.y};
}

void Sprite::MakeQuad() {
    SetPolygon({{0, 0}, {0, rect_.height}, {rect_.width, rect_.height}, {rect_.width, 0}}, {0, 1, 2, 2, 3, 0});
}

bool Sprite::SetPolygon(const std::vector<Vector2>& pixelPoints, const std::vector<std::uint16_t>& triangles) {
    if (triangles.size() % 3 != 0) return false;
    // All indices are checked before anything is cleared, so a refused outline leaves the old
    // polygon whole.
    for (std::uint16_t i : triangles) {
        if (i >= pixelPoints.size()) return false;
    }
    vertices_.clear();
    uv_.clear();
    const Vector2 pivotPx = PivotPixels();
    const Vector2 t = texture_ ? texture_->Size() : Vector2{1, 1};
    for (Vector2 p : pixelPoints) {
        // With a rect 100 wide, pivot 0.5 and 100 pixels per unit, the left edge lands at -0.5.
        vertices_.push_back((p - pivotPx) / pixelsPerUnit_);
        uv_.push_back({(rect_.x + p.x) / t.x, (rect_.y + p.y) / t.y});
    }
    triangles_ = triangles;
    return true;
}

Vector2 Sprite::BoundsCenter() const {
    if (vertices_.empty()) return {};
    Vector2 lo = vertices_[0], hi = vertices_[0];
    for (Vector2 v : vertices_) {
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y)};
    }
    return (lo + hi) * 0.5f;
}

Vector2 Sprite::BoundsSize() const {
    if (vertices_.empty()) return {};
    Vector2 lo = vertices_[0], hi = vertices_[0];
    for (Vector2 v : vertices_) {
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y)};
    }
    // The pivot shifts both ends equally, so it drops out of the size.
    return hi - lo;
}

}  // namespace Engine
