#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/Forward.h"
#include "platform/core/Result.h"
#include "platform/io/Bytes.h"

namespace Engine {

// A sound asset: a name and decoded PCM (interleaved signed 16-bit samples at the
// clip's own rate and channel count). Immutable once made and shared by pointer;
// a clip's identity is its object (two loads of one file are two clips).
//
// The asset database makes clips with one of:
//   AudioClip::Decode("Sounds/click", bytes)   file bytes: WAV (any PCM, float, ADPCM), and OGG,
//                                               MP3, FLAC, ... through SDL_mixer; main thread only
//   AudioClip::FromPcm("beep", 44100, 1, samples)
// and installs AudioClip::SetResolver so that clip keys authored in templates resolve.
class AudioClip {
    struct Token {};

public:
    // Interleaved samples; refused when the rate is not 1..384000 Hz, the channels not 1..8,
    // or the sample count not a whole number of frames.
    static Result<AudioClipPtr> FromPcm(std::string name, int sampleRate, int channels,
                                        std::vector<std::int16_t> samples);
    // Decodes a whole encoded file now. WAV needs no audio device; other formats go through
    // SDL_mixer, which is opened on SDL's silent "dummy" driver for the call when no mixer is
    // open (headless runs). Damaged or unknown data is an Error naming the clip.
    static Result<AudioClipPtr> Decode(std::string name, ByteSpan bytes);

    const std::string& Name() const { return name_; }
    int SampleRate() const { return sampleRate_; }
    int Channels() const { return channels_; }
    // Samples per channel.
    std::int64_t FrameCount() const { return static_cast<std::int64_t>(samples_.size()) / channels_; }
    // Seconds.
    double Length() const { return static_cast<double>(FrameCount()) / sampleRate_; }
    const std::vector<std::int16_t>& Samples() const { return samples_; }

    // Clip keys authored in templates (an audio source's "clip") are turned into clips by the
    // resolver the asset database installs. Returns the previous resolver.
    using Resolver = std::function<AudioClipPtr(std::string_view key)>;
    static Resolver SetResolver(Resolver resolver);
    // The clip for a key; null (with a warning) when no resolver is installed or it knows no such clip.
    static AudioClipPtr Resolve(std::string_view key);

    AudioClip(Token, std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples)
        : name_(std::move(name)),
          sampleRate_(sampleRate),
          channels_(channels),
          samples_(std::move(samples)) {}

private:
    std::string name_;
    int sampleRate_;
    int channels_;
    std::vector<std::int16_t> samples_;
};

}  // namespace Engine
