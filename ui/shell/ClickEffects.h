#pragma once

// Every press on the screen, told as the notification EvtOnScreenClicked (data: the press's
// screen position as an Engine::Vector3, valid during the delivery), and the little burst of
// sound, tween and particles that the screen-effect generator spawns where the player pressed.

#include "definitions/configs/PhoneConfigs.h"
#include "definitions/content/ConfigRef.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "ui/audio/PlayAudio.h"
#include "platform/ui/TweenPlayer.h"
#include "platform/ui/particles/UIParticleSystem.h"

namespace TK::Notification {
class ISendNotification;
}
namespace Brevant::BusinessLogic::Effect {
class ClickEffectSwitch;
}

namespace Brevant::UI {

// Each frame in which the primary pointer went down (a first touch or the left button).
class ClickWatcher : public Engine::Component {
    ENGINE_TYPE(ClickWatcher, Engine::Component)
public:
    void Construct(TK::Notification::ISendNotification* sender) { sender_ = sender; }

protected:
    void Update() override;

private:
    TK::Notification::ISendNotification* sender_ = nullptr;
};

// Play: the click sound (an EffectConfig record; skipped while the player's click-effect switch
// is off or when none is set), the tween player from its start, the particles. Duration is the
// tween player's, after which the generator takes the effect back into its pool.
class ClickEffect : public Engine::Component {
    ENGINE_TYPE(ClickEffect, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<ClickEffect>& t) {
        t.Field("tweenPlayer", &ClickEffect::tweenPlayer)
            .Field("uiParticle", &ClickEffect::uiParticle)
            .Field("effect", &ClickEffect::effect);
    }
    void Construct(AudioManager::IEffectAudioPlayer* effectPlayer, BusinessLogic::Effect::ClickEffectSwitch* clickEffectSwitch) {
        effectPlayer_ = effectPlayer;
        clickEffectSwitch_ = clickEffectSwitch;
    }

    Engine::Ref<Engine::TweenPlayer> tweenPlayer;
    Engine::Ref<Engine::UIParticleSystem> uiParticle;
    Content::ConfigRef<Config::EffectConfig> effect;

    void Play();
    float Duration() const;

private:
    AudioManager::ChannelHandle<AudioManager::IEffectAudioPlayer> effectPlayer_;
    BusinessLogic::Effect::ClickEffectSwitch* clickEffectSwitch_ = nullptr;
    PlayAudio::RecordClip clip_;
};

}  // namespace Brevant::UI
