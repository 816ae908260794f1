#pragma once

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/ui/CanvasUpdateRegistry.h"
#include "platform/ui/LayoutInterfaces.h"

namespace Engine {

class RectTransform;

// Sizes its own rect to its layout elements' min or preferred size per axis (the anchors
// kept), e.g. a list's content to its layout group, a cell to its text.
class ContentSizeFitter : public Component, public ILayoutSelfController, public ILayoutWatcher {
    ENGINE_TYPE(ContentSizeFitter, Component)

public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    static void DescribeType(TypeBuilder<ContentSizeFitter>& t);

    FitMode HorizontalFit() const { return horizontalFit_; }
    void SetHorizontalFit(FitMode mode);
    FitMode VerticalFit() const { return verticalFit_; }
    void SetVerticalFit(FitMode mode);

    void SetLayoutHorizontal() override { HandleSelfFittingAlongAxis(0); }
    void SetLayoutVertical() override { HandleSelfFittingAlongAxis(1); }
    void SetDirty();

    void CheckLayoutInputs() override;
    void RecordLayoutInputs() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandleSelfFittingAlongAxis(int axis);
    FitMode horizontalFit_ = FitMode::Unconstrained;
    FitMode verticalFit_ = FitMode::Unconstrained;
    Vector2 recordedSize_{-1, -1};
};

// Overrides the layout sizes of its object (values below 0: no opinion) or takes it out of
// its parent's layout (ignoreLayout). Priority 1 beats the object's graphics (0).
class LayoutElement : public Component, public ILayoutElement, public ILayoutIgnorer {
    ENGINE_TYPE(LayoutElement, Component)

public:
    static void DescribeType(TypeBuilder<LayoutElement>& t);

    bool IgnoreLayout() const override { return ignoreLayout_; }
    void SetIgnoreLayout(bool v) { Set(ignoreLayout_, v); }
    float MinWidth() const override { return minWidth_; }
    void SetMinWidth(float v) { Set(minWidth_, v); }
    float MinHeight() const override { return minHeight_; }
    void SetMinHeight(float v) { Set(minHeight_, v); }
    float PreferredWidth() const override { return preferredWidth_; }
    void SetPreferredWidth(float v) { Set(preferredWidth_, v); }
    float PreferredHeight() const override { return preferredHeight_; }
    void SetPreferredHeight(float v) { Set(preferredHeight_, v); }
    float FlexibleWidth() const override { return flexibleWidth_; }
    void SetFlexibleWidth(float v) { Set(flexibleWidth_, v); }
    float FlexibleHeight() const override { return flexibleHeight_; }
    void SetFlexibleHeight(float v) { Set(flexibleHeight_, v); }
    int LayoutPriority() const override { return layoutPriority_; }
    void SetLayoutPriority(int v) { Set(layoutPriority_, v); }

protected:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }

private:
    template <class T>
    void Set(T& field, T value) {
        if (field == value) return;
        field = value;
        SetDirty();
    }
    void SetDirty();

    bool ignoreLayout_ = false;
    float minWidth_ = -1, minHeight_ = -1;
    float preferredWidth_ = -1, preferredHeight_ = -1;
    float flexibleWidth_ = -1, flexibleHeight_ = -1;
    int layoutPriority_ = 1;
};

// Keeps its rect at an aspect ratio (width / height): one side follows the other, or the
// rect fits inside / covers its parent's rect.
class AspectRatioFitter : public Component, public ILayoutSelfController, public ILayoutWatcher {
    ENGINE_TYPE(AspectRatioFitter, Component)

public:
    enum class AspectMode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };

    static void DescribeType(TypeBuilder<AspectRatioFitter>& t);

    AspectMode GetAspectMode() const { return aspectMode_; }
    void SetAspectMode(AspectMode mode);
    float AspectRatio() const { return aspectRatio_; }
    // Kept above a tiny positive value.
    void SetAspectRatio(float ratio);

    void SetLayoutHorizontal() override {}
    void SetLayoutVertical() override;
    void SetDirty();

    void CheckLayoutInputs() override;
    void RecordLayoutInputs() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Vector2 ParentSize() const;
    AspectMode aspectMode_ = AspectMode::None;
    float aspectRatio_ = 1;
    Vector2 recordedSize_{-1, -1};
    Vector2 recordedParent_{-1, -1};
};

}  // namespace Engine

ENGINE_ENUM(Engine::ContentSizeFitter::FitMode, Unconstrained, MinSize, PreferredSize);
ENGINE_ENUM(Engine::AspectRatioFitter::AspectMode, None, WidthControlsHeight, HeightControlsWidth, FitInParent,
            EnvelopeParent);
