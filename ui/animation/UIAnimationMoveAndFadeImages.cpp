/*
 * Moves images along a line and fades them by how far they have travelled. Timing is in seconds: T
 * is the time for one spacing and d the time already travelled from startPos. Awake fixes the two
 * ends of the line, then Start launches a routine for each non-null image. Run plays the rest of
 * that image's first trip and then an endless full trip, both planned by Build, while LayOut and
 * AlphaAt give the matching still picture.
 */
#include "ui/animation/UIAnimationMoveAndFadeImages.h"

#include <algorithm>
#include <cmath>

#include "platform/routines/RoutineScheduler.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"

namespace Brevant::UI::UIAnimation {

namespace {
float Distance(Engine::Vector2 a, Engine::Vector2 b) { return std::hypot(a.x - b.x, a.y - b.y); }
}  // namespace

void UIAnimationMoveAndFadeImages::DescribeType(Engine::TypeBuilder<UIAnimationMoveAndFadeImages>& t) {
    t.Field("fadeRange", &UIAnimationMoveAndFadeImages::fadeRange)
        .Field("images", &UIAnimationMoveAndFadeImages::images)
        .Field("xSpace", &UIAnimationMoveAndFadeImages::xSpace)
        .Field("ySpace", &UIAnimationMoveAndFadeImages::ySpace)
        .Field("speed", &UIAnimationMoveAndFadeImages::speed);
}

float UIAnimationMoveAndFadeImages::SpacingTime() const {
    // A speed of zero or less gives 0 instead of a division by zero. Example: xSpace 30, ySpace 40
    // and speed 100 give 50 / 100 = 0.5 seconds.
    return speed > 0 ? std::hypot(xSpace, ySpace) / speed : 0.0f;
}

void UIAnimationMoveAndFadeImages::Awake() {
    if (!images.empty()) {
        // The line ends where the last image stands at this moment, so the images must already be
        // laid out. An empty list or a null last entry leaves both fields unchanged.
        if (const Engine::Image* last = images.back().Get()) lastPos = endPos = last->GetRectTransform().AnchoredPosition();
    }
    startPos = {-xSpace, -ySpace};
}

// With n = 5, T = 1 and range (1, 2), d = 0.5 gives 0, d = 1.5 gives 0.5, and d = 3.5 gives 1 -
// 1.5 / 3 = 0.5. A range.x of 0 makes the second branch unreachable, so nothing is divided by it.
float UIAnimationMoveAndFadeImages::AlphaAt(float d, float T, int n, Engine::Vector2 range) {
    float alpha = 1;
    if (d < T) {
        alpha = 0;
    } else if (d < T * (1 + range.x)) {
        alpha = (d - T) / (range.x * T);
    } else if (d < T * range.y) {
        alpha = 1;
    } else {
        alpha = 1 - (d - T * range.y) / (static_cast<float>(n) * T - T * range.y);
    }
    return std::min(alpha, 1.0f);
}

void UIAnimationMoveAndFadeImages::LayOut() {
    for (int i = 0; i < ImagesCount(); ++i) {
        if (Engine::Image* image = images[static_cast<std::size_t>(i)].Get())
            image->GetRectTransform().SetAnchoredPosition({static_cast<float>(i) * xSpace, static_cast<float>(i) * ySpace});
    }
    startPos = {-xSpace, -ySpace};
    endPos = lastPos;
    const float T = SpacingTime();
    for (const Engine::Ref<Engine::Image>& ref : images) {
        Engine::Image* image = ref.Get();
        if (!image || speed <= 0) continue;
        const float d = Distance(image->GetRectTransform().AnchoredPosition(), startPos) / speed;
        image->SetAlpha(AlphaAt(d, T, ImagesCount(), fadeRange));
    }
}

// Plans the trip from where the image stands now, so it serves both the partial first trip and the
// full cycle. With n = 5, T = 1 and range (1, 2), an image at d = 3 fades to 0 over its last 2
// seconds; one at startPos fades in from second 1 to 2 and out from 2 to 5.
Engine::SequenceHandle UIAnimationMoveAndFadeImages::Build(Engine::Image& image) const {
    const float T = SpacingTime();
    const float n = static_cast<float>(ImagesCount());
    Engine::RectTransform& rect = image.GetRectTransform();
    const Engine::Vector2 p = rect.AnchoredPosition();
    const float d = speed > 0 ? Distance(p, startPos) / speed : 0.0f;
    const float travel = speed > 0 ? Distance(p, endPos) / speed : 0.0f;
    Engine::SequenceHandle sequence = Engine::TweenManager::Default().Sequence();
    // The image is the key by which Pause, Continue and OnDisable find this sequence.
    sequence.SetTarget(&image).SetLink(*this);
    sequence.Insert(0, Engine::UiTween::AnchorPosTo(rect, endPos, travel).SetEase(Engine::Ease::Linear));
    auto fade = [&](float at, float to, float seconds) {
        sequence.Insert(std::max(at, 0.0f), Engine::UiTween::Fade(image, to, std::max(seconds, 0.0f)).SetEase(Engine::Ease::Linear));
    };
    const float fadeOutAt = T * fadeRange.y - d;
    const float fadeOutFor = n * T - T * fadeRange.y;
    if (d < T) {
        fade(T - d, 1, fadeRange.x * T);
        fade(fadeOutAt, 0, fadeOutFor);
    } else if (d < T * (1 + fadeRange.x)) {
        fade(0, 1, T * (1 + fadeRange.x) - d);
        fade(fadeOutAt, 0, fadeOutFor);
    } else if (d >= T * fadeRange.y) {
        fade(0, 0, n * T - d);
    } else {
        fade(fadeOutAt, 0, fadeOutFor);
    }
    return sequence;
}

// An image sent back to startPos joins the other end of the line, so it also moves to one end of
// the sibling order. An xSpace of 0 counts as positive.
void UIAnimationMoveAndFadeImages::MoveInSiblingOrder(Engine::Image& image) const {
    if (xSpace < 0) {
        image.GetGameObject().SetAsFirstSibling();
    } else {
        image.GetGameObject().SetAsLastSibling();
    }
}

void UIAnimationMoveAndFadeImages::Start() {
    for (const Engine::Ref<Engine::Image>& image : images) {
        if (image.Get()) Engine::RoutineScheduler::Current().Start(GetGameObject(), Run(Engine::Ref<UIAnimationMoveAndFadeImages>(this), image));
    }
}

Engine::Routine UIAnimationMoveAndFadeImages::Run(Engine::Ref<UIAnimationMoveAndFadeImages> self,
                                                  Engine::Ref<Engine::Image> image) {
    UIAnimationMoveAndFadeImages* conveyor = self.Get();
    if (!conveyor || !image.Get()) co_return;
    const Engine::SequenceHandle first = conveyor->Build(*image.Get());
    co_await Engine::Wait::UntilFinished(first);
    // Either object may have gone during the wait, so both are looked up again through their Refs.
    conveyor = self.Get();
    Engine::Image* img = image.Get();
    if (!conveyor || !img) co_return;
    conveyor->MoveInSiblingOrder(*img);
    // Position and alpha are reset before Build, which measures from the current position; the
    // sequence then covers the whole trip and can be repeated.
    img->GetRectTransform().SetAnchoredPosition(conveyor->startPos);
    img->SetAlpha(0);
    Engine::SequenceHandle cycle = conveyor->Build(*img);
    // A count of -1 loops without end. The loop does not pass through this routine again, so the
    // callback renews the sibling order after each trip.
    cycle.SetLoops(-1, Engine::LoopType::Restart).OnStepComplete([self, image] {
        UIAnimationMoveAndFadeImages* c = self.Get();
        if (Engine::Image* i = image.Get(); c && i) c->MoveInSiblingOrder(*i);
    });
}

void UIAnimationMoveAndFadeImages::Pause() {
    for (const Engine::Ref<Engine::Image>& image : images) {
        if (image.Get()) Engine::TweenManager::Default().Pause(image.Get());
    }
}

void UIAnimationMoveAndFadeImages::Continue() {
    for (const Engine::Ref<Engine::Image>& image : images) {
        if (image.Get()) Engine::TweenManager::Default().Play(image.Get());
    }
}

void UIAnimationMoveAndFadeImages::OnDisable() {
    for (const Engine::Ref<Engine::Image>& image : images) {
        if (image.Get()) Engine::TweenManager::Default().Kill(image.Get());
    }
}

}  // namespace Brevant::UI::UIAnimation

ENGINE_REGISTER_TYPE(Brevant::UI::UIAnimation::UIAnimationMoveAndFadeImages);
