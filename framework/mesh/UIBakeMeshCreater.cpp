/*
 * Gathers the geometry of the images on and below its object into one mesh in the asset. Enabling
 * it in the running game calls BatchAll, which rebuilds the images through BakeMesh into pooled
 * entries and then combines those into the target mesh.
 */
#include "framework/mesh/UIBakeMeshCreater.h"

#include "framework/mesh/GameRunning.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/VertexHelper.h"

ENGINE_REGISTER_TYPE(UGUIExtend::UIBakeMeshCreater);

namespace UGUIExtend {

void UIBakeMeshCreater::DescribeType(Engine::TypeBuilder<UIBakeMeshCreater>& t) {
    t.Field("asset", &UIBakeMeshCreater::asset);
}

// Leaves the creator without vertices, so only the asset receives geometry.
void UIBakeMeshCreater::OnPopulateMesh(Engine::VertexHelper& vh) {
    vh.Clear();
}

void UIBakeMeshCreater::OnEnable() {
    Graphic::OnEnable();
    if (IsGameRunning(*this)) BatchAll();
}

void UIBakeMeshCreater::BakeMesh(Engine::Graphic& graphic, Engine::Mesh& mesh) {
    // Marked dirty first so that Rebuild generates the vertices anew instead of keeping the last
    // ones.
    graphic.SetVerticesDirty();
    graphic.Rebuild();
    const Engine::Mesh& built = graphic.GetMesh();
    mesh.Clear();
    mesh.positions = built.positions;
    mesh.colors = built.colors;
    mesh.uv0 = built.uv0;
    mesh.indices = built.indices;
}

void UIBakeMeshCreater::BatchAll() {
    UIBakeMeshAsset* target = asset.Get();
    if (!target) return;
    if (!target->mesh) target->mesh = std::make_shared<Engine::Mesh>();
    // Cleared so that this bake picks its picture afresh rather than keeping the texture of the
    // last one.
    target->sprite = nullptr;
    const Engine::Matrix4x4 toLocal = GetRectTransform().WorldToLocalMatrix();
    std::size_t n = 0;
    for (Engine::Image* image : GetGameObject().GetComponentsInChildren<Engine::Image>(true)) {
        const std::shared_ptr<Engine::Sprite>& picture = image->GetSprite();
        if (!target->sprite) {
            target->sprite = picture;
        } else if (!picture || picture->Texture() != target->sprite->Texture()) {
            // Skipped before n advances, so a left-out image takes no entry.
            continue;
        }
        if (n == tempCombines.size()) tempCombines.push_back({std::make_shared<Engine::Mesh>(), {}});
        CombineEntry& entry = tempCombines[n];
        BakeMesh(*image, *entry.mesh);
        // Read right to left: from the image's space to the world, then into the creator's space.
        entry.transform = toLocal * image->GetRectTransform().LocalToWorldMatrix();
        ++n;
    }
    // Drops entries left from a larger bake: after two images and then one, the second entry goes.
    tempCombines.resize(n);
    std::vector<Engine::Mesh::CombineInstance> parts;
    parts.reserve(n);
    // The parts borrow raw mesh pointers; tempCombines owns the meshes and must stay unchanged
    // until Combine returns.
    for (const CombineEntry& e : tempCombines) parts.push_back({e.mesh.get(), e.transform});
    target->mesh->Combine(parts);
}

}  // namespace UGUIExtend
