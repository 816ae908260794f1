#pragma once

#include <memory>
#include <vector>

#include "framework/mesh/UIBakeMeshAsset.h"
#include "platform/core/Matrix4x4.h"
#include "platform/core/Ref.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Mesh.h"

namespace UGUIExtend {

// Bakes the images on and below its object that share one texture into its asset's mesh,
// each time it is enabled while the game runs. Draws nothing itself. Images are taken in tree
// order, inactive ones too; the first with a picture names the asset's sprite, and only images
// on that picture's texture are combined, each rebuilt now and moved into the creator's local
// space. Combine entries and their meshes are reused between bakes.
class UIBakeMeshCreater : public Engine::Graphic {
    ENGINE_TYPE(UIBakeMeshCreater, Engine::Graphic)

public:
    struct CombineEntry {
        std::shared_ptr<Engine::Mesh> mesh;
        Engine::Matrix4x4 transform;
    };

    static void DescribeType(Engine::TypeBuilder<UIBakeMeshCreater>& t);

    // Images in tree order (inactive ones too); the first with a picture sets the asset's
    // picture, and only images on that picture's texture are combined.
    void BatchAll();
    // Copies one graphic's freshly built geometry (positions, colours, uv0, triangles).
    static void BakeMesh(Engine::Graphic& graphic, Engine::Mesh& mesh);

    const std::vector<CombineEntry>& TempCombines() const { return tempCombines; }

    Engine::Ref<UIBakeMeshAsset> asset;

protected:
    void OnPopulateMesh(Engine::VertexHelper& vh) override;
    void OnEnable() override;

private:
    // Kept between bakes so their meshes are reused.
    std::vector<CombineEntry> tempCombines;
};

}  // namespace UGUIExtend
