#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"

namespace Engine {

// The silent back end: a voice is a position that moves with the frame loop's unscaled time
// while it is not paused; a voice that is not looping ends when its position reaches the
// clip's length. Tests (and headless runs) read what plays and how loud.
class HeadlessMixer final : public AudioMixer {
public:
    struct Voice {
        VoiceId id = 0;
        AudioClipPtr clip;
        bool loop = false;
        VoiceMix mix;
        double position = 0;
    };
    enum class EventKind { Started, Stopped, Ended };
    struct Event {
        EventKind kind;
        std::string clip;
        float gain;  // at the time of the event
    };

    std::string_view Name() const override { return "headless"; }
    bool Start(VoiceId id, const AudioClipPtr& clip, bool loop, const VoiceMix& mix) override;
    void Stop(VoiceId id) override;
    void SetMix(VoiceId id, const VoiceMix& mix) override;
    bool IsActive(VoiceId id) const override { return Find(id) != nullptr; }
    double Position(VoiceId id) const override;
    void Advance(double seconds, std::vector<VoiceId>& ended) override;
    void StopAll() override;

    // ---- inspection ----
    // Active voices (paused ones too), in start order.
    const std::vector<Voice>& Voices() const { return voices_; }
    const Voice* Find(VoiceId id) const;
    // The first active voice of a clip with this name.
    const Voice* FindClip(std::string_view clipName) const;
    // Names of the clips of active voices that are not paused, in start order (a clip may repeat).
    std::vector<std::string> PlayingClipNames() const;
    // Voices of that clip that are active and not paused.
    std::size_t CountPlaying(std::string_view clipName) const;
    // Every start, stop and end since the mixer was made or the history was cleared.
    const std::vector<Event>& History() const { return history_; }
    void ClearHistory() { history_.clear(); }

private:
    Voice* FindMutable(VoiceId id);
    void Remove(VoiceId id, EventKind kind);

    std::vector<Voice> voices_;
    std::vector<Event> history_;
};

}  // namespace Engine
