#pragma once

namespace Engine {

class RectTransform;

// Reads the layout sizes of an object from its ILayoutElements (enabled ones): per
// property the highest LayoutPriority that has a value (>= 0) wins, among equals the
// largest value; no value gives 0 (flexible: 0). Preferred is never below min.
// axis: 0 horizontal, 1 vertical.
namespace LayoutUtility {

float GetMinSize(const RectTransform& rect, int axis);
float GetPreferredSize(const RectTransform& rect, int axis);
float GetFlexibleSize(const RectTransform& rect, int axis);
inline float GetMinWidth(const RectTransform& r) { return GetMinSize(r, 0); }
inline float GetMinHeight(const RectTransform& r) { return GetMinSize(r, 1); }
inline float GetPreferredWidth(const RectTransform& r) { return GetPreferredSize(r, 0); }
inline float GetPreferredHeight(const RectTransform& r) { return GetPreferredSize(r, 1); }
inline float GetFlexibleWidth(const RectTransform& r) { return GetFlexibleSize(r, 0); }
inline float GetFlexibleHeight(const RectTransform& r) { return GetFlexibleSize(r, 1); }

}  // namespace LayoutUtility

}  // namespace Engine
