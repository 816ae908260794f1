/*
 * Scrolls a content rectangle behind a view by drag, wheel, inertia and scrollbars. The input
 * handlers write the content's anchored position; LateUpdate then springs it back or lets it
 * coast, measures the drag velocity and, when position or bounds differ from the last snapshot,
 * updates the bars and raises onValueChanged. Bounds are compared in the view's local space.
 * Dragging, the wheel and LateUpdate share CalculateOffset, which gives the correction that brings
 * the content back to the view's edge.
 */
#include "platform/ui/widgets/ScrollRect.h"

#include <cmath>

#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/widgets/Scrollbar.h"

ENGINE_REGISTER_TYPE(Engine::ScrollRect);

namespace Engine {

void ScrollRect::DescribeType(TypeBuilder<ScrollRect>& t) {
    t.Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("movementType", &ScrollRect::movementType)
        .Field("elasticity", &ScrollRect::elasticity)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate)
        .Field("scrollSensitivity", &ScrollRect::scrollSensitivity)
        .Field("horizontalScrollbar", &ScrollRect::horizontalScrollbar)
        .Field("verticalScrollbar", &ScrollRect::verticalScrollbar);
}

// Softens a pull past the edge: the result grows ever more slowly and stays below viewSize, with
// the sign of the input. A pull of 100 in a view of 200 gives (1 - 1 / 1.275) * 200, about 43.
float ScrollRect::RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

// Without a viewport, the object's own rectangle is the view.
RectTransform* ScrollRect::ViewRect() const {
    if (RectTransform* v = viewport.Get()) return v;
    return GetGameObject().GetRectTransform();
}

Rect ScrollRect::ViewBounds() const {
    RectTransform* view = ViewRect();
    return view ? view->GetRect() : Rect{};
}

Rect ScrollRect::ContentBounds() const {
    RectTransform* view = ViewRect();
    RectTransform* c = content.Get();
    if (!view || !c) return {};
    Vector2 min{Mathf::kInfinity, Mathf::kInfinity}, max{-Mathf::kInfinity, -Mathf::kInfinity};
    // The box around all four corners, in view space, also covers content that is scaled or
    // rotated.
    for (const Vector3& world : c->GetWorldCorners()) {
        const Vector3 p = view->InverseTransformPoint(world);
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    // A content smaller than the view counts as the view's size, placed by its pivot.
    const Rect viewBounds = view->GetRect();
    Vector2 size = max - min;
    Vector2 center = (min + max) * 0.5f;
    // With a view of 0 to 300, content of 0 to 100 and pivot 0, the excess is 200 and the centre
    // moves from 50 to 150. The bounds become 0 to 300, so content that sits at its pivot's side
    // needs no correction.
    const Vector2 excess = viewBounds.Size() - size;
    const Vector2 pivot = c->Pivot();
    if (excess.x > 0) {
        center.x -= excess.x * (pivot.x - 0.5f);
        size.x = viewBounds.width;
    }
    if (excess.y > 0) {
        center.y -= excess.y * (pivot.y - 0.5f);
        size.y = viewBounds.height;
    }
    return Rect(center - size * 0.5f, size);
}

// Takes a planned move and returns what must be added to it to leave no gap at an edge. With a
// view of 0 to 100 and content of 0 to 300, a move of 30 gives -30. Axes that do not scroll get 0.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset{};
    if (movementType == MovementType::Unrestricted) return offset;
    const Rect view = ViewBounds();
    const Rect bounds = ContentBounds();
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? horizontal : vertical)) continue;
        const float min = At(bounds.Min(), axis) + At(delta, axis);
        const float max = At(bounds.Max(), axis) + At(delta, axis);
        if (min > At(view.Min(), axis)) {
            At(offset, axis) = At(view.Min(), axis) - min;
        } else if (max < At(view.Max(), axis)) {
            At(offset, axis) = At(view.Max(), axis) - max;
        }
    }
    return offset;
}

// An axis that does not scroll keeps its present value, and an unchanged position is not written
// again.
void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content.Get();
    if (!c) return;
    const Vector2 current = c->AnchoredPosition();
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    if (position != current) c->SetAnchoredPosition(position);
}

// The share of the hidden width that lies left of the view: content from -50 to 250 in a view of 0
// to 100 gives 50 / 200 = 0.25. The value is not clamped, so it leaves 0 to 1 while the content is
// pulled past an edge. Content that fits has no hidden part to divide by and gives 0 or 1.
float ScrollRect::HorizontalNormalizedPosition() const {
    const Rect view = ViewBounds(), bounds = ContentBounds();
    if (bounds.width <= view.width || Mathf::Approximately(bounds.width, view.width))
        return view.x > bounds.x ? 1.0f : 0.0f;
    return (view.x - bounds.x) / (bounds.width - view.width);
}

// Works as the horizontal one does: 0 when the lower y edges of view and content meet, 1 when the
// upper ones do.
float ScrollRect::VerticalNormalizedPosition() const {
    const Rect view = ViewBounds(), bounds = ContentBounds();
    if (bounds.height <= view.height || Mathf::Approximately(bounds.height, view.height))
        return view.y > bounds.y ? 1.0f : 0.0f;
    return (view.y - bounds.y) / (bounds.height - view.height);
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    SetNormalizedPosition(p.x, 0);
    SetNormalizedPosition(p.y, 1);
}

// The inverse of the normalized getters: for value 0.25 with 200 hidden and the view starting at
// 0, the content's edge belongs at -50. The anchored position is shifted by the distance between
// that edge and the present one.
void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* c = content.Get();
    if (!c) return;
    const Rect view = ViewBounds(), bounds = ContentBounds();
    const float hidden = At(bounds.Size(), axis) - At(view.Size(), axis);
    const float contentMin = At(view.Min(), axis) - value * hidden;
    Vector2 position = c->AnchoredPosition();
    const float next = At(position, axis) + contentMin - At(bounds.Min(), axis);
    if (std::abs(At(position, axis) - next) > 0.01f) {
        At(position, axis) = next;
        c->SetAnchoredPosition(position);
        // Otherwise inertia would carry the content away from the position just set.
        At(velocity_, axis) = 0;
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    // A press stops coasting content, even if no drag follows.
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    RectTransform* view = ViewRect();
    if (eventData.button != PointerButton::Left || !IsActiveAndEnabled() || !view || !content.Get()) return;
    pointerStartLocal_ = {};
    // From where the finger went down, so the content does not lag by the drag threshold.
    RectTransformUtility::ScreenPointToLocalPointInRectangle(
        *view, eventData.pressPosition, eventData.PressEventCamera(), pointerStartLocal_);
    // OnDrag computes each position from this start rather than from the last event, so errors do
    // not add up and returning the finger returns the content.
    contentStartPosition_ = content.Get()->AnchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    RectTransform* view = ViewRect();
    RectTransform* c = content.Get();
    if (!dragging_ || eventData.button != PointerButton::Left || !IsActiveAndEnabled() || !view || !c) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, eventData.position,
                                                                  eventData.PressEventCamera(), local)) {
        return;
    }
    Vector2 position = contentStartPosition_ + (local - pointerStartLocal_);
    // CalculateOffset measures from where the content is now, so the target is passed as a
    // difference from the present position.
    const Vector2 offset = CalculateOffset(position - c->AnchoredPosition());
    position += offset;
    // The position has just been corrected to the edge; elastic movement gives part of the pull
    // back. With an offset of -100 in a view of 200, the content rests about 43 past the edge.
    if (movementType == MovementType::Elastic) {
        const Rect viewBounds = ViewBounds();
        if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds.width);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds.height);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    // The velocity is kept, as LateUpdate uses it to coast.
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
    RectTransform* c = content.Get();
    if (!IsActiveAndEnabled() || !c) return;
    Vector2 delta = eventData.scrollDelta;
    delta.y *= -1;  // wheel up shows what lies above
    // A list that scrolls one way follows whichever wheel axis moved more: a delta of (5, 2) on a
    // vertical list becomes (0, 5).
    if (vertical && !horizontal) {
        if (std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    Vector2 position = c->AnchoredPosition() + delta * scrollSensitivity;
    // Elastic content may overshoot here; LateUpdate springs it back.
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->AnchoredPosition());
    SetContentAnchoredPosition(position);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    const Time* time = Time::TryCurrent();
    // Unscaled time keeps scrolling alive while the game's time scale is 0. Without a Time, dt is
    // 0: nothing moves, but the bars are still updated.
    const auto dt = static_cast<float>(time ? time->UnscaledDeltaTime() : 0.0);
    const Vector2 offset = CalculateOffset({});
    // During a drag the pointer owns the position, so neither spring nor inertia may write it.
    if (dt > 0 && !dragging_ && (offset != Vector2{} || velocity_ != Vector2{})) {
        Vector2 position = c->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType == MovementType::Elastic && At(offset, axis) != 0) {
                float speed = At(velocity_, axis);
                // Eases towards the edge. SmoothDamp updates speed, which is stored so that the
                // next frame continues the same motion.
                At(position, axis) = Mathf::SmoothDamp(At(c->AnchoredPosition(), axis),
                                                       At(c->AnchoredPosition(), axis) + At(offset, axis),
                                                       speed, elasticity, dt);
                if (std::abs(speed) < 1) speed = 0;
                At(velocity_, axis) = speed;
            } else if (inertia) {
                // The rate is the share of velocity left after one second. Raising it to dt makes
                // the slowdown independent of frame rate: at 0.25, half a second leaves 0.5.
                At(velocity_, axis) *= std::pow(decelerationRate, dt);
                // Below one unit per second the motion stops; decay alone would take very long to
                // reach zero.
                if (std::abs(At(velocity_, axis)) < 1) At(velocity_, axis) = 0;
                At(position, axis) += At(velocity_, axis) * dt;
            } else {
                At(velocity_, axis) = 0;
            }
        }
        if (movementType == MovementType::Clamped)
            position += CalculateOffset(position - c->AnchoredPosition());
        SetContentAnchoredPosition(position);
    }
    // Blends the measured speed in gradually, so one uneven frame does not decide the throw.
    // Moving 10 units in 0.02 s measures 500, and from rest the velocity becomes 100, as the blend
    // factor is 0.2.
    if (dragging_ && inertia && dt > 0 && hasPrev_) {
        const Vector2 measured = (c->AnchoredPosition() - prevPosition_) / dt;
        velocity_ = Lerp(velocity_, measured, dt * 10);
    }
    const Rect view = ViewBounds(), bounds = ContentBounds();
    // The first pass after enabling sets the bars and takes the snapshot but raises no event, as
    // there is nothing to compare with.
    if (!hasPrev_ || view != prevViewBounds_ || bounds != prevContentBounds_ ||
        c->AnchoredPosition() != prevPosition_) {
        UpdateScrollbars(CalculateOffset({}));
        const bool first = !hasPrev_;
        hasPrev_ = true;
        prevPosition_ = c->AnchoredPosition();
        prevViewBounds_ = view;
        prevContentBounds_ = bounds;
        if (!first) onValueChanged.Invoke(NormalizedPosition());  // last: a listener may destroy us
    }
}

void ScrollRect::UpdateScrollbars(Vector2 offset) {
    const Rect view = ViewBounds(), bounds = ContentBounds();
    if (Scrollbar* bar = horizontalScrollbar.Get()) {
        // The handle shows the visible share of the content and shrinks when it is pulled past an
        // edge: a view of 100 over content of 400 gives 0.25, and 0.2 with an offset of 20.
        bar->SetSize(bounds.width > 0 ? Mathf::Clamp01((view.width - std::abs(offset.x)) / bounds.width) : 1);
        // Set silently, because a notification would come back through the listener connected to
        // this bar.
        bar->SetValueWithoutNotify(HorizontalNormalizedPosition());
    }
    if (Scrollbar* bar = verticalScrollbar.Get()) {
        bar->SetSize(bounds.height > 0 ? Mathf::Clamp01((view.height - std::abs(offset.y)) / bounds.height)
                                       : 1);
        bar->SetValueWithoutNotify(VerticalNormalizedPosition());
    }
}

// Disconnects the bars remembered from the last connection, not those in the public fields, which
// may have been reassigned since. A bar assigned while enabled is connected at the next call.
void ScrollRect::ConnectScrollbars(bool connect) {
    if (Scrollbar* bar = connectedH_.Get())
        bar->onValueChanged.RemoveListener(this, &ScrollRect::OnHorizontalBar);
    if (Scrollbar* bar = connectedV_.Get())
        bar->onValueChanged.RemoveListener(this, &ScrollRect::OnVerticalBar);
    connectedH_ = connectedV_ = nullptr;
    if (!connect) return;
    if (Scrollbar* bar = horizontalScrollbar.Get())
        bar->onValueChanged.AddListenerOnce(this, &ScrollRect::OnHorizontalBar);
    if (Scrollbar* bar = verticalScrollbar.Get())
        bar->onValueChanged.AddListenerOnce(this, &ScrollRect::OnVerticalBar);
    connectedH_ = horizontalScrollbar;
    connectedV_ = verticalScrollbar;
}

void ScrollRect::OnEnable() {
    ConnectScrollbars(true);
    // Drops the snapshot, so that movement made while disabled is not reported as a scroll or
    // measured as velocity.
    hasPrev_ = false;
}

void ScrollRect::OnDisable() {
    ConnectScrollbars(false);
    // A drag cut off here does not resume on enabling; OnDrag ignores events until a new
    // OnBeginDrag.
    dragging_ = false;
    velocity_ = {};
}

}  // namespace Engine
