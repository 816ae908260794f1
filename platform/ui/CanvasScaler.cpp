/*
 * Turns a screen size into a scale factor and stores no result; Canvas::ScaleFactor asks for it
 * whenever the root has an enabled scaler.
 */
#include "platform/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Canvas.h"

namespace Engine {

ENGINE_REGISTER_TYPE(CanvasScaler);

void CanvasScaler::DescribeType(TypeBuilder<CanvasScaler>& t) {
    t.Field("uiScaleMode", &CanvasScaler::uiScaleMode)
        .Field("scaleFactor", &CanvasScaler::scaleFactor)
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("screenMatchMode", &CanvasScaler::screenMatchMode)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
        .Field("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit);
}

float CanvasScaler::ComputeScaleFactor(Vector2 screen) const {
    switch (uiScaleMode) {
        case ScaleMode::ConstantPixelSize:
            return scaleFactor > 0 ? scaleFactor : 1.0f;
        case ScaleMode::ConstantPhysicalSize:
            return 1.0f;
        case ScaleMode::ScaleWithScreenSize:
            break;
    }
    // Keeps zero out of the divisions and the logarithms below.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
    const float rw = screen.x / referenceResolution.x;
    const float rh = screen.y / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand:
            return std::min(rw, rh);
        case ScreenMatchMode::Shrink:
            return std::max(rw, rh);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    const float t = Mathf::Clamp01(matchWidthOrHeight);
    // Blending logarithms makes doubling and halving cancel out: ratios 2 and 0.5 at t = 0.5 give
    // 2^0 = 1, where a plain average would give 1.25.
    return std::exp2(Mathf::LerpUnclamped(std::log2(rw), std::log2(rh), t));
}

void CanvasScaler::OnEnable() {
    // Applies the new factor at once; the canvas itself ignores the call if it is disabled, nested
    // or in world space.
    if (Canvas* c = GetComponent<Canvas>()) c->UpdatePlacement();
}

}  // namespace Engine
