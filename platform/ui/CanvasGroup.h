#pragma once

#include "platform/scene/Component.h"
#include "platform/ui/ICanvasRaycastFilter.h"

namespace Engine {

// Alpha and input settings for a whole subtree. Effective values combine every enabled
// group from an object up to the first group that ignores its parents (inclusive):
// alpha multiplies, interactable and blocksRaycasts must hold for all of them.
class CanvasGroup : public Component, public ICanvasRaycastFilter {
    ENGINE_TYPE(CanvasGroup, Component)

public:
    static void DescribeType(TypeBuilder<CanvasGroup>& t);

    static CanvasGroup& GetOrAdd(GameObject& go) { return go.GetOrAddComponent<CanvasGroup>(); }

    float Alpha() const { return alpha; }
    // Clamped to [0, 1].
    void SetAlpha(float value);
    bool Interactable() const { return interactable; }
    void SetInteractable(bool value) { interactable = value; }
    bool BlocksRaycasts() const { return blocksRaycasts; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts = value; }
    bool IgnoreParentGroups() const { return ignoreParentGroups; }
    void SetIgnoreParentGroups(bool value) { ignoreParentGroups = value; }

    // Effective values for an object (1 / true when no group applies).
    static float EffectiveAlpha(const GameObject& go);
    static bool EffectiveInteractable(const GameObject& go);
    static bool EffectiveBlocksRaycasts(const GameObject& go);

    bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* camera) const override;

    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

}  // namespace Engine
