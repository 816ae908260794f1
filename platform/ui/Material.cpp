/*
 * Looks up shader inputs by name in one map per kind and holds the shared default UI material. As
 * each kind has its own map, one name may hold both a float and a vector.
 */
#include "platform/ui/Material.h"

namespace Engine {

float MaterialProperties::GetFloat(std::string_view name) const {
    // The maps compare with std::less<>, so a string_view is looked up without building a
    // std::string.
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

Vector4 MaterialProperties::GetVector(std::string_view name) const {
    auto it = vectors_.find(name);
    return it == vectors_.end() ? Vector4{} : it->second;
}

Color MaterialProperties::GetColor(std::string_view name) const {
    const Vector4 v = GetVector(name);
    return {v.x, v.y, v.z, v.w};
}

Matrix4x4 MaterialProperties::GetMatrix(std::string_view name) const {
    auto it = matrices_.find(name);
    return it == matrices_.end() ? Matrix4x4::Identity() : it->second;
}

std::shared_ptr<Texture2D> MaterialProperties::GetTexture(std::string_view name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second;
}

void MaterialProperties::Clear() {
    floats_.clear();
    vectors_.clear();
    matrices_.clear();
    textures_.clear();
}

// Built on the first call and then shared by all callers, so a change to it would reach each of
// its users.
const std::shared_ptr<Material>& Material::DefaultUI() {
    static const std::shared_ptr<Material> material = std::make_shared<Material>("UI/Default", "Default UI Material");
    return material;
}

}  // namespace Engine
