/*
 * Decodes audio bytes to 16-bit PCM, converts PCM to the open device's format, and opens and
 * closes that device. WAV data goes through SDL alone; DecodeWithMixer uses SDL_mixer, which needs
 * an open device, so it opens a dummy one for the call if there is none. Both decoders end in
 * ToPcm, and the format changes share Convert. The device is state shared across the process, so
 * its format is asked of SDL_mixer each time instead of being stored here.
 */
#include "platform/audio/SdlAudio.h"

#include <cstring>
#include <optional>

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

namespace Engine::SdlAudio {
namespace {

std::string SdlError(std::string_view what) {
    const char* e = SDL_GetError();
    return std::string(what) + ": " + (e && *e ? e : "unknown SDL error");
}

// Converts whole buffers between formats with SDL_AudioCVT.
Result<std::vector<std::uint8_t>> Convert(const std::uint8_t* data, std::size_t length,
                                          SDL_AudioFormat fromFormat, int fromChannels, int fromRate,
                                          SDL_AudioFormat toFormat, int toChannels, int toRate) {
    SDL_AudioCVT cvt;
    // Negative means the conversion is not possible, 0 that the formats already match, and
    // positive that there is work to do.
    const int needed = SDL_BuildAudioCVT(&cvt, fromFormat, static_cast<Uint8>(fromChannels), fromRate,
                                         toFormat, static_cast<Uint8>(toChannels), toRate);
    if (needed < 0) return Error(SdlError("cannot convert the audio format"));
    // SDL converts in place and counts in int, so the enlarged buffer must fit as well. With a
    // len_mult of 4, the longest input accepted is 536870911 bytes.
    if (length > static_cast<std::size_t>(INT32_MAX / (cvt.len_mult > 0 ? cvt.len_mult : 1))) {
        return Error("audio data too long to convert");
    }
    std::vector<std::uint8_t> buffer(length * static_cast<std::size_t>(cvt.len_mult > 0 ? cvt.len_mult : 1));
    if (length > 0) std::memcpy(buffer.data(), data, length);
    if (needed == 0 || length == 0) {
        buffer.resize(length);
        return buffer;
    }
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(length);
    if (SDL_ConvertAudio(&cvt) != 0) return Error(SdlError("audio conversion failed"));
    // The buffer was sized for the largest stage of the conversion; len_cvt is how much of it
    // holds the result.
    buffer.resize(static_cast<std::size_t>(cvt.len_cvt));
    return buffer;
}

Result<Pcm> ToPcm(const std::uint8_t* data, std::size_t length, SDL_AudioFormat format, int channels,
                  int rate) {
    if (channels < 1 || channels > 8) return Error("unsupported channel count " + std::to_string(channels));
    if (rate < 1 || rate > 384000) return Error("unsupported sample rate " + std::to_string(rate));
    // Only the sample format changes; channels and rate are the same on both sides, so nothing is
    // resampled or mixed down.
    ENGINE_TRY(std::vector<std::uint8_t> bytes,
               Convert(data, length, format, channels, rate, AUDIO_S16SYS, channels, rate));
    const std::size_t frameBytes = sizeof(std::int16_t) * static_cast<std::size_t>(channels);
    Pcm pcm;
    pcm.sampleRate = rate;
    pcm.channels = channels;
    // Integer division drops an incomplete last frame. Ten bytes of stereo hold 10 / 4 = 2 whole
    // frames, so 4 samples are kept.
    pcm.samples.resize(bytes.size() / frameBytes * static_cast<std::size_t>(channels));
    if (!pcm.samples.empty()) std::memcpy(pcm.samples.data(), bytes.data(), pcm.samples.size() * 2);
    return pcm;
}

// Sets SDL's audio driver hint for the scope of an init call and puts the old value back.
class DriverHint {
public:
    // An empty name leaves the hint alone, and the destructor then does nothing either.
    explicit DriverHint(std::string_view driver) {
        if (driver.empty()) return;
        // Copied into a string because SDL may free the old value when the hint is set again.
        if (const char* old = SDL_GetHint(SDL_HINT_AUDIODRIVER)) previous_ = old;
        active_ = true;
        SDL_SetHint(SDL_HINT_AUDIODRIVER, std::string(driver).c_str());
    }
    ~DriverHint() {
        if (!active_) return;
        if (previous_) {
            SDL_SetHint(SDL_HINT_AUDIODRIVER, previous_->c_str());
        } else {
            SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        }
    }
    DriverHint(const DriverHint&) = delete;
    DriverHint& operator=(const DriverHint&) = delete;

private:
    bool active_ = false;
    std::optional<std::string> previous_;
};

}  // namespace

bool LooksLikeWav(ByteSpan bytes) {
    // The size test comes first so that both compares stay inside the data; WAVE starts at byte 8,
    // after the tag and a four-byte length.
    return bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 &&
           std::memcmp(bytes.data() + 8, "WAVE", 4) == 0;
}

Result<Pcm> DecodeWav(ByteSpan bytes) {
    if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) return Error("WAV data too long");
    // SDL reads from the caller's memory without copying it, so the bytes must stay alive until
    // loading is done.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return Error(SdlError("cannot read the WAV data"));
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // The 1 makes SDL close the reader, on failure too, so no path here has to do it.
    if (!SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &length)) return Error(SdlError("damaged WAV data"));
    Result<Pcm> pcm = ToPcm(buffer, length, spec.format, spec.channels, spec.freq);
    // ToPcm has copied the samples by now, so SDL's buffer is released whether or not that
    // succeeded.
    SDL_FreeWAV(buffer);
    return pcm;
}

Result<Pcm> DecodeWithMixer(ByteSpan bytes) {
    if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) return Error("audio data too long");
    // Remembers whether the device was opened here, so that a device the game is already using is
    // left open at the end.
    const bool opened = !IsMixerOpen();
    if (opened) {
        if (Status s = OpenDevice("dummy"); !s) return s.GetError().WithContext("no decoder available");
    }
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    // Mix_LoadWAV_RW converts to the device's format while loading, so the chunk must be read with
    // the device's rate, format and channels, not the file's.
    Mix_QuerySpec(&rate, &format, &channels);
    Result<Pcm> pcm = Error("unreadable audio data");
    if (SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()))) {
        if (Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1)) {
            pcm = ToPcm(chunk->abuf, chunk->alen, format, channels, rate);
            Mix_FreeChunk(chunk);
        } else {
            pcm = Error(SdlError("unreadable audio data"));
        }
    }
    if (opened) CloseDevice();
    return pcm;
}

Status OpenDevice(std::string_view driver) {
    {
        // The hint matters only while the audio subsystem starts; the scope puts the old value
        // back before the device is opened.
        DriverHint hint(driver);
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return Error(SdlError("cannot start SDL audio"));
    }
    if (Mix_OpenAudio(kDeviceRate, AUDIO_S16SYS, kDeviceChannels, 1024) != 0) {
        // The error text is taken before the subsystem is shut down, as later SDL calls may
        // replace it. The shutdown balances the successful init above.
        Error error(SdlError("cannot open the audio device"));
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return error;
    }
    return {};
}

void CloseDevice() {
    // Closed in the reverse order of OpenDevice, because the mixer's device depends on the audio
    // subsystem.
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool IsMixerOpen() {
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    // Mix_QuerySpec returns how many times the device has been opened, so 0 means it is closed.
    return Mix_QuerySpec(&rate, &format, &channels) != 0;
}

Result<std::vector<std::uint8_t>> ConvertForDevice(const std::vector<std::int16_t>& samples, int sampleRate,
                                                   int channels) {
    int rate = 0;
    Uint16 format = 0;
    int deviceChannels = 0;
    if (Mix_QuerySpec(&rate, &format, &deviceChannels) == 0) return Error("the audio device is not open");
    // Convert works in bytes, so the sample count is multiplied by the sample size. Rate and
    // channels may both change here, unlike in ToPcm.
    return Convert(reinterpret_cast<const std::uint8_t*>(samples.data()),
                   samples.size() * sizeof(std::int16_t), AUDIO_S16SYS, channels, sampleRate, format,
                   deviceChannels, rate);
}

}  // namespace Engine::SdlAudio
