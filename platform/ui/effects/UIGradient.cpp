/*
 * Tints a graphic's vertices when ModifyMesh runs; the setters and the enable and disable hooks
 * merely ask the graphic for fresh vertices, so a new colour shows once the mesh is next built.
 */
#include "platform/ui/effects/UIGradient.h"

#include <algorithm>
#include <limits>

#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/VertexHelper.h"

ENGINE_REGISTER_TYPE(Engine::UIGradient);

namespace Engine {

void UIGradient::DescribeType(TypeBuilder<UIGradient>& t) {
    t.Field("color1", &UIGradient::color1_)
        .Field("color2", &UIGradient::color2_)
        .Field("direction", &UIGradient::direction_);
}

void UIGradient::SetColor1(Color color) {
    if (color == color1_) return;
    color1_ = color;
    MarkGraphic();
}

void UIGradient::SetColor2(Color color) {
    if (color == color2_) return;
    color2_ = color;
    MarkGraphic();
}

void UIGradient::SetDirection(Direction direction) {
    if (direction == direction_) return;
    direction_ = direction;
    MarkGraphic();
}

void UIGradient::MarkGraphic() {
    if (auto* graphic = GetGameObject().GetComponent<Graphic>()) graphic->SetVerticesDirty();
}

void UIGradient::ModifyMesh(VertexHelper& vertices) {
    if (!IsActiveAndEnabled() || vertices.CurrentVertCount() == 0) return;
    const bool vertical = direction_ == Direction::Vertical;
    // Inverted start values, so the first vertex sets both. lowest() is needed because min() is
    // the smallest positive float and would spoil bounds that lie wholly below zero.
    float lo = std::numeric_limits<float>::max(), hi = std::numeric_limits<float>::lowest();
    for (const UIVertex& v : vertices.Vertices()) {
        const float p = vertical ? v.position.y : v.position.x;
        lo = std::min(lo, p);
        hi = std::max(hi, p);
    }
    const float span = hi - lo;
    for (int i = 0; i < vertices.CurrentVertCount(); ++i) {
        UIVertex v = vertices.GetVertex(i);
        const float p = vertical ? v.position.y : v.position.x;
        // A mesh with no extent on this axis takes 0 instead of dividing by zero. From 0 to 100, a
        // vertex at y = 75 gives 0.75, flipped to 0.25: three quarters color1.
        float f = span > 0 ? (p - lo) / span : 0.0f;  // 0 at the bottom or left
        if (vertical) f = 1 - f;                      // color1 at the top
        const Color blend = Lerp(color1_, color2_, f);
        // Multiplying keeps the graphic's own tint and alpha in play.
        v.color = Color32::From(v.color.ToColor() * blend);
        vertices.SetUIVertex(v, i);
    }
}

}  // namespace Engine
