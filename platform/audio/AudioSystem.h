#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/app/HookList.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/Forward.h"

namespace Engine {

class Application;

enum class AudioBackend {
    // Headless when the PHONESTORY_AUDIO variable says "headless" or no device opens; else SDL.
    Auto,
    Sdl,
    Headless,
};

// Environment variable that decides the back end of AudioBackend::Auto: "headless" or "sdl".
inline constexpr const char* kAudioBackendVariable = "PHONESTORY_AUDIO";

struct AudioSystemOptions {
    AudioBackend backend = AudioBackend::Auto;
    // Pause-all while the application is paused (sent to the background).
    bool pauseWithApplication = true;
};

// The sound of the running game: one mixer back end, the listener's master volume,
// pause-all, and the voices that audio sources play. Made once after the Application (the
// game in main, tests through Testing::AudioTest) and reachable as AudioSystem::Current().
// Each frame, before components update (EarlyUpdate), positions move on by the frame's
// unscaled time and voices that reached their end are dropped, so a source reads as stopped
// in the frame its clip ended. Main thread only.
class AudioSystem {
public:
    // Picks and opens the back end now (see AudioBackend).
    explicit AudioSystem(Application& app, AudioSystemOptions options = {});
    // With a given back end (tests with their own mixer).
    AudioSystem(Application& app, std::unique_ptr<AudioMixer> mixer, AudioSystemOptions options = {});
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    static AudioSystem& Current();
    static AudioSystem* TryCurrent();

    AudioMixer& Mixer() { return *mixer_; }
    // The silent back end, or null when sound is real.
    HeadlessMixer* Headless() { return headless_; }
    std::string_view BackendName() const { return mixer_->Name(); }

    // The listener's volume, 0..1 (clamped), applied on top of every source.
    float MasterVolume() const { return masterVolume_; }
    void SetMasterVolume(float volume);
    // Pause-all: every voice holds until resumed; sources keep their own pause state.
    bool IsPaused() const { return paused_; }
    void SetPaused(bool paused);
    bool IsApplicationPaused() const { return applicationPaused_; }

    // ---- voices (audio sources use these) ----
    struct VoiceRequest {
        float volume = 1;  // before the master volume; 0..1 after scaling
        bool muted = false;
        bool paused = false;
        bool loop = false;
    };
    // 0 when it cannot play.
    VoiceId Play(const AudioClipPtr& clip, const VoiceRequest& request);
    void Stop(VoiceId id);
    void SetVolume(VoiceId id, float volume, bool muted);
    void SetPaused(VoiceId id, bool paused);
    bool IsActive(VoiceId id) const { return voices_.count(id) != 0; }
    bool IsPaused(VoiceId id) const;
    double Position(VoiceId id) const;
    std::size_t ActiveVoiceCount() const { return voices_.size(); }

    // One frame's worth of playing; the frame loop calls it.
    void Advance(double unscaledSeconds);

private:
    struct Voice {
        float volume;
        bool muted;
        bool paused;
    };
    VoiceMix MixOf(const Voice& v) const;
    void Remix();
    void Attach(Application& app);

    std::unique_ptr<AudioMixer> mixer_;
    HeadlessMixer* headless_ = nullptr;
    AudioSystemOptions options_;
    std::unordered_map<VoiceId, Voice> voices_;
    float masterVolume_ = 1;
    bool paused_ = false;
    bool applicationPaused_ = false;
    HookConnection frameHook_;
    HookConnection pauseHook_;
};

}  // namespace Engine
