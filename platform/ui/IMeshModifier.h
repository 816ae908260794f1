#pragma once

#include <memory>

namespace Engine {

class Material;
class VertexHelper;

// A component that edits the mesh of the graphic on its object after the graphic filled
// it (outlines, shadows, tangent tricks). Runs on every mesh rebuild, in component order.
// Changing its own settings: call the graphic's SetVerticesDirty().
class IMeshModifier {
public:
    virtual ~IMeshModifier() = default;
    virtual void ModifyMesh(VertexHelper& vertices) = 0;
};

// A component that swaps the material the graphic on its object is drawn with.
class IMaterialModifier {
public:
    virtual ~IMaterialModifier() = default;
    virtual std::shared_ptr<Material> GetModifiedMaterial(const std::shared_ptr<Material>& baseMaterial) = 0;
};

}  // namespace Engine
