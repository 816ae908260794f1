#pragma once

#include <functional>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/widgets/Button.h"

namespace TK::GameBase {

// The curtain a dialog manager keeps directly beneath its top dialog: it darkens what lies
// below, swallows taps on it, or hides the top dialog when tapped, as the top showing's
// flags say. Its fades run on unscaled time and are tagged with this component.
class UiManagerCurtain : public Engine::Component {
    ENGINE_TYPE(UiManagerCurtain, Engine::Component)

public:
    static constexpr float kFadeSeconds = 0.3f;

    static void DescribeType(Engine::TypeBuilder<UiManagerCurtain>& t);

    // A curtain object named "Curtain", stretched over `parent` (its last child): the
    // curtain, a clear image and a button without transition effect.
    static UiManagerCurtain& Build(Engine::RectTransform& parent);

    // Stores the colour, takes the image and button (the object's own when unset), and makes
    // `onButtonClick` the button's only tap action.
    void Setup(Engine::Color curtainColor, std::function<void()> onButtonClick);
    // Fades to `color`; the button is not interactable until the fade ends.
    void FadeIn();
    // Fades to clear, then calls onFinish.
    void FadeOut(std::function<void()> onFinish);
    // Image alpha 1 or 0 at once.
    void SetVisible(bool visible);
    // Whether the curtain takes pointers: a curtain that does stops taps from reaching
    // anything drawn beneath it.
    void SetBlock(bool block);
    // Whether a tap on the curtain reaches its tap action.
    void SetClickable(bool clickable);
    // Stops this curtain's fades without completing them.
    void KillTween();
    // Stops the fades running on the image, whoever started them.
    void KillImageTweens();

    Engine::Image* GetImage() const { return image.Get(); }
    Engine::Button* GetButton() const { return button.Get(); }

    // ---- authored ----
    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::Image> image;
    // The colour of a black curtain (the manager gives it).
    Engine::Color color{0, 0, 0, 0.7f};

protected:
    void Start() override;

private:
    void TakeParts();

    // Made once: lets the button be tapped again when a fade-in ends.
    std::function<void()> onFadeInDone_;
};

}  // namespace TK::GameBase
