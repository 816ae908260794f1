/*
 * Starts tweens that carry one property of a UI element or transform to an end value. Each helper
 * hands Property an object, a getter, a setter and the end value; Property then registers the
 * tween with the given manager, with that object as its target and link. The getters and setters
 * capture nothing and receive the object as an argument, because Property calls them only while
 * its Ref still finds the object. A captured reference would dangle once the object is destroyed.
 */
#include "platform/ui/UiTweens.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Engine::UiTween {

// The tween's target is the group itself, so killing by a graphic below the group does not end
// this fade.
TweenHandle Fade(CanvasGroup& group, float alpha, float duration, TweenManager& tweens) {
    return Property(
        group, [](CanvasGroup& g) { return g.Alpha(); }, [](CanvasGroup& g, float a) { g.SetAlpha(a); }, alpha,
        duration, tweens);
}

TweenHandle Fade(Graphic& graphic, float alpha, float duration, TweenManager& tweens) {
    return Property(
        graphic, [](Graphic& g) { return g.GetAlpha(); }, [](Graphic& g, float a) { g.SetAlpha(a); }, alpha,
        duration, tweens);
}

// The end colour includes alpha, so opacity is tweened too: pass the graphic's current alpha to
// change only the hue.
TweenHandle ColorTo(Graphic& graphic, Color color, float duration, TweenManager& tweens) {
    return Property(
        graphic, [](Graphic& g) { return g.GetColor(); }, [](Graphic& g, Color c) { g.SetColor(c); }, color,
        duration, tweens);
}

// The amount is handed on as given; nothing is clamped here.
TweenHandle FillAmountTo(Image& image, float amount, float duration, TweenManager& tweens) {
    return Property(
        image, [](Image& i) { return i.FillAmount(); }, [](Image& i, float v) { i.SetFillAmount(v); }, amount,
        duration, tweens);
}

TweenHandle AnchorPosTo(RectTransform& rect, Vector2 position, float duration, TweenManager& tweens) {
    return Property(
        rect, [](RectTransform& r) { return r.AnchoredPosition(); },
        [](RectTransform& r, Vector2 v) { r.SetAnchoredPosition(v); }, position, duration, tweens);
}

TweenHandle SizeDeltaTo(RectTransform& rect, Vector2 size, float duration, TweenManager& tweens) {
    return Property(
        rect, [](RectTransform& r) { return r.SizeDelta(); }, [](RectTransform& r, Vector2 v) { r.SetSizeDelta(v); },
        size, duration, tweens);
}

// Moves only this corner. To change both anchors together, start AnchorMaxTo beside it with the
// same duration.
TweenHandle AnchorMinTo(RectTransform& rect, Vector2 anchor, float duration, TweenManager& tweens) {
    return Property(
        rect, [](RectTransform& r) { return r.AnchorMin(); }, [](RectTransform& r, Vector2 v) { r.SetAnchorMin(v); },
        anchor, duration, tweens);
}

TweenHandle AnchorMaxTo(RectTransform& rect, Vector2 anchor, float duration, TweenManager& tweens) {
    return Property(
        rect, [](RectTransform& r) { return r.AnchorMax(); }, [](RectTransform& r, Vector2 v) { r.SetAnchorMax(v); },
        anchor, duration, tweens);
}

// OffsetMinTo and OffsetMaxTo give separate handles, so an ease or callback meant for both must be
// chained on each.
TweenHandle OffsetMinTo(RectTransform& rect, Vector2 offset, float duration, TweenManager& tweens) {
    return Property(
        rect, [](RectTransform& r) { return r.OffsetMin(); }, [](RectTransform& r, Vector2 v) { r.SetOffsetMin(v); },
        offset, duration, tweens);
}

TweenHandle OffsetMaxTo(RectTransform& rect, Vector2 offset, float duration, TweenManager& tweens) {
    return Property(
        rect, [](RectTransform& r) { return r.OffsetMax(); }, [](RectTransform& r, Vector2 v) { r.SetOffsetMax(v); },
        offset, duration, tweens);
}

TweenHandle LocalMoveTo(Transform& transform, Vector3 position, float duration, TweenManager& tweens) {
    return Property(
        transform, [](Transform& t) { return t.LocalPosition(); },
        [](Transform& t, Vector3 v) { t.SetLocalPosition(v); }, position, duration, tweens);
}

// The end is a fixed world point taken at the call, so a parent that moves during the tween does
// not shift it.
TweenHandle MoveTo(Transform& transform, Vector3 worldPosition, float duration, TweenManager& tweens) {
    return Property(
        transform, [](Transform& t) { return t.Position(); }, [](Transform& t, Vector3 v) { t.SetPosition(v); },
        worldPosition, duration, tweens);
}

TweenHandle ScaleTo(Transform& transform, Vector3 scale, float duration, TweenManager& tweens) {
    return Property(
        transform, [](Transform& t) { return t.LocalScale(); }, [](Transform& t, Vector3 v) { t.SetLocalScale(v); },
        scale, duration, tweens);
}

// A factor of 2 becomes {2, 2, 2}, so z is scaled as well.
TweenHandle ScaleTo(Transform& transform, float scale, float duration, TweenManager& tweens) {
    return ScaleTo(transform, Vector3{scale, scale, scale}, duration, tweens);
}

// No shortest path is sought: with a linear blend from 350 to 10, the halfway angle is 180.
TweenHandle LocalRotateTo(Transform& transform, Vector3 eulerDegrees, float duration, TweenManager& tweens) {
    // Blend the angles as numbers from the current ones (read when the tween starts).
    return Property(
        transform, [](Transform& t) { return t.LocalEulerAngles(); },
        [](Transform& t, Vector3 e) { t.SetLocalEulerAngles(e); }, eulerDegrees, duration, tweens);
}

}  // namespace Engine::UiTween
