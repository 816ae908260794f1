#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Result.h"

struct Mix_Chunk;

namespace Engine {

// The back end that makes sound: SDL_mixer on the audio device (44.1 kHz stereo), one mixer
// channel per voice.
// Clips are converted to the device format once and kept while a voice plays them.
// Positions are counted from the frame loop's unscaled time (SDL_mixer does not report them);
// ends are read from the channels.
class SdlMixer final : public AudioMixer {
public:
    struct Options {
        // An SDL audio driver ("dummy" plays to nowhere, for tests); empty lets SDL choose.
        std::string driver;
    };
    // Opens the device; an Error says why there is none.
    static Result<std::unique_ptr<SdlMixer>> Open(const Options& options);
    static Result<std::unique_ptr<SdlMixer>> Open() { return Open(Options{}); }
    ~SdlMixer() override;
    SdlMixer(const SdlMixer&) = delete;
    SdlMixer& operator=(const SdlMixer&) = delete;

    std::string_view Name() const override { return "sdl"; }
    bool Start(VoiceId id, const AudioClipPtr& clip, bool loop, const VoiceMix& mix) override;
    void Stop(VoiceId id) override;
    void SetMix(VoiceId id, const VoiceMix& mix) override;
    bool IsActive(VoiceId id) const override { return voices_.count(id) != 0; }
    double Position(VoiceId id) const override;
    void Advance(double seconds, std::vector<VoiceId>& ended) override;
    void StopAll() override;

    // Mixer channels in use (tests).
    std::size_t ChannelsInUse() const { return voices_.size(); }

private:
    struct Converted {
        std::vector<std::uint8_t> bytes;
        Mix_Chunk* chunk = nullptr;
        AudioClipPtr clip;  // keeps the key's clip alive while cached
        int users = 0;
    };
    struct Voice {
        int channel = -1;
        Converted* converted = nullptr;
        bool loop = false;
        VoiceMix mix;
        double position = 0;
    };

    SdlMixer() = default;
    Converted* Acquire(const AudioClipPtr& clip);
    void Release(Converted* converted);
    int TakeChannel();
    void Finish(VoiceId id, bool halt);
    static void Apply(int channel, const VoiceMix& mix);

    std::unordered_map<const AudioClip*, std::unique_ptr<Converted>> converted_;
    std::unordered_map<VoiceId, Voice> voices_;
    std::vector<int> freeChannels_;
    int channelCount_ = 0;
};

}  // namespace Engine
