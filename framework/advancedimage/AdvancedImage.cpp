/*
 * Builds the mesh of a UI image and decides which pointer positions hit it. A setter that sees a
 * change marks the vertices dirty, and the later rebuild enters OnPopulateMesh, which picks one
 * generator by image type and flags. The simple and sliced generators hand their cells to the
 * shared helpers AddMirror and AddBorders, which append to whatever the vertex helper already
 * holds, so each generator clears it first. Hit tests build nothing: they work from the rectangle,
 * the sprite's polygon and the optional collider at the time of the call.
 */
#include "framework/advancedimage/AdvancedImage.h"

#include "platform/reflection/MathDescriptions.h"
#include "platform/ui/Camera.h"
#include "platform/ui/RectTransform.h"

namespace UGUIExtend {

using Engine::Color32;
using Engine::Vector2;
using Engine::Vector4;
using Engine::VertexHelper;

ENGINE_REGISTER_TYPE(AdvancedImage);

namespace {

// Compared with squared distances, so two values count as equal when they lie less than about 1e-5
// apart.
constexpr float kEpsilon = 9.9999994e-11f;

float SqrDiff(Vector4 a, Vector4 b) {
    const Vector4 d{a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
    return d.x * d.x + d.y * d.y + d.z * d.z + d.w * d.w;
}

void Vert(VertexHelper& vh, float x, float y, Color32 c, float u, float v) {
    vh.AddVert({x, y, 0}, c, {u, v});
}

// Four vertices (x0,y0), (x0,y1), (x1,y1), (x1,y0) and two triangles.
void Quad(VertexHelper& vh, Vector4 r, Color32 c, Vector4 t) {
    // The base index is read before any vertex is added. That lets several quads share one mesh,
    // because the triangles refer to these four vertices and not to the first four in the helper.
    const int b = vh.CurrentVertCount();
    Vert(vh, r.x, r.y, c, t.x, t.y);
    Vert(vh, r.x, r.w, c, t.x, t.w);
    Vert(vh, r.z, r.w, c, t.z, t.w);
    Vert(vh, r.z, r.y, c, t.z, t.y);
    vh.AddTriangle(b, b + 1, b + 2);
    vh.AddTriangle(b + 2, b + 3, b);
}

}  // namespace

// The fields are bound by member pointer, so a value written through this description bypasses the
// setters and marks nothing dirty.
void AdvancedImage::DescribeType(Engine::TypeBuilder<AdvancedImage>& t) {
    t.Field("m_Visible", &AdvancedImage::m_Visible)
        .Field("m_EnabledPopulateMesh", &AdvancedImage::m_EnabledPopulateMesh)
        .Field("m_useSpriteMesh", &AdvancedImage::m_useSpriteMesh)
        .Field("m_HorizontalMirror", &AdvancedImage::m_HorizontalMirror)
        .Field("m_VerticalMirror", &AdvancedImage::m_VerticalMirror)
        .Field("m_FillBorders", &AdvancedImage::m_FillBorders)
        .Field("hitArea", &AdvancedImage::hitArea)
        .Field("useSpriteHitArea", &AdvancedImage::useSpriteHitArea)
        .Field("hitScale", &AdvancedImage::hitScale);
}

// Hiding only changes the cull state and leaves the mesh as it is. Showing also marks the
// vertices, so the mesh is rebuilt with the current settings.
void AdvancedImage::setVisible(bool value) {
    if (value == m_Visible) return;
    m_Visible = value;
    UpdateVisible();
    if (value) SetVerticesDirty();
}

void AdvancedImage::setEnabledPopulateMesh(bool value) {
    // The mark may come before the store because SetVerticesDirty does not rebuild on the spot;
    // the rebuild reads the new value later. The other flag setters rely on the same order.
    if (value != m_EnabledPopulateMesh) SetVerticesDirty();
    m_EnabledPopulateMesh = value;
}

void AdvancedImage::setUseSpriteMesh(bool value) {
    if (value != m_useSpriteMesh) SetVerticesDirty();
    m_useSpriteMesh = value;
}

void AdvancedImage::setHorizontalMirror(bool value) {
    if (value != m_HorizontalMirror) SetVerticesDirty();
    m_HorizontalMirror = value;
}

void AdvancedImage::setVerticalMirror(bool value) {
    if (value != m_VerticalMirror) SetVerticesDirty();
    m_VerticalMirror = value;
}

void AdvancedImage::setFillBorders(Vector4 value) {
    // A change below the threshold is stored but causes no rebuild: a step of 1e-6 in one
    // component gives 1e-12, well under 1e-10.
    if (SqrDiff(value, m_FillBorders) >= kEpsilon) SetVerticesDirty();
    m_FillBorders = value;
}

void AdvancedImage::UpdateVisible() {
    SetCull(!m_Visible);
}

void AdvancedImage::OnEnable() {
    Image::OnEnable();
    // m_Visible can be set without setVisible, so the cull state is derived from it again on each
    // enable.
    UpdateVisible();
}

void AdvancedImage::SetNativeSize() {
    const auto& sprite = ActiveSprite();
    const bool mirrored = m_HorizontalMirror || m_VerticalMirror;
    // Only simple and sliced images are drawn mirrored by this class, so the doubled size applies
    // to them alone. Everything else keeps the base size.
    if (!sprite || !mirrored || (GetImageType() != Type::Simple && GetImageType() != Type::Sliced)) {
        Image::SetNativeSize();
        return;
    }
    // The sprite holds one half or one quarter of the picture. A native 100 x 50 becomes 200 x 50
    // with the horizontal mirror and 200 x 100 with both.
    Vector2 size = sprite->PixelRect().Size() / PixelsPerUnit();
    if (m_HorizontalMirror) size.x *= 2;
    if (m_VerticalMirror) size.y *= 2;
    Engine::RectTransform& rt = GetRectTransform();
    // The size delta is measured against the anchors, so they are brought together first; with
    // stretched anchors the delta would be added to the parent's share.
    rt.SetAnchorMax(rt.AnchorMin());
    rt.SetSizeDelta(size);
    SetAllDirty();
}

void AdvancedImage::OnPopulateMesh(VertexHelper& vh) {
    if (!m_EnabledPopulateMesh) {
        vh.Clear();
        return;
    }
    if (!ActiveSprite()) {
        Image::OnPopulateMesh(vh);
        return;
    }
    switch (GetImageType()) {
        case Type::Sliced:
            GenerateSlicedSprite(vh);
            break;
        case Type::Simple:
            // The polygon path reads neither the mirror flags nor the fill settings; those act
            // only on the quad-based paths.
            if (m_useSpriteMesh)
                GenerateSpriteSprite(vh, PreserveAspect());
            else
                GenerateSimpleSprite(vh, PreserveAspect());
            break;
        // Remaining image types are drawn by the base class, without mirrors or border band.
        default:
            Image::OnPopulateMesh(vh);
            break;
    }
}

void AdvancedImage::GenerateSimpleSprite(VertexHelper& vh, bool preserveAspect) const {
    const Vector4 v = GetDrawingDimensions(preserveAspect);
    const Vector4 t = ActiveSprite() ? ActiveSprite()->OuterUV() : Vector4{};
    const Color32 c = GetColor32();
    vh.Clear();
    if (FillCenter()) {
        // With an unfilled centre the band is drawn across the whole rectangle and is not
        // mirrored. If its fractions are all zero too, the mesh stays empty.
        if (m_HorizontalMirror || m_VerticalMirror)
            AddMirror(vh, v, c, t, m_HorizontalMirror, m_VerticalMirror);
        else
            Quad(vh, v, c, t);
    } else if (SqrDiff(m_FillBorders, {}) >= kEpsilon) {
        AddBorders(vh, v, m_FillBorders, c, t);
    }
}

void AdvancedImage::GenerateSlicedSprite(VertexHelper& vh) const {
    const auto& sprite = ActiveSprite();
    // Without borders there is nothing to slice, so one simple quad does, stretched over the full
    // rectangle with no regard to aspect.
    if (sprite && !sprite->HasBorder()) {
        GenerateSimpleSprite(vh, false);
        return;
    }
    Vector4 outer{}, inner{}, padding{}, border{};
    if (sprite) {
        outer = sprite->OuterUV();
        inner = sprite->InnerUV();
        padding = sprite->Padding();
        border = sprite->Border();
    }
    const Engine::Rect r = GetPixelAdjustedRect();
    const float k = PixelsPerUnit();
    const Vector4 b = GetAdjustedBorders(border / k, r);
    const Vector4 p = padding / k;
    // X and Y hold the four grid lines of the nine cells. With a mirror, the right border takes
    // the left one's width and the bottom border the top one's height. For a width of 200 with
    // borders 10 left and 30 right, the mirrored lines are 0, 10, 190 and 200 before r.x is added.
    float X[4] = {p.x, b.x, r.width - (m_HorizontalMirror ? b.x : b.z), r.width - p.z};
    float Y[4] = {p.y, m_VerticalMirror ? b.w : b.y, r.height - b.w, r.height - p.w};
    for (float& x : X) x += r.x;
    for (float& y : Y) y += r.y;
    const float U[4] = {outer.x, inner.x, inner.z, outer.z};
    const float V[4] = {outer.y, inner.y, inner.w, outer.w};
    const Color32 c = GetColor32();
    vh.Clear();
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            if (i == 1 && j == 1 && !FillCenter()) {
                if (SqrDiff(m_FillBorders, {}) >= kEpsilon)
                    AddBorders(vh, {X[1], Y[1], X[2], Y[2]}, m_FillBorders, c, {U[1], V[1], U[2], V[2]});
                continue;
            }
            Vector4 uv{U[i], V[j], U[i + 1], V[j + 1]};
            // Mirrored border cells reuse the opposite border's texture with its ends swapped, so
            // the outer edge stays outermost. The corner that needs both swaps is tested first;
            // otherwise the next branch would take it and flip only horizontally.
            if (i == 2 && j == 0 && m_HorizontalMirror && m_VerticalMirror)
                uv = {U[1], V[3], U[0], V[2]};
            else if (i == 2 && m_HorizontalMirror)
                uv = {U[1], V[j], U[0], V[j + 1]};
            else if (j == 0 && m_VerticalMirror)
                uv = {U[i], V[3], U[i + 1], V[2]};
            // Border cells were flipped through their uv above, while the middle column and middle
            // row are folded about their own centre line here. The centre cell is folded both
            // ways. Cells without width or height are dropped inside AddMirror.
            AddMirror(vh, {X[i], Y[j], X[i + 1], Y[j + 1]}, c, uv, m_HorizontalMirror && i == 1,
                      m_VerticalMirror && j == 1);
        }
    }
}

void AdvancedImage::GenerateSpriteSprite(VertexHelper& vh, bool preserveAspect) const {
    const auto& sprite = ActiveSprite();
    Engine::Rect r = GetPixelAdjustedRect();
    if (preserveAspect) PreserveSpriteAspectRatio(r, sprite->PixelRect().Size());
    const Vector2 c = sprite->BoundsCenter(), s = sprite->BoundsSize();
    const Color32 color = GetColor32();
    vh.Clear();
    // Guards the divisions below. The helper is already cleared, so a sprite with flat bounds
    // draws nothing.
    if (s.x == 0 || s.y == 0) return;
    const auto& verts = sprite->Vertices();
    const auto& uvs = sprite->UV();
    for (std::size_t i = 0; i < verts.size(); ++i) {
        const Vector2 q = verts[i];
        // Positions are taken from the centre of the sprite's bounds and scaled by rectangle size
        // over bounds size. IsRaycastSprite applies the inverse, so the two formulas have to
        // change together. A vertex without a uv gets (0, 0).
        vh.AddVert({(q.x - c.x) * r.width / s.x, (q.y - c.y) * r.height / s.y, 0}, color,
                   i < uvs.size() ? uvs[i] : Vector2{});
    }
    const auto& tris = sprite->Triangles();
    // Writing the test as i + 2 < size ignores an incomplete last triple and cannot wrap for an
    // empty list. The sprite's indices fit unchanged because the helper was cleared.
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) vh.AddTriangle(tris[i], tris[i + 1], tris[i + 2]);
}

// Draws the texture once per half or quarter. s0 lies on the left and right edges and s1 on the
// middle line; for the vertical mirror t1 lies on the top and bottom edges and t0 on the middle
// line. The stored part is therefore the left half, the top half or the top-left quarter.
void AdvancedImage::AddMirror(VertexHelper& vh, Vector4 r, Color32 c, Vector4 t, bool fh, bool fv) {
    if (r.x >= r.z || r.y >= r.w) return;
    const float x0 = r.x, y0 = r.y, x1 = r.z, y1 = r.w;
    const float s0 = t.x, t0 = t.y, s1 = t.z, t1 = t.w;
    const float mx = x1 - (x1 - x0) * 0.5f, my = y0 + (y1 - y0) * 0.5f;
    const int b = vh.CurrentVertCount();
    auto tri = [&](int i, int j, int k) { vh.AddTriangle(b + i, b + j, b + k); };
    if (!fh && !fv) {
        Quad(vh, r, c, t);
    } else if (fh && !fv) {
        Vert(vh, x0, y0, c, s0, t0), Vert(vh, x0, y1, c, s0, t1), Vert(vh, mx, y1, c, s1, t1);
        Vert(vh, mx, y0, c, s1, t0), Vert(vh, x1, y1, c, s0, t1), Vert(vh, x1, y0, c, s0, t0);
        tri(0, 1, 2), tri(2, 3, 0), tri(3, 2, 5), tri(5, 2, 4);
    } else if (!fh && fv) {
        Vert(vh, x0, my, c, s0, t0), Vert(vh, x0, y1, c, s0, t1), Vert(vh, x1, y1, c, s1, t1);
        Vert(vh, x1, my, c, s1, t0), Vert(vh, x0, y0, c, s0, t1), Vert(vh, x1, y0, c, s1, t1);
        tri(0, 1, 2), tri(2, 3, 0), tri(0, 3, 5), tri(0, 5, 4);
    } else {
        // A 3 x 3 grid of vertices in which neighbouring quarters share those on the seams: nine
        // vertices and eight triangles.
        Vert(vh, x0, my, c, s0, t0), Vert(vh, x0, y1, c, s0, t1), Vert(vh, mx, y1, c, s1, t1);
        Vert(vh, mx, my, c, s1, t0), Vert(vh, x1, y1, c, s0, t1), Vert(vh, x1, my, c, s0, t0);
        Vert(vh, x0, y0, c, s0, t1), Vert(vh, mx, y0, c, s1, t1), Vert(vh, x1, y0, c, s0, t1);
        tri(0, 1, 2), tri(2, 3, 0), tri(3, 2, 5), tri(5, 2, 4);
        tri(0, 3, 7), tri(0, 7, 6), tri(3, 5, 7), tri(5, 8, 7);
    }
}

// The fractions give the band's thickness at the left, bottom, right and top, as shares of the
// rectangle. A left share of 0.25 on x from -100 to 100 ends the strip at -50, and its texture a
// quarter of the way across. The bottom and top strips span the full width and the side strips fit
// between them, so the corners are not drawn twice, which would show with a translucent colour.
void AdvancedImage::AddBorders(VertexHelper& vh, Vector4 r, Vector4 f, Color32 c, Vector4 t) {
    const float w = r.z - r.x, h = r.w - r.y, tw = t.z - t.x, th = t.w - t.y;
    const Vector4 in{r.x + w * f.x, r.y + h * f.y, r.z - w * f.z, r.w - h * f.w};
    const Vector4 ti{t.x + tw * f.x, t.y + th * f.y, t.z - tw * f.z, t.w - th * f.w};
    if (f.y > 0) Quad(vh, {r.x, r.y, r.z, in.y}, c, {t.x, t.y, t.z, ti.y});
    if (f.w > 0) Quad(vh, {r.x, in.w, r.z, r.w}, c, {t.x, ti.w, t.z, t.w});
    if (f.x > 0) Quad(vh, {r.x, in.y, in.x, in.w}, c, {t.x, ti.y, ti.x, ti.w});
    if (f.z > 0) Quad(vh, {in.z, in.y, r.z, in.w}, c, {ti.z, ti.y, t.z, ti.w});
}

// Solves P = A + u(C - A) + w(B - A) and accepts u >= 0, w >= 0 and u + w <= 1. For A (0,0), B
// (0,1), C (1,0), the point (0.25, 0.25) gives a sum of 0.5 and is inside, while (0.6, 0.6) gives
// 1.2 and is outside. Either winding works.
bool AdvancedImage::PointinTriangle(Vector2 A, Vector2 B, Vector2 C, Vector2 P) {
    const Vector2 e0 = C - A, e1 = B - A, e2 = P - A;
    const float d00 = Engine::Dot(e0, e0), d01 = Engine::Dot(e0, e1), d02 = Engine::Dot(e0, e2);
    const float d11 = Engine::Dot(e1, e1), d12 = Engine::Dot(e1, e2);
    const float den = d00 * d11 - d01 * d01;
    if (den == 0) return false;  // a degenerate triangle holds nothing
    const float k = 1 / den;
    const float u = (d11 * d02 - d01 * d12) * k;
    if (u < 0 || u > 1) return false;
    const float w = (d00 * d12 - d01 * d02) * k;
    if (w < 0 || w > 1) return false;
    return u + w <= 1;
}

bool AdvancedImage::IsRaycastSprite(Vector2 L) const {
    const auto& sprite = ActiveSprite();
    if (!sprite) return false;
    Engine::Rect r = GetPixelAdjustedRect();
    if (PreserveAspect()) PreserveSpriteAspectRatio(r, sprite->PixelRect().Size());
    const Vector2 c = sprite->BoundsCenter(), s = sprite->BoundsSize();
    if (r.width == 0 || r.height == 0) return false;
    // Maps the local point back into the sprite's own vertex space, so the polygon can be tested
    // without transforming its vertices.
    const Vector2 q{L.x * s.x / r.width + c.x, L.y * s.y / r.height + c.y};
    const auto& v = sprite->Vertices();
    const auto& t = sprite->Triangles();
    for (std::size_t i = 0; i + 2 < t.size(); i += 3)
        if (PointinTriangle(v[t[i]], v[t[i + 1]], v[t[i + 2]], q)) return true;
    return false;
}

bool AdvancedImage::IsRaycastLocationValid(Vector2 screenPoint, const Engine::Camera* camera) const {
    const bool scaled = (hitScale - Vector2{1, 1}).SqrMagnitude() >= kEpsilon;
    const Engine::Collider2D* area = hitArea.Get();
    // With no hit option set, the base image decides alone.
    if (!useSpriteHitArea && !area && !scaled) return Image::IsRaycastLocationValid(screenPoint, camera);
    Engine::Vector3 P{screenPoint.x, screenPoint.y, 0};
    if (camera) P = camera->ScreenToWorldPoint(P);
    const Engine::RectTransform& rt = GetRectTransform();
    if (scaled) {
        const Engine::Vector3 O = rt.Position();
        // Dividing the distance from the object's position by hitScale enlarges the area without
        // touching the rectangle. At scale 2 and half-width 50, a point 75 away is tested at 37.5
        // and hits; one 110 away is tested at 55 and misses.
        P.x = O.x + (P.x - O.x) / hitScale.x;
        P.y = O.y + (P.y - O.y) / hitScale.y;
    }
    const Engine::Vector3 local = rt.InverseTransformPoint(P);
    bool hit = false;
    if (useSpriteHitArea) hit = IsRaycastSprite({local.x, local.y});
    // The sprite polygon and the collider are alternatives: one hit is enough. The polygon takes
    // the local point, the collider the scaled point before the local transform.
    if (!hit && area) hit = area->OverlapPoint({P.x, P.y});
    if (useSpriteHitArea || area) return hit;
    // Reached when only hitScale is set, so the plain rectangle decides.
    return rt.GetRect().Contains({local.x, local.y});
}

}  // namespace UGUIExtend
