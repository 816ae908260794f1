/*
 * Loads a stored bake from JSON and registers that loader for its asset kind. LoadBakeMesh parses
 * the file, has ReadMesh build the geometry, and then acquires the picture named by "sprite".
 * ReadMesh checks the member arrays through Tuples before it fills the mesh. A failure at any step
 * returns an Error, so a half-read bake is not handed out.
 */
#include "framework/mesh/UIBakeMeshAsset.h"

#include <cmath>
#include <string>
#include <vector>

#include "platform/assets/AssetDatabase.h"
#include "platform/assets/AssetKind.h"
#include "platform/assets/SpriteAsset.h"
#include "platform/core/Format.h"

ENGINE_REGISTER_TYPE(UGUIExtend::UIBakeMeshAsset);

namespace UGUIExtend {

namespace {

// Each element an array of `n` finite numbers.
Engine::Result<std::vector<std::vector<float>>> Tuples(const Engine::JsonValue& mesh, std::string_view name,
                                                       std::size_t n) {
    // A missing member and an empty array both give an empty list, so the caller treats "uv0": []
    // like no uv0 at all. A tuple of the wrong length is refused here, which lets ReadMesh index
    // p[2] or c[3] without checking again.
    std::vector<std::vector<float>> out;
    if (!mesh.Has(name)) return out;
    ENGINE_TRY(Engine::JsonValue list, mesh.GetArray(name));
    for (Engine::JsonValue e : list.Elements()) {
        ENGINE_TRY(Engine::JsonValue tuple, e.AsArray());
        if (tuple.Size() != n)
            return Engine::Error(Engine::Format("\"{0}\" takes {1} numbers each", name, n));
        std::vector<float> values;
        for (Engine::JsonValue v : tuple.Elements()) {
            ENGINE_TRY(double d, v.AsDouble());
            if (!std::isfinite(d)) return Engine::Error(Engine::Format("\"{0}\" must be finite", name));
            values.push_back(static_cast<float>(d));
        }
        out.push_back(std::move(values));
    }
    return out;
}

Engine::Result<Engine::LoadedAsset> LoadBakeMesh(const Engine::AssetLoadRequest& request) {
    ENGINE_TRY(Engine::Bytes bytes, Engine::ReadContentFile(request.path));
    ENGINE_TRY(Engine::JsonValue root, Engine::JsonValue::Parse(Engine::AsText(bytes)));
    ENGINE_TRY(Engine::Mesh mesh, UIBakeMeshAsset::ReadMesh(root));
    // The constructor already made an empty mesh, so the parsed one can be moved into it.
    auto asset = std::make_unique<UIBakeMeshAsset>();
    *asset->mesh = std::move(mesh);
    Engine::LoadedAsset out;
    // The picture the bake samples, by its sprite key; held while the bake is loaded.
    if (auto key = root.Find("sprite")) {
        if (!key->IsString())
            return Engine::Error("\"sprite\": expected the picture's sprite key, found " +
                                 std::string(Engine::JsonTypeName(key->Type())));
        // Acquiring by sprite type makes a key of another class an error instead of a bake without
        // its picture.
        auto hold =
            request.database.Acquire(key->Raw().get<std::string>(), Engine::TypeOf<Engine::SpriteAsset>());
        if (!hold) return Engine::Error("\"sprite\": " + std::string(hold.ErrorText()));
        if (auto* picture = dynamic_cast<Engine::SpriteAsset*>(hold->Get()))
            asset->sprite = picture->GetSprite();
        // The hold travels with the loaded asset, so the picture stays loaded as long as the bake
        // does and is let go with it.
        out.dependencies.push_back(std::move(*hold));
    }
    out.owned = std::move(asset);
    return out;
}

// The constant exists for its initializer, which registers the loader during static
// initialization, before an asset of this kind can be requested from main.
const bool kind = Engine::RegisterAssetKind(
    Engine::AssetKind{"UIBakeMeshAsset", &Engine::TypeOf<UIBakeMeshAsset>, {".json"}, &LoadBakeMesh});

}  // namespace

Engine::Result<Engine::Mesh> UIBakeMeshAsset::ReadMesh(const Engine::JsonValue& root) {
    Engine::Mesh mesh;
    if (!root.IsObject()) return Engine::Error("a baked mesh file is a JSON object");
    // A file without a mesh is valid and gives an empty one; its sprite is still loaded by the
    // caller.
    if (!root.Has("mesh")) return mesh;
    ENGINE_TRY(Engine::JsonValue m, root.GetObject("mesh"));
    ENGINE_TRY(auto positions, Tuples(m, "positions", 3));
    ENGINE_TRY(auto colors, Tuples(m, "colors", 4));
    ENGINE_TRY(auto uv0, Tuples(m, "uv0", 2));
    const std::size_t n = positions.size();
    // Colours and uv0 may be left out, but if present they must match the positions: two positions
    // with one uv pair are refused, one position with an empty uv0 is accepted.
    if ((!colors.empty() && colors.size() != n) || (!uv0.empty() && uv0.size() != n))
        return Engine::Error("\"colors\" and \"uv0\" need one entry per position");
    for (const auto& p : positions) mesh.positions.push_back({p[0], p[1], p[2]});
    for (const auto& c : colors) mesh.colors.push_back(Engine::Color32::From({c[0], c[1], c[2], c[3]}));
    for (const auto& uv : uv0) mesh.uv0.push_back({uv[0], uv[1]});
    if (m.Has("indices")) {
        ENGINE_TRY(Engine::JsonValue indices, m.GetArray("indices"));
        if (indices.Size() % 3 != 0) return Engine::Error("\"indices\" come three per triangle");
        for (Engine::JsonValue v : indices.Elements()) {
            ENGINE_TRY(std::int64_t i, v.AsInteger());
            // Checked while still signed, as -1 cast to 32 bits would become 4294967295. With one
            // position only index 0 passes.
            if (i < 0 || static_cast<std::size_t>(i) >= n)
                return Engine::Error("\"indices\" entry " + std::to_string(i) + " is not a vertex");
            mesh.indices.push_back(static_cast<std::uint32_t>(i));
        }
    }
    return mesh;
}

}  // namespace UGUIExtend
