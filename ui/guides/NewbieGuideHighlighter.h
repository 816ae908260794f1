#pragma once

// The guides' description panel and the line drawer.
//
// NewbieGuideHighlighter: Run darkens the screen behind the panel (the backdrop catches every
// tap from then on), fades the content in, and only after both fades makes the finish button
// active; its tap clears the panel and calls the continuation once. A bobbing hand can be put
// at a world point. The content's alpha is not reset by Clear.
//
// DrawLines: draws a polyline through its own copy of the line material, segment by segment
// at drawLineSpeed units a second; the material receives the point count in "_LineCount" and
// the points as "_Lines0", "_Lines1" ... (the material's vectors are named one by one), the
// points still ahead being (-1, -1, 0, 0).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/pools/Pools.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/routines/Routine.h"
#include "platform/routines/RoutineHandle.h"
#include "platform/scene/Component.h"
#include "platform/tween/TweenHandle.h"
#include "ui/guides/HighlightMask.h"

namespace Engine {
class Button;
class CanvasGroup;
class Image;
class Material;
class RectTransform;
}  // namespace Engine

namespace Brevant::UI::Guide {

class NewbieGuideHighlighter final : public Engine::Component {
    ENGINE_TYPE(NewbieGuideHighlighter, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<NewbieGuideHighlighter>& t);

    Engine::Ref<Engine::Image> imgBackground;
    Engine::Ref<Engine::Button> btnFinish;
    Engine::Ref<Engine::CanvasGroup> cg;
    float bgTargetAlpha = 128;  // 0..255
    float bgFadeDuration = 1;
    float cgFadeDuration = 1;
    Engine::Ref<Engine::RectTransform> rtHand;
    float handAnimDuration = 0.5f;

    void Run(std::function<void()> continuation);
    void ShowHand(Engine::Vector3 worldPosition, Direction direction);
    void HideHand();
    void Clear();
    void OnFinish();

    bool Running() const { return routine.IsRunning(); }
    bool HandBobbing() const { return tweenHand.IsActive(); }

protected:
    void Awake() override;

private:
    Engine::Routine IRun();

    std::function<void()> onFinish;
    Engine::TweenHandle tweenHand;
    Engine::RoutineHandle routine;
};

class DrawLines final : public Engine::Component {
    ENGINE_TYPE(DrawLines, Engine::Component)
public:
    static constexpr const char* LineCount = "_LineCount";
    static constexpr const char* Lines = "_Lines";
    static void DescribeType(Engine::TypeBuilder<DrawLines>& t);
    static std::string LineName(std::size_t index);

    float drawLineSpeed = 1;
    std::vector<Engine::Vector4> points;
    Engine::Ref<Engine::Image> targetImage;
    std::shared_ptr<Engine::Material> material;

    void Setup();
    void Clear();
    Engine::Routine IDrawLineAnimated();
    Engine::RoutineHandle Draw() { return StartRoutine(IDrawLineAnimated()); }

    Engine::Material* OwnMaterial() const { return mat.get(); }
    const std::vector<Engine::Vector4>& InPoints() const { return *inPoints; }
    // How many times the points were handed to the material.
    int Handed() const { return handed; }

protected:
    void Start() override { Setup(); }
    void OnDestroy() override;

private:
    void Hand();

    std::shared_ptr<Engine::Material> mat;
    TK::GameBase::PooledList<Engine::Vector4> inPoints = TK::GameBase::ListPool<Engine::Vector4>::Claim(5);
    int handed = 0;
};

}  // namespace Brevant::UI::Guide
