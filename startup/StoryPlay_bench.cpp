// The whole sample story played headless, as its end-to-end test plays it: a new player's first
// run to S4's ending, then a second run over the same archive folder that replays the finished
// prefix, replays S4 and plays S5 to the final tip. One iteration is both runs, each from the
// content to the login, with the frames the chats' delivery takes (about 20 s of game time
// stepped in 0.25 s frames). Reported: wall time per play-through, and peak_MiB, the peak
// resident size during the last play-through above what was resident before it (the peak mark
// is lowered through /proc/self/clear_refs first).

#include <filesystem>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>

#include "framework/testing/QuietLog.h"
#include "logic/testing/ItemClassStandIns.h"
#include "platform/app/DataFolders.h"
#include "platform/app/Prefs.h"
#include "platform/device/testing/TempFolder.h"
#include "startup/testing/StoryRun.h"

namespace {

using Brevant::Installers::Testing::StoryRun;

long StatusKb(const char* field) {
    std::ifstream status("/proc/self/status");
    const std::string prefix = std::string(field) + ":";
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(prefix, 0) == 0) return std::strtol(line.c_str() + prefix.size(), nullptr, 10);
    }
    return -1;
}

bool ResetPeakRss() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return static_cast<bool>(clear);
}

bool PlayThrough(Engine::Prefs& prefs) {
    {
        StoryRun run(prefs);
        if (!run.started.Ok() || run.login.empty() || !run.PlayFirstChat("好啊")) return false;
        if (run.Play(StoryRun::kS2).empty() || !run.PlaySpecialChat() || !run.PlayMemory()) return false;
        if (!run.PlayScene(StoryRun::kS4, "离开", false)) return false;
    }
    StoryRun run(prefs);
    if (!run.started.Ok() || !run.PlayScene(StoryRun::kS4, "原谅他", true)) return false;
    if (!run.WaitForFinish(StoryRun::kS5, 10)) return false;
    run.Frames(3);
    run.Seconds(4);
    return run.Items().HasItem(StoryRun::kTip);
}

void BM_SampleStoryPlayThrough(benchmark::State& state) {
    TK::Testing::QuietLog quiet;
    Brevant::BusinessLogic::Testing::RegisterItemClassStandIns();
    const std::filesystem::path previousFolder = Engine::DataFolders::PersistentDataPath();
    Engine::Prefs prefs(std::filesystem::temp_directory_path() / "story-bench-prefs-never-written.json");
    long peakKb = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Engine::Testing::TempFolder folder;
        Engine::DataFolders::SetPersistentDataPath(folder.Path());
        const long before = StatusKb("VmRSS");
        const bool reset = ResetPeakRss();
        state.ResumeTiming();
        const bool played = PlayThrough(prefs);
        state.PauseTiming();
        peakKb = reset ? StatusKb("VmHWM") - before : -1;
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
