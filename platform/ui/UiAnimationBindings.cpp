// The properties of transforms and graphics that animation clips can drive.

#include <type_traits>

#include "platform/animation/AnimationBindings.h"
#include "platform/scene/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace Engine {
namespace {

// Returns a reference into v, so the caller can assign through it. An index past the last channel
// falls to the last one, so the count passed to RegisterComponents has to fit the type. The
// branches are chosen at compile time because the types lack each other's members.
template <class V>
float& Channel(V& v, int i) {
    if constexpr (std::is_same_v<V, Color>) {
        return i == 0 ? v.r : i == 1 ? v.g : i == 2 ? v.b : v.a;
    } else if constexpr (std::is_same_v<V, Vector3>) {
        return i == 0 ? v.x : i == 1 ? v.y : v.z;
    } else {
        return i == 0 ? v.x : v.y;
    }
}

// Registers one float setter per channel, named base.axis. Each reads the whole value, replaces
// its channel and writes all of it back, so "m_LocalPosition.y" keeps x and z. The index is
// captured by value because the setters outlive the loop.
template <class T, class V, class Get, class Set>
void RegisterComponents(const char* base, const char* const* axes, int count, Get get, Set set) {
    for (int i = 0; i < count; ++i) {
        AnimationBindings::Register<T>(std::string(base) + "." + axes[i], [get, set, i](T& target, float value) {
            V v = get(target);
            Channel(v, i) = value;
            set(target, v);
        });
    }
}

// Two-part values use this list too, with a count of 2 that stops before z.
const char* const kXyz[] = {"x", "y", "z"};
const char* const kRgba[] = {"r", "g", "b", "a"};

// Runs during static initialisation. The transform entries also serve RectTransform, and the
// graphic ones Image.
const bool kRegistered = [] {
    RegisterComponents<Transform, Vector3>(
        "m_LocalPosition", kXyz, 3, [](Transform& t) { return t.LocalPosition(); },
        [](Transform& t, Vector3 v) { t.SetLocalPosition(v); });
    RegisterComponents<Transform, Vector3>(
        "m_LocalScale", kXyz, 3, [](Transform& t) { return t.LocalScale(); },
        [](Transform& t, Vector3 v) { t.SetLocalScale(v); });
    RegisterComponents<Transform, Vector3>(
        "localEulerAnglesRaw", kXyz, 3, [](Transform& t) { return t.LocalEulerAngles(); },
        [](Transform& t, Vector3 v) { t.SetLocalEulerAngles(v); });
    RegisterComponents<RectTransform, Vector2>(
        "m_AnchoredPosition", kXyz, 2, [](RectTransform& t) { return t.AnchoredPosition(); },
        [](RectTransform& t, Vector2 v) { t.SetAnchoredPosition(v); });
    RegisterComponents<RectTransform, Vector2>(
        "m_SizeDelta", kXyz, 2, [](RectTransform& t) { return t.SizeDelta(); },
        [](RectTransform& t, Vector2 v) { t.SetSizeDelta(v); });
    RegisterComponents<Graphic, Color>(
        "m_Color", kRgba, 4, [](Graphic& g) { return g.GetColor(); }, [](Graphic& g, Color c) { g.SetColor(c); });
    // A single float has no neighbours to keep, so it is set directly without a read.
    AnimationBindings::Register<CanvasGroup>("m_Alpha", [](CanvasGroup& g, float a) { g.SetAlpha(a); });
    return true;
}();

}  // namespace
}  // namespace Engine
