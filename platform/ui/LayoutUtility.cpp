/*
 * Answers what minimum, preferred or flexible size an object asks for on one axis. Each getter
 * picks the matching ILayoutElement property and hands it to Query, which scans the object's
 * components on every call. Nothing is cached here, so a changed element value shows in the next
 * query without a layout pass.
 */
#include "platform/ui/LayoutUtility.h"

#include <algorithm>

#include "platform/ui/LayoutInterfaces.h"
#include "platform/ui/RectTransform.h"

namespace Engine::LayoutUtility {

namespace {
template <class Get>
float Query(const RectTransform& rect, Get get, float fallback) {
    float best = fallback;
    int bestPriority = -2147483647;
    bool any = false;
    const GameObject& go = rect.GetGameObject();
    for (std::size_t i = 0; i < go.ComponentCount(); ++i) {
        Component& c = go.GetComponentAt(i);
        if (c.IsDestroyed() || !c.IsActiveAndEnabled()) continue;
        const auto* e = dynamic_cast<const ILayoutElement*>(&c);
        if (!e) continue;
        const int priority = e->LayoutPriority();
        if (any && priority < bestPriority) continue;
        const float v = get(*e);
        // Skipped before its priority is recorded, so an element without a value cannot shut out
        // lower ones: 80 at priority 1 still wins over -1 at priority 2.
        if (v < 0) continue;
        if (!any || priority > bestPriority) {
            best = v;
            bestPriority = priority;
            any = true;
        } else {
            best = std::max(best, v);
        }
    }
    return best;
}
}  // namespace

float GetMinSize(const RectTransform& rect, int axis) {
    return axis == 0 ? Query(rect, [](const ILayoutElement& e) { return e.MinWidth(); }, 0)
                     : Query(rect, [](const ILayoutElement& e) { return e.MinHeight(); }, 0);
}

float GetPreferredSize(const RectTransform& rect, int axis) {
    const float pref = axis == 0 ? Query(rect, [](const ILayoutElement& e) { return e.PreferredWidth(); }, 0)
                                 : Query(rect, [](const ILayoutElement& e) { return e.PreferredHeight(); }, 0);
    // A minimum of 50 with a preferred size of 30 gives 50.
    return std::max(GetMinSize(rect, axis), pref);
}

float GetFlexibleSize(const RectTransform& rect, int axis) {
    return axis == 0 ? Query(rect, [](const ILayoutElement& e) { return e.FlexibleWidth(); }, 0)
                     : Query(rect, [](const ILayoutElement& e) { return e.FlexibleHeight(); }, 0);
}

}  // namespace Engine::LayoutUtility
