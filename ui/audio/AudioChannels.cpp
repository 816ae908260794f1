/*
 * Plays music, ambience, effects and voices, each channel through the audio source beside it.
 * Music, effects and voices pass their calls almost straight to the source. Ambience is a small
 * state machine: Play fades in at once when silent, or else starts a fade-out and queues the clip,
 * and FadeOutEnded then either fades in the queued clip or stops the source. Its two tweens write
 * the same source volume, so a fade-out first ends the fade-in.
 */
#include "ui/audio/AudioChannels.h"

#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/tween/TweenManager.h"
#include "ui/audio/AudioSignals.h"

ENGINE_REGISTER_TYPE(Brevant::UI::AudioManager::BackgroundMusicPlayer);
ENGINE_REGISTER_TYPE(Brevant::UI::AudioManager::AmbientAudioPlayer);
ENGINE_INJECTABLE(Brevant::UI::AudioManager::AmbientAudioPlayer);
ENGINE_REGISTER_TYPE(Brevant::UI::AudioManager::EffectPlayer);
ENGINE_REGISTER_TYPE(Brevant::UI::AudioManager::NpcAudioPlayer);

namespace Brevant::UI::AudioManager {

void DeclareAudioManagerSignals(Engine::SignalBus& bus) { bus.DeclareSignal<OnPlayAmbientAudioSignal>(); }

// ---- background music ----

void BackgroundMusicPlayer::Play(const Engine::AudioClipPtr& clip) {
    Engine::AudioSource* source = Source();
    // A null clip is ignored and leaves the current music playing, unlike NpcAudioPlayer::Play,
    // where it silences the voice.
    if (!clip || !source) return;
    source->SetClip(clip);
    source->Play();
}

void BackgroundMusicPlayer::Pause() {
    if (Engine::AudioSource* source = Source()) source->Pause();
}

void BackgroundMusicPlayer::Resume() {
    if (Engine::AudioSource* source = Source()) source->UnPause();
}

void BackgroundMusicPlayer::Stop() {
    if (Engine::AudioSource* source = Source()) source->Stop();
}

// ---- ambience ----

void AmbientAudioPlayer::SetVolume(float volume) {
    // Kept apart from the source's volume, which the fades move, so that FadeIn knows the level to
    // climb to.
    level_ = volume;
    AudioChannel::SetVolume(volume);
}

void AmbientAudioPlayer::Play(const Engine::AudioClipPtr& clip) {
    Engine::AudioSource* source = Source();
    if (source && source->IsPlaying()) {
        Stop(Defined::MusicStopMode::FadeOut);
        // Active whether Stop has just begun the fade-out or found one already running. If A is
        // playing and Play(B) and Play(C) follow within the fade, C overwrites B in pending_ and
        // is the one heard next.
        if (stopTween_.IsActive()) {
            // The fade-out ends in this clip instead of silence.
            hasPending_ = true;
            pending_ = clip;
            return;
        }
    }
    FadeIn(clip);
}

void AmbientAudioPlayer::FadeIn(const Engine::AudioClipPtr& clip) {
    Engine::AudioSource* source = Source();
    if (!source) return;
    source->SetClip(clip);
    // Silenced before playback starts, so the clip is not heard at the old volume before the
    // tween's first step.
    source->SetVolume(0);
    source->Play();
    const Engine::Ref<AmbientAudioPlayer> self(this);
    playTween_ = Engine::TweenManager::Default()
                     .FromTo([self](float v) {
                         if (AmbientAudioPlayer* p = self.Get())
                             if (Engine::AudioSource* s = p->Source()) s->SetVolume(v);
                     },
                             0.0f, level_, duration)
                     .SetEase(Engine::Ease::InQuint)
                     .SetUpdate(Engine::UpdateType::Unscaled)
                     .SetLink(*this);
    if (signalBus_) signalBus_->Fire(OnPlayAmbientAudioSignal(clip));
}

void AmbientAudioPlayer::Stop(Defined::MusicStopMode mode) {
    Engine::AudioSource* source = Source();
    if (!source) return;
    if (mode == Defined::MusicStopMode::Default) {
        source->Stop();
        return;
    }
    // The fade-in must end first, as both tweens would otherwise set the volume in turn.
    playTween_.Kill();
    if (stopTween_.IsActive() || !source->IsPlaying()) return;
    const Engine::Ref<AmbientAudioPlayer> self(this);
    // Clears what an earlier fade may have left queued. Play fills these fields after Stop
    // returns, so its own clip is not lost here.
    hasPending_ = false;
    pending_.reset();
    // The start value is read from the source, so a fade-in cut off halfway fades out from the
    // volume it had reached, without a jump.
    stopTween_ = Engine::TweenManager::Default()
                     .To([self]() -> float {
                         AmbientAudioPlayer* p = self.Get();
                         Engine::AudioSource* s = p ? p->Source() : nullptr;
                         return s ? s->Volume() : 0.0f;
                     },
                         [self](float v) {
                             if (AmbientAudioPlayer* p = self.Get())
                                 if (Engine::AudioSource* s = p->Source()) s->SetVolume(v);
                         },
                         0.0f, duration)
                     .SetEase(Engine::Ease::OutQuad)
                     .SetUpdate(Engine::UpdateType::Unscaled)
                     .SetLink(*this)
                     .OnComplete([self] {
                         if (AmbientAudioPlayer* p = self.Get()) p->FadeOutEnded();
                     });
}

void AmbientAudioPlayer::FadeOutEnded() {
    // Reset before FadeIn, whose signal may reach listeners that ask IsFadingOut or call Play.
    stopTween_ = {};
    // The flag is separate from the clip because a null clip can be queued too; pending_ alone
    // could not tell that from an empty queue.
    if (std::exchange(hasPending_, false)) {
        const Engine::AudioClipPtr next = std::move(pending_);
        pending_.reset();
        FadeIn(next);
        return;
    }
    // The fade leaves the source's volume at 0; the next FadeIn or SetVolume raises it again.
    if (Engine::AudioSource* source = Source()) source->Stop();
}

void AmbientAudioPlayer::Stop(const Engine::AudioClipPtr& clip, Defined::MusicStopMode mode) {
    const Engine::AudioSource* source = Source();
    // Compares with the clip on the source, so a late stop for a clip already replaced leaves the
    // newer one playing.
    if (source && source->IsPlaying() && source->Clip() == clip) Stop(mode);
}

// ---- effects ----

void EffectPlayer::Play(const Engine::AudioClipPtr& clip) {
    Engine::AudioSource* source = Source();
    // One-shots can overlap, so a new effect does not cut off those still sounding.
    if (clip && source) source->PlayOneShot(clip);
}

void EffectPlayer::StopAll() {
    if (Engine::AudioSource* source = Source()) source->Stop();
}

void EffectPlayer::Stop(const Engine::AudioClipPtr& clip) {
    // Every effect plays one-shot, so the clip's one-shots are what its callers mean.
    Engine::AudioSource* source = Source();
    if (clip && source) source->StopOneShots(*clip);
}

// ---- voices ----

void NpcAudioPlayer::Play(const Engine::AudioClipPtr& clip) {
    Engine::AudioSource* source = Source();
    if (!source) return;
    // One voice at a time: the previous line is cut even when the new clip is null.
    source->Stop();
    if (clip) source->PlayOneShot(clip);
}

void NpcAudioPlayer::Stop() {
    if (Engine::AudioSource* source = Source()) source->Stop();
}

}  // namespace Brevant::UI::AudioManager
