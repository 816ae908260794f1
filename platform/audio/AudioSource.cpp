/*
 * Plays one main clip and any number of one-shots by holding voice ids from the audio system,
 * which does the actual playing. A voice can end by itself without the source being told, so ids
 * may be stale: one-shots are pruned before they are counted, and the main voice is checked with
 * the system. The system is looked up afresh on each use and may be absent, in which case state
 * changes are kept but nothing sounds.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSystem.h"
#include "platform/core/EngineLog.h"

namespace Engine {

ENGINE_REGISTER_TYPE(AudioSource);

namespace {

float ClampVolume(float v) {
    // Infinity and NaN become silence. NaN would otherwise pass through clamp, and as it never
    // equals itself, SetVolume would see a change on every call.
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}

}  // namespace

AudioSource::~AudioSource() {
    StopVoices();
}

void AudioSource::SetClip(AudioClipPtr clip) {
    if (clip == clip_) return;
    clip_ = std::move(clip);
    // The new clip does not start by itself; that takes another Play.
    if (voice_ != 0) {
        if (AudioSystem* audio = AudioSystem::TryCurrent()) audio->Stop(voice_);
        voice_ = 0;
    }
}

void AudioSource::SetVolume(float volume) {
    volume = ClampVolume(volume);
    if (volume == volume_) return;
    volume_ = volume;
    ApplyVolume();
}

void AudioSource::SetMuted(bool muted) {
    if (muted == mute_) return;
    mute_ = muted;
    ApplyVolume();
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) {
        LogWarning("[Audio]Cannot play a disabled audio source: " + GetGameObject().GetFullName());
        return;
    }
    AudioSystem* audio = AudioSystem::TryCurrent();
    if (!audio) {
        LogWarning("[Audio]No audio system; " + GetGameObject().GetFullName() + " plays nothing");
        return;
    }
    if (voice_ != 0) audio->Stop(voice_);
    voice_ = 0;
    // Comes after the old voice is dropped, so that one is not resumed, and before the clip check,
    // so Play ends a pause even without a clip.
    Resume();
    if (!clip_) return;
    voice_ = audio->Play(clip_, {volume_, mute_, false, loop_});
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
    if (!clip) {
        LogWarning("[Audio]PlayOneShot without a clip on " + GetGameObject().GetFullName());
        return;
    }
    if (!IsActiveAndEnabled()) {
        LogWarning("[Audio]Cannot play a disabled audio source: " + GetGameObject().GetFullName());
        return;
    }
    AudioSystem* audio = AudioSystem::TryCurrent();
    if (!audio) {
        LogWarning("[Audio]No audio system; " + GetGameObject().GetFullName() + " plays nothing");
        return;
    }
    Resume();
    // There is no upper limit here: volume 0.5 with scale 3 asks the system for 1.5.
    const float scale = std::isfinite(volumeScale) ? std::max(volumeScale, 0.0f) : 0.0f;
    Prune();
    // Id 0 means that no voice was started, so nothing is recorded.
    if (VoiceId id = audio->Play(clip, {volume_ * scale, mute_, false, false})) {
        oneShots_.push_back(OneShot{clip, id, scale});
    }
}

void AudioSource::Pause() {
    if (paused_) return;
    paused_ = true;
    AudioSystem* audio = AudioSystem::TryCurrent();
    if (!audio) return;
    if (voice_ != 0) audio->SetPaused(voice_, true);
    for (const OneShot& s : oneShots_) audio->SetPaused(s.voice, true);
}

void AudioSource::UnPause() {
    Resume();
}

void AudioSource::Resume() {
    if (!paused_) return;
    paused_ = false;
    AudioSystem* audio = AudioSystem::TryCurrent();
    if (!audio) return;
    if (voice_ != 0) audio->SetPaused(voice_, false);
    for (const OneShot& s : oneShots_) audio->SetPaused(s.voice, false);
}

void AudioSource::Stop() {
    StopVoices();
    // Cleared directly and not through Resume, as no voices are left to wake.
    paused_ = false;
}

std::size_t AudioSource::StopOneShots(const AudioClip& clip) {
    AudioSystem* audio = AudioSystem::TryCurrent();
    // Drops ended voices first, so the returned count covers only one-shots that were still
    // active.
    Prune();
    std::size_t stopped = 0;
    std::erase_if(oneShots_, [&](const OneShot& s) {
        if (s.clip.get() != &clip) return false;
        if (audio) audio->Stop(s.voice);
        ++stopped;
        return true;
    });
    return stopped;
}

bool AudioSource::IsPlaying() const {
    if (paused_) return false;
    AudioSystem* audio = AudioSystem::TryCurrent();
    if (!audio) return false;
    if (voice_ != 0 && audio->IsActive(voice_)) return true;
    Prune();
    return !oneShots_.empty();
}

std::size_t AudioSource::OneShotCount(const AudioClip& clip) const {
    Prune();
    return static_cast<std::size_t>(std::count_if(oneShots_.begin(), oneShots_.end(),
                                                  [&](const OneShot& s) { return s.clip.get() == &clip; }));
}

double AudioSource::Time() const {
    AudioSystem* audio = AudioSystem::TryCurrent();
    return audio && voice_ != 0 ? audio->Position(voice_) : 0;
}

void AudioSource::Awake() {
    volume_ = ClampVolume(volume_);
    // A clip set in code before waking wins over the authored key.
    if (!clip_ && !clipKey_.empty()) clip_ = AudioClip::Resolve(clipKey_);
}

void AudioSource::OnEnable() {
    // Relies on Awake having turned the key into a clip.
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnAfterCopy(const Component& source) {
    // DescribeType lists only the clip key, so a clip set in code has to be carried over here. The
    // voices stay with the source they belong to.
    clip_ = static_cast<const AudioSource&>(source).clip_;
}

void AudioSource::StopVoices() {
    AudioSystem* audio = AudioSystem::TryCurrent();
    if (audio) {
        if (voice_ != 0) audio->Stop(voice_);
        for (const OneShot& s : oneShots_) audio->Stop(s.voice);
    }
    voice_ = 0;
    oneShots_.clear();
}

void AudioSource::Prune() const {
    AudioSystem* audio = AudioSystem::TryCurrent();
    if (!audio) {
        // Without a system no voice can be sounding, so all the ids are dropped.
        oneShots_.clear();
        return;
    }
    std::erase_if(oneShots_, [audio](const OneShot& s) { return !audio->IsActive(s.voice); });
}

void AudioSource::ApplyVolume() {
    AudioSystem* audio = AudioSystem::TryCurrent();
    if (!audio) return;
    if (voice_ != 0) audio->SetVolume(voice_, volume_, mute_);
    // Starts from the stored scale each time, so changes do not add up: scale 0.8 gives 0.4 at
    // volume 0.5 and 0.8 again at volume 1.
    for (const OneShot& s : oneShots_) audio->SetVolume(s.voice, volume_ * s.scale, mute_);
}

}  // namespace Engine
