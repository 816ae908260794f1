#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

namespace Engine {

class Collider2D;

// Implemented by components that want to hear of trigger contacts of the colliders on
// their object. Every such component on both objects is told.
class ITriggerHandler2D {
public:
    virtual ~ITriggerHandler2D() = default;
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
};

// A 2D area on an object's transform, for trigger contacts only (no bodies, no physics
// response). Two enabled colliders on objects active in the hierarchy touch when their
// areas overlap and at least one of them isTrigger; contacts are checked once per frame
// after animation (TriggerWorld2D).
class Collider2D : public Component {
    ENGINE_TYPE(Collider2D, Component)

public:
    static void DescribeType(TypeBuilder<Collider2D>& t);

    // Enabled colliders on objects active in the hierarchy, in the order they were enabled.
    static std::vector<Collider2D*> AllEnabled();

    Vector2 Offset() const { return offset; }
    void SetOffset(Vector2 v) { offset = v; }
    bool IsTrigger() const { return isTrigger; }
    void SetIsTrigger(bool value) { isTrigger = value; }

    // Whether the world point lies inside the area.
    virtual bool OverlapPoint(Vector2 worldPoint) const = 0;
    // Whether the two areas overlap (edges touching count).
    bool Overlaps(const Collider2D& other) const;

    Vector2 offset{};
    bool isTrigger = false;

protected:
    void OnEnable() override;
    void OnDisable() override;

    friend struct ColliderShapes;
};

// A rectangle of `size` centred at `offset`, turned and scaled with its transform.
class BoxCollider2D : public Collider2D {
    ENGINE_TYPE(BoxCollider2D, Collider2D)

public:
    static void DescribeType(TypeBuilder<BoxCollider2D>& t);

    Vector2 Size() const { return size; }
    void SetSize(Vector2 v) { size = v; }
    bool OverlapPoint(Vector2 worldPoint) const override;
    // The world corners (counter-clockwise from the bottom-left corner of the local box).
    void WorldCorners(Vector2 (&out)[4]) const;

    Vector2 size{1, 1};
};

// A circle of `radius` at `offset`; the radius scales with the larger of the x and y scales.
class CircleCollider2D : public Collider2D {
    ENGINE_TYPE(CircleCollider2D, Collider2D)

public:
    static void DescribeType(TypeBuilder<CircleCollider2D>& t);

    float Radius() const { return radius; }
    void SetRadius(float r) { radius = r; }
    bool OverlapPoint(Vector2 worldPoint) const override;
    Vector2 WorldCenter() const;
    float WorldRadius() const;

    float radius = 0.5f;
};

}  // namespace Engine
