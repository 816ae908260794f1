#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Forward.h"
#include "platform/scene/Component.h"

namespace Engine {

// A component that plays sound through the audio system: its own clip (Play, looping or
// not) and any number of overlapping one-shot clips (PlayOneShot), each tracked per clip so
// that one clip's one-shots can be stopped alone. Volume and mute apply to every voice of the
// source at once; a muted source keeps playing silently (its time moves on). Pause holds every
// voice; any Play or PlayOneShot ends the pause. Disabling or destroying the source stops it.
//
// Authored fields: "clip" (a clip key, resolved through AudioClip::Resolve when the component
// wakes), "volume" (0..1), "loop", "mute", "playOnAwake" (play the clip each time the source
// is enabled; on by default). Copies keep the clip. Not offered: pitch (SDL_mixer has no
// per-channel pitch), seeking and 3D sound.
class AudioSource : public Component {
    ENGINE_TYPE(AudioSource, Component)

public:
    ~AudioSource() override;

    const AudioClipPtr& Clip() const { return clip_; }
    // A different clip stops the one playing (one-shots go on).
    void SetClip(AudioClipPtr clip);

    float Volume() const { return volume_; }
    void SetVolume(float volume);
    bool IsMuted() const { return mute_; }
    void SetMuted(bool muted);
    // Takes effect at the next Play.
    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    bool PlayOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

    // The clip from its start (also when it was playing); nothing without a clip. Refused with a
    // warning while the source is disabled or its object inactive.
    void Play();
    // The clip once more, overlapping everything else, at volume x volumeScale (>= 0).
    void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1);
    void Pause();
    void UnPause();
    // The clip and every one-shot.
    void Stop();
    // The one-shots of that clip only; returns how many were stopped.
    std::size_t StopOneShots(const AudioClip& clip);

    // The clip or a one-shot plays and the source is not paused (pause-all does not count).
    bool IsPlaying() const;
    bool IsPaused() const { return paused_; }
    // One-shots of that clip still playing or paused.
    std::size_t OneShotCount(const AudioClip& clip) const;
    // Seconds into the source's clip; 0 when it is not playing.
    double Time() const;

    static void DescribeType(TypeBuilder<AudioSource>& t) {
        t.Field("clip", &AudioSource::clipKey_)
            .Field("volume", &AudioSource::volume_)
            .Field("loop", &AudioSource::loop_)
            .Field("mute", &AudioSource::mute_)
            .Field("playOnAwake", &AudioSource::playOnAwake_);
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnAfterCopy(const Component& source) override;

private:
    struct OneShot {
        AudioClipPtr clip;
        VoiceId voice;
        float scale;
    };
    void StopVoices();
    void Prune() const;
    void Resume();
    void ApplyVolume();

    std::string clipKey_;
    AudioClipPtr clip_;
    float volume_ = 1;
    bool loop_ = false;
    bool mute_ = false;
    bool playOnAwake_ = true;
    bool paused_ = false;
    VoiceId voice_ = 0;
    mutable std::vector<OneShot> oneShots_;  // pruned of ended voices when read
};

}  // namespace Engine
