#pragma once

// Components that templates carry to make a sound without code: a click sound on a button, a
// different sound when a toggle is switched off, a sound when an object is shown, background
// music while an object is shown. Sounds are EffectConfig / MusicConfig records (authored as
// {"record": id}); a record's clip is resolved at its first play and kept by the component.

#include <string>

#include "definitions/configs/PhoneConfigs.h"
#include "definitions/content/ConfigRef.h"
#include "platform/audio/Forward.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/routines/RoutineHandle.h"
#include "platform/scene/Component.h"
#include "platform/ui/events/EventHandlers.h"
#include "ui/audio/AudioInterfaces.h"
#include "framework/widgets/ToggleBase.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Toggle.h"


namespace Brevant::UI::PlayAudio {

// The clip of a sound record, looked up once per record (a clip that is not there is not
// looked up again, so its warning comes once).
class RecordClip {
public:
    const Engine::AudioClipPtr& Get(const Config::AudioConfig* config);

private:
    const Config::AudioConfig* config_ = nullptr;
    bool resolved_ = false;
    Engine::AudioClipPtr clip_;
};

// "请配置音效" when no record or a record without a name is set (a label for the component).
std::string SoundName(const Config::AudioConfig* config);

class PlayEffect : public Engine::Component {
    ENGINE_TYPE(PlayEffect, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<PlayEffect>& t) { t.Field("effectConfig", &PlayEffect::effectConfig); }
    void Construct(AudioManager::IEffectAudioPlayer* player) { player_ = player; }

    Content::ConfigRef<Config::EffectConfig> effectConfig;

    // effectConfig's clip on the effect channel.
    void Play();
    // The record's clip on the effect channel; nothing without a record, a clip or a channel.
    void Play(const Config::EffectConfig* effect);
    std::string EffectName() const { return SoundName(effectConfig.Get()); }

protected:
    AudioManager::ChannelHandle<AudioManager::IEffectAudioPlayer> player_;

private:
    RecordClip clip_;
    RecordClip otherClip_;  // the last record given to Play(effect) that is not effectConfig
};

// Plays each time it is enabled (an object shown three times sounds three times).
class AutoPlayEffect : public PlayEffect {
    ENGINE_TYPE(AutoPlayEffect, PlayEffect)
protected:
    void OnEnable() override { Play(); }
};

// The click sound of a button: Play joins the button's click listeners when the component is
// created. An unset btnTarget is the button on the same object.
class ButtonPlayEffect : public PlayEffect {
    ENGINE_TYPE(ButtonPlayEffect, PlayEffect)
public:
    static void DescribeType(Engine::TypeBuilder<ButtonPlayEffect>& t) {
        t.Field("btnTarget", &ButtonPlayEffect::btnTarget);
    }
    Engine::Ref<Engine::Button> btnTarget;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::EventHandlerId listener_{};
};

// The same for the widget button; our UI has one button kind, so it is the engine's.
class LeanButtonPlayEffect : public ButtonPlayEffect {
    ENGINE_TYPE(LeanButtonPlayEffect, ButtonPlayEffect)
};

// A toggle's sound, chosen one frame after a click (once the toggle has taken it): the normal
// effect, or toggleOffEffect when the toggle went off and customizeToggleOffEffect is set.
// The toggle is the engine toggle when one is set, else the ToggleBase; unset, both are taken
// from the same object when the component is created. Disabling the component in the frame of
// the click plays nothing.
class TogglePlayEffect : public PlayEffect, public Engine::IPointerClickHandler {
    ENGINE_TYPE(TogglePlayEffect, PlayEffect)
public:
    static void DescribeType(Engine::TypeBuilder<TogglePlayEffect>& t) {
        t.Field("customizeToggleOffEffect", &TogglePlayEffect::customizeToggleOffEffect)
            .Field("toggleOffEffect", &TogglePlayEffect::toggleOffEffect)
            .Field("toggle", &TogglePlayEffect::toggle)
            .Field("toggleBase", &TogglePlayEffect::toggleBase);
    }

    bool customizeToggleOffEffect = false;
    Content::ConfigRef<Config::EffectConfig> toggleOffEffect;
    Engine::Ref<Engine::Toggle> toggle;
    Engine::Ref<TK::UI::Toggle::ToggleBase> toggleBase;

    std::string ToggleOffEffectName() const { return SoundName(toggleOffEffect.Get()); }
    void OnPointerClick(Engine::PointerEventData& eventData) override;

protected:
    void Awake() override;
    void OnDisable() override;
    virtual bool ToggleIsOn() const;

private:
    static Engine::Routine LatePlay(Engine::Ref<TogglePlayEffect> self);
    Engine::RoutineHandle pending_;
};

// The same for the widget toggle (the engine toggle here).
class LeanTogglePlayEffect : public TogglePlayEffect {
    ENGINE_TYPE(LeanTogglePlayEffect, TogglePlayEffect)
protected:
    bool ToggleIsOn() const override;
};

// A bare clip (a key of the catalogue), played each time it is enabled.
class AutoPlayEffectV2 : public Engine::Component {
    ENGINE_TYPE(AutoPlayEffectV2, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<AutoPlayEffectV2>& t) {
        t.Field("audioClip", &AutoPlayEffectV2::audioClip);
    }
    void Construct(AudioManager::IEffectAudioPlayer* audioPlayer) { audioPlayer_ = audioPlayer; }

    std::string audioClip;

protected:
    void OnEnable() override;

private:
    AudioManager::ChannelHandle<AudioManager::IEffectAudioPlayer> audioPlayer_;
    Engine::AudioClipPtr clip_;
    bool resolved_ = false;
};

// Background music while the object is shown: enabled, it plays the record's clip (or warns
// "[AutoPlayMusic]" + name + "没有配置音乐" and leaves the music as it is); disabled, it stops the music.
class AutoPlayMusic : public Engine::Component {
    ENGINE_TYPE(AutoPlayMusic, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<AutoPlayMusic>& t) { t.Field("musicConfig", &AutoPlayMusic::musicConfig); }
    void Construct(AudioManager::IBackgroundMusicPlayer* player) { player_ = player; }

    Content::ConfigRef<Config::MusicConfig> musicConfig;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    AudioManager::ChannelHandle<AudioManager::IBackgroundMusicPlayer> player_;
    RecordClip clip_;
};

}  // namespace Brevant::UI::PlayAudio
