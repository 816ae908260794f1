/*
 * Sets up audio for a test in two layers. SetUp makes what lasts for the whole test, such as the
 * mixer, preferences, tween driver and prototype, while Build makes what Restart replaces: the
 * container, the signal connection and the audio object. End undoes Build, and TearDown calls it
 * before the longer-lived parts go.
 */
#include "ui/testing/AudioProject.h"

#include <gtest/gtest.h>

#include "platform/audio/AudioClip.h"
#include "platform/content/TemplateLoader.h"
#include "platform/di/SignalBus.h"
#include "platform/scene/SceneManager.h"
#include "platform/tween/TweenManager.h"
#include "ui/audio/AudioBindings.h"
#include "ui/audio/AudioSignals.h"

namespace Brevant::UI::Testing {

void AudioProjectTest::SetUp() {
    UiTest::SetUp();
    audio_ = std::make_unique<Engine::AudioSystem>(App(), Engine::AudioSystemOptions{.backend = Engine::AudioBackend::Headless});
    // `clips` is searched at each lookup, so a test can fill it after SetUp. The lambda captures
    // this, so TearDown has to put the previous resolver back.
    previousResolver_ = Engine::AudioClip::SetResolver([this](std::string_view key) -> Engine::AudioClipPtr {
        const auto found = clips.find(std::string(key));
        return found != clips.end() ? found->second : nullptr;
    });
    prefs_ = std::make_unique<Engine::Prefs>(folder_ / "prefs.json");
    tweens_ = std::make_unique<Engine::TweenDriver>(App().Loop(), App().GetTime(), Engine::TweenManager::Default());
    const std::string file = GAME_SOURCE_DIR "/content/ui/audio/AudioChannels.json";
    auto built = Engine::TemplateLoader::Build(Engine::Testing::TempFolder::ReadBytes(file), file, nullptr);
    ASSERT_TRUE(built) << built.ErrorText();
    prototype_ = Engine::Ref<Engine::GameObject>(dynamic_cast<Engine::GameObject*>(built->Get()));
    ASSERT_TRUE(prototype_.Get());
    Build();
}

void AudioProjectTest::TearDown() {
    End();
    // The default manager outlives the fixture; tweens left in it would carry over into the next
    // test.
    Engine::TweenManager::Default().KillAll();
    tweens_.reset();
    Engine::AudioClip::SetResolver(std::move(previousResolver_));
    audio_.reset();
    UiTest::TearDown();
}

void AudioProjectTest::Build() {
    container_ = std::make_unique<Engine::Container>();
    Engine::SignalBus& bus = container_->InstallSignalBus();
    AudioManager::DeclareAudioManagerSignals(bus);
    // Connected before the audio bindings are installed and the container starts, so signals sent
    // during either are recorded too.
    ambience_ = bus.Connect<AudioManager::OnPlayAmbientAudioSignal>([this](const AudioManager::OnPlayAmbientAudioSignal& s) {
        ambienceSignals.push_back(s.Clip ? s.Clip->Name() : std::string());
    });
    container_->Bind<Engine::Prefs>().FromInstance(prefs_.get());
    // The function stays set, so a Restart applies it again.
    if (extraBindings) extraBindings(*container_);
    audioObject_ = Engine::Ref<Engine::GameObject>(AudioManager::InstallAudioBindings(*container_, prototype_.Get()));
    container_->Start();
}

void AudioProjectTest::End() {
    ambience_ = {};
    // There may be no object: a failed assertion in SetUp returns before Build, and TearDown still
    // runs.
    if (Engine::GameObject* object = audioObject_.Get()) Engine::DestroyImmediate(*object);
    container_.reset();
}

// ambienceSignals is not cleared, so its record runs on across the restart.
void AudioProjectTest::Restart() {
    End();
    Build();
}

}  // namespace Brevant::UI::Testing
