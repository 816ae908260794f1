// The headless start-up in process: the content read, the project container built, the boot,
// start and game scenes played (the splash's frames stepped at 1/60 s) until the game scene
// announces the login. Reported per iteration: wall time and the frames it took.
// The whole process (start to login, peak memory) is measured on the game executable:
//   /usr/bin/time -v build/release/app/game --headless --stop-at-login

#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "framework/testing/QuietLog.h"
#include "platform/app/Application.h"
#include "platform/app/DataFolders.h"
#include "platform/app/Prefs.h"
#include "platform/device/testing/TempFolder.h"
#include "startup/GameStartup.h"

namespace {

void BM_HeadlessStartToLogin(benchmark::State& state) {
    TK::Testing::QuietLog quiet;
    // The archive goes to a folder of its own: the first start registers the player, the
    // later ones load the archive it left.
    Engine::Testing::TempFolder folder;
    const std::filesystem::path previousFolder = Engine::DataFolders::PersistentDataPath();
    Engine::DataFolders::SetPersistentDataPath(folder.Path());
    Engine::Prefs prefs(std::filesystem::temp_directory_path() / "startup-bench-prefs-never-written.json");
    long long frames = 0;
    for (auto _ : state) {
        Engine::Application app;
        Brevant::Installers::GameOptions options;
        options.contentRoot = std::filesystem::path(GAME_SOURCE_DIR) / "content";
        options.pressStartAutomatically = true;
        options.prefs = &prefs;
        Brevant::Installers::GameStartup game(app, options);
        bool loggedIn = false;
        game.OnLogin([&](const std::string&) { loggedIn = true; });
        if (!game.Start()) {
            state.SkipWithError("the game did not start");
            break;
        }
        while (!loggedIn && app.GetTime().FrameCount() < 3600) app.Step(1.0 / 60.0);
        frames = app.GetTime().FrameCount();
        app.Shutdown();
    }
    state.counters["frames"] = static_cast<double>(frames);
    Engine::DataFolders::SetPersistentDataPath(previousFolder);
}
BENCHMARK(BM_HeadlessStartToLogin)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);

}  // namespace
