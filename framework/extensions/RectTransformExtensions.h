#pragma once

#include <cstdint>

#include "framework/extensions/GeometryExtensions.h"
#include "platform/core/Math.h"
#include "platform/ui/RectTransform.h"

namespace TK::Extensions {

// Where a rectangle's position is measured. Positions are the rectangle's lower-left corner
// (or its centre when pivot-centred), regardless of its anchors and pivot.
//   Parent  from the lower-left corner of the parent's rectangle, in the parent's space
//   Canvas  from the lower-left corner of the root canvas's rectangle, as a child of the canvas
//   World   in world space
enum class CoordinateSystem : std::uint8_t { Parent, Canvas, World };

// Sizing and placing of UI rectangles. Stateless.
struct RectTransformExtensions {
    // Anchor points, the same as TkHelper's anchor lookup.
    static constexpr Engine::Vector3 AP_CC3 = VectorExtensions::Center;
    static constexpr Engine::Vector3 AP_CL3 = VectorExtensions::CenterLeft;
    static constexpr Engine::Vector3 AP_CR3 = VectorExtensions::CenterRight;
    static constexpr Engine::Vector3 AP_TL3 = VectorExtensions::TopLeft;
    static constexpr Engine::Vector3 AP_TC3 = VectorExtensions::TopCenter;
    static constexpr Engine::Vector3 AP_TR3 = VectorExtensions::TopRight;
    static constexpr Engine::Vector3 AP_BL3 = VectorExtensions::BottomLeft;
    static constexpr Engine::Vector3 AP_BC3 = VectorExtensions::BottomCenter;
    static constexpr Engine::Vector3 AP_BR3 = VectorExtensions::BottomRight;

    static Engine::Vector2 GetSize(const Engine::RectTransform& rt) { return rt.Size(); }
    static float GetWidth(const Engine::RectTransform& rt) { return rt.Size().x; }
    static float GetHeight(const Engine::RectTransform& rt) { return rt.Size().y; }
    // The size times the world scale, per axis.
    static Engine::Vector2 GetSizeByCanvasScale(const Engine::RectTransform& rt);
    // The rectangle size of the nearest canvas on the object or above; zero outside any canvas.
    static Engine::Vector2 CanvasSize(const Engine::RectTransform& rt);
    // The centre of the current screen in pixels.
    static Engine::Vector2 ScreenCenter();

    // Resizes about the pivot, whatever the anchors.
    static void SetSize(Engine::RectTransform& rt, Engine::Vector2 size);
    static void SetWidth(Engine::RectTransform& rt, float width);
    static void SetHeight(Engine::RectTransform& rt, float height);
    static void SetLocalScaleX(Engine::RectTransform& rt, float v);
    static void SetLocalScaleY(Engine::RectTransform& rt, float v);
    static void SetDefaultScale(Engine::RectTransform& rt) { rt.SetLocalScale({1, 1, 1}); }
    static void SetAnchorMin(Engine::RectTransform& rt, Engine::Vector2 p) { rt.SetAnchorMin(p); }
    static void SetAnchorMax(Engine::RectTransform& rt, Engine::Vector2 p) { rt.SetAnchorMax(p); }
    static void SetPivot(Engine::RectTransform& rt, Engine::Vector2 p) { rt.SetPivot(p); }
    static void SetPivotAndAnchors(Engine::RectTransform& rt, Engine::Vector2 p);
    static void SetAnchoredPositionX(Engine::RectTransform& rt, float v);
    static void SetAnchoredPositionY(Engine::RectTransform& rt, float v);

    static float LX(const Engine::RectTransform& rt) { return rt.LocalPosition().x; }
    static float LY(const Engine::RectTransform& rt) { return rt.LocalPosition().y; }
    static float LZ(const Engine::RectTransform& rt) { return rt.LocalPosition().z; }
    static void SetPosition3(Engine::RectTransform& rt, Engine::Vector3 p) { rt.SetLocalPosition(p); }
    // Local x and y; the local depth stays.
    static void SetPosition2(Engine::RectTransform& rt, Engine::Vector2 p);

    // Put that corner of the rectangle at p in the parent's local space; the depth stays.
    static void SetLeftBottomPosition(Engine::RectTransform& rt, Engine::Vector2 p);
    static void SetLeftTopPosition(Engine::RectTransform& rt, Engine::Vector2 p);
    static void SetRightBottomPosition(Engine::RectTransform& rt, Engine::Vector2 p);
    static void SetRightTopPosition(Engine::RectTransform& rt, Engine::Vector2 p);

    // World position := (x, v, 0).
    static void SetPositionY(Engine::RectTransform& rt, float v);
    // World position moved by v along one axis; the world depth becomes 0.
    static void SetRelativePositionX(Engine::RectTransform& rt, float v);
    static void SetRelativePositionY(Engine::RectTransform& rt, float v);
    // Replace one raw quaternion component of the (world or local) rotation; not normalised.
    static void SetRotationY(Engine::RectTransform& rt, float v);
    static void SetRotationZ(Engine::RectTransform& rt, float v);
    static void SetLocalRotationZ(Engine::RectTransform& rt, float v);

    // Anchored position + size-by-canvas-scale * (relAp - pivot).
    static Engine::Vector2 RelativePosition(const Engine::RectTransform& rt, Engine::Vector2 relAp);
    // The corner position in that system + ap * size.
    static Engine::Vector3 PositionAt(const Engine::RectTransform& rt, Engine::Vector2 ap,
                                      CoordinateSystem system = CoordinateSystem::Parent);
    // (own corner - other's corner, both measured in the canvas) + ap * own size.
    static Engine::Vector3 PositionRelativeTo(const Engine::RectTransform& rt,
                                              const Engine::RectTransform& other, Engine::Vector2 ap);
    // The corner goes to offset + parentAnchor * parent size - anchor * own size, in the parent.
    static void SetPositionRelativeToParent(Engine::RectTransform& rt, Engine::Vector2 anchor,
                                            Engine::Vector2 parentAnchor, Engine::Vector2 offset);

    static void AddTo(Engine::RectTransform& rt, Engine::GameObject& parent, bool keepWorldPosition);
    // Under parent; childAp of the child comes to lie on relAp of node, moved by extraPos (world).
    static void AddToRelNode(Engine::RectTransform& child, Engine::Transform& parent,
                             const Engine::RectTransform& node, Engine::Vector2 childAp,
                             Engine::Vector2 relAp, Engine::Vector2 extraPos);

    // The last child when it is a UI object; null otherwise.
    static Engine::RectTransform* GetLastChild(const Engine::RectTransform& rt);
    // Collects every child first, then destroys each at once.
    static void RemoveAllChildren(Engine::RectTransform& rt);

    // ---- placement measured regardless of anchors and pivot ----
    // The lower-left corner (or the centre) in `system`.
    static Engine::Vector3 GetPosition(const Engine::RectTransform& rt, CoordinateSystem system,
                                       bool pivotCentred = false);
    // Moves the rectangle so that its corner (or centre) is at `position` in `system`.
    static void SetPosition(Engine::RectTransform& rt, Engine::Vector3 position, CoordinateSystem system,
                            bool pivotCentred = false);
    // `normalized` is a point of the system's reference rectangle (0..1), e.g. (0.5, 0.5) its centre.
    static void SetNormalizedPosition(Engine::RectTransform& rt, Engine::Vector2 normalized,
                                      CoordinateSystem system, bool pivotCentred = false);
};

}  // namespace TK::Extensions
