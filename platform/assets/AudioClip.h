#pragma once

#include <cstdint>
#include <string_view>

#include "platform/assets/Asset.h"
#include "platform/io/Bytes.h"
#include "platform/io/Result.h"

namespace Engine {

enum class AudioFileFormat : std::uint8_t { Wav, Ogg };

// What a sound file's header tells without decoding it.
struct AudioClipInfo {
    AudioFileFormat format = AudioFileFormat::Wav;
    int channels = 0;
    int frequency = 0;          // samples per second
    std::int64_t samples = 0;   // per channel; 0 when the file does not say
    double LengthSeconds() const { return frequency > 0 ? double(samples) / frequency : 0.0; }
};

// Reads the header of a WAV (PCM or float RIFF) or Ogg Vorbis file. A file that is
// neither, or whose header is cut short or inconsistent, is an Error.
Result<AudioClipInfo> ReadAudioClipInfo(ByteSpan bytes);

// A sound file of the content folder: the encoded bytes and basic information. Decoding
// and playback belong to the audio player.
class AudioClip : public Asset {
    ENGINE_TYPE(AudioClip, Asset)

public:
    AudioClip() = default;
    AudioClip(Engine::Bytes bytes, AudioClipInfo info) : bytes_(std::move(bytes)), info_(info) {}

    ByteSpan Bytes() const { return bytes_; }
    const AudioClipInfo& Info() const { return info_; }
    int Channels() const { return info_.channels; }
    int Frequency() const { return info_.frequency; }
    std::int64_t Samples() const { return info_.samples; }
    double Length() const { return info_.LengthSeconds(); }

private:
    Engine::Bytes bytes_;
    AudioClipInfo info_;
};

}  // namespace Engine
