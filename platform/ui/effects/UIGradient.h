#pragma once

#include <cstdint>

#include "platform/core/Math.h"
#include "platform/reflection/MathDescriptions.h"
#include "platform/scene/Component.h"
#include "platform/ui/IMeshModifier.h"

namespace Engine {

// A two-colour gradient over the mesh of the graphic on the same object: each vertex's colour
// is multiplied by color1 blended into color2 by where the vertex lies in the mesh's bounds
// (Vertical: color1 at the top, color2 at the bottom; Horizontal: color1 left, color2 right).
// The rasteriser blends between vertices, so a plain quad shows a smooth ramp. Setting a
// colour marks the graphic's mesh for the next UI update; an animation that tweens a colour
// every frame goes through the setters.
class UIGradient : public Component, public IMeshModifier {
    ENGINE_TYPE(UIGradient, Component)

public:
    enum class Direction : std::int32_t { Vertical, Horizontal };

    static void DescribeType(TypeBuilder<UIGradient>& t);

    Color Color1() const { return color1_; }
    void SetColor1(Color color);
    Color Color2() const { return color2_; }
    void SetColor2(Color color);
    Direction GetDirection() const { return direction_; }
    void SetDirection(Direction direction);

    void ModifyMesh(VertexHelper& vertices) override;

protected:
    void OnEnable() override { MarkGraphic(); }
    void OnDisable() override { MarkGraphic(); }

private:
    void MarkGraphic();

    Color color1_ = Color::White();
    Color color2_ = Color::White();
    Direction direction_ = Direction::Vertical;
};

}  // namespace Engine

ENGINE_ENUM(Engine::UIGradient::Direction, Vertical, Horizontal);
