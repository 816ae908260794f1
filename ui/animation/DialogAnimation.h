#pragma once

// The small components with which dialogs show and hide themselves instead of the dialog
// manager's fade: a slide from or to a side combined with a fade, or a plain fade of a
// canvas group. Tweens run in game time (scaled) and are tied to the animated object: when it
// is destroyed or deactivated they end without completing.

#include <functional>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/CanvasGroup.h"

namespace Brevant::UI::Animation {

class DialogAnimation : public Engine::Component {
    ENGINE_TYPE(DialogAnimation, Engine::Component)
public:
    // Plays the animation; `onComplete` (may be empty) runs at its end.
    virtual void Play(std::function<void()> onComplete) = 0;
};

// Slides the object in from, or out to, one side by its own size, fading it in or out.
class SlideDialogAnimation : public DialogAnimation {
    ENGINE_TYPE(SlideDialogAnimation, DialogAnimation)
public:
    enum class AlignDirection { Right = 0, Top = 1, Left = 2, Bottom = 3 };
    enum class SlideType { In = 0, Out = 1 };
    struct Setting {
        ENGINE_STRUCT(Setting)
        SlideDialogAnimation::AlignDirection AlignDirection = SlideDialogAnimation::AlignDirection::Right;
        SlideDialogAnimation::SlideType SlideType = SlideDialogAnimation::SlideType::In;
        float Duration = 0.2f;
        Engine::Ease MoveEase = Engine::Ease::OutQuad;
        Engine::Ease FadeEase = Engine::Ease::OutQuad;
        static void DescribeType(Engine::TypeBuilder<Setting>& t);
    };
    static void DescribeType(Engine::TypeBuilder<SlideDialogAnimation>& t) {
        t.Field("setting", &SlideDialogAnimation::setting);
    }

    Setting setting;

    void Play(std::function<void()> onComplete) override;
    // The offset of the side: the object's own width or height, signed.
    Engine::Vector2 Offset() const;
    Engine::Vector3 RestingPosition() const { return cachedStartPosition; }

protected:
    void Awake() override;

private:
    void Slide(bool in, std::function<void()> onComplete);

    Engine::Vector3 cachedStartPosition{};
};

// Fades a canvas group to an alpha (from a set alpha first when asked).
class FadeAnimation : public DialogAnimation {
    ENGINE_TYPE(FadeAnimation, DialogAnimation)
public:
    static void DescribeType(Engine::TypeBuilder<FadeAnimation>& t);

    Engine::Ref<Engine::CanvasGroup> canvasGroup;  // empty: the object's own (added when missing)
    bool useCustomFromAlpha = false;
    float fromAlpha = 0;
    float toAlpha = 1;
    float duration = 0.2f;

    void Play(std::function<void()> onComplete) override;

protected:
    // A fade stopped by disabling neither finishes nor reports.
    void OnDisable() override { tween.Kill(); }

private:
    Engine::TweenHandle tween;
};

}  // namespace Brevant::UI::Animation

ENGINE_ENUM(Brevant::UI::Animation::SlideDialogAnimation::AlignDirection, Right, Top, Left, Bottom);
ENGINE_ENUM(Brevant::UI::Animation::SlideDialogAnimation::SlideType, In, Out);
