/*
 * Plays clips through SDL_mixer, giving each voice one mixer channel and a share in a
 * device-format copy of its clip. Start acquires the copy, takes a free channel, sets the volume
 * and begins playback, and gives back what it took when a later step fails. Voices leave through
 * Finish, whether stopped by the caller or found idle by Advance, which frees the channel and
 * drops the copy's user count. Positions and natural ends are updated only in Advance, so it has
 * to be called regularly.
 */
#include "platform/audio/SdlMixer.h"

#include <algorithm>
#include <cmath>

#include <SDL2/SDL_mixer.h>

#include "platform/audio/SdlAudio.h"
#include "platform/core/EngineLog.h"

namespace Engine {
namespace {

constexpr int kInitialChannels = 16;
constexpr int kMaxChannels = 256;

}  // namespace

// A failed OpenDevice returns before an SdlMixer exists, so the destructor's CloseDevice runs only
// after a successful open.
Result<std::unique_ptr<SdlMixer>> SdlMixer::Open(const Options& options) {
    ENGINE_TRY_STATUS(SdlAudio::OpenDevice(options.driver));
    std::unique_ptr<SdlMixer> mixer(new SdlMixer());
    mixer->channelCount_ = Mix_AllocateChannels(kInitialChannels);
    // Pushed from high to low because TakeChannel pops the back, so channel 0 is handed out first.
    for (int c = mixer->channelCount_ - 1; c >= 0; --c) mixer->freeChannels_.push_back(c);
    return mixer;
}

SdlMixer::~SdlMixer() {
    // The channels are halted and their chunks freed while the device is still open.
    StopAll();
    converted_.clear();
    SdlAudio::CloseDevice();
}

bool SdlMixer::Start(VoiceId id, const AudioClipPtr& clip, bool loop, const VoiceMix& mix) {
    if (!clip || id == 0 || voices_.count(id)) return false;
    Converted* converted = Acquire(clip);
    if (!converted) return false;
    const int channel = TakeChannel();
    if (channel < 0) {
        LogWarning("[Audio]All " + std::to_string(kMaxChannels) + " mixer channels are busy; \"" +
                   clip->Name() + "\" is not played");
        Release(converted);
        return false;
    }
    // The volume is set before playback so the first samples are not mixed at the channel's
    // previous level. Pausing waits until after Mix_PlayChannel, because Mix_Pause does nothing to
    // an idle channel.
    Apply(channel, VoiceMix{mix.gain, false});
    if (Mix_PlayChannel(channel, converted->chunk, loop ? -1 : 0) < 0) {
        LogWarning("[Audio]Cannot play \"" + clip->Name() + "\": " + Mix_GetError());
        freeChannels_.push_back(channel);
        Release(converted);
        return false;
    }
    if (mix.paused) Mix_Pause(channel);
    voices_.emplace(id, Voice{channel, converted, loop, mix, 0});
    return true;
}

void SdlMixer::Stop(VoiceId id) {
    Finish(id, true);
}

void SdlMixer::SetMix(VoiceId id, const VoiceMix& mix) {
    auto it = voices_.find(id);
    if (it == voices_.end() || it->second.mix == mix) return;
    it->second.mix = mix;
    Apply(it->second.channel, mix);
}

double SdlMixer::Position(VoiceId id) const {
    auto it = voices_.find(id);
    return it == voices_.end() ? 0 : it->second.position;
}

void SdlMixer::Advance(double seconds, std::vector<VoiceId>& ended) {
    std::vector<VoiceId> done;
    for (auto& [id, v] : voices_) {
        if (!v.mix.paused && seconds > 0) {
            const double length = v.converted->clip->Length();
            v.position += seconds;
            if (v.loop && length > 0) {
                // A 2 second loop at 1.9 advanced by 0.3 wraps from 2.2 to 0.2.
                v.position = std::fmod(v.position, length);
            } else {
                v.position = std::min(v.position, length);
            }
        }
        // A paused channel still counts as playing, so a paused voice is not reported as ended.
        // Ids are collected first because Finish erases from voices_, which this loop is walking.
        if (Mix_Playing(v.channel) == 0) done.push_back(id);
    }
    std::sort(done.begin(), done.end());  // start order, whatever the map's order
    for (VoiceId id : done) {
        Finish(id, false);
        ended.push_back(id);
    }
}

void SdlMixer::StopAll() {
    while (!voices_.empty()) Finish(voices_.begin()->first, true);
}

SdlMixer::Converted* SdlMixer::Acquire(const AudioClipPtr& clip) {
    auto it = converted_.find(clip.get());
    if (it == converted_.end()) {
        Result<std::vector<std::uint8_t>> bytes =
            SdlAudio::ConvertForDevice(clip->Samples(), clip->SampleRate(), clip->Channels());
        if (!bytes) {
            LogWarning("[Audio]Cannot play \"" + clip->Name() + "\": " + std::string(bytes.ErrorText()));
            return nullptr;
        }
        auto converted = std::make_unique<Converted>();
        converted->bytes = std::move(*bytes);
        converted->clip = clip;
        // SDL_mixer refuses an empty buffer; one silent frame stands in and ends at once.
        if (converted->bytes.empty()) converted->bytes.assign(4, 0);
        // The chunk points into bytes without copying them, so the vector must stay unchanged for
        // as long as the chunk lives.
        converted->chunk =
            Mix_QuickLoad_RAW(converted->bytes.data(), static_cast<Uint32>(converted->bytes.size()));
        if (!converted->chunk) {
            LogWarning("[Audio]Cannot play \"" + clip->Name() + "\": " + Mix_GetError());
            return nullptr;
        }
        // The map holds a pointer to each Converted, so a rehash does not move it and voices can
        // keep the raw pointer.
        it = converted_.emplace(clip.get(), std::move(converted)).first;
    }
    ++it->second->users;
    return it->second.get();
}

void SdlMixer::Release(Converted* converted) {
    if (--converted->users > 0) return;
    // The channel using it has been halted, so SDL_mixer no longer reads the buffer.
    Mix_FreeChunk(converted->chunk);
    converted_.erase(converted->clip.get());
}

int SdlMixer::TakeChannel() {
    if (freeChannels_.empty() && channelCount_ < kMaxChannels) {
        // Doubles the channels on demand, 16 to 32 and so on up to 256. Channels already playing
        // keep their numbers; only the new ones join the free list.
        const int grown = Mix_AllocateChannels(std::min(channelCount_ * 2, kMaxChannels));
        for (int c = grown - 1; c >= channelCount_; --c) freeChannels_.push_back(c);
        channelCount_ = grown;
    }
    if (freeChannels_.empty()) return -1;
    const int channel = freeChannels_.back();
    freeChannels_.pop_back();
    return channel;
}

void SdlMixer::Finish(VoiceId id, bool halt) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    // Copied because the erase destroys the map's Voice, and its channel and clip copy are still
    // needed below.
    const Voice v = it->second;
    voices_.erase(it);
    if (halt) Mix_HaltChannel(v.channel);
    Mix_Resume(v.channel);  // a paused channel would stay paused for the next voice
    freeChannels_.push_back(v.channel);
    Release(v.converted);
}

void SdlMixer::Apply(int channel, const VoiceMix& mix) {
    const float gain = std::clamp(mix.gain, 0.0f, 1.0f);
    // MIX_MAX_VOLUME is 128, so a gain of 0.5 gives 64, while 1.7 is clamped to 1 and gives 128.
    Mix_Volume(channel, static_cast<int>(std::lround(gain * MIX_MAX_VOLUME)));
    if (mix.paused) {
        Mix_Pause(channel);
    } else {
        Mix_Resume(channel);
    }
}

}  // namespace Engine
