// The whole sample story played headless, as its end-to-end test plays it: a new player's first
// run to S4's ending, then a second run over the same archive folder that replays the finished
// prefix, replays S4 and plays S5 to the final tip. One iteration is both runs, each from the
// content to the login, with the frames the chats' delivery takes (about 20 s of game time
// stepped in 0.25 s frames). Reported: wall time per play-through, and peak_MiB, the highest
// over the iterations of the peak resident size during a play-through above what was resident
// before it (the heap's free pages given back and the peak mark lowered first, so that each
// play-through counts as a fresh one).

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>

#include "framework/testing/BenchMemory.h"
#include "framework/testing/QuietLog.h"
#include "platform/app/DataFolders.h"
#include "platform/device/testing/TempFolder.h"
#include "startup/testing/GameSession.h"
#include "startup/testing/StoryPlayer.h"

namespace {

using Brevant::Installers::Testing::GameSession;
using Brevant::Installers::Testing::GameSessionOptions;
using Brevant::Installers::Testing::StoryPlayer;

using TK::Testing::ResetPeakRss;
using TK::Testing::StatusKb;

bool PlayThrough(const std::filesystem::path& folder) {
    {
        GameSession game(folder, GameSessionOptions{});
        if (!game.Opened()) return false;
        StoryPlayer story(game);
        if (!story.PlayFirstChat("好啊") || story.Play(StoryPlayer::kS2).empty() || !story.PlaySpecialChat("他说了什么？") ||
            !story.PlayMemory() || !story.PlayPost("同意") || !story.PlayInvestigation() || !story.PlayScene(StoryPlayer::kS4, "离开", false))
            return false;
    }
    GameSessionOptions later;
    later.debugDate = "2026-07-15 10:30:00";  // the clock never goes back between the two games
    GameSession game(folder, later);
    if (!game.Opened()) return false;
    StoryPlayer story(game);
    if (!story.PlayAnonymousChat() || !story.PlayScene(StoryPlayer::kS4, "原谅他", true) || !story.WaitForFinish(StoryPlayer::kS5, 10)) return false;
    game.Frames(3);
    game.Seconds(4);
    return game.Inventory().HasItem(StoryPlayer::kTip);
}

void BM_SampleStoryPlayThrough(benchmark::State& state) {
    TK::Testing::QuietLog quiet;
    const std::filesystem::path previousFolder = Engine::DataFolders::PersistentDataPath();
    long peakKb = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Engine::Testing::TempFolder folder;
        Engine::DataFolders::SetPersistentDataPath(folder.Path());
        const bool reset = ResetPeakRss();
        const long before = StatusKb("VmRSS");
        state.ResumeTiming();
        const bool played = PlayThrough(folder.Path());
        state.PauseTiming();
        peakKb = reset ? std::max(peakKb, StatusKb("VmHWM") - before) : -1;
        Engine::DataFolders::SetPersistentDataPath(previousFolder);
        state.ResumeTiming();
        if (!played) {
            state.SkipWithError("the play-through did not reach the final tip");
            break;
        }
    }
    state.counters["peak_MiB"] = static_cast<double>(peakKb) / 1024.0;
}
BENCHMARK(BM_SampleStoryPlayThrough)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
