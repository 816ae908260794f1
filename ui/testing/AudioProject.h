#pragma once

// A UI test of what sounds: the phone-sized canvas of UiTest, the silent mixer, the game's tween
// manager driven by the frames, clip keys resolving to the clips a test puts in `clips`, and a
// container with the signal bus and the audio channels copied from the game's own audio object
// (content/ui/audio/AudioChannels.json) over preferences in a temporary folder. Restart() ends
// the container and the audio object and builds both again over the same preferences, as a new
// game does.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/Prefs.h"
#include "platform/app/TweenDriver.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/HeadlessMixer.h"
#include "platform/audio/testing/AudioTest.h"
#include "platform/device/testing/TempFolder.h"
#include "platform/di/Container.h"
#include "platform/di/SignalConnection.h"
#include "platform/ui/testing/UiTestScene.h"
#include "ui/audio/AudioChannels.h"
#include "ui/audio/AudioController.h"

namespace Brevant::UI::Testing {

class AudioProjectTest : public Engine::Testing::UiTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Ends the container and the audio object, then builds them again; `prefs` are kept.
    void Restart();
    // Extra bindings of the next build, before the container starts.
    std::function<void(Engine::Container&)> extraBindings;

    Engine::HeadlessMixer& Mixer() { return *audio_->Headless(); }
    Engine::Container& Project() { return *container_; }
    // What clip keys resolve to (a key that is not here resolves to nothing).
    std::map<std::string, Engine::AudioClipPtr> clips;
    Engine::Prefs& Prefs() { return *prefs_; }
    Engine::GameObject& AudioObject() { return *audioObject_.Get(); }
    AudioManager::AudioController& Controller() { return Project().Resolve<AudioManager::AudioController>(); }
    AudioManager::EffectPlayer& Effects() { return Project().Resolve<AudioManager::EffectPlayer>(); }
    AudioManager::BackgroundMusicPlayer& Music() { return Project().Resolve<AudioManager::BackgroundMusicPlayer>(); }
    AudioManager::AmbientAudioPlayer& Ambience() { return Project().Resolve<AudioManager::AmbientAudioPlayer>(); }
    AudioManager::NpcAudioPlayer& Voices() { return Project().Resolve<AudioManager::NpcAudioPlayer>(); }
    // The source a channel plays through.
    static Engine::AudioSource& SourceOf(Engine::Component& channel) {
        return *channel.GetGameObject().GetComponent<Engine::AudioSource>();
    }

    // The clips the ambience signal carried, in order (empty names for silence).
    std::vector<std::string> ambienceSignals;

private:
    void Build();
    void End();

    Engine::Testing::TempFolder folder_;
    std::unique_ptr<Engine::AudioSystem> audio_;
    Engine::AudioClip::Resolver previousResolver_;
    std::unique_ptr<Engine::Prefs> prefs_;
    std::unique_ptr<Engine::TweenDriver> tweens_;
    std::unique_ptr<Engine::Container> container_;
    Engine::Ref<Engine::GameObject> prototype_;
    Engine::Ref<Engine::GameObject> audioObject_;
    Engine::SignalConnection ambience_;
};

}  // namespace Brevant::UI::Testing
