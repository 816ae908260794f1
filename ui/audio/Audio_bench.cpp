// The effect channel under load, on the headless mixer: a frame in which 64 one-shots overlap on
// the effect channel (64 started, the frame stepped, all still playing), and stopping 64 one-shots
// of one clip by Stop(clip) (the timer's pause and resume included). Figures: the README's table.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/app/Application.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/HeadlessMixer.h"
#include "platform/scene/GameObject.h"
#include "ui/audio/AudioChannels.h"

namespace {

using namespace Engine;
using Brevant::UI::AudioManager::EffectPlayer;

struct EffectChannel {
    std::unique_ptr<Application> app;
    std::unique_ptr<AudioSystem> audio;
    EffectPlayer* effects = nullptr;
    std::vector<AudioClipPtr> clips;

    EffectChannel() {
        ApplicationOptions options;
        options.reportLeaks = false;
        app = std::make_unique<Application>(options);
        audio = std::make_unique<AudioSystem>(*app, AudioSystemOptions{.backend = AudioBackend::Headless});
        GameObject& go = GameObject::Create("Effects");
        go.AddComponent<AudioSource>().SetPlayOnAwake(false);
        effects = &go.AddComponent<EffectPlayer>();
        for (int i = 0; i < 8; ++i)
            clips.push_back(AudioClip::FromPcm("click" + std::to_string(i), 1000, 1, std::vector<std::int16_t>(2000)).Value());
    }
    ~EffectChannel() {
        app->Scenes().UnloadAll();
        audio.reset();
    }
};

void BM_SixtyFourOverlappingOneShotsPerFrame(benchmark::State& state) {
    EffectChannel channel;
    for (auto _ : state) {
        for (int i = 0; i < 64; ++i) channel.effects->Play(channel.clips[static_cast<std::size_t>(i) % channel.clips.size()]);
        channel.app->Step(1.0 / 60.0);
        benchmark::DoNotOptimize(channel.audio->ActiveVoiceCount());
        state.PauseTiming();
        channel.effects->StopAll();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SixtyFourOverlappingOneShotsPerFrame);

void BM_StopOneClipsOneShots(benchmark::State& state) {
    EffectChannel channel;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < 64; ++i) channel.effects->Play(channel.clips[0]);
        state.ResumeTiming();
        channel.effects->Stop(channel.clips[0]);
    }
}
BENCHMARK(BM_StopOneClipsOneShots);

}  // namespace
