/*
 * Holds the behaviour of components that play a sound or music when something happens to their
 * object: being enabled, a button click, or a toggle click. Effect components lead to
 * PlayEffect::Play, which resolves the record's clip through a small cache and hands it to the
 * effect channel. Music and bare-clip components talk to their channel directly. A missing record,
 * clip or channel ends in silence, not in an error.
 */
#include "ui/audio/PlayAudio.h"

#include "framework/logging/TKLog.h"
#include "framework/widgets/ToggleBase.h"
#include "platform/audio/AudioClip.h"
#include "platform/di/Container.h"
#include "platform/routines/Wait.h"
#include "platform/scene/AuthoredEvent.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Toggle.h"

ENGINE_REGISTER_TYPE(Brevant::UI::PlayAudio::PlayEffect);
ENGINE_INJECTABLE(Brevant::UI::PlayAudio::PlayEffect);
ENGINE_REGISTER_TYPE(Brevant::UI::PlayAudio::AutoPlayEffect);
ENGINE_INJECTABLE(Brevant::UI::PlayAudio::AutoPlayEffect);
ENGINE_REGISTER_TYPE(Brevant::UI::PlayAudio::ButtonPlayEffect);
ENGINE_INJECTABLE(Brevant::UI::PlayAudio::ButtonPlayEffect);
ENGINE_REGISTER_TYPE(Brevant::UI::PlayAudio::LeanButtonPlayEffect);
ENGINE_INJECTABLE(Brevant::UI::PlayAudio::LeanButtonPlayEffect);
ENGINE_REGISTER_TYPE(Brevant::UI::PlayAudio::TogglePlayEffect);
ENGINE_INJECTABLE(Brevant::UI::PlayAudio::TogglePlayEffect);
ENGINE_REGISTER_TYPE(Brevant::UI::PlayAudio::LeanTogglePlayEffect);
ENGINE_INJECTABLE(Brevant::UI::PlayAudio::LeanTogglePlayEffect);
ENGINE_REGISTER_TYPE(Brevant::UI::PlayAudio::AutoPlayEffectV2);
ENGINE_INJECTABLE(Brevant::UI::PlayAudio::AutoPlayEffectV2);
ENGINE_REGISTER_TYPE(Brevant::UI::PlayAudio::AutoPlayMusic);
ENGINE_INJECTABLE(Brevant::UI::PlayAudio::AutoPlayMusic);

namespace Brevant::UI::PlayAudio {
namespace {
// The constant exists for its initializer, which registers "Play" during static initialization.
// The cast picks the overload without parameters; the bare name would be ambiguous.
const bool kInvokables = [] {
    Engine::RegisterInvokable<PlayEffect>("Play", static_cast<void (PlayEffect::*)()>(&PlayEffect::Play));
    return true;
}();
}  // namespace

const Engine::AudioClipPtr& RecordClip::Get(const Config::AudioConfig* config) {
    // resolved_ is needed beside the pointer comparison because a null clip can mean "not looked
    // up" or "looked up and missing". Only the last record is remembered: asking for A, B, A
    // resolves three times. The returned reference is to the member, so a later Get for another
    // record changes what it shows.
    if (config != config_ || !resolved_) {
        config_ = config;
        resolved_ = true;
        clip_ = config && !config->AudioClip.empty() ? Engine::AudioClip::Resolve(config->AudioClip) : nullptr;
    }
    return clip_;
}

std::string SoundName(const Config::AudioConfig* config) {
    return config && !config->Name.empty() ? config->Name : std::string("请配置音效");
}

// ---- PlayEffect ----

void PlayEffect::Play() { Play(effectConfig.Get()); }

void PlayEffect::Play(const Config::EffectConfig* effect) {
    if (!effect || !player_) return;
    // Two caches keep alternating sounds from evicting each other: a toggle switching between its
    // normal and its off effect resolves each just once.
    const Engine::AudioClipPtr& clip = effect == effectConfig.Get() ? clip_.Get(effect) : otherClip_.Get(effect);
    if (clip) player_->Play(clip);
}

// ---- buttons ----

void ButtonPlayEffect::Awake() {
    if (!btnTarget.Get()) btnTarget = Engine::Ref<Engine::Button>(GetGameObject().GetComponent<Engine::Button>());
    if (Engine::Button* button = btnTarget.Get()) {
        // The listener holds a Ref and not `this`, so a click that arrives after the component has
        // gone finds null and does nothing.
        const Engine::Ref<ButtonPlayEffect> self(this);
        listener_ = button->onClick.AddListener([self] {
            if (ButtonPlayEffect* effect = self.Get()) effect->Play();
        });
    }
}

void ButtonPlayEffect::OnDestroy() {
    if (Engine::Button* button = btnTarget.Get()) button->onClick.RemoveListener(listener_);
}

// ---- toggles ----

void TogglePlayEffect::Awake() {
    // The lookup runs only when both are unset; one authored reference is enough to leave the
    // other empty.
    if (!toggle.Get() && !toggleBase.Get()) {
        toggle = Engine::Ref<Engine::Toggle>(GetGameObject().GetComponent<Engine::Toggle>());
        toggleBase = Engine::Ref<TK::UI::Toggle::ToggleBase>(GetGameObject().GetComponent<TK::UI::Toggle::ToggleBase>());
    }
}

void TogglePlayEffect::OnPointerClick(Engine::PointerEventData&) {
    // A second click before the sound has played replaces the waiting routine, so the two give one
    // sound, chosen by the later state.
    StopRoutine(pending_);
    pending_ = StartRoutine(LatePlay(Engine::Ref<TogglePlayEffect>(this)));
}

Engine::Routine TogglePlayEffect::LatePlay(Engine::Ref<TogglePlayEffect> self) {
    co_await Engine::Wait::NextFrame();
    // The component may have ended during the wait, so it is reached through the Ref, which the
    // coroutine keeps as its own copy.
    TogglePlayEffect* effect = self.Get();
    if (!effect) co_return;
    // If the off effect is chosen but toggleOffEffect yields no record, Play returns early: the
    // toggle is silent and does not fall back to the normal effect.
    if (!effect->ToggleIsOn() && effect->customizeToggleOffEffect) effect->Play(effect->toggleOffEffect.Get());
    else effect->Play();
}

bool TogglePlayEffect::ToggleIsOn() const {
    if (const Engine::Toggle* t = toggle.Get()) return t->IsOn();
    const TK::UI::Toggle::ToggleBase* b = toggleBase.Get();
    // With neither kind of toggle present the answer is off.
    return b && b->IsOn();
}

void TogglePlayEffect::OnDisable() {
    StopRoutine(pending_);
    pending_ = {};
}

// toggleBase is not consulted here, so without an engine toggle the state reads as off.
bool LeanTogglePlayEffect::ToggleIsOn() const {
    const Engine::Toggle* t = toggle.Get();
    return t && t->IsOn();
}

// ---- bare clip and music ----

void AutoPlayEffectV2::OnEnable() {
    // The key is read at the first enable only; a later change to audioClip has no effect on this
    // component.
    if (!resolved_) {
        resolved_ = true;
        if (!audioClip.empty()) clip_ = Engine::AudioClip::Resolve(audioClip);
    }
    if (clip_ && audioPlayer_) audioPlayer_->Play(clip_);
}

void AutoPlayMusic::OnEnable() {
    const Config::MusicConfig* config = musicConfig.Get();
    const Engine::AudioClipPtr& clip = clip_.Get(config);
    // One check covers no record, a record without a clip key, and a key that did not resolve. The
    // lookup is not repeated, but the warning comes at every enable.
    if (!clip) {
        TK::TKLog::LogWarning("[AutoPlayMusic]{0}没有配置音乐", config ? config->Name : std::string());
        return;
    }
    if (player_) player_->Play(clip);
}

void AutoPlayMusic::OnDisable() {
    // Sent even when OnEnable found no clip, so hiding the object ends whatever the music channel
    // is playing.
    if (player_) player_->Stop();
}

}  // namespace Brevant::UI::PlayAudio
