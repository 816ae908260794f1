#pragma once

#include <utility>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/tween/TweenManager.h"

namespace Engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class Transform;

// Property tweens of UI and transform values. Each one starts from the value the property
// has when the tween starts, is linked to the object it animates (it dies with it and never
// writes to a destroyed or inactive object) and has it as target (TweenManager::Kill(object)).
// Settings chain as usual: UiTween::Fade(group, 0, 0.3f).SetEase(Ease::OutQuad).OnComplete(...).
// `tweens` defaults to the game's manager.
namespace UiTween {

TweenHandle Fade(CanvasGroup& group, float alpha, float duration, TweenManager& tweens = TweenManager::Default());
TweenHandle Fade(Graphic& graphic, float alpha, float duration, TweenManager& tweens = TweenManager::Default());
TweenHandle ColorTo(Graphic& graphic, Color color, float duration, TweenManager& tweens = TweenManager::Default());
TweenHandle FillAmountTo(Image& image, float amount, float duration, TweenManager& tweens = TweenManager::Default());

TweenHandle AnchorPosTo(RectTransform& rect, Vector2 position, float duration,
                        TweenManager& tweens = TweenManager::Default());
TweenHandle SizeDeltaTo(RectTransform& rect, Vector2 size, float duration, TweenManager& tweens = TweenManager::Default());
TweenHandle AnchorMinTo(RectTransform& rect, Vector2 anchor, float duration, TweenManager& tweens = TweenManager::Default());
TweenHandle AnchorMaxTo(RectTransform& rect, Vector2 anchor, float duration, TweenManager& tweens = TweenManager::Default());
TweenHandle OffsetMinTo(RectTransform& rect, Vector2 offset, float duration, TweenManager& tweens = TweenManager::Default());
TweenHandle OffsetMaxTo(RectTransform& rect, Vector2 offset, float duration, TweenManager& tweens = TweenManager::Default());

TweenHandle LocalMoveTo(Transform& transform, Vector3 position, float duration,
                        TweenManager& tweens = TweenManager::Default());
TweenHandle MoveTo(Transform& transform, Vector3 worldPosition, float duration,
                   TweenManager& tweens = TweenManager::Default());
TweenHandle ScaleTo(Transform& transform, Vector3 scale, float duration, TweenManager& tweens = TweenManager::Default());
TweenHandle ScaleTo(Transform& transform, float scale, float duration, TweenManager& tweens = TweenManager::Default());
// Local Euler angles in degrees, blended per component (so 0 to 360 turns once).
TweenHandle LocalRotateTo(Transform& transform, Vector3 eulerDegrees, float duration,
                          TweenManager& tweens = TweenManager::Default());

// Any property of any engine object, tweened the same way (scroll positions, volumes, text
// colours): `get(T&)` reads and `set(T&, value)` writes it on the live object.
//   UiTween::Property(scroll, [](ScrollRect& s) { return s.NormalizedPosition(); },
//                     [](ScrollRect& s, Vector2 v) { s.SetNormalizedPosition(v); }, Vector2{0, 1}, 0.4f);
template <class T, class V, class Get, class Set>
TweenHandle Property(T& owner, Get get, Set set, V end, float duration, TweenManager& tweens = TweenManager::Default()) {
    const Ref<T> ref(&owner);
    return tweens
        .To([ref, get]() -> V { return ref.Get() ? static_cast<V>(get(*ref.Get())) : V{}; },
            [ref, set](V v) {
                if (T* o = ref.Get()) set(*o, v);
            },
            end, duration)
        .SetTarget(&owner)
        .SetLink(owner);
}

}  // namespace UiTween

}  // namespace Engine
