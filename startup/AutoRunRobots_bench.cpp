// The play-through robots in the headless game over the sample content, at 1080 x 2340 on the
// software renderer ("LazyManMode" = 1 through the console's option):
//   - BM_RobotsPlayTheSampleStory: a new player's story played by the robots alone to its end
//     (the acquisition pop-ups closed by taps); reported: frames and game seconds it took, and
//     the wall time per play-through;
//   - BM_DesktopFrameWithTheRobotsIdle: one desktop frame, drawn in full, after the story, the
//     ten robots running with nothing left to do.
// Developer builds only.

#if GAME_DEVELOPER_BUILD

#include <cstdint>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "debug/AutoRunRobot.h"
#include "debug/DebugConsole.h"
#include "framework/inventory/IItemListGetter.h"
#include "logic/contact/ItemContact.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/events/testing/PointerDriver.h"
#include "startup/testing/PhoneBenchWorld.h"
#include "startup/testing/StoryPlayer.h"
#include "ui/widgets/ItemWidgets.h"

namespace {

using Brevant::Installers::Testing::GameSession;
using Brevant::Installers::Testing::StoryPlayer;
using Robot = Brevant::EditorOnly::DebuggingUtils::AutoRunRobot;

bool SwitchOn(GameSession& game) {
    auto& console = game.Resolve<Brevant::UI::Debugging::DebugConsole>();
    if (!console.IsOn()) console.SwitchOn();
    return console.Registry().Press("雀信场景对话懒人模式", "开启");
}

bool StoryEnded(GameSession& game, StoryPlayer& story) {
    for (std::int32_t id : {StoryPlayer::kS1, StoryPlayer::kS2, StoryPlayer::kS3, StoryPlayer::kS6, StoryPlayer::kS7,
                            StoryPlayer::kS4, StoryPlayer::kS5})
        if (story.State(id) != Brevant::Defined::ScheduleState::Finished) return false;
    if (!game.Inventory().HasItem(StoryPlayer::kTip)) return false;
    std::vector<Brevant::BusinessLogic::VornChat::Contact::ItemContact*> contacts;
    game.Resolve<TK::GameBase::IItemListGetter>().GetItems(contacts);
    for (auto* contact : contacts)
        if (contact->TryGetUnfinishedSession()) return false;
    return true;
}

// Frames of 1/60 s until the story's end (at most ten minutes of game time); the frames it took,
// 0 when it did not end.
long long PlayToTheEnd(GameSession& game) {
    StoryPlayer story(game);
    Engine::Testing::PointerDriver pointer;
    long long frames = 0;
    for (int second = 0; second < 600; ++second) {
        if (StoryEnded(game, story)) return frames;
        game.Frames(60);
        frames += 60;
        // The acquisition pop-up waits for a tap no robot gives.
        for (auto* dialog : Engine::FindObjectsOfType<Brevant::UI::UICommonAcquireItem>()) {
            if (dialog->IsActiveAndEnabled() && dialog->btnHideDefault.Get()) {
                pointer.Tap(dialog->btnHideDefault.Get()->GetGameObject());
                frames += 2;
            }
        }
    }
    return StoryEnded(game, story) ? frames : 0;
}

void BM_RobotsPlayTheSampleStory(benchmark::State& state) {
    long long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<Brevant::Installers::Testing::PhoneBenchWorld>(0);
        if (!world->Opened() || !SwitchOn(*world->game)) {
            state.SkipWithError("the game did not open");
            state.ResumeTiming();
            break;
        }
        state.ResumeTiming();
        frames = PlayToTheEnd(*world->game);
        state.PauseTiming();
        world.reset();  // the closing save is not the play-through's
        state.ResumeTiming();
        if (frames == 0) {
            state.SkipWithError("the robots did not end the story");
            break;
        }
    }
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["game_s"] = static_cast<double>(frames) / 60;
}
BENCHMARK(BM_RobotsPlayTheSampleStory)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_DesktopFrameWithTheRobotsIdle(benchmark::State& state) {
    Brevant::Installers::Testing::PhoneBenchWorld world(0);
    if (!world.Opened() || !SwitchOn(*world.game) || PlayToTheEnd(*world.game) == 0) {
        state.SkipWithError("the robots did not end the story");
        return;
    }
    world.game->Seconds(5, 1.0 / 60);  // the last pop-ups gone
    std::size_t running = 0;
    for (Robot* robot : Engine::FindObjectsOfType<Robot>(true)) running += robot->IsRunning();
    for (auto _ : state) {
        world.frame.Clear({0, 0, 0, 255});
        world.game->Frame();
        world.renderer.Render(world.frame);
        benchmark::DoNotOptimize(world.frame.GetPixel(540, 1170));
    }
    state.counters["robots_running"] = static_cast<double>(running);
}
BENCHMARK(BM_DesktopFrameWithTheRobotsIdle)->Unit(benchmark::kMillisecond);

}  // namespace

#endif  // GAME_DEVELOPER_BUILD
