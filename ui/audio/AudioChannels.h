#pragma once

// The four channels, each a component beside an audio source on the audio object
// (content/ui/audio/AudioChannels.json, made once for the whole run by the project
// installer). A channel without a source beside it plays nothing.

#include "platform/audio/AudioSource.h"
#include "platform/scene/Component.h"
#include "platform/tween/TweenHandle.h"
#include "ui/audio/AudioInterfaces.h"

namespace Engine {
class SignalBus;
}

namespace Brevant::UI::AudioManager {

// Volume and mute of the source beside the channel, for every channel interface.
template <class Interface>
class AudioChannel : public Engine::Component, public Interface {
public:
    float Volume() const override {
        const Engine::AudioSource* s = Source();
        return s ? s->Volume() : 0.0f;
    }
    void SetVolume(float volume) override {
        if (Engine::AudioSource* s = Source()) s->SetVolume(volume);
    }
    void Mute() override {
        if (Engine::AudioSource* s = Source()) s->SetMuted(true);
    }
    void Unmute() override {
        if (Engine::AudioSource* s = Source()) s->SetMuted(false);
    }
    bool IsMuted() const override {
        const Engine::AudioSource* s = Source();
        return s && s->IsMuted();
    }

protected:
    Engine::AudioSource* Source() const { return GetGameObject().template GetComponent<Engine::AudioSource>(); }
};

class BackgroundMusicPlayer : public AudioChannel<IBackgroundMusicPlayer> {
    ENGINE_TYPE(BackgroundMusicPlayer, Engine::Component, IBackgroundMusicPlayer)
public:
    void Play(const Engine::AudioClipPtr& clip) override;
    void Pause() override;
    void Resume() override;
    void Stop() override;
};

// The fade of the ambience: in over `duration` seconds with an in-quint curve up to the
// channel's level (the volume last set through SetVolume, 1 until then), out over the same
// time with an out-quad curve. Fades run on unscaled time, so a paused or skipped dialogue
// does not hold the ambience half-faded.
class AmbientAudioPlayer : public AudioChannel<IAmbientAudioPlayer> {
    ENGINE_TYPE(AmbientAudioPlayer, Engine::Component, IAmbientAudioPlayer)
public:
    static void DescribeType(Engine::TypeBuilder<AmbientAudioPlayer>& t) {
        t.Field("duration", &AmbientAudioPlayer::duration);
    }
    void Construct(Engine::SignalBus* signalBus) { signalBus_ = signalBus; }

    float duration = 0.75f;

    void SetVolume(float volume) override;
    // Playing: the current clip fades out, then this one fades in (a later Play during the same
    // fade-out replaces it: the last one wins). Silent: it fades in at once.
    void Play(const Engine::AudioClipPtr& clip) override;
    void Stop(Defined::MusicStopMode mode) override;
    void Stop(const Engine::AudioClipPtr& clip, Defined::MusicStopMode mode) override;

    float Level() const { return level_; }
    bool IsFadingIn() const { return playTween_.IsPlaying(); }
    bool IsFadingOut() const { return stopTween_.IsActive(); }

private:
    void FadeIn(const Engine::AudioClipPtr& clip);
    void FadeOutEnded();

    Engine::SignalBus* signalBus_ = nullptr;
    float level_ = 1;
    Engine::TweenHandle playTween_;
    Engine::TweenHandle stopTween_;
    bool hasPending_ = false;
    Engine::AudioClipPtr pending_;
};

class EffectPlayer : public AudioChannel<IEffectAudioPlayer> {
    ENGINE_TYPE(EffectPlayer, Engine::Component, IEffectAudioPlayer)
public:
    void Play(const Engine::AudioClipPtr& clip) override;
    void StopAll() override;
    void Stop(const Engine::AudioClipPtr& clip) override;
};

class NpcAudioPlayer : public AudioChannel<INpcAudioPlayer> {
    ENGINE_TYPE(NpcAudioPlayer, Engine::Component, INpcAudioPlayer)
public:
    void Play(const Engine::AudioClipPtr& clip) override;
    void Stop() override;
};

}  // namespace Brevant::UI::AudioManager
