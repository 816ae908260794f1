#pragma once

// The four channels every sound of the game goes through, and the controller of the player's
// two audio settings (music with ambience, effects with voices). Screens receive them by
// injection; the project container binds the channels of the audio object (AudioChannels.json).
// For every channel Volume reads and writes its source's volume and Mute / Unmute its mute flag:
// a muted channel keeps playing silently, so unmuting goes on where the sound has got to.

#include "definitions/defined/Enums.h"
#include "platform/audio/Forward.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/reflection/Type.h"

namespace Brevant::UI::AudioManager {

class IAudioController {
    ENGINE_TYPE(IAudioController)
public:
    virtual ~IAudioController() = default;
    // 0..1; a written value is clamped, set on the group's channels and stored.
    virtual float MusicVolume() const = 0;
    virtual void SetMusicVolume(float volume) = 0;
    virtual float EffectVolume() const = 0;
    virtual void SetEffectVolume(float volume) = 0;
    virtual void MuteMusic() = 0;
    virtual void UnmuteMusic() = 0;
    virtual bool IsMusicMuted() const = 0;
    virtual void MuteEffect() = 0;
    virtual void UnmuteEffect() = 0;
    virtual bool IsEffectMuted() const = 0;
};

// One looping piece at a time.
class IBackgroundMusicPlayer {
    ENGINE_TYPE(IBackgroundMusicPlayer)
public:
    virtual ~IBackgroundMusicPlayer() = default;
    virtual float Volume() const = 0;
    virtual void SetVolume(float volume) = 0;
    // From its start, also when it was playing; a missing clip changes nothing.
    virtual void Play(const Engine::AudioClipPtr& clip) = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual void Stop() = 0;
    virtual void Mute() = 0;
    virtual void Unmute() = 0;
    virtual bool IsMuted() const = 0;
};

// One clip at a time, faded in and out.
class IAmbientAudioPlayer {
    ENGINE_TYPE(IAmbientAudioPlayer)
public:
    virtual ~IAmbientAudioPlayer() = default;
    virtual float Volume() const = 0;
    virtual void SetVolume(float volume) = 0;
    virtual void Play(const Engine::AudioClipPtr& clip) = 0;
    virtual void Stop(Defined::MusicStopMode mode) = 0;
    // Only while that clip is the one playing.
    virtual void Stop(const Engine::AudioClipPtr& clip, Defined::MusicStopMode mode) = 0;
    virtual void Mute() = 0;
    virtual void Unmute() = 0;
    virtual bool IsMuted() const = 0;
};

// Any number of overlapping one-shots.
class IEffectAudioPlayer {
    ENGINE_TYPE(IEffectAudioPlayer)
public:
    virtual ~IEffectAudioPlayer() = default;
    virtual float Volume() const = 0;
    virtual void SetVolume(float volume) = 0;
    // A missing clip plays nothing.
    virtual void Play(const Engine::AudioClipPtr& clip) = 0;
    virtual void StopAll() = 0;
    // The one-shots of that clip.
    virtual void Stop(const Engine::AudioClipPtr& clip) = 0;
    virtual void Mute() = 0;
    virtual void Unmute() = 0;
    virtual bool IsMuted() const = 0;
};

// One voice line at a time.
class INpcAudioPlayer {
    ENGINE_TYPE(INpcAudioPlayer)
public:
    virtual ~INpcAudioPlayer() = default;
    virtual float Volume() const = 0;
    virtual void SetVolume(float volume) = 0;
    // Stops the line playing, then plays the clip (a missing clip only stops).
    virtual void Play(const Engine::AudioClipPtr& clip) = 0;
    virtual void Stop() = 0;
    virtual void Mute() = 0;
    virtual void Unmute() = 0;
    virtual bool IsMuted() const = 0;
};

// A channel as its users keep it. The channels are components of the audio object, which may end
// before a screen that holds one (the scenes' objects end in an order of their own): the handle
// answers null once the channel's object is gone, so the screen's last call plays nothing.
template <class Channel>
class ChannelHandle {
public:
    ChannelHandle() = default;
    ChannelHandle(Channel* channel)  // NOLINT: implicit, as injected
        : channel_(channel), engineObject_(dynamic_cast<Engine::Object*>(channel) != nullptr),
          object_(dynamic_cast<Engine::Object*>(channel)) {}
    Channel* Get() const { return channel_ && (!engineObject_ || object_.Get()) ? channel_ : nullptr; }
    Channel* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }

private:
    Channel* channel_ = nullptr;
    bool engineObject_ = false;
    Engine::Ref<Engine::Object> object_;
};

}  // namespace Brevant::UI::AudioManager
