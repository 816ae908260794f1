#pragma once

#include <string_view>
#include <vector>

#include "platform/audio/Forward.h"

namespace Engine {

// How loud a voice is and whether it holds: the final gain (source volume, one-shot scale,
// mute and master volume already applied, 0..1) and whether it is paused (by its source or
// by pause-all).
struct VoiceMix {
    float gain = 1;
    bool paused = false;

    bool operator==(const VoiceMix&) const = default;
};

// A back end that plays voices. The audio system is its only caller, on the main thread;
// voice ids come from the system and are never reused. Two back ends: SdlMixer (real
// sound through SDL_mixer) and HeadlessMixer (silent, clock-driven, inspectable).
class AudioMixer {
public:
    virtual ~AudioMixer() = default;

    // "sdl" or "headless".
    virtual std::string_view Name() const = 0;

    // Starts `clip` from its beginning, looping or not. False when it cannot play (logged);
    // nothing is kept then.
    virtual bool Start(VoiceId id, const AudioClipPtr& clip, bool loop, const VoiceMix& mix) = 0;
    // Unknown or ended voices are ignored.
    virtual void Stop(VoiceId id) = 0;
    virtual void SetMix(VoiceId id, const VoiceMix& mix) = 0;
    // Started, and neither stopped nor ended by itself.
    virtual bool IsActive(VoiceId id) const = 0;
    // Seconds into the clip (wrapped for loops); 0 for an unknown voice.
    virtual double Position(VoiceId id) const = 0;
    // Once a frame with the frame's unscaled seconds: positions of voices that are not paused
    // move on, and voices that reached their end are appended to `ended` and forgotten.
    virtual void Advance(double seconds, std::vector<VoiceId>& ended) = 0;
    virtual void StopAll() = 0;
};

}  // namespace Engine
