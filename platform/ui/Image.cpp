/*
 * Builds the meshes that draw a sprite or a bare texture, and derives layout sizes and alpha hit
 * tests from the sprite. Setters ignore unchanged values and otherwise mark the graphic dirty;
 * OnPopulateMesh later picks a generator by image type. The generators take positions from the
 * pixel-adjusted rect and texture coordinates from the sprite, then append quads or triangles to
 * the VertexHelper. Borders, padding, UV rects and drawing areas travel as Vector4 in the order
 * left, bottom, right, top. RawImage skips the sprite and maps uvRect onto a single quad.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace Engine {

ENGINE_REGISTER_TYPE(Image);
ENGINE_REGISTER_TYPE(RawImage);

namespace {

// Tiled images stop at this many tiles per region (tiles grow instead), so a tiny sprite
// in a huge rect cannot make an unbounded mesh.
constexpr float kMaxTiles = 16384;

// Takes a separate factor for x and y, so a point of the unit square can be mapped into any rect.
Vector2 Lerp2(Vector2 a, Vector2 b, Vector2 t) {
    return {Mathf::LerpUnclamped(a.x, b.x, t.x), Mathf::LerpUnclamped(a.y, b.y, t.y)};
}

// Where a ray from c at `degrees` leaves the unit square.
Vector2 RayToSquareEdge(Vector2 c, float degrees) {
    const float rad = degrees * Mathf::kDeg2Rad;
    Vector2 d{std::cos(rad), std::sin(rad)};
    // Cosine and sine of right angles come out as tiny nonzero floats; setting them to 0 makes the
    // ray exactly parallel to a side, which is then not tested.
    if (std::fabs(d.x) < 1e-6f) d.x = 0;
    if (std::fabs(d.y) < 1e-6f) d.y = 0;
    float t = 1e30f;
    auto consider = [&t](float candidate) {
        // The nearest side in front wins. Distances near 0 are dropped because a centre lying on
        // an edge or corner would otherwise hit its own side at once.
        if (candidate > 1e-7f) t = std::min(t, candidate);
    };
    if (d.x > 0) consider((1 - c.x) / d.x);
    if (d.x < 0) consider(-c.x / d.x);
    if (d.y > 0) consider((1 - c.y) / d.y);
    if (d.y < 0) consider(-c.y / d.y);
    // No side was hit, as when a ray from a corner points out of the square, so the centre itself
    // is returned.
    if (t >= 1e29f) return c;
    return {Mathf::Clamp01(c.x + d.x * t), Mathf::Clamp01(c.y + d.y * t)};
}

float WrapDegrees(float d) {
    // fmod keeps the sign of its input, so negative angles need a full turn added: -90 becomes
    // 270, and 450 becomes 90.
    d = std::fmod(d, 360.0f);
    return d < 0 ? d + 360.0f : d;
}

// The filled part of a radial fill as a fan around its centre, in the unit square.
std::vector<Vector2> RadialFillPolygon(Image::FillMethod method, int origin, bool clockwise, float amount) {
    // Angles are in degrees, counterclockwise from the positive x axis with y upwards. Each case
    // picks a centre, the lowest angle of the range that lies inside the square, and the width of
    // that range.
    Vector2 center{0.5f, 0.5f};
    float lo = 0, span = 360;
    switch (method) {
        case Image::FillMethod::Radial90: {
            // Origins run bottom left, top left, top right, bottom right. From the top left corner
            // the square lies between 270 and 360 degrees, hence a low angle of 270.
            static constexpr Vector2 kCorner[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            static constexpr float kLo[4] = {0, 270, 180, 90};
            origin = std::clamp(origin, 0, 3);
            center = kCorner[origin];
            lo = kLo[origin];
            span = 90;
            break;
        }
        case Image::FillMethod::Radial180: {
            // Centres sit in the middle of the bottom, left, top and right edges, and the half
            // turn from the low angle covers the square as seen from there.
            static constexpr Vector2 kEdge[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            static constexpr float kLo[4] = {0, 270, 180, 90};
            origin = std::clamp(origin, 0, 3);
            center = kEdge[origin];
            lo = kLo[origin];
            span = 180;
            break;
        }
        default: {
            // A full turn keeps the centre in the middle, so the origin only picks the starting
            // direction: bottom, right, top, left.
            static constexpr float kStart[4] = {270, 0, 90, 180};
            origin = std::clamp(origin, 0, 3);
            lo = kStart[origin];
            span = 360;
            break;
        }
    }
    // A clockwise fill begins at the upper end of its range and sweeps down: from the bottom left
    // corner it starts at 90 and ends at 0. For a full turn both ends are the same direction, so
    // lo serves either way.
    const float start = (clockwise && span < 360) ? lo + span : lo;
    const float dir = clockwise ? -1.0f : 1.0f;
    const float sweep = Mathf::Clamp01(amount) * span;

    // The outline is the centre, the starting edge point, the corners passed on the way, then the
    // end point. Radial90 from the bottom left, counterclockwise at 0.75, sweeps 67.5 degrees:
    // (0,0), (1,0), (1,1), and about (0.41,1).
    std::vector<Vector2> poly{center, RayToSquareEdge(center, start)};
    struct CornerAt {
        float delta;
        Vector2 p;
    };
    std::vector<CornerAt> corners;
    for (Vector2 corner : {Vector2{0, 0}, Vector2{0, 1}, Vector2{1, 1}, Vector2{1, 0}}) {
        const Vector2 v = corner - center;
        // A corner that is also the centre has no direction and is already in the outline.
        if (v.SqrMagnitude() < 1e-12f) continue;
        const float angle = std::atan2(v.y, v.x) * Mathf::kRad2Deg;
        const float delta = WrapDegrees((angle - start) * dir);
        // Corners at the very start or end of the sweep are left out, because the two edge points
        // already cover them and would give triangles without area.
        if (delta > 1e-4f && delta < sweep - 1e-4f) corners.push_back({delta, corner});
    }
    // The corners were tested in a fixed order, but the fan needs them in the order the sweep
    // meets them.
    std::sort(corners.begin(), corners.end(), [](const CornerAt& a, const CornerAt& b) { return a.delta < b.delta; });
    for (const CornerAt& c : corners) poly.push_back(c.p);
    poly.push_back(RayToSquareEdge(center, start + dir * sweep));
    return poly;
}

}  // namespace

Image::~Image() = default;

void Image::DescribeType(TypeBuilder<Image>& t) {
    t.Field("type", &Image::type_)
        .Field("preserveAspect", &Image::preserveAspect_)
        .Field("fillCenter", &Image::fillCenter_)
        .Field("fillMethod", &Image::fillMethod_)
        .Field("fillAmount", &Image::fillAmount_)
        .Field("fillClockwise", &Image::fillClockwise_)
        .Field("fillOrigin", &Image::fillOrigin_)
        .Field("useSpriteMesh", &Image::useSpriteMesh_)
        .Field("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier_)
        .Field("alphaHitTestMinimumThreshold", &Image::alphaHitTestMinimumThreshold_);
}

void Image::OnAfterCopy(const Component& source) {
    Graphic::OnAfterCopy(source);
    // The sprites are not among the fields in DescribeType, so they are carried over here. The
    // copy shares the same sprite objects with its source.
    if (const auto* img = dynamic_cast<const Image*>(&source)) {
        sprite_ = img->sprite_;
        overrideSprite_ = img->overrideSprite_;
    }
}

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
    if (sprite_ == sprite) return;
    sprite_ = std::move(sprite);
    // A sprite supplies the texture and the layout sizes as well as the mesh, so marking the
    // vertices alone would not be enough.
    SetAllDirty();
}

void Image::SetOverrideSprite(std::shared_ptr<Sprite> sprite) {
    if (overrideSprite_ == sprite) return;
    overrideSprite_ = std::move(sprite);
    SetAllDirty();
}

void Image::SetImageType(Type type) {
    if (type_ == type) return;
    type_ = type;
    // The type also decides whether the borders count as a minimum size, so layout is affected
    // too.
    SetAllDirty();
}

void Image::SetPreserveAspect(bool value) {
    if (preserveAspect_ == value) return;
    preserveAspect_ = value;
    // Only mesh generation reads this flag; the min and preferred sizes ignore it.
    SetVerticesDirty();
}

void Image::SetFillCenter(bool value) {
    if (fillCenter_ == value) return;
    fillCenter_ = value;
    SetVerticesDirty();
}

void Image::SetFillMethod(FillMethod method) {
    if (fillMethod_ == method) return;
    fillMethod_ = method;
    // An origin means something else for each method: 3 is the bottom right corner for Radial90
    // but the right edge for Radial180. Callers that set both must set the method first, or their
    // origin is reset.
    fillOrigin_ = 0;
    SetVerticesDirty();
}

void Image::SetFillAmount(float amount) {
    // Clamping comes before the comparison, so passing 1.5 to an image that is already full causes
    // no rebuild.
    amount = Mathf::Clamp01(amount);
    if (fillAmount_ == amount) return;
    fillAmount_ = amount;
    SetVerticesDirty();
}

void Image::SetFillClockwise(bool value) {
    if (fillClockwise_ == value) return;
    fillClockwise_ = value;
    SetVerticesDirty();
}

void Image::SetFillOrigin(int origin) {
    if (fillOrigin_ == origin) return;
    // Stored as given: radial fills clamp it to 0..3 when the mesh is built, and linear fills only
    // check whether it is 1.
    fillOrigin_ = origin;
    SetVerticesDirty();
}

void Image::SetUseSpriteMesh(bool value) {
    if (useSpriteMesh_ == value) return;
    useSpriteMesh_ = value;
    SetVerticesDirty();
}

void Image::SetPixelsPerUnitMultiplier(float value) {
    // The lower limit keeps the multiplier above zero.
    value = std::max(0.01f, value);
    if (pixelsPerUnitMultiplier_ == value) return;
    pixelsPerUnitMultiplier_ = value;
    SetAllDirty();
}

// Sprite pixels per canvas unit: a sprite at 200 on a canvas with reference 100 gives 2, so 64
// pixels cover 32 units. Without a sprite or canvas the missing value counts as 100, and a
// reference of zero or less gives 1 instead of a division by it.
float Image::PixelsPerUnit() const {
    const float spritePpu = ActiveSprite() ? ActiveSprite()->PixelsPerUnit() : 100.0f;
    const Canvas* canvas = GetCanvas();
    const float reference = canvas ? canvas->ReferencePixelsPerUnit() : 100.0f;
    return reference > 0 ? spritePpu / reference : 1.0f;
}

bool Image::HasBorder() const {
    return ActiveSprite() && ActiveSprite()->HasBorder();
}

void Image::SetNativeSize() {
    const auto& s = ActiveSprite();
    if (!s) return;
    const float ppu = PixelsPerUnit();
    RectTransform& rt = GetRectTransform();
    // Moving the max anchor onto the min anchor stops stretching with the parent, so the size
    // delta set next is the actual size.
    rt.SetAnchorMax(rt.AnchorMin());
    rt.SetSizeDelta(s->PixelRect().Size() / ppu);
    SetAllDirty();
}

std::shared_ptr<Texture2D> Image::MainTexture() const {
    if (const auto& s = ActiveSprite(); s && s->Texture()) return s->Texture();
    return Graphic::MainTexture();
}

bool Image::IsRaycastLocationValid(Vector2 screenPoint, const Camera* camera) const {
    // A threshold of zero or less accepts any point without reading the texture. Above 1 no pixel
    // can pass, as alpha ends at 1.
    if (alphaHitTestMinimumThreshold_ <= 0) return true;
    if (alphaHitTestMinimumThreshold_ > 1) return false;
    const auto& s = ActiveSprite();
    // With no texture there is no alpha to test, so the point counts as a hit.
    if (!s || !s->Texture()) return true;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(GetRectTransform(), screenPoint, camera, local)) {
        return false;
    }
    const Rect r = GetPixelAdjustedRect();
    if (r.width <= 0 || r.height <= 0) return false;
    const Vector2 n{(local.x - r.x) / r.width, (local.y - r.y) / r.height};
    const Vector4 uv = s->OuterUV();
    const float u = Mathf::LerpUnclamped(uv.x, uv.z, n.x), v = Mathf::LerpUnclamped(uv.y, uv.w, n.y);
    const Texture2D& t = *s->Texture();
    const Color32 px = t.GetPixel(static_cast<int>(std::floor(u * t.Width())), static_cast<int>(std::floor(v * t.Height())));
    // Alpha is a byte, so it is scaled to 0..1 first: 128 gives about 0.502 and passes a threshold
    // of 0.5.
    return px.a / 255.0f >= alphaHitTestMinimumThreshold_;
}

float Image::MinWidth() const {
    // Sliced and tiled images need room for both opposite borders: 10 and 10 pixels at 2 pixels
    // per unit give a minimum of 10. Other types can shrink to nothing.
    if ((type_ == Type::Sliced || type_ == Type::Tiled) && ActiveSprite()) {
        const Vector4 b = ActiveSprite()->Border();
        return (b.x + b.z) / MultipliedPixelsPerUnit();
    }
    return 0;
}

float Image::MinHeight() const {
    if ((type_ == Type::Sliced || type_ == Type::Tiled) && ActiveSprite()) {
        const Vector4 b = ActiveSprite()->Border();
        return (b.y + b.w) / MultipliedPixelsPerUnit();
    }
    return 0;
}

// Uses the plain PixelsPerUnit, while the minimum sizes divide by the multiplied one.
float Image::PreferredWidth() const {
    return ActiveSprite() ? ActiveSprite()->PixelRect().width / PixelsPerUnit() : 0;
}

float Image::PreferredHeight() const {
    return ActiveSprite() ? ActiveSprite()->PixelRect().height / PixelsPerUnit() : 0;
}

// ---- mesh ----

void Image::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    if (!ActiveSprite()) {
        // Without a sprite the base class fills the mesh, whatever the image type. The generators
        // called below can therefore count on a sprite being present.
        Graphic::OnPopulateMesh(vh);
        return;
    }
    switch (type_) {
        case Type::Simple:
            if (useSpriteMesh_) {
                GenerateSpriteMesh(vh, preserveAspect_);
            } else {
                GenerateSimpleSprite(vh, preserveAspect_);
            }
            break;
        case Type::Sliced:
            GenerateSlicedSprite(vh);
            break;
        case Type::Tiled:
            GenerateTiledSprite(vh);
            break;
        case Type::Filled:
            GenerateFilledSprite(vh, preserveAspect_);
            break;
    }
}

void Image::AddQuad(VertexHelper& vh, Vector2 posMin, Vector2 posMax, Color32 color, Vector2 uvMin, Vector2 uvMax) {
    // Indices are relative to the vertices already present, so quads can be appended one after
    // another. Corners go bottom left, top left, top right, bottom right, and both triangles wind
    // the same way.
    const int start = vh.CurrentVertCount();
    vh.AddVert({posMin.x, posMin.y, 0}, color, {uvMin.x, uvMin.y});
    vh.AddVert({posMin.x, posMax.y, 0}, color, {uvMin.x, uvMax.y});
    vh.AddVert({posMax.x, posMax.y, 0}, color, {uvMax.x, uvMax.y});
    vh.AddVert({posMax.x, posMin.y, 0}, color, {uvMax.x, uvMin.y});
    vh.AddTriangle(start, start + 1, start + 2);
    vh.AddTriangle(start + 2, start + 3, start);
}

void Image::PreserveSpriteAspectRatio(Rect& r, Vector2 spriteSize) const {
    // Empty sizes leave the rect as it is and avoid dividing by zero.
    if (spriteSize.x <= 0 || spriteSize.y <= 0 || r.width <= 0 || r.height <= 0) return;
    const float spriteRatio = spriteSize.x / spriteSize.y;
    const float rectRatio = r.width / r.height;
    const Vector2 pivot = GetRectTransform().Pivot();
    // The sprite is wider in proportion than the rect, so the height shrinks and the pivot splits
    // the freed room: a 200x100 sprite in a 100x100 rect becomes 50 high and, with a pivot of 0.5,
    // moves up by 25. The other branch does the same with the width.
    if (spriteRatio > rectRatio) {
        const float old = r.height;
        r.height = r.width / spriteRatio;
        r.y += (old - r.height) * pivot.y;
    } else {
        const float old = r.width;
        r.width = r.height * spriteRatio;
        r.x += (old - r.width) * pivot.x;
    }
}

// Returns the left, bottom, right and top edges of the area to draw. Padding is first turned into
// a fraction of the sprite size, so it scales with the rect: 10 of 100 pixels leave 20 units free
// on the left of a rect 200 wide.
Vector4 Image::GetDrawingDimensions(bool preserveAspect) const {
    const auto& s = ActiveSprite();
    const Vector4 padding = s ? s->Padding() : Vector4{};
    const Vector2 size = s ? s->PixelRect().Size() : Vector2{};
    Rect r = GetPixelAdjustedRect();
    const float w = std::round(size.x), h = std::round(size.y);
    Vector4 f{0, 0, 1, 1};
    if (w > 0 && h > 0) f = {padding.x / w, padding.y / h, (w - padding.z) / w, (h - padding.w) / h};
    // Has to come before the fractions are applied, so that the padding is measured on the
    // corrected rect.
    if (preserveAspect) PreserveSpriteAspectRatio(r, size);
    return {r.x + r.width * f.x, r.y + r.height * f.y, r.x + r.width * f.z, r.y + r.height * f.w};
}

Vector4 Image::GetAdjustedBorders(Vector4 border, Rect rect) {
    const float sx = border.x + border.z;
    if (sx != 0 && sx > rect.width) {
        // Opposite borders shrink by the same factor until they just meet instead of crossing: 30
        // and 30 in a width of 40 become 20 and 20.
        const float k = rect.width / sx;
        border.x *= k, border.z *= k;
    }
    const float sy = border.y + border.w;
    if (sy != 0 && sy > rect.height) {
        const float k = rect.height / sy;
        border.y *= k, border.w *= k;
    }
    return border;
}

void Image::GenerateSimpleSprite(VertexHelper& vh, bool preserveAspect) const {
    const Vector4 v = GetDrawingDimensions(preserveAspect);
    const Vector4 uv = ActiveSprite() ? ActiveSprite()->OuterUV() : Vector4{0, 0, 1, 1};
    AddQuad(vh, {v.x, v.y}, {v.z, v.w}, GetColor32(), {uv.x, uv.y}, {uv.z, uv.w});
}

void Image::GenerateSpriteMesh(VertexHelper& vh, bool preserveAspect) const {
    const Sprite& s = *ActiveSprite();
    const Vector4 v = GetDrawingDimensions(preserveAspect);
    const Vector2 size = s.BoundsSize();
    const Vector2 min = s.BoundsCenter() - size * 0.5f;
    const Color32 c = GetColor32();
    const auto& verts = s.Vertices();
    const auto& uvs = s.UV();
    for (std::size_t i = 0; i < verts.size(); ++i) {
        // Gives the vertex position as a fraction of the sprite's bounds, which is then applied to
        // the drawing area, so the mesh stretches with the rect. Flat bounds give 0 rather than a
        // division by zero.
        const Vector2 n{size.x > 0 ? (verts[i].x - min.x) / size.x : 0, size.y > 0 ? (verts[i].y - min.y) / size.y : 0};
        vh.AddVert({Mathf::LerpUnclamped(v.x, v.z, n.x), Mathf::LerpUnclamped(v.y, v.w, n.y), 0}, c, uvs[i]);
    }
    const auto& tris = s.Triangles();
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) vh.AddTriangle(tris[i], tris[i + 1], tris[i + 2]);
}

void Image::GenerateSlicedSprite(VertexHelper& vh) const {
    if (!HasBorder()) {
        // Without borders there is nothing to keep unstretched. Passing false means preserveAspect
        // has no effect on sliced images.
        GenerateSimpleSprite(vh, false);
        return;
    }
    const Sprite& s = *ActiveSprite();
    const Vector4 outer = s.OuterUV(), inner = s.InnerUV();
    const float ppu = MultipliedPixelsPerUnit();
    const Rect r = GetPixelAdjustedRect();
    const Vector4 border = GetAdjustedBorders(s.Border() / ppu, r);
    const Vector4 padding = s.Padding() / ppu;
    // Four cut lines per axis make a 3x3 grid, and matching entries in us and vs keep the borders
    // unstretched: a width of 100 with borders of 10 and no padding is cut at 0, 10, 90 and 100.
    const float xs[4] = {r.x + padding.x, r.x + border.x, r.x + r.width - border.z, r.x + r.width - padding.z};
    const float ys[4] = {r.y + padding.y, r.y + border.y, r.y + r.height - border.w, r.y + r.height - padding.w};
    const float us[4] = {outer.x, inner.x, inner.z, outer.z};
    const float vs[4] = {outer.y, inner.y, inner.w, outer.w};
    const Color32 c = GetColor32();
    for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 3; ++y) {
            // Cell 1,1 is the centre; skipping it leaves just the frame.
            if (!fillCenter_ && x == 1 && y == 1) continue;
            AddQuad(vh, {xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, c, {us[x], vs[y]}, {us[x + 1], vs[y + 1]});
        }
    }
}

void Image::GenerateTiledSprite(VertexHelper& vh) const {
    const Sprite& s = *ActiveSprite();
    const Vector4 outer = s.OuterUV(), inner = s.InnerUV();
    const float ppu = MultipliedPixelsPerUnit();
    const Rect r = GetPixelAdjustedRect();
    const Vector4 rawBorder = s.Border();
    const Vector4 border = GetAdjustedBorders(rawBorder / ppu, r);
    const Vector2 spriteSize = s.PixelRect().Size();
    // Only the part between the borders repeats: a 64 pixel sprite with borders of 8 gives tiles
    // of 48 at one pixel per unit.
    float tileW = (spriteSize.x - rawBorder.x - rawBorder.z) / ppu;
    float tileH = (spriteSize.y - rawBorder.y - rawBorder.w) / ppu;
    const float xMin = border.x, xMax = r.width - border.z;
    const float yMin = border.y, yMax = r.height - border.w;
    // When the borders use up the whole sprite, a single tile spans the area instead. The small
    // minimum keeps the step above zero, so the loops below can end.
    if (tileW <= 0) tileW = std::max(xMax - xMin, 1e-3f);
    if (tileH <= 0) tileH = std::max(yMax - yMin, 1e-3f);
    const float cols = std::ceil(std::max(0.0f, xMax - xMin) / tileW);
    const float rows = std::ceil(std::max(0.0f, yMax - yMin) / tileH);
    if (cols * rows > kMaxTiles) {
        // Both sides grow by the square root, which brings the product back to the limit: 65536
        // tiles are 4 times too many, so each tile becomes 2 times as wide and high.
        const float grow = std::sqrt(cols * rows / kMaxTiles);
        tileW *= grow, tileH *= grow;
    }
    const Vector2 uvMin{inner.x, inner.y}, uvMax{inner.z, inner.w};
    const Vector2 o = r.Position();
    const Color32 c = GetColor32();
    // The last tile may be cut off, and its texture range is cut by the same share: 12 units of a
    // 48 unit tile show a quarter of the inner range, so the pattern is not squeezed.
    auto cutU = [&](float x, float x2) { return uvMin.x + (uvMax.x - uvMin.x) * (x2 - x) / tileW; };
    auto cutV = [&](float y, float y2) { return uvMin.y + (uvMax.y - uvMin.y) * (y2 - y) / tileH; };

    if (fillCenter_) {
        for (float y = yMin; y < yMax; y += tileH) {
            const float y2 = std::min(y + tileH, yMax);
            for (float x = xMin; x < xMax; x += tileW) {
                const float x2 = std::min(x + tileW, xMax);
                AddQuad(vh, o + Vector2{x, y}, o + Vector2{x2, y2}, c, uvMin, {cutU(x, x2), cutV(y, y2)});
            }
        }
    }
    if (!HasBorder()) return;
    // The left and right borders repeat upwards in step with the centre tiles, each using its own
    // strip of the texture between the outer and inner edge. The next loop does the same for the
    // bottom and top borders.
    for (float y = yMin; y < yMax; y += tileH) {
        const float y2 = std::min(y + tileH, yMax);
        AddQuad(vh, o + Vector2{0, y}, o + Vector2{xMin, y2}, c, {outer.x, uvMin.y}, {uvMin.x, cutV(y, y2)});
        AddQuad(vh, o + Vector2{xMax, y}, o + Vector2{r.width, y2}, c, {uvMax.x, uvMin.y}, {outer.z, cutV(y, y2)});
    }
    for (float x = xMin; x < xMax; x += tileW) {
        const float x2 = std::min(x + tileW, xMax);
        AddQuad(vh, o + Vector2{x, 0}, o + Vector2{x2, yMin}, c, {uvMin.x, outer.y}, {cutU(x, x2), uvMin.y});
        AddQuad(vh, o + Vector2{x, yMax}, o + Vector2{x2, r.height}, c, {uvMin.x, uvMax.y}, {cutU(x, x2), outer.w});
    }
    // Corners are drawn once and never repeat. Like the edges, they are drawn even when fillCenter
    // is off.
    AddQuad(vh, o, o + Vector2{xMin, yMin}, c, {outer.x, outer.y}, {uvMin.x, uvMin.y});
    AddQuad(vh, o + Vector2{xMax, 0}, o + Vector2{r.width, yMin}, c, {uvMax.x, outer.y}, {outer.z, uvMin.y});
    AddQuad(vh, o + Vector2{0, yMax}, o + Vector2{xMin, r.height}, c, {outer.x, uvMax.y}, {uvMin.x, outer.w});
    AddQuad(vh, o + Vector2{xMax, yMax}, o + Vector2{r.width, r.height}, c, {uvMax.x, uvMax.y}, {outer.z, outer.w});
}

void Image::GenerateFilledSprite(VertexHelper& vh, bool preserveAspect) const {
    // A nearly empty fill adds no vertices, so nothing is drawn.
    if (fillAmount_ < 0.001f) return;
    Vector4 v = GetDrawingDimensions(preserveAspect);
    const Vector4 outer = ActiveSprite() ? ActiveSprite()->OuterUV() : Vector4{0, 0, 1, 1};
    Vector4 uv = outer;
    const Color32 c = GetColor32();
    if (fillMethod_ == FillMethod::Horizontal || fillMethod_ == FillMethod::Vertical) {
        const bool horizontal = fillMethod_ == FillMethod::Horizontal;
        // These are references into v and uv, so moving an edge below changes the quad itself and
        // one branch serves both directions.
        float& p0 = horizontal ? v.x : v.y;
        float& p1 = horizontal ? v.z : v.w;
        float& t0 = horizontal ? uv.x : uv.y;
        float& t1 = horizontal ? uv.z : uv.w;
        if (fillOrigin_ == 1) {  // from the right / top
            // Position and texture edge move together, so the fill uncovers the picture instead of
            // squeezing it: 0.25 from the right of 0..100 starts at 75, with the texture starting
            // three quarters of the way along.
            p0 = p1 - (p1 - p0) * fillAmount_;
            t0 = t1 - (t1 - t0) * fillAmount_;
        } else {
            p1 = p0 + (p1 - p0) * fillAmount_;
            t1 = t0 + (t1 - t0) * fillAmount_;
        }
        AddQuad(vh, {v.x, v.y}, {v.z, v.w}, c, {uv.x, uv.y}, {uv.z, uv.w});
        return;
    }
    // A complete radial fill is just the whole rect, so no outline is needed.
    if (fillAmount_ >= 1) {
        AddQuad(vh, {v.x, v.y}, {v.z, v.w}, c, {uv.x, uv.y}, {uv.z, uv.w});
        return;
    }
    const std::vector<Vector2> poly = RadialFillPolygon(fillMethod_, fillOrigin_, fillClockwise_, fillAmount_);
    const int start = vh.CurrentVertCount();
    for (Vector2 p : poly) {
        // The same point of the unit square sets both position and texture coordinate, which keeps
        // the picture in place while the fill grows.
        const Vector2 pos = Lerp2({v.x, v.y}, {v.z, v.w}, p);
        vh.AddVert({pos.x, pos.y, 0}, c, Lerp2({uv.x, uv.y}, {uv.z, uv.w}, p));
    }
    // The triangles all share the centre, stored first, so an outline of n points gives n - 2 of
    // them.
    for (int i = 1; i + 1 < static_cast<int>(poly.size()); ++i) vh.AddTriangle(start, start + i, start + i + 1);
}

// ---- RawImage ----

void RawImage::DescribeType(TypeBuilder<RawImage>& t) {
    t.Field("uvRect", &RawImage::uvRect_);
}

void RawImage::SetTexture(std::shared_ptr<Texture2D> texture) {
    if (texture_ == texture) return;
    texture_ = std::move(texture);
    SetVerticesDirty();
    // A new texture changes what the graphic is drawn with, so the material is marked as well;
    // SetUVRect only needs the vertices.
    SetMaterialDirty();
}

void RawImage::SetUVRect(Rect r) {
    if (uvRect_ == r) return;
    uvRect_ = r;
    SetVerticesDirty();
}

std::shared_ptr<Texture2D> RawImage::MainTexture() const {
    return texture_ ? texture_ : Graphic::MainTexture();
}

void RawImage::SetNativeSize() {
    if (!texture_) return;
    RectTransform& rt = GetRectTransform();
    rt.SetAnchorMax(rt.AnchorMin());
    // The size is that of the visible part in texture pixels, with no pixels-per-unit scaling: a
    // texture 256 wide with a uvRect width of 0.5 becomes 128 wide.
    rt.SetSizeDelta({std::round(texture_->Width() * uvRect_.width), std::round(texture_->Height() * uvRect_.height)});
}

void RawImage::OnPopulateMesh(VertexHelper& vh) {
    const Rect r = GetPixelAdjustedRect();
    vh.Clear();
    const int start = vh.CurrentVertCount();
    const Color32 c = GetColor32();
    // uvRect is used unclamped, so a width of 2 sends coordinates past 1. The quad is built even
    // when no texture is set.
    vh.AddVert({r.XMin(), r.YMin(), 0}, c, {uvRect_.XMin(), uvRect_.YMin()});
    vh.AddVert({r.XMin(), r.YMax(), 0}, c, {uvRect_.XMin(), uvRect_.YMax()});
    vh.AddVert({r.XMax(), r.YMax(), 0}, c, {uvRect_.XMax(), uvRect_.YMax()});
    vh.AddVert({r.XMax(), r.YMin(), 0}, c, {uvRect_.XMax(), uvRect_.YMin()});
    vh.AddTriangle(start, start + 1, start + 2);
    vh.AddTriangle(start + 2, start + 3, start);
}

void RawImage::OnAfterCopy(const Component& source) {
    Graphic::OnAfterCopy(source);
    // The texture is not listed in DescribeType, so it is carried over here and shared with the
    // source.
    if (const auto* raw = dynamic_cast<const RawImage*>(&source)) texture_ = raw->texture_;
}

}  // namespace Engine
