#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Matrix4x4.h"
#include "platform/core/Ref.h"
#include "platform/reflection/MathDescriptions.h"
#include "platform/scene/Component.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Material.h"

namespace UGUIExtend {

// Gives the UI graphics below it a material whose shader applies a 3D transform
// ("_TransformModifier": translation `position`, Euler `rotation` in degrees), so a flat
// panel can tilt or move in depth. Graphics on the default material share one material;
// each distinct custom material gets one copy. A child carrying its own modifier keeps its
// subtree. Disabling puts every graphic back on its own material and drops the made ones.
// The software renderer stores the matrix but does not apply it (its shaders are stand-ins).
class UI3DModifier : public Engine::Component {
    ENGINE_TYPE(UI3DModifier, Engine::Component)

public:
    static constexpr const char* kShaderName = "UI/3DModifier";
    static constexpr const char* kPropertyName = "_TransformModifier";

    static void DescribeType(Engine::TypeBuilder<UI3DModifier>& t);

    // Collects the graphics again and assigns the materials.
    void RefreshGraphics();
    // Sends the transform to the materials (every frame).
    void Refresh();
    // The matrix Refresh sends.
    Engine::Matrix4x4 TransformMatrix() const;

    std::vector<Engine::Graphic*> Graphics() const;
    const std::shared_ptr<Engine::Material>& ModifierMaterial() const { return modifierMat; }
    std::vector<std::shared_ptr<Engine::Material>> ModifierMaterials() const;

    Engine::Vector3 position{};
    Engine::Vector3 rotation{};
    bool containMaskComponent = false;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void AddModifierMaterial(const std::shared_ptr<Engine::Material>& material);

    std::vector<Engine::Ref<Engine::Graphic>> graphics;
    std::shared_ptr<Engine::Material> modifierMat;
    // Weak: a material dropped by everyone else is skipped.
    std::vector<std::weak_ptr<Engine::Material>> modifierMats;
    std::map<std::shared_ptr<Engine::Material>, std::shared_ptr<Engine::Material>> customMatDict;
};

}  // namespace UGUIExtend
