/*
 * Makes clips from raw or encoded sound and finds them by key. Decode picks a decoder from the
 * bytes and passes the PCM on to FromPcm, so decoded sound meets the same range checks as samples
 * given directly. Resolve asks the one function that SetResolver installs for the whole process,
 * and logs a warning whenever it returns null.
 */
#include "platform/audio/AudioClip.h"

#include <utility>

#include "platform/audio/SdlAudio.h"
#include "platform/core/EngineLog.h"

namespace Engine {
namespace {

// Built on first use, so SetResolver works even during static initialisation elsewhere. It starts
// empty, which Resolve tests for.
AudioClip::Resolver& InstalledResolver() {
    static AudioClip::Resolver resolver;
    return resolver;
}

std::string ClipContext(std::string_view name) {
    return "audio clip \"" + std::string(name) + "\"";
}

}  // namespace

Result<AudioClipPtr> AudioClip::FromPcm(std::string name, int sampleRate, int channels,
                                        std::vector<std::int16_t> samples) {
    if (sampleRate < 1 || sampleRate > 384000) {
        return Error(ClipContext(name) + ": sample rate " + std::to_string(sampleRate) + " is not 1..384000");
    }
    if (channels < 1 || channels > 8) {
        return Error(ClipContext(name) + ": channel count " + std::to_string(channels) + " is not 1..8");
    }
    // The channel check must come first, or this would divide by zero. Three samples in two
    // channels leave one over and are refused; no samples at all pass.
    if (samples.size() % static_cast<std::size_t>(channels) != 0) {
        return Error(ClipContext(name) + ": " + std::to_string(samples.size()) +
                     " samples are no whole number of frames of " + std::to_string(channels) + " channels");
    }
    return std::make_shared<const AudioClip>(Token{}, std::move(name), sampleRate, channels,
                                             std::move(samples));
}

Result<AudioClipPtr> AudioClip::Decode(std::string name, ByteSpan bytes) {
    if (bytes.empty()) return Error(ClipContext(name) + ": no data");
    Result<SdlAudio::Pcm> pcm =
        SdlAudio::LooksLikeWav(bytes) ? SdlAudio::DecodeWav(bytes) : SdlAudio::DecodeWithMixer(bytes);
    if (!pcm) return pcm.GetError().WithContext(ClipContext(name));
    // The name is moved only here, because the error return above still needs it.
    return FromPcm(std::move(name), pcm->sampleRate, pcm->channels, std::move(pcm->samples));
}

AudioClip::Resolver AudioClip::SetResolver(Resolver resolver) {
    return std::exchange(InstalledResolver(), std::move(resolver));
}

AudioClipPtr AudioClip::Resolve(std::string_view key) {
    const Resolver& resolver = InstalledResolver();
    if (!resolver) {
        LogWarning("[Audio]No audio clip resolver is installed; clip \"" + std::string(key) +
                   "\" stays empty");
        return nullptr;
    }
    AudioClipPtr clip = resolver(key);
    if (!clip) LogWarning("[Audio]Unknown audio clip \"" + std::string(key) + "\"");
    return clip;
}

}  // namespace Engine
