#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/world/Collider2D.h"

namespace UGUIExtend {

// An image that can be hidden without being disabled, can stop producing a mesh, can draw the
// sprite's own polygon, can mirror a simple or nine-sliced picture (a symmetric picture stored as
// one half or one quarter), can draw only a border band instead of a filled centre, and can
// narrow or widen the area that takes pointer hits. Placed and configured in templates.
// Mirrored halves or quarters are drawn as extra vertices of the one mesh; native size doubles
// along each mirror. Hits (hitScale about the object's position, useSpriteHitArea, hitArea: any
// Collider2D's OverlapPoint) widen or narrow IsRaycastLocationValid; Graphic::HitTest still
// checks the rect first.
class AdvancedImage : public Engine::Image {
    ENGINE_TYPE(AdvancedImage, Engine::Image)

public:
    static void DescribeType(Engine::TypeBuilder<AdvancedImage>& t);

    bool visible() const { return m_Visible; }
    void setVisible(bool value);
    bool enabledPopulateMesh() const { return m_EnabledPopulateMesh; }
    void setEnabledPopulateMesh(bool value);
    bool useSpriteMesh() const { return m_useSpriteMesh; }
    void setUseSpriteMesh(bool value);
    bool horizontalMirror() const { return m_HorizontalMirror; }
    void setHorizontalMirror(bool value);
    bool verticalMirror() const { return m_VerticalMirror; }
    void setVerticalMirror(bool value);
    Engine::Vector4 fillBorders() const { return m_FillBorders; }
    void setFillBorders(Engine::Vector4 value);

    virtual void UpdateVisible();
    void SetNativeSize() override;
    bool IsRaycastLocationValid(Engine::Vector2 screenPoint, const Engine::Camera* camera) const override;

    // Rectangles are (x0, y0, x1, y1). Triangle indices count from the vertices already there.
    static void AddMirror(Engine::VertexHelper& vh, Engine::Vector4 rect, Engine::Color32 color, Engine::Vector4 uv,
                          bool horizontal, bool vertical);
    static void AddBorders(Engine::VertexHelper& vh, Engine::Vector4 rect, Engine::Vector4 fractions,
                           Engine::Color32 color, Engine::Vector4 uv);
    // Edges count as inside.
    static bool PointinTriangle(Engine::Vector2 a, Engine::Vector2 b, Engine::Vector2 c, Engine::Vector2 p);

    bool m_Visible = true;
    bool m_EnabledPopulateMesh = true;
    bool m_useSpriteMesh = false;
    bool m_HorizontalMirror = false;
    bool m_VerticalMirror = false;
    Engine::Vector4 m_FillBorders{0, 0, 0, 0};
    Engine::Ref<Engine::Collider2D> hitArea;
    bool useSpriteHitArea = false;
    Engine::Vector2 hitScale{1, 1};

protected:
    void OnEnable() override;
    void OnPopulateMesh(Engine::VertexHelper& vh) override;

private:
    void GenerateSimpleSprite(Engine::VertexHelper& vh, bool preserveAspect) const;
    void GenerateSlicedSprite(Engine::VertexHelper& vh) const;
    void GenerateSpriteSprite(Engine::VertexHelper& vh, bool preserveAspect) const;
    bool IsRaycastSprite(Engine::Vector2 local) const;
};

}  // namespace UGUIExtend
