/*
 * Keeps the settings of each playing voice and turns them into the gain and pause flag that the
 * mixer back end plays with. A change to one voice sends that voice's new mix; a change to the
 * master volume or to a pause-all flag sends all of them again. A frame hook moves the mixer on
 * and drops the voices it reports as ended, so the voice table follows the mixer. The live
 * instance is held in a file-wide pointer, set by the constructor and cleared by the destructor.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/app/Application.h"
#include "platform/audio/HeadlessMixer.h"
#include "platform/audio/SdlMixer.h"
#include "platform/core/EngineLog.h"

namespace Engine {
namespace {

AudioSystem* current = nullptr;
VoiceId lastVoiceId = 0;  // process-wide, so a voice id of an earlier system never matches

// Does not return null: when the device cannot be opened, the headless mixer takes its place. That
// is logged as an error if SDL was asked for by name, but only as information under Auto. An unset
// or empty variable counts as "sdl".
std::unique_ptr<AudioMixer> OpenBackend(AudioBackend requested) {
    AudioBackend backend = requested;
    if (backend == AudioBackend::Auto) {
        const char* setting = std::getenv(kAudioBackendVariable);
        // getenv returns null for an unset variable, and a std::string must not be built from
        // null.
        const std::string value = setting ? setting : "";
        if (value == "headless") {
            backend = AudioBackend::Headless;
        } else {
            if (!value.empty() && value != "sdl") {
                LogWarning(std::string("[Audio]") + kAudioBackendVariable + "=\"" + value +
                           "\" is neither \"sdl\" nor \"headless\"; trying the audio device");
            }
            backend = AudioBackend::Sdl;
        }
    }
    if (backend == AudioBackend::Sdl) {
        Result<std::unique_ptr<SdlMixer>> sdl = SdlMixer::Open();
        if (sdl) return std::move(*sdl);
        Log(requested == AudioBackend::Sdl ? LogLevel::Error : LogLevel::Info,
            "[Audio]No audio device (" + std::string(sdl.ErrorText()) +
                "); sound is silent (headless mixer)");
    }
    return std::make_unique<HeadlessMixer>();
}

}  // namespace

AudioSystem::AudioSystem(Application& app, AudioSystemOptions options)
    : AudioSystem(app, OpenBackend(options.backend), options) {}

AudioSystem::AudioSystem(Application& app, std::unique_ptr<AudioMixer> mixer, AudioSystemOptions options)
    : mixer_(std::move(mixer)), options_(options) {
    assert(mixer_ && "AudioSystem needs a mixer");
    assert(!current && "one AudioSystem at a time");
    // Null for any other back end, which is how Headless() tells callers that the mixer is not the
    // silent one.
    headless_ = dynamic_cast<HeadlessMixer*>(mixer_.get());
    current = this;
    Attach(app);
    LogInfo("[Audio]Back end: " + std::string(mixer_->Name()));
}

AudioSystem::~AudioSystem() {
    // Both hooks capture this, so they go first; no frame or pause callback can then reach a
    // system that is being torn down.
    frameHook_.Reset();
    pauseHook_.Reset();
    mixer_->StopAll();
    voices_.clear();
    if (current == this) current = nullptr;
}

AudioSystem& AudioSystem::Current() {
    assert(current && "no AudioSystem exists");
    return *current;
}

AudioSystem* AudioSystem::TryCurrent() {
    return current;
}

void AudioSystem::Attach(Application& app) {
    Time& time = app.GetTime();
    // The hook keeps a reference to the application's Time, so the Application must outlive this
    // system.
    frameHook_ = app.Loop().AddHook(
        FramePhase::EarlyUpdate, [this, &time] { Advance(time.UnscaledDeltaTime()); }, -100);
    if (options_.pauseWithApplication) {
        // Reads the state at the start, so a system made while the application is paused holds its
        // voices from the first one.
        applicationPaused_ = app.IsPaused();
        pauseHook_ = app.AddPauseListener([this](bool paused) {
            if (applicationPaused_ == paused) return;
            applicationPaused_ = paused;
            Remix();
        });
    }
}

void AudioSystem::SetMasterVolume(float volume) {
    // NaN passes through std::clamp unchanged, so values that are not finite are turned into 0
    // first. 1.7 becomes 1, but infinity becomes 0.
    volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    if (volume == masterVolume_) return;
    masterVolume_ = volume;
    Remix();
}

void AudioSystem::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    Remix();
}

VoiceId AudioSystem::Play(const AudioClipPtr& clip, const VoiceRequest& request) {
    if (!clip) return 0;
    // Incremented before use, so the first id is 1 and 0 stays free to mean none. An id is used up
    // even when the mixer refuses the clip.
    const VoiceId id = ++lastVoiceId;
    const Voice v{request.volume, request.muted, request.paused};
    if (!mixer_->Start(id, clip, request.loop, MixOf(v))) return 0;
    voices_.emplace(id, v);
    return id;
}

void AudioSystem::Stop(VoiceId id) {
    // Ids that are 0, unknown or already ended are not in the table, so the mixer is not asked
    // about them.
    if (voices_.erase(id) == 0) return;
    mixer_->Stop(id);
}

void AudioSystem::SetVolume(VoiceId id, float volume, bool muted) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    it->second.volume = volume;
    it->second.muted = muted;
    mixer_->SetMix(id, MixOf(it->second));
}

void AudioSystem::SetPaused(VoiceId id, bool paused) {
    auto it = voices_.find(id);
    if (it == voices_.end() || it->second.paused == paused) return;
    it->second.paused = paused;
    mixer_->SetMix(id, MixOf(it->second));
}

bool AudioSystem::IsPaused(VoiceId id) const {
    auto it = voices_.find(id);
    // Reports only the voice's own pause; a voice held by pause-all alone reads as not paused.
    return it != voices_.end() && it->second.paused;
}

double AudioSystem::Position(VoiceId id) const {
    return voices_.count(id) ? mixer_->Position(id) : 0;
}

void AudioSystem::Advance(double unscaledSeconds) {
    std::vector<VoiceId> ended;
    mixer_->Advance(unscaledSeconds, ended);
    for (VoiceId id : ended) voices_.erase(id);
}

// The stored volume is kept as given and clamped only here. Volume 0.4 under a master of 0.5 gives
// a gain of 0.2, and any one of the three pause flags holds the voice.
VoiceMix AudioSystem::MixOf(const Voice& v) const {
    const float volume = std::isfinite(v.volume) ? std::clamp(v.volume, 0.0f, 1.0f) : 0.0f;
    return VoiceMix{v.muted ? 0.0f : volume * masterVolume_, v.paused || paused_ || applicationPaused_};
}

void AudioSystem::Remix() {
    for (const auto& [id, v] : voices_) mixer_->SetMix(id, MixOf(v));
}

}  // namespace Engine
