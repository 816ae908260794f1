// The testers' tools in the headless game over the sample content, at 1080 x 2340 on the software
// renderer (developer builds only: configure the release preset with GAME_DEVELOPER_BUILD=ON):
//   - BM_SkipTenThousandNodeTree: one skip of a 10,000-line chain playing in the scene dialogue,
//     the single call timed; allocations per node;
//   - BM_ConsolePanelOpen: the options panel with its 34 options opened to the end of its first
//     drawn frame (closed again, untimed);
//   - BM_ConsolePanelFrame: one frame (update and full draw) with the panel open over the game;
//   - BM_GameStatOpen: the statistics dialog from its signal to the end of its first drawn frame.

#if GAME_DEVELOPER_BUILD

#include <any>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "debug/DebugConsole.h"
#include "debug/DialogueTreeSkipper.h"
#include "debug/GameStat.h"
#include "framework/testing/BenchAllocations.h"
#include "logic/dialoguetrees/StoryNodes.h"
#include "logic/signals/ShellSignals.h"
#include "platform/debugconsole/DebugOptionsPanel.h"
#include "platform/dialogue/DialogueTree.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "startup/testing/PhoneBenchWorld.h"
#include "ui/scenechat/UISceneChat.h"
#include "ui/shell/UIDialogLauncher.h"

namespace {

namespace DT = Brevant::BusinessLogic::DialogueTrees;
using Brevant::UI::Debugging::DebugConsole;

// Used three ways: as the length of the chain, as the least number of nodes a skip must enter to
// count, and as the divisor of the allocations counter.
constexpr int kNodes = 10000;

// Both pointers stay null when the game did not open, so a benchmark must check one of them,
// Panel() or Opened(), before its loop.
struct ConsoleWorld : Brevant::Installers::Testing::PhoneBenchWorld {
    Brevant::UI::DialogLauncher::UIDialogLauncher* launcher = nullptr;
    DebugConsole* console = nullptr;

    ConsoleWorld() : PhoneBenchWorld(2) {
        if (!Opened()) return;
        launcher = Engine::SceneManager::Current().FindObjectOfType<Brevant::UI::DialogLauncher::UIDialogLauncher>();
        console = &game->Resolve<DebugConsole>();
        console->SwitchOn();
        game->Frames(2);
    }
    // Null if the console, its host or the panel is missing, which leaves callers a single pointer
    // to test.
    Engine::DebugOptionsPanel* Panel() const {
        return console && console->Host() ? console->Host()->Panel() : nullptr;
    }
};

// Nodes are numbered from 1 and linked in a line: with lines = 3 the links are 1 to 2 and 2 to 3,
// and node 3 has none, so the chain ends there.
std::shared_ptr<Engine::Dialogue::DialogueTree> Chain(int lines) {
    auto tree = std::make_shared<Engine::Dialogue::DialogueTree>();
    tree->SetName("bench_skip_chain");
    for (int id = 1; id <= lines; ++id) {
        auto line = std::make_unique<DT::Aside>();
        line->statement.text = "第" + std::to_string(id) + "行";
        (void)tree->AddNode(std::move(line), id, "");
    }
    // A second loop, because each link names the node after it, which the first loop had not yet
    // added when it made the current one.
    for (int id = 1; id < lines; ++id) (void)tree->SetConnections(id, {id + 1});
    tree->SetStartNodeId(1);
    (void)tree->Seal();
    return tree;
}

void BM_SkipTenThousandNodeTree(benchmark::State& state) {
    ConsoleWorld world;
    if (!world.launcher) {
        state.SkipWithError("the game did not open");
        return;
    }
    auto& skipper = world.game->Resolve<Brevant::UI::DialogueTreeUi::DialogueTreeSkipper>();
    // Built once, outside the timing; each launch gets another shared pointer to the same tree.
    const auto tree = Chain(kNodes);
    long allocations = 0;
    long skips = 0;
    for (auto _ : state) {
        // The timer is stopped for the launch and for the closing frames, and runs again at the
        // foot of the loop, because the next pass expects a running timer to pause.
        state.PauseTiming();
        std::vector<std::any> arguments;
        arguments.emplace_back(tree);
        world.launcher->Prepare(Brevant::Defined::UiDialogType("UINotRecordSceneChat"))
            .SetArguments(std::move(arguments))
            .Launch();
        world.game->Frames(20);
        auto* view = Engine::SceneManager::Current().FindObjectOfType<Brevant::UI::SceneChat::UISceneChat>();
        if (!view || !view->Run() || !view->Run()->IsRunning()) {
            state.SkipWithError("the chain did not start");
            return;
        }
        state.ResumeTiming();
        // The counter runs on for the whole program, so the difference around the skip leaves out
        // what the launch and the frames allocate.
        const long before = TK::Testing::g_benchAllocations.load();
        skipper.SkipCurrentDialogueTree();
        allocations += TK::Testing::g_benchAllocations.load() - before;
        ++skips;
        state.PauseTiming();
        // A skip that stopped early would give a fine but meaningless time, so fewer than 10,000
        // entered nodes ends the benchmark with an error.
        if (skipper.EnteredNodes().size() < static_cast<std::size_t>(kNodes)) {
            state.SkipWithError("the skip did not walk the chain");
            return;
        }
        // Gives the ended scene time to go before the next pass launches it again.
        world.game->Frames(60);
        state.ResumeTiming();
    }
    // Averaged over all passes: five skips make 50,000 nodes, so 150,000 allocations would show as
    // 3.
    state.counters["allocations_per_node"] = static_cast<double>(allocations) / static_cast<double>(skips * kNodes);
}
// The count is fixed because the library otherwise picks it from the timed part alone, and each
// pass also costs an untimed launch and 80 frames.
BENCHMARK(BM_SkipTenThousandNodeTree)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ConsolePanelOpen(benchmark::State& state) {
    ConsoleWorld world;
    Engine::DebugOptionsPanel* panel = world.Panel();
    if (!panel) {
        state.SkipWithError("the console did not come up");
        return;
    }
    for (auto _ : state) {
        panel->Open();
        world.game->Frame();
        world.Draw();
        if (!panel->IsOpen()) {
            state.SkipWithError("the panel did not open");
            return;
        }
        // Closing and its two frames stay out of the time, and the next pass again starts from a
        // closed panel.
        state.PauseTiming();
        panel->Close();
        world.game->Frames(2);
        world.Draw();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ConsolePanelOpen)->Unit(benchmark::kMillisecond);

void BM_ConsolePanelFrame(benchmark::State& state) {
    ConsoleWorld world;
    Engine::DebugOptionsPanel* panel = world.Panel();
    if (!panel) {
        state.SkipWithError("the console did not come up");
        return;
    }
    // Opened before the loop, so the frames measured are those of a panel already standing.
    panel->Open();
    world.game->Frames(2);
    for (auto _ : state) {
        world.frame.Clear({0, 0, 0, 255});
        world.game->Frame();
        world.Draw();
        // Reading the middle pixel of the 1080 x 2340 frame gives the drawing a result that the
        // compiler must keep.
        benchmark::DoNotOptimize(world.frame.GetPixel(540, 1170));
    }
}
BENCHMARK(BM_ConsolePanelFrame)->Unit(benchmark::kMillisecond);

void BM_GameStatOpen(benchmark::State& state) {
    ConsoleWorld world;
    if (!world.Opened()) {
        state.SkipWithError("the game did not open");
        return;
    }
    for (auto _ : state) {
        world.game->Bus().Fire(Brevant::BusinessLogic::Signals::OnShowGameStatUiSignal());
        world.game->Frame();
        world.Draw();
        state.PauseTiming();
        // Looked up with the timer stopped, so neither the search nor the check adds to the
        // opening's time.
        auto* dialog = Engine::SceneManager::Current().FindObjectOfType<Brevant::UI::GameStat::UIGameStat>();
        if (!dialog || !dialog->GetGameObject().ActiveInHierarchy()) {
            state.SkipWithError("the statistics did not open");
            return;
        }
        dialog->Hide();
        // The dialog needs these frames to finish hiding; without them the next signal could meet
        // one still on its way out.
        world.game->Frames(40);
        world.Draw();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GameStatOpen)->Unit(benchmark::kMillisecond);

}  // namespace

#endif  // GAME_DEVELOPER_BUILD
