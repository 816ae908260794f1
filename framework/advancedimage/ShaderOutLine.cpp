/*
 * Unrolls the mesh into a triangle stream, stamps each group of six vertices with its quad's uv
 * corners, and puts the stream back. Turning the component on or off marks the graphic so that
 * this runs again or its effect goes.
 */
#include "framework/advancedimage/ShaderOutLine.h"

#include <utility>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/VertexHelper.h"

ENGINE_REGISTER_TYPE(ShaderOutLine);

namespace {
std::vector<Engine::UIVertex> output;  // shared; the UI update runs on the main thread
}

void ShaderOutLine::ModifyMesh(Engine::VertexHelper& vertices) {
    if (!IsActiveAndEnabled()) return;
    vertices.GetUIVertexStream(output);
    const std::size_t count = output.size();
    for (std::size_t i = 0; i + 3 < count; i += 6) {
        // With corners 0, 1, 2, 2, 3, 0 in the stream, entries 0 and 3 are diagonally opposite.
        Engine::Vector2 a = output[i].uv0, b = output[i + 3].uv0;
        if (a.x > b.x) std::swap(a, b);
        for (std::size_t k = i; k < i + 6 && k < count; ++k) output[k].tangent = {a.x, a.y, b.x, b.y};
    }
    vertices.Clear();
    vertices.AddUIVertexTriangleStream(output);
}

void ShaderOutLine::OnEnable() {
    if (auto* g = GetGameObject().GetComponent<Engine::Graphic>()) g->SetVerticesDirty();
}

void ShaderOutLine::OnDisable() {
    if (auto* g = GetGameObject().GetComponent<Engine::Graphic>()) g->SetVerticesDirty();
}
