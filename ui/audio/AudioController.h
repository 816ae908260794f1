#pragma once

#include "platform/di/Initializable.h"
#include "ui/audio/AudioInterfaces.h"

namespace Engine {
class Prefs;
}

namespace Brevant::UI::AudioManager {

// The player's two audio settings, kept in the preferences and saved after every write:
//   "MusicMuteState"  int, 1 = music and ambience muted (any other value: not muted)
//   "EffectMuteState" int, 1 = effects and voices muted
//   "MusicVolume"     float 0..1 (default 1), music and ambience
//   "EffectVolume"    float 0..1 (default 1), effects and voices
// The mute states are read from the preferences, not from the channels. Initialize (at the
// project container's start) applies the stored states and volumes to the channels and stores
// the volumes again, clamped. Missing channels (a project without the audio object) are skipped.
class AudioController : public IAudioController, public Engine::IInitializable {
    ENGINE_TYPE(AudioController, IAudioController, Engine::IInitializable)
public:
    static constexpr const char* kMusicMuteState = "MusicMuteState";
    static constexpr const char* kEffectMuteState = "EffectMuteState";
    static constexpr const char* kMusicVolume = "MusicVolume";
    static constexpr const char* kEffectVolume = "EffectVolume";

    // Prefs null: the shared store.
    void Construct(IAmbientAudioPlayer* ambientAudioPlayer, IBackgroundMusicPlayer* backgroundMusicPlayer,
                   IEffectAudioPlayer* effectAudioPlayer, INpcAudioPlayer* npcAudioPlayer, Engine::Prefs* prefs);
    void Initialize() override;

    float MusicVolume() const override;
    void SetMusicVolume(float volume) override;
    float EffectVolume() const override;
    void SetEffectVolume(float volume) override;
    void MuteMusic() override;
    void UnmuteMusic() override;
    bool IsMusicMuted() const override;
    void MuteEffect() override;
    void UnmuteEffect() override;
    bool IsEffectMuted() const override;

private:
    void StoreInt(const char* key, int value);
    void StoreFloat(const char* key, float value);

    ChannelHandle<IAmbientAudioPlayer> ambient_;
    ChannelHandle<IBackgroundMusicPlayer> music_;
    ChannelHandle<IEffectAudioPlayer> effects_;
    ChannelHandle<INpcAudioPlayer> voices_;
    Engine::Prefs* prefs_ = nullptr;
};

}  // namespace Brevant::UI::AudioManager
