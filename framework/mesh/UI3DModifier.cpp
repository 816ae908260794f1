/*
 * Puts the graphics below an object on materials that receive a 3D transform. Enabling creates the
 * shared material and RefreshGraphics assigns it, or a copy of a custom one, while listing the
 * materials to feed. LateUpdate then sends the current matrix to that list, and OnDisable uses the
 * recorded copies to undo the assignment. A graphic added below later joins at the next
 * RefreshGraphics.
 */
#include "framework/mesh/UI3DModifier.h"

#include "platform/core/Quaternion.h"
#include "platform/scene/GameObject.h"

ENGINE_REGISTER_TYPE(UGUIExtend::UI3DModifier);

namespace UGUIExtend {

void UI3DModifier::DescribeType(Engine::TypeBuilder<UI3DModifier>& t) {
    t.Field("position", &UI3DModifier::position)
        .Field("rotation", &UI3DModifier::rotation)
        .Field("containMaskComponent", &UI3DModifier::containMaskComponent);
}

void UI3DModifier::OnEnable() {
    modifierMat = std::make_shared<Engine::Material>(kShaderName, "UI3DModifier");
    RefreshGraphics();
}

void UI3DModifier::RefreshGraphics() {
    graphics.clear();
    // Depth first from our object; a child with its own modifier keeps its subtree.
    std::vector<Engine::GameObject*> stack{&GetGameObject()};
    while (!stack.empty()) {
        Engine::GameObject* go = stack.back();
        stack.pop_back();
        if (Engine::Graphic* g = go->GetComponent<Engine::Graphic>()) graphics.emplace_back(g);
        // Pushed last to first, so the first child is popped first and graphics are listed parent
        // before child, in child order.
        for (std::size_t i = go->ChildCount(); i-- > 0;) {
            Engine::GameObject& child = go->GetChild(i);
            if (!child.GetComponent<UI3DModifier>()) stack.push_back(&child);
        }
    }
    modifierMats.clear();
    if (!modifierMat) return;  // not enabled: nothing to hand out
    AddModifierMaterial(modifierMat);
    for (const Engine::Ref<Engine::Graphic>& ref : graphics) {
        Engine::Graphic* g = ref.Get();
        if (!g) continue;
        const std::shared_ptr<Engine::Material> current = g->GetMaterial();
        if (current == g->DefaultMaterial()) {
            g->SetMaterial(modifierMat);
        } else if (current != modifierMat) {
            // A graphic may still wear a copy from an earlier refresh. Without this check that
            // copy would be copied again, and OnDisable would put the graphic back on the first
            // copy instead of its own material.
            bool isCopy = false;
            for (const auto& [own, copy] : customMatDict) isCopy = isCopy || copy == current;
            if (!isCopy) {
                // The first graphic with this material creates an empty entry that is filled
                // below; later ones find the copy and share it.
                std::shared_ptr<Engine::Material>& copy = customMatDict[current];
                if (!copy) copy = std::make_shared<Engine::Material>(*current);
                g->SetMaterial(copy);
            }
        }
        AddModifierMaterial(containMaskComponent ? g->MaterialForRendering() : g->GetMaterial());
    }
}

void UI3DModifier::AddModifierMaterial(const std::shared_ptr<Engine::Material>& material) {
    if (!material) return;
    for (const auto& weak : modifierMats) {
        // An expired entry locks to null and never matches, as null was turned away above.
        if (weak.lock() == material) return;
    }
    modifierMats.push_back(material);
}

Engine::Matrix4x4 UI3DModifier::TransformMatrix() const {
    return Engine::Matrix4x4::TRS(position, Engine::Quaternion::Euler(rotation), {1, 1, 1});
}

void UI3DModifier::Refresh() {
    const Engine::Matrix4x4 m = TransformMatrix();
    for (const auto& weak : modifierMats) {
        if (const std::shared_ptr<Engine::Material> material = weak.lock()) {
            material->SetMatrix(kPropertyName, m);
            material->Touch();
        }
    }
}

void UI3DModifier::LateUpdate() {
    Refresh();
}

void UI3DModifier::OnDisable() {
    std::map<std::shared_ptr<Engine::Material>, std::shared_ptr<Engine::Material>> customMatInvDict;
    // Turned round because the graphics now wear the copies, and the way back leads from copy to
    // original.
    for (const auto& [own, copy] : customMatDict) customMatInvDict[copy] = own;
    for (const Engine::Ref<Engine::Graphic>& ref : graphics) {
        Engine::Graphic* g = ref.Get();
        if (!g || !g->HasOwnMaterial()) continue;
        const std::shared_ptr<Engine::Material> current = g->GetMaterial();
        // The shared material went only to graphics on their default, so clearing the assignment
        // is enough. A graphic given another material in the meantime matches neither branch and
        // keeps it.
        if (current == modifierMat) {
            g->SetMaterial(nullptr);
        } else if (auto it = customMatInvDict.find(current); it != customMatInvDict.end()) {
            g->SetMaterial(it->second);
        }
    }
    // Dropped only after the loop, which compares against them. From here until the next enable,
    // RefreshGraphics collects graphics but assigns nothing.
    modifierMat = nullptr;
    modifierMats.clear();
    customMatDict.clear();
}

std::vector<Engine::Graphic*> UI3DModifier::Graphics() const {
    std::vector<Engine::Graphic*> out;
    for (const auto& ref : graphics) {
        if (Engine::Graphic* g = ref.Get()) out.push_back(g);
    }
    return out;
}

std::vector<std::shared_ptr<Engine::Material>> UI3DModifier::ModifierMaterials() const {
    std::vector<std::shared_ptr<Engine::Material>> out;
    for (const auto& weak : modifierMats) {
        if (auto m = weak.lock()) out.push_back(m);
    }
    return out;
}

}  // namespace UGUIExtend
