#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/assets/AssetKind.h"
#include "platform/core/Result.h"
#include "platform/io/JsonValue.h"
#include "platform/ui/Material.h"

namespace Engine {

class AssetDatabase;

// Material files (catalogue type "Material", loaded as MaterialAsset):
//
//   {"material": 1, "shader": "UI/Default", "name": "Glow", "mainTexture": "pictures/check",
//    "floats": {"_Strength": 0.5}, "vectors": {"_Offset": [1, 2, 0, 0]},
//    "colors": {"_Color": "#FF8800"},
//    "matrices": {"_TransformModifier": [[1, 0, 0, 0], [0, 1, 0, 0], [0, 0, 1, 0], [0, 0, 0, 1]]}}
//
// "material" (the format, 1) and "shader" are required; "name" defaults to the file's name.
// Values take the template forms of Vector4 and Color; a matrix is four rows of four.
// "mainTexture" is a Sprite or Texture2D key. Anything unknown, mistyped or named twice is
// an Error naming the member.
class MaterialLoader {
public:
    static constexpr int kFormat = 1;

    // Reads a material file's root. `database` serves "mainTexture" and the hold on that
    // picture goes to `holds`; without a database a main texture is an Error.
    static Result<std::shared_ptr<Material>> Read(const JsonValue& root, std::string_view defaultName,
                                                  AssetDatabase* database, std::vector<AssetHold>* holds);
};

}  // namespace Engine
