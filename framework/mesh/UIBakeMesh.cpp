/*
 * Draws a shared bake: a geometry rebuild copies the asset's mesh into the graphic, and the
 * texture is looked up in the same asset.
 */
#include "framework/mesh/UIBakeMesh.h"

#include "framework/mesh/GameRunning.h"

ENGINE_REGISTER_TYPE(UGUIExtend::UIBakeMesh);

namespace UGUIExtend {

void UIBakeMesh::DescribeType(Engine::TypeBuilder<UIBakeMesh>& t) {
    t.Field("asset", &UIBakeMesh::asset);
}

std::shared_ptr<Engine::Texture2D> UIBakeMesh::MainTexture() const {
    if (!IsGameRunning(*this)) return Engine::Texture2D::WhiteTexture();
    const UIBakeMeshAsset* a = asset.Get();
    if (a && a->sprite && a->sprite->Texture()) return a->sprite->Texture();
    if (auto t = GetMaterial()->MainTexture()) return t;
    return Engine::Texture2D::WhiteTexture();
}

void UIBakeMesh::UpdateGeometry() {
    const UIBakeMeshAsset* a = asset.Get();
    // A copy by value, so a later bake shows only once the vertices are marked dirty again.
    if (a && a->mesh) WorkMesh() = *a->mesh;
}

}  // namespace UGUIExtend
