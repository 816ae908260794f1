/*
 * Turns a material's JSON into a Material and registers that loader for the asset kind "Material".
 * LoadMaterial reads and parses the file, then hands the root to MaterialLoader::Read, which walks
 * the members and sends each property group through one shared checker. Values go through
 * ContentValueReader, so they take the same forms as in templates. The first error ends the read,
 * and the half-filled material is dropped with it. A main texture also yields an asset hold, which
 * LoadMaterial records among the loaded asset's dependencies.
 */
#include "platform/content/MaterialLoader.h"

#include <filesystem>
#include <set>
#include <string>

#include "platform/assets/AssetDatabase.h"
#include "platform/assets/MaterialAsset.h"
#include "platform/assets/SpriteAsset.h"
#include "platform/assets/TextureAsset.h"
#include "platform/content/AuthoredProperty.h"
#include "platform/content/ContentValueReader.h"
#include "platform/content/ValueTypes.h"
#include "platform/ui/Graphic.h"

namespace Engine {

namespace {

// Material values are plain data: nothing in them refers to objects or assets.
class NoReferences : public ContentReferences {
public:
    Result<Object*> FindByPath(std::string_view, const TypeInfo&) override { return Refuse(); }
    Result<Object*> FindTemplate(std::string_view, const TypeInfo&) override { return Refuse(); }
    Result<Object*> FindAsset(std::string_view, const TypeInfo&) override { return Refuse(); }

private:
    static Result<Object*> Refuse() { return Error("a material value cannot refer to anything"); }
};

// `floats "_Strength"`, `matrices "_M[2]"`, `vectors "_V.x"`.
std::string Where(std::string_view group, std::string_view name, const std::string& below = {}) {
    std::string at(name);
    // The reader's path follows the property name: a subscript such as "[2]" attaches directly, a
    // field such as "x" needs a dot first.
    if (!below.empty()) at += (below.front() == '[' ? "" : ".") + below;
    return std::string(group) + " \"" + at + "\"";
}

std::string TypeText(const JsonValue& v) {
    return std::string(JsonTypeName(v.Type()));
}

// Reads one value of `T` in its template form.
template <class T>
Status ReadValue(const JsonValue& value, std::string_view group, std::string_view name, T& out) {
    // The reader needs something to resolve references with; this one answers each lookup with an
    // error.
    NoReferences none;
    ContentValueReader reader(none);
    // The reader writes through an untyped description of T, so the type passed and the object
    // behind &out must match. Its error path says where inside the value the problem lies.
    if (Status s = reader.Read(value, TypeOf<T>(), &out); !s)
        return Error(Where(group, name, reader.ErrorPath()) + ": " + std::string(s.ErrorText()));
    return {};
}

// Checks the row count, then reads the rows as a list of Vector4, so a short row is reported with
// its index: three numbers in the third row give `matrices "_M[2]"`.
Result<Matrix4x4> ReadMatrix(const JsonValue& value, std::string_view name) {
    if (!value.IsArray() || value.Size() != 4)
        return Error(Where("matrices", name) + ": expected four rows of four numbers, found " +
                     (value.IsArray() ? std::to_string(value.Size()) + " rows" : TypeText(value)));
    std::vector<Vector4> rows;
    ENGINE_TRY_STATUS(ReadValue(value, "matrices", name, rows));
    Matrix4x4 m;
    for (int r = 0; r < 4; ++r) {
        // Indexing is in range because the array was found to have exactly four elements before it
        // was read.
        const Vector4& row = rows[static_cast<std::size_t>(r)];
        // Rows stay rows: a second row of [5, 6, 7, 8] puts 5 in m[1][0] and 8 in m[1][3].
        m.m[r][0] = row.x, m.m[r][1] = row.y, m.m[r][2] = row.z, m.m[r][3] = row.w;
    }
    return m;
}

// Returns the picture's own shared texture rather than a copy. The hold on the asset goes to
// `holds` if given; otherwise it ends with this call and the returned pointer alone keeps the
// texture.
Result<std::shared_ptr<Texture2D>> MainTexture(const JsonValue& value, AssetDatabase* database,
                                               std::vector<AssetHold>* holds) {
    if (!value.IsString()) return Error("\"mainTexture\": expected a picture key, found " + TypeText(value));
    const std::string key = value.Raw().get<std::string>();
    if (!database) return Error("\"mainTexture\": no asset database to load \"" + key + "\" from");
    // Asks for the base class Asset because the key may name either of two classes; the casts
    // below sort them out.
    auto hold = database->Acquire(key, TypeOf<Asset>());
    if (!hold) return Error("\"mainTexture\": " + std::string(hold.ErrorText()));
    std::shared_ptr<Texture2D> texture;
    if (auto* sprite = dynamic_cast<SpriteAsset*>(hold->Get()))
        texture = sprite->Texture();
    else if (auto* picture = dynamic_cast<TextureAsset*>(hold->Get()))
        texture = picture->Texture();
    else
        return Error("\"mainTexture\": asset \"" + key + "\" is no Sprite or Texture2D");
    // Passed on only after the class check, so a key of the wrong class leaves nothing in `holds`.
    if (holds) holds->push_back(std::move(*hold));
    return texture;
}

Result<LoadedAsset> LoadMaterial(const AssetLoadRequest& request) {
    ENGINE_TRY(Bytes bytes, ReadContentFile(request.path));
    ENGINE_TRY(JsonValue root, JsonValue::Parse(AsText(bytes)));
    LoadedAsset out;
    // The default name is the file name without folder or extension: "materials/Glow.json" gives
    // "Glow". If Read fails, `out` goes away on return and takes along any hold already placed in
    // its dependencies.
    ENGINE_TRY(std::shared_ptr<Material> material,
               MaterialLoader::Read(root, std::filesystem::path(request.file).stem().string(),
                                    &request.database, &out.dependencies));
    out.owned = std::make_unique<MaterialAsset>(std::move(material));
    return out;
}

// Runs during static initialisation, before main, so the kind and the "material" property are
// known by the time content is loaded.
const bool materialKind = [] {
    RegisterAssetKind(AssetKind{"Material", &TypeOf<MaterialAsset>, {".json"}, &LoadMaterial});
    // Every graphic may be given a material by key.
    RegisterAssetProperty<Graphic, MaterialAsset>(
        "material", [](Graphic& g, MaterialAsset* a) { g.SetMaterial(a ? a->GetMaterial() : nullptr); });
    return true;
}();

}  // namespace

// Requires the format and the shader first, then takes the other members in the order the root
// lists them. `holds` may already contain the main texture's hold when a later member fails, so
// the caller has to drop it in that case.
Result<std::shared_ptr<Material>> MaterialLoader::Read(const JsonValue& root, std::string_view defaultName,
                                                       AssetDatabase* database,
                                                       std::vector<AssetHold>* holds) {
    if (!root.IsObject()) return Error("a material file is a JSON object, found " + TypeText(root));
    auto format = root.Find("material");
    if (!format)
        return Error("not a material file: \"material\": " + std::to_string(kFormat) + " is missing");
    // The integer test comes first, so get<std::int64_t> is not tried on a string or an object.
    if (!format->IsInteger() || format->Raw().get<std::int64_t>() != kFormat)
        return Error("\"material\": format " + format->Raw().dump() + " is not known (" +
                     std::to_string(kFormat) + " is)");
    auto shader = root.Find("shader");
    if (!shader || !shader->IsString() || shader->Raw().get<std::string>().empty())
        return Error("\"shader\": expected the shader's name");

    // Starts with the default name; a "name" member replaces it further down.
    auto material = std::make_shared<Material>(shader->Raw().get<std::string>(), std::string(defaultName));
    std::set<std::string, std::less<>> named;  // one value per property name, whatever its kind
    // Common checks for the four property groups: the group is an object, no name is empty, and no
    // name was used before. `read` then converts and stores one value.
    auto group = [&](const JsonValue& members, std::string_view kind, auto&& read) -> Status {
        if (!members.IsObject())
            return Error("\"" + std::string(kind) + "\": expected an object of properties, found " +
                         TypeText(members));
        for (const auto& [name, value] : members.Members()) {
            if (name.empty()) return Error("\"" + std::string(kind) + "\": a property needs a name");
            // `named` outlives the single group, so "_X" under "floats" and again under "colors"
            // fails at whichever comes second.
            if (!named.emplace(name).second)
                return Error(Where(kind, name) + ": the property is given twice");
            ENGINE_TRY_STATUS(read(name, value));
        }
        return {};
    };

    for (const auto& [member, value] : root.Members()) {
        // Both were checked and used above; skipping them keeps them from being refused as unknown
        // members.
        if (member == "material" || member == "shader") continue;
        if (member == "name") {
            if (!value.IsString()) return Error("\"name\": expected string, found " + TypeText(value));
            material->SetName(value.Raw().get<std::string>());
        } else if (member == "mainTexture") {
            ENGINE_TRY(std::shared_ptr<Texture2D> texture, MainTexture(value, database, holds));
            material->SetMainTexture(std::move(texture));
        } else if (member == "floats") {
            ENGINE_TRY_STATUS(
                group(value, "floats", [&](std::string_view name, const JsonValue& v) -> Status {
                    float f = 0;
                    ENGINE_TRY_STATUS(ReadValue(v, "floats", name, f));
                    material->SetFloat(name, f);
                    return {};
                }));
        } else if (member == "vectors") {
            ENGINE_TRY_STATUS(
                group(value, "vectors", [&](std::string_view name, const JsonValue& v) -> Status {
                    Vector4 vec;
                    ENGINE_TRY_STATUS(ReadValue(v, "vectors", name, vec));
                    material->SetVector(name, vec);
                    return {};
                }));
        } else if (member == "colors") {
            ENGINE_TRY_STATUS(
                group(value, "colors", [&](std::string_view name, const JsonValue& v) -> Status {
                    Color c;
                    ENGINE_TRY_STATUS(ReadValue(v, "colors", name, c));
                    material->SetColor(name, c);
                    return {};
                }));
        } else if (member == "matrices") {
            ENGINE_TRY_STATUS(
                group(value, "matrices", [&](std::string_view name, const JsonValue& v) -> Status {
                    ENGINE_TRY(Matrix4x4 m, ReadMatrix(v, name));
                    material->SetMatrix(name, m);
                    return {};
                }));
        } else {
            // Unknown members are errors rather than ignored, so a misspelt "float" is reported
            // instead of silently losing its values.
            return Error(
                "unknown member \"" + std::string(member) +
                "\" (a material has material, shader, name, mainTexture, floats, vectors, colors, matrices)");
        }
    }
    material->Touch();
    return material;
}

}  // namespace Engine
