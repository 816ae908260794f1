/*
 * Fades a description panel in and hands control back on a tap, and draws a polyline by moving one
 * point after another in a material. In the panel, Run stores the continuation and starts the IRun
 * routine, and the finish button's click leads to OnFinish, which calls what was stored. In the
 * line drawer, a tween changes the working list of points and Hand copies the list to the material
 * on each update.
 */
#include "ui/guides/NewbieGuideHighlighter.h"

#include "platform/routines/Wait.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Material.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"
#include "platform/ui/widgets/Button.h"

namespace Brevant::UI::Guide {

// ---- NewbieGuideHighlighter ----

void NewbieGuideHighlighter::DescribeType(Engine::TypeBuilder<NewbieGuideHighlighter>& t) {
    t.Field("imgBackground", &NewbieGuideHighlighter::imgBackground)
        .Field("btnFinish", &NewbieGuideHighlighter::btnFinish)
        .Field("cg", &NewbieGuideHighlighter::cg)
        .Field("bgTargetAlpha", &NewbieGuideHighlighter::bgTargetAlpha)
        .Field("bgFadeDuration", &NewbieGuideHighlighter::bgFadeDuration)
        .Field("cgFadeDuration", &NewbieGuideHighlighter::cgFadeDuration)
        .Field("rtHand", &NewbieGuideHighlighter::rtHand)
        .Field("handAnimDuration", &NewbieGuideHighlighter::handAnimDuration);
}

void NewbieGuideHighlighter::Awake() {
    if (Engine::Button* b = btnFinish.Get()) {
        b->GetGameObject().SetActive(false);
        const Engine::Ref<NewbieGuideHighlighter> self(this);
        // The listener goes through a Ref, so a click arriving after the panel is gone does
        // nothing.
        b->onClick.AddListener([self] {
            if (NewbieGuideHighlighter* h = self.Get()) h->OnFinish();
        });
    }
    Clear();
}

void NewbieGuideHighlighter::Clear() {
    if (Engine::Image* bg = imgBackground.Get()) {
        // Alpha 0 alone would not be enough: an invisible image can still catch taps, so its
        // raycast target is switched off too.
        bg->SetRaycastTarget(false);
        bg->SetAlpha(0);
    }
    if (Engine::Button* b = btnFinish.Get()) b->GetGameObject().SetActive(false);
}

// A second Run before the tap replaces the first continuation, which is then not called. The
// earlier routine has to be stopped as well, or it could activate the finish button in the middle
// of the new fades.
void NewbieGuideHighlighter::Run(std::function<void()> continuation) {
    onFinish = std::move(continuation);
    routine.Stop();
    routine = StartRoutine(IRun());
}

Engine::Routine NewbieGuideHighlighter::IRun() {
    Clear();
    if (Engine::Image* bg = imgBackground.Get()) {
        bg->SetRaycastTarget(true);
        // Converts from the 0..255 scale to 0..1; the default 128 gives about 0.5.
        const float alpha = bgTargetAlpha / 255.f;
        // A duration of zero or less sets the alpha at once instead of starting a tween.
        if (bgFadeDuration > 0) {
            Engine::TweenHandle fade = Engine::UiTween::Fade(*bg, alpha, bgFadeDuration).SetEase(Engine::Ease::Linear);
            co_await Engine::Wait::UntilFinished(fade);
        } else {
            bg->SetAlpha(alpha);
        }
    }
    if (Engine::CanvasGroup* group = cg.Get()) {
        Engine::TweenHandle fade = Engine::UiTween::Fade(*group, 1, cgFadeDuration);
        co_await Engine::Wait::UntilFinished(fade);
    }
    if (Engine::Button* b = btnFinish.Get()) b->GetGameObject().SetActive(true);
}

void NewbieGuideHighlighter::OnFinish() {
    Clear();
    // The continuation is taken out and the field emptied before the call, because it may call Run
    // on this same panel. Emptying the field afterwards would wipe out the new continuation.
    std::function<void()> next = std::move(onFinish);
    onFinish = nullptr;
    if (next) next();
}

void NewbieGuideHighlighter::ShowHand(Engine::Vector3 worldPosition, Direction direction) {
    Engine::RectTransform* hand = rtHand.Get();
    if (!hand) return;
    hand->SetPosition(worldPosition);
    hand->GetGameObject().SetActive(true);
    // The old bob is stopped before the direction is looked at, so a direction without a movement
    // leaves the hand shown and still.
    tweenHand.Kill();
    Engine::Vector3 step{};
    switch (direction) {
        case Direction::Up: step = {0, 10, 0}; break;
        case Direction::Down: step = {0, -10, 0}; break;
        case Direction::Left: step = {-10, 0, 0}; break;
        case Direction::Right: step = {10, 0, 0}; break;
        default: return;
    }
    // Read after SetPosition, so the bob swings around the new place. With a rest y of 100, Up
    // goes to 110 in handAnimDuration and back to 100 in the same time, one second a round at the
    // default 0.5, and repeats until killed.
    const Engine::Vector3 rest = hand->LocalPosition();
    Engine::SequenceHandle bob = Engine::TweenManager::Default().Sequence();
    bob.Append(Engine::UiTween::LocalMoveTo(*hand, rest + step, handAnimDuration).SetEase(Engine::Ease::OutSine))
        .Append(Engine::UiTween::LocalMoveTo(*hand, rest, handAnimDuration).SetEase(Engine::Ease::InSine))
        .SetLoops(-1, Engine::LoopType::Restart)
        .SetLink(hand->GetGameObject());
    tweenHand = bob;
}

void NewbieGuideHighlighter::HideHand() {
    tweenHand.Kill();
    if (Engine::RectTransform* hand = rtHand.Get()) hand->GetGameObject().SetActive(false);
}

// ---- DrawLines ----

std::string DrawLines::LineName(std::size_t index) { return std::string(Lines) + std::to_string(index); }

void DrawLines::DescribeType(Engine::TypeBuilder<DrawLines>& t) {
    t.Field("drawLineSpeed", &DrawLines::drawLineSpeed)
        .Field("points", &DrawLines::points)
        .Field("targetImage", &DrawLines::targetImage);
}

// Makes the copy on the first call and reuses it later, so Start, Clear and the drawing routine
// can each call this in any order. Working on a copy keeps the assigned material unchanged for its
// other users.
void DrawLines::Setup() {
    if (!mat) mat = std::make_shared<Engine::Material>(material ? *material : Engine::Material("UI/Lines", "Lines"));
    if (Engine::Image* image = targetImage.Get()) image->SetMaterial(mat);
}

void DrawLines::Hand() {
    if (!mat) return;
    mat->SetFloat(LineCount, static_cast<float>(inPoints->size()));
    for (std::size_t i = 0; i < inPoints->size(); ++i) mat->SetVector(LineName(i), (*inPoints)[i]);
    mat->Touch();
    ++handed;
}

void DrawLines::Clear() {
    Setup();
    inPoints->assign(points.size(), Engine::Vector4{-1, -1, 0, 0});
    Hand();
}

Engine::Routine DrawLines::IDrawLineAnimated() {
    Setup();
    inPoints->assign(points.size(), Engine::Vector4{-1, -1, 0, 0});
    // Returns before the first point is read, as an empty list has none.
    if (points.empty()) co_return;
    (*inPoints)[0] = points[0];
    // Each point starts on top of the one before and then moves to its own place, so the line
    // grows from its finished end. For points A, B, C the list goes from (A, A, unset) to (A, B,
    // unset), then from (A, B, B) to (A, B, C). At a speed of 2, a segment 6 long takes 3 seconds.
    for (std::size_t i = 1; i < points.size(); ++i) {
        (*inPoints)[i] = (*inPoints)[i - 1];
        const Engine::Ref<DrawLines> self(this);
        Engine::TweenHandle segment =
            Engine::TweenManager::Default()
                .To([self, i]() -> Engine::Vector4 {
                        DrawLines* d = self.Get();
                        return d && i < d->inPoints->size() ? (*d->inPoints)[i] : Engine::Vector4{};
                    },
                    [self, i](Engine::Vector4 v) {
                        DrawLines* d = self.Get();
                        // The list may have been refilled with fewer points while this segment was
                        // still moving, so the index is checked on each update.
                        if (!d || i >= d->inPoints->size()) return;
                        (*d->inPoints)[i] = v;
                        d->Hand();
                    },
                    points[i], drawLineSpeed)
                .SetSpeedBased()
                .SetEase(Engine::Ease::Linear)
                .SetUpdate(Engine::UpdateType::Fixed)
                .SetLink(*this);
        // The next segment starts from this one's end point, so it has to wait until this one is
        // finished.
        co_await Engine::Wait::UntilFinished(segment);
    }
}

void DrawLines::OnDestroy() {
    // The image gives up the copied material, and the point list claimed from the pool is given
    // back.
    if (Engine::Image* image = targetImage.Get()) image->SetMaterial(nullptr);
    inPoints.Release();
}

}  // namespace Brevant::UI::Guide

ENGINE_REGISTER_TYPE(Brevant::UI::Guide::NewbieGuideHighlighter);
ENGINE_REGISTER_TYPE(Brevant::UI::Guide::DrawLines);
