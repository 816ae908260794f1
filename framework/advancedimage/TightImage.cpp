/*
 * Draws a simple sprite's polygon fitted to the rectangle and keeps the placed vertices for hit
 * testing. OnPopulateMesh has to run before IsRaycastLocationValid can accept a point, because the
 * hit test reads those stored vertices together with the sprite's triangles.
 */
#include "framework/advancedimage/TightImage.h"

#include <algorithm>

#include "framework/advancedimage/AdvancedImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

ENGINE_REGISTER_TYPE(TightImage);

void TightImage::OnPopulateMesh(Engine::VertexHelper& vh) {
    const auto& sprite = ActiveSprite();
    if (GetImageType() != Type::Simple || !sprite) {
        Image::OnPopulateMesh(vh);
        return;
    }
    vh.Clear();
    const Engine::Rect r = GetPixelAdjustedRect();
    const Engine::Vector2 c = sprite->BoundsCenter(), s = sprite->BoundsSize();
    if (s.x == 0 || s.y == 0) {
        // The old vertices are dropped too, so a sprite with flat bounds takes no hits.
        mAllScaledVertices.clear();
        return;
    }
    float sx = r.width / s.x, sy = r.height / s.y;
    // One scale for both axes keeps the shape: 200 and 100 both become 100.
    if (PreserveAspect()) sx = sy = std::min(sx, sy);
    const Engine::Vector2 m = GetRectTransform().GetRect().Center();
    const Engine::Color32 color = GetColor32();
    const auto& verts = sprite->Vertices();
    const auto& uvs = sprite->UV();
    std::vector<Engine::Vector2> scaled;
    scaled.reserve(verts.size());
    for (std::size_t i = 0; i < verts.size(); ++i) {
        const Engine::Vector2 q = verts[i];
        // The centre of the sprite's bounds lands on the centre of the rectangle, wherever the
        // pivot is.
        const Engine::Vector2 p{m.x + sx * q.x - sx * c.x, m.y + sy * q.y - sy * c.y};
        scaled.push_back(p);
        vh.AddVert({p.x, p.y, 0}, color, i < uvs.size() ? uvs[i] : Engine::Vector2{});
    }
    mAllScaledVertices = std::move(scaled);
    const auto& tris = sprite->Triangles();
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) vh.AddTriangle(tris[i], tris[i + 1], tris[i + 2]);
}

bool TightImage::IsRaycastLocationValid(Engine::Vector2 screenPoint, const Engine::Camera* camera) const {
    const auto& sprite = ActiveSprite();
    if (GetImageType() != Type::Simple || !sprite) return Image::IsRaycastLocationValid(screenPoint, camera);
    Engine::Vector2 local;
    if (!Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(GetRectTransform(), screenPoint, camera,
                                                                          local))
        return false;
    const auto& t = sprite->Triangles();
    if (t.empty() || mAllScaledVertices.empty()) return false;
    const auto& v = mAllScaledVertices;
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        // The triangles come from the current sprite but the vertices from the last build, so the
        // indices are checked in case the two differ.
        if (t[i] >= v.size() || t[i + 1] >= v.size() || t[i + 2] >= v.size()) continue;
        if (UGUIExtend::AdvancedImage::PointinTriangle(v[t[i]], v[t[i + 1]], v[t[i + 2]], local)) return true;
    }
    return false;
}
