/*
 * Carries the player's volume and mute settings to two groups of channels and keeps them in the
 * preferences. Setters act on the channels first and then store; getters read the store, so it is
 * the only state that answers for a setting. Construct must come before everything else, since
 * each method uses the preferences pointer it sets, and Initialize then replays the stored
 * settings through the same setters.
 */
#include "ui/audio/AudioController.h"

#include <algorithm>
#include <cmath>

#include "platform/app/Prefs.h"
#include "platform/di/Container.h"

ENGINE_INJECTABLE(Brevant::UI::AudioManager::AudioController);

namespace Brevant::UI::AudioManager {
namespace {
// The finite check comes first because std::clamp hands NaN back unchanged. Infinity gives 0 as
// well, so a broken value ends in silence and not at full volume.
float Clamp01(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }
}  // namespace

void AudioController::Construct(IAmbientAudioPlayer* ambientAudioPlayer, IBackgroundMusicPlayer* backgroundMusicPlayer,
                                IEffectAudioPlayer* effectAudioPlayer, INpcAudioPlayer* npcAudioPlayer,
                                Engine::Prefs* prefs) {
    ambient_ = ambientAudioPlayer;
    music_ = backgroundMusicPlayer;
    effects_ = effectAudioPlayer;
    voices_ = npcAudioPlayer;
    // The other methods use prefs_ without a null check and rely on this fallback.
    prefs_ = prefs ? prefs : &Engine::Prefs::Shared();
}

void AudioController::Initialize() {
    // Only a stored mute is applied; otherwise the channels' own mute flags are left as they are.
    if (IsMusicMuted()) MuteMusic();
    if (IsEffectMuted()) MuteEffect();
    // Reading and writing back repairs the store: a stored 1.7 returns as 1, and an absent key is
    // created with 1.
    SetMusicVolume(MusicVolume());
    SetEffectVolume(EffectVolume());
}

void AudioController::StoreInt(const char* key, int value) {
    prefs_->SetInt(key, value);
    (void)prefs_->Save();  // a failure is logged by the store, which keeps the value for a later save
}

void AudioController::StoreFloat(const char* key, float value) {
    prefs_->SetFloat(key, value);
    (void)prefs_->Save();
}

float AudioController::MusicVolume() const { return prefs_->GetFloat(kMusicVolume, 1); }

void AudioController::SetMusicVolume(float volume) {
    volume = Clamp01(volume);
    if (ambient_) ambient_->SetVolume(volume);
    if (music_) music_->SetVolume(volume);
    // Stored even when neither channel is there, so the setting holds for the next start.
    StoreFloat(kMusicVolume, volume);
}

float AudioController::EffectVolume() const { return prefs_->GetFloat(kEffectVolume, 1); }

void AudioController::SetEffectVolume(float volume) {
    volume = Clamp01(volume);
    if (effects_) effects_->SetVolume(volume);
    if (voices_) voices_->SetVolume(volume);
    StoreFloat(kEffectVolume, volume);
}

void AudioController::MuteMusic() {
    if (music_) music_->Mute();
    if (ambient_) ambient_->Mute();
    StoreInt(kMusicMuteState, 1);
}

void AudioController::UnmuteMusic() {
    if (music_) music_->Unmute();
    if (ambient_) ambient_->Unmute();
    StoreInt(kMusicMuteState, 0);
}

bool AudioController::IsMusicMuted() const { return prefs_->GetInt(kMusicMuteState, 0) == 1; }

void AudioController::MuteEffect() {
    if (effects_) effects_->Mute();
    if (voices_) voices_->Mute();
    StoreInt(kEffectMuteState, 1);
}

void AudioController::UnmuteEffect() {
    if (effects_) effects_->Unmute();
    if (voices_) voices_->Unmute();
    StoreInt(kEffectMuteState, 0);
}

bool AudioController::IsEffectMuted() const { return prefs_->GetInt(kEffectMuteState, 0) == 1; }

}  // namespace Brevant::UI::AudioManager
