#pragma once

#include "framework/mesh/UIBakeMeshAsset.h"
#include "platform/core/Ref.h"
#include "platform/ui/Graphic.h"

namespace UGUIExtend {

// Draws a baked mesh as it is (no vertices of its own) with the texture of the asset's
// picture. Without an asset or mesh it keeps whatever mesh it had.
class UIBakeMesh : public Engine::Graphic {
    ENGINE_TYPE(UIBakeMesh, Engine::Graphic)

public:
    static void DescribeType(Engine::TypeBuilder<UIBakeMesh>& t);

    // The asset's picture's texture, else the material's, else white; white outside the
    // running game.
    std::shared_ptr<Engine::Texture2D> MainTexture() const override;

    Engine::Ref<UIBakeMeshAsset> asset;

protected:
    void UpdateGeometry() override;
};

}  // namespace UGUIExtend
