#pragma once

// The background layer of a scene-dialogue view. It answers the tree's two background
// requests and holds the tree until it is done:
// - change: the ambience clip (if any) starts; a picture shown fades out over fadeDuration
//   (none on the first change, the picture being transparent), the new one is loaded, shown and
//   brought in with the request's effect; then the tree continues. Without a picture key the
//   picture fades out and the layer stays empty.
// - effect: plays one effect on the picture shown, then continues.
// Effects: Fade (from transparent over fadeDuration), DirectShow (at once, in the same step),
// Shake, ShakeOnce, OpenEyeOnce, OpenEyeMultipleBlur (the picture shown at once, then the
// template's effect component, waited for; without that component the picture only shows;
// the blur starts a second in, beside the opening eyes); another value logs
// "UIChangeBackground::不支持的效果{0}" and completes. A picture that cannot be loaded logs its
// error and the tree goes on with the layer empty.
// Disabled: its fades and routines end without completing, the picture is dropped and released.

#include <string>

#include "logic/dialoguetrees/DialogueRequests.h"
#include "platform/assets/AssetHandle.h"
#include "platform/di/Container.h"
#include "platform/core/Ref.h"
#include "platform/routines/Routine.h"
#include "platform/routines/RoutineHandle.h"
#include "platform/scene/Component.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "ui/audio/AudioInterfaces.h"
#include "ui/effects/BlinkAndBlurEffects.h"
#include "ui/effects/ShakeEffects.h"

namespace Brevant::UI::SceneChat {

class UIChangeBackground : public Engine::Component {
    ENGINE_TYPE(UIChangeBackground, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UIChangeBackground>& t);
    static void InjectFields(Engine::FieldInjection<UIChangeBackground>& f);

    Engine::Ref<Engine::Image> imgTarget;
    Engine::Ref<Engine::Image> imgBackground;
    Engine::Ref<Engine::CanvasGroup> decorateGroup;  // may be absent
    float fadeDuration = 0.5f;
    Engine::Ref<Effect::BlinkEyeEffect> blinkEyeEffect;  // eyes opening beside the blur
    Engine::Ref<Effect::BlinkEyeEffect> openEyeEffect;   // eyes opening alone
    Engine::Ref<Effect::ShakeEffect> shakeEffect;
    Engine::Ref<Effect::ShakeOnceEffect> shakeOnceEffect;
    Engine::Ref<Effect::BlurEffect> blurEffect;
    std::string changeBackgroundCoroutineTag = "UIChangeBackground";
    AudioManager::IAmbientAudioPlayer* audioPlayer = nullptr;

    void OnChangeBackground(const BusinessLogic::DialogueTrees::ChangeBackgroundRequestInfo& request);
    void OnPlayEffect(const BusinessLogic::DialogueTrees::PlayBackgroundEffectRequestInfo& request);
    // The sprite shown now (null when none).
    std::shared_ptr<Engine::Sprite> CurrentBackground() const;

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static Engine::Routine ChangeRoutine(Engine::Ref<UIChangeBackground> self, std::string audio, std::string key,
                                         Defined::ChangeBackgroundEffect effect, std::function<void()> finish);
    static Engine::Routine InnerChange(Engine::Ref<UIChangeBackground> self, std::string key,
                                       Defined::ChangeBackgroundEffect effect);
    static Engine::Routine EffectRoutine(Engine::Ref<UIChangeBackground> self, Defined::ChangeBackgroundEffect effect,
                                         std::function<void()> onDone);
    static Engine::Routine FadeTo(Engine::Ref<UIChangeBackground> self, float alpha, bool withDecorations);
    void ShowDirectly(float alpha);
    // Started on this layer under its tag, so that a disable ends it.
    Engine::RoutineHandle StartTagged(Engine::Routine routine);

    Engine::AssetHandle hdlBackground;
    Engine::AssetHandle pendingLoad_;
};

}  // namespace Brevant::UI::SceneChat
