#pragma once

#include "platform/core/Math.h"
#include "platform/reflection/MathDescriptions.h"
#include "platform/scene/Component.h"

namespace Engine {

// Drives the scale factor of the root canvas on its object.
//   ConstantPixelSize    factor = scaleFactor
//   ScaleWithScreenSize  the reference resolution is scaled to the screen:
//                          MatchWidthOrHeight: 2^lerp(log2(w/refW), log2(h/refH), match)
//                          Expand: min(w/refW, h/refH); Shrink: max(w/refW, h/refH)
//   ConstantPhysicalSize factor = screen dpi / 96 (the screen reports no dpi: 1)
// The game's screens use a 720 x 1280 portrait reference.
class CanvasScaler : public Component {
    ENGINE_TYPE(CanvasScaler, Component)

public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    static void DescribeType(TypeBuilder<CanvasScaler>& t);

    float ComputeScaleFactor(Vector2 screenSize) const;

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1;
    Vector2 referenceResolution{800, 600};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0;  // 0: match width, 1: match height
    float referencePixelsPerUnit = 100;

protected:
    void OnEnable() override;
};

}  // namespace Engine

ENGINE_ENUM(Engine::CanvasScaler::ScaleMode, ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize);
ENGINE_ENUM(Engine::CanvasScaler::ScreenMatchMode, MatchWidthOrHeight, Expand, Shrink);
