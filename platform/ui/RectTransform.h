#pragma once

#include <array>
#include <string>

#include "platform/core/Math.h"
#include "platform/core/Rect.h"
#include "platform/scene/Transform.h"

namespace Engine {

class Canvas;

// The transform of UI objects: a rectangle placed against the parent's rectangle.
//
//   anchorMin/anchorMax  points in 0..1 of the parent's rect; equal anchors pin a point,
//                        different ones stretch the rect with the parent
//   pivot                point in 0..1 of the own rect that position, rotation and scale use
//   anchoredPosition     the pivot's offset from the anchor reference point
//   sizeDelta            the rect's size minus the distance between the anchors
//   offsetMin/offsetMax  the rect's lower-left/upper-right corner offsets from their anchors
//
// The local position (x, y) follows from these and the parent's rect; z is the local depth:
//   size     = parentSize * (anchorMax - anchorMin) + sizeDelta, the rect at -pivot * size
//   position = parentRect.min + parentSize * lerp(anchorMin, anchorMax, pivot) + anchoredPosition
// A parent without a rect counts as a zero-size rect at its origin.
class RectTransform : public Transform {
    ENGINE_TYPE(RectTransform, Transform)

public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    RectTransform() = default;
    ~RectTransform() override;

    static void DescribeType(TypeBuilder<RectTransform>& t);

    // A new active UI object with a rect transform, last child of `parent` (null: a root
    // of the active scene), with its local placement zero.
    static RectTransform& CreateObject(std::string name, Transform* parent = nullptr);
    // The object's rect transform; a plain transform is replaced by one at the same local
    // position, rotation and scale.
    static RectTransform& GetOrAdd(GameObject& go);

    Vector2 AnchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 v);
    Vector2 AnchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 Pivot() const { return pivot_; }
    void SetPivot(Vector2 v);
    Vector2 AnchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(Vector2 v);
    // Anchored position with the local depth.
    Vector3 AnchoredPosition3D() const { return {anchoredPosition_.x, anchoredPosition_.y, localPosition_.z}; }
    void SetAnchoredPosition3D(Vector3 v);
    Vector2 SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 v);
    Vector2 OffsetMin() const;
    void SetOffsetMin(Vector2 v);
    Vector2 OffsetMax() const;
    void SetOffsetMax(Vector2 v);
    // Local depth (z of the local position).
    float LocalDepth() const { return localPosition_.z; }
    void SetLocalDepth(float z);

    // The rect in local space: the pivot is at (0, 0).
    Rect GetRect() const;
    Vector2 Size() const { return GetRect().Size(); }
    // Corners in local and world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;

    // The size along an axis becomes `size`, the anchors kept (the rect grows about its pivot).
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Pins the rect to one edge of the parent: `inset` from that edge, `size` along its axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    // Brings the cached placement of this subtree up to date now (it is otherwise computed
    // when read).
    void ForceUpdateRectTransforms() const;

    // The nearest enabled canvas on this object or above; null outside any canvas.
    Canvas* GetCanvas() const;
    // The top-most enabled canvas above (or on) this object.
    Canvas* GetRootCanvas() const;

protected:
    void ResolveLocalPlacement(const Transform* parent) const override;
    void StoreLocalPosition(Vector3 position, const Transform* parent) override;

private:
    // The parent's local rect (a zero rect when the parent has none).
    static Rect ParentRect(const Transform* parent);
    Vector2 AnchorReference(const Rect& parentRect) const;
    void Changed() { InvalidateTree(true); }

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 anchoredPosition_{};
    Vector2 sizeDelta_{100, 100};
    Vector2 pivot_{0.5f, 0.5f};

    mutable Rect rect_{};
};

}  // namespace Engine
