#pragma once

#include "platform/core/Math.h"
#include "platform/core/Rect.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/ui/events/EventHandlers.h"
#include "platform/ui/widgets/UIEvent.h"

namespace Engine {

class RectTransform;
class Scrollbar;

// Moves `content` inside `viewport` (its parent) by dragging and the wheel, on the frame
// loop (LateUpdate, unscaled delta time), deterministically for stepped frames:
//   while dragged   the content follows the pointer; past the edges an elastic view
//                   gives way less and less (rubber band), a clamped one stops
//   released        with inertia the velocity (pixels per second, measured while dragged)
//                   decays by decelerationRate per second and stops under 1; an elastic
//                   view out of bounds springs back with a critically damped spring of
//                   time `elasticity`; a clamped view never leaves its bounds
// Bounds are the content's rect in the viewport's space (a content smaller than the view
// counts as the view's size, placed by its pivot). Positions are normalised 0..1
// (0: left / bottom edge shown). onValueChanged gets the normalised position after every
// frame in which the content, its size or the view's size moved; linked scrollbars get size and
// value first, without notifying. SetNormalizedPosition zeroes that axis's velocity.
//
// Numbers: rubber band (1 - 1 / (|over| * 0.55 / viewSize + 1)) * viewSize; while dragged with
// inertia velocity = lerp(velocity, movement / dt, dt * 10); released, v * decelerationRate^dt;
// the spring back is Mathf::SmoothDamp. Wheel: scrollDelta * scrollSensitivity, y inverted (wheel
// up shows what lies above); with one axis enabled it takes the larger component.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
    ENGINE_TYPE(ScrollRect, Component)

public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    static void DescribeType(TypeBuilder<ScrollRect>& t);

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // empty: this object's own rect
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 1.0f;
    Ref<Scrollbar> horizontalScrollbar;
    Ref<Scrollbar> verticalScrollbar;
    UIEvent<Vector2> onValueChanged;

    Vector2 Velocity() const { return velocity_; }
    void SetVelocity(Vector2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {}; }
    bool IsDragging() const { return dragging_; }

    Vector2 NormalizedPosition() const {
        return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()};
    }
    void SetNormalizedPosition(Vector2 p);
    float HorizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }

    RectTransform* ViewRect() const;
    // In the view's local space, as of now.
    Rect ViewBounds() const;
    Rect ContentBounds() const;
    Vector2 ViewportSize() const { return ViewBounds().Size(); }
    Vector2 ContentSize() const { return ContentBounds().Size(); }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

    // The rubber band: how far a view dragged `overStretching` past its edge moves.
    static float RubberDelta(float overStretching, float viewSize);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void SetNormalizedPosition(float value, int axis);
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    void UpdateScrollbars(Vector2 offset);
    void ConnectScrollbars(bool connect);
    void OnHorizontalBar(float value) { SetNormalizedPosition(value, 0); }
    void OnVerticalBar(float value) { SetNormalizedPosition(value, 1); }

    Vector2 velocity_{};
    bool dragging_ = false;
    Vector2 pointerStartLocal_{};
    Vector2 contentStartPosition_{};
    bool hasPrev_ = false;
    Vector2 prevPosition_{};
    Rect prevViewBounds_{};
    Rect prevContentBounds_{};
    Ref<Scrollbar> connectedH_, connectedV_;
};

}  // namespace Engine

ENGINE_ENUM(Engine::ScrollRect::MovementType, Unrestricted, Elastic, Clamped);
