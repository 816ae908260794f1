#pragma once

#include <memory>

#include "platform/assets/Asset.h"
#include "platform/ui/Material.h"

namespace Engine {

// A material file (catalogue type "Material": JSON, read by MaterialLoader) as one shared
// material. Graphics that are given it share it: copy it to change it for one of them.
class MaterialAsset : public Asset {
    ENGINE_TYPE(MaterialAsset, Asset)

public:
    MaterialAsset() = default;
    explicit MaterialAsset(std::shared_ptr<Material> material) : material_(std::move(material)) {}

    const std::shared_ptr<Material>& GetMaterial() const { return material_; }

private:
    std::shared_ptr<Material> material_;
};

}  // namespace Engine
