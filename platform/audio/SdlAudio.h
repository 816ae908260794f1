#pragma once

// SDL and SDL_mixer plumbing shared by clip decoding and the SDL back end. Main thread only:
// SDL_mixer keeps one global device.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Result.h"
#include "platform/io/Bytes.h"

struct Mix_Chunk;

namespace Engine::SdlAudio {

struct Pcm {
    int sampleRate = 0;
    int channels = 0;
    std::vector<std::int16_t> samples;  // interleaved
};

// Output format of the device we open.
inline constexpr int kDeviceRate = 44100;
inline constexpr int kDeviceChannels = 2;

bool LooksLikeWav(ByteSpan bytes);
// RIFF/WAVE data through SDL_LoadWAV_RW: needs no device.
Result<Pcm> DecodeWav(ByteSpan bytes);
// Any format SDL_mixer reads (Mix_LoadWAV_RW). Uses the open mixer, or opens one on the
// "dummy" driver for the call.
Result<Pcm> DecodeWithMixer(ByteSpan bytes);

// Opens the audio subsystem and SDL_mixer (44.1 kHz, 16-bit, stereo). `driver` picks an SDL
// audio driver ("dummy" in tests); empty lets SDL choose (SDL_AUDIODRIVER is honoured).
Status OpenDevice(std::string_view driver);
// Pairs with a successful OpenDevice.
void CloseDevice();
bool IsMixerOpen();

// PCM in the open device's format, ready for Mix_QuickLoad_RAW.
Result<std::vector<std::uint8_t>> ConvertForDevice(const std::vector<std::int16_t>& samples, int sampleRate,
                                                   int channels);

}  // namespace Engine::SdlAudio
