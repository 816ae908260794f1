/*
 * Builds and drives a full-size image with a button on it, which serves as the curtain beneath a
 * dialog. Build or TakeParts fills the image and button references, and Setup stores the target
 * colour and the tap action before FadeIn uses them. Fades change only the image colour over 0.3 s
 * of unscaled time, while SetBlock and SetClickable decide what happens to pointers.
 */
#include "framework/dialogs/UiManagerCurtain.h"

#include <utility>

#include "platform/tween/TweenManager.h"
#include "platform/ui/UiTweens.h"

namespace TK::GameBase {

void UiManagerCurtain::DescribeType(Engine::TypeBuilder<UiManagerCurtain>& t) {
    t.Field("button", &UiManagerCurtain::button)
        .Field("image", &UiManagerCurtain::image)
        .Field("color", &UiManagerCurtain::color);
}

UiManagerCurtain& UiManagerCurtain::Build(Engine::RectTransform& parent) {
    Engine::RectTransform& rect = Engine::RectTransform::CreateObject("Curtain", &parent);
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetOffsetMin({0, 0});
    rect.SetOffsetMax({0, 0});
    Engine::GameObject& go = rect.GetGameObject();
    UiManagerCurtain& curtain = go.AddComponent<UiManagerCurtain>();
    Engine::Image& image = go.AddComponent<Engine::Image>();
    // Starts fully transparent, so a new curtain darkens nothing until its first fade.
    image.SetColor(Engine::Color::Clear());
    Engine::Button& button = go.AddComponent<Engine::Button>();
    button.transition = Engine::Selectable::Transition::None;
    curtain.image = &image;
    curtain.button = &button;
    return curtain;
}

void UiManagerCurtain::Start() {
    TakeParts();
}

// Fills only unset references, so parts assigned by Build or by authoring are kept.
void UiManagerCurtain::TakeParts() {
    if (!image) image = GetComponent<Engine::Image>();
    if (!button) button = GetComponent<Engine::Button>();
}

void UiManagerCurtain::Setup(Engine::Color curtainColor, std::function<void()> onButtonClick) {
    color = curtainColor;
    // Setup may run before Start, so the button has to be looked up here before its listeners are
    // changed.
    TakeParts();
    if (Engine::Button* b = button.Get()) {
        b->onClick.RemoveAllListeners();
        if (onButtonClick) b->onClick.AddListener(std::move(onButtonClick));
    }
}

void UiManagerCurtain::FadeIn() {
    Engine::Image* img = image.Get();
    if (Engine::Button* b = button.Get()) b->SetInteractable(false);
    if (!img) return;
    KillImageTweens();
    if (!onFadeInDone_) {
        // Holds a Ref instead of the bare pointer, so a fade that ends after the curtain is gone
        // does nothing.
        onFadeInDone_ = [ref = Engine::Ref<UiManagerCurtain>(this)] {
            if (UiManagerCurtain* c = ref.Get()) {
                if (Engine::Button* b = c->button.Get()) b->SetInteractable(true);
            }
        };
    }
    Engine::UiTween::ColorTo(*img, color, kFadeSeconds)
        .SetEase(Engine::Ease::Linear)
        .SetUpdate(Engine::UpdateType::Unscaled)
        .SetId(Engine::TweenId(this))
        .OnComplete(onFadeInDone_);
}

void UiManagerCurtain::FadeOut(std::function<void()> onFinish) {
    Engine::Image* img = image.Get();
    if (!img) {
        // With no image there is nothing to fade, so onFinish runs inside this call rather than
        // 0.3 s later.
        if (onFinish) onFinish();
        return;
    }
    KillImageTweens();
    Engine::UiTween::ColorTo(*img, Engine::Color::Clear(), kFadeSeconds)
        .SetEase(Engine::Ease::Linear)
        .SetUpdate(Engine::UpdateType::Unscaled)
        .SetId(Engine::TweenId(this))
        .OnComplete(std::move(onFinish));
}

void UiManagerCurtain::SetVisible(bool visible) {
    if (Engine::Image* img = image.Get()) img->SetAlpha(visible ? 1.0f : 0.0f);
}

void UiManagerCurtain::SetBlock(bool block) {
    if (Engine::Button* b = button.Get()) b->SetEnabled(block);
    if (Engine::Image* img = image.Get()) img->SetRaycastTarget(block);
}

// Leaves the raycast target alone, so SetBlock(true) followed by SetClickable(false) swallows taps
// without acting on them. Both methods write the button's enabled state, so the later call wins.
void UiManagerCurtain::SetClickable(bool clickable) {
    if (Engine::Button* b = button.Get()) {
        b->SetEnabled(clickable);
        b->SetInteractable(clickable);
    }
}

void UiManagerCurtain::KillTween() {
    Engine::TweenManager::Default().Kill(Engine::TweenId(this));
}

void UiManagerCurtain::KillImageTweens() {
    if (Engine::Image* img = image.Get()) Engine::TweenManager::Default().Kill(Engine::TweenId(img));
}

}  // namespace TK::GameBase

ENGINE_REGISTER_TYPE(TK::GameBase::UiManagerCurtain);
