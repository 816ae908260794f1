#pragma once

#include "platform/scene/Component.h"
#include "platform/ui/IMeshModifier.h"

// Writes each quad's texture rectangle into the tangent of its vertices, for an outline shader
// that must not sample outside the glyph's or sprite's own rectangle of the atlas.
class ShaderOutLine : public Engine::Component, public Engine::IMeshModifier {
    ENGINE_TYPE(ShaderOutLine, Engine::Component)

public:
    void ModifyMesh(Engine::VertexHelper& vertices) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};
