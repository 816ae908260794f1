#pragma once

#include <memory>

#include "platform/assets/Asset.h"
#include "platform/core/Result.h"
#include "platform/io/JsonValue.h"
#include "platform/ui/Mesh.h"
#include "platform/ui/Sprite.h"

namespace UGUIExtend {

// A baked composition of UI pictures: the combined mesh (in the creator's local space) and
// the picture whose texture it samples. Shared by everything that uses the asset; the
// creator fills it, baked-mesh graphics draw it. Catalogue type "UIBakeMeshAsset": a JSON
// file that may carry a stored bake, {"sprite": "<sprite key>", "mesh": {"positions":
// [[x, y, z], ...], "colors": [[r, g, b, a], ...], "uv0": [[u, v], ...], "indices": [...]}};
// "sprite" names the picture it was baked from (a Sprite of the catalogue, held while the
// bake is loaded).
class UIBakeMeshAsset : public Engine::Asset {
    ENGINE_TYPE(UIBakeMeshAsset, Engine::Asset)

public:
    UIBakeMeshAsset() : mesh(std::make_shared<Engine::Mesh>()) {}

    // Reads a stored bake (the file's root object); a malformed one is an Error naming the
    // member, and triangles must index existing vertices.
    static Engine::Result<Engine::Mesh> ReadMesh(const Engine::JsonValue& root);

    // Receives the combined geometry; a bake needs it to exist.
    std::shared_ptr<Engine::Mesh> mesh;
    std::shared_ptr<Engine::Sprite> sprite;
};

}  // namespace UGUIExtend
