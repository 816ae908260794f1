/*
 * Combines the group settings that apply to an object by walking from it up to the root on each
 * query, with nothing cached, so a changed field counts from the next query on.
 */
#include "platform/ui/CanvasGroup.h"

namespace Engine {

ENGINE_REGISTER_TYPE(CanvasGroup);

namespace {
// Visits the enabled groups that apply to `go`, nearest first; `visit` returns false to stop.
template <class F>
void ForEachGroup(const GameObject& go, F&& visit) {
    for (const GameObject* g = &go; g; g = g->GetParent()) {
        // The starting object is examined even when inactive; inactive ancestors are skipped.
        if (!g->ActiveInHierarchy() && g != &go) continue;
        bool stop = false;
        for (CanvasGroup* group : g->GetComponents<CanvasGroup>()) {
            if (!group->IsEnabled()) continue;
            if (!visit(*group)) return;
            // Only noted here, so that other groups on the same object still count before the walk
            // ends.
            if (group->ignoreParentGroups) stop = true;
        }
        if (stop) return;
    }
}
}  // namespace

void CanvasGroup::DescribeType(TypeBuilder<CanvasGroup>& t) {
    t.Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

void CanvasGroup::SetAlpha(float value) {
    alpha = Mathf::Clamp01(value);
}

float CanvasGroup::EffectiveAlpha(const GameObject& go) {
    float a = 1;
    ForEachGroup(go, [&](const CanvasGroup& g) {
        // Two nested groups at 0.5 give 0.25.
        a *= g.alpha;
        return true;
    });
    return a;
}

bool CanvasGroup::EffectiveInteractable(const GameObject& go) {
    bool ok = true;
    // The assignment is also the return value, so the first group that refuses ends the walk.
    ForEachGroup(go, [&](const CanvasGroup& g) { return ok = g.interactable; });
    return ok;
}

bool CanvasGroup::EffectiveBlocksRaycasts(const GameObject& go) {
    bool ok = true;
    ForEachGroup(go, [&](const CanvasGroup& g) { return ok = g.blocksRaycasts; });
    return ok;
}

bool CanvasGroup::IsRaycastLocationValid(Vector2, const Camera*) const {
    return blocksRaycasts;
}

}  // namespace Engine
