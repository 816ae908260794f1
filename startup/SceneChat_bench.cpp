// The scene-dialogue view in the headless game over the sample content, at 1080 x 2340 on the
// software renderer:
//   - BM_SceneChatTypingFrame: one frame (update and full draw) of the ending's view while her
//     line types over the street picture;
//   - BM_SceneChatOpenToFirstLine: `UIScheduleSceneChat` with scene_s4 launched by name to the
//     end of the first frame that draws its first line (then closed, untimed);
//   - BM_SkipThroughTwoThousandLines: a chain of 2,000 lines played under skip, 0.1 s frames at
//     scale 10 (a pulse each frame); reported per line: time and allocations;
//   - BM_ReviewWalkOfTwoThousandLines and BM_ReviewListOfTwoThousandLines: the review's walk of
//     that chain, and the review list built from it (the dialog shown to its first frame).

#include <any>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "framework/testing/BenchAllocations.h"
#include "framework/testing/QuietLog.h"
#include "logic/dialoguetrees/StoryNodes.h"
#include "platform/app/DataFolders.h"
#include "platform/device/testing/TempFolder.h"
#include "platform/dialogue/DialogueTree.h"
#include "platform/render/Framebuffer.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "startup/testing/PhoneBenchWorld.h"
#include "ui/scenechat/UIReviewDialogueTree.h"
#include "ui/scenechat/UISceneChat.h"
#include "ui/shell/UIDialogLauncher.h"

namespace {

namespace SC = Brevant::UI::SceneChat;
namespace DT = Brevant::BusinessLogic::DialogueTrees;

// Both the length passed to `Chain` and the divisor of the per-line counters, so changing it keeps
// the figures per line comparable.
constexpr int kLines = 2000;

// A new player's game at the phone's size, with a renderer of its framebuffer.
struct SceneWorld : Brevant::Installers::Testing::PhoneBenchWorld {
    // Stays null when the game does not open or its scene holds no launcher. `Launch` dereferences
    // it without a check, so each benchmark tests it first and gives up if it is null.
    Brevant::UI::DialogLauncher::UIDialogLauncher* launcher = nullptr;

    SceneWorld() : PhoneBenchWorld(2) {
        if (!Opened()) return;
        launcher = Engine::SceneManager::Current().FindObjectOfType<Brevant::UI::DialogLauncher::UIDialogLauncher>();
    }
    // The `std::any` holds exactly the type the caller passes. Dialogs opened by name therefore
    // get an explicit `std::string`, since a bare literal would be stored as a `const char*`;
    // dialogs given a built chain get the `shared_ptr`, which shares ownership of the tree with
    // the benchmark.
    void Launch(const std::string& dialog, std::any argument) {
        std::vector<std::any> arguments;
        arguments.push_back(std::move(argument));
        launcher->Prepare(Brevant::Defined::UiDialogType(dialog)).SetArguments(std::move(arguments)).Launch();
    }
    // A null widget counts as not shown, so the result of a reference's `Get()` can be passed
    // straight in and polled before the widget exists.
    static bool Shown(const Engine::Component* widget) { return widget && widget->GetGameObject().ActiveInHierarchy(); }
};

// Asides "第N行" one after another.
std::shared_ptr<Engine::Dialogue::DialogueTree> Chain(int lines) {
    // Ids run from 1 to `lines`, and each node leads to the next: for 3 lines the connections are
    // 1→2 and 2→3, and node 3, with none, ends the chain. Needs `lines` of at least 1, because the
    // start node is always id 1.
    auto tree = std::make_shared<Engine::Dialogue::DialogueTree>();
    tree->SetName("bench_chain");
    for (int id = 1; id <= lines; ++id) {
        auto line = std::make_unique<DT::Aside>();
        line->statement.text = "第" + std::to_string(id) + "行";
        (void)tree->AddNode(std::move(line), id, "");
    }
    // A second pass, so that every id named by a connection already has its node. It stops one
    // short of `lines`, as the last node has no successor.
    for (int id = 1; id < lines; ++id) (void)tree->SetConnections(id, {id + 1});
    tree->SetStartNodeId(1);
    (void)tree->Seal();
    return tree;
}

void BM_SceneChatTypingFrame(benchmark::State& state) {
    SceneWorld world;
    if (!world.launcher) {
        // `SkipWithError` only marks the run as failed and does not leave the function, hence the
        // `return` after it here and in the other benchmarks.
        state.SkipWithError("the game did not open");
        return;
    }
    world.Launch("UIEndSceneChat", std::string("end_e1"));
    auto* view = Engine::SceneManager::Current().FindObjectOfType<SC::UISceneChat>();
    // `say` is fetched again at every poll instead of being kept, so a widget that appears or
    // becomes active later is still seen. Waiting here keeps the opening of the view out of the
    // measurement.
    if (!view || !world.game->RunUntil([&] { return SceneWorld::Shown(view->say.Get()); }, 120)) {
        state.SkipWithError("her line did not show");
        return;
    }
    SC::UISceneChatSay& say = *view->say.Get();
    for (auto _ : state) {
        // There may be far more iterations than one line takes to type. Replaying a finished
        // effect, with the clock stopped, makes each measured frame start with the line still
        // typing.
        if (!say.EffectPlaying()) {
            state.PauseTiming();
            say.effect.Get()->Play();  // types the line again
            state.ResumeTiming();
        }
        world.frame.Clear({0, 0, 0, 255});  // a full redraw, not only the typed glyphs' boxes
        world.game->Frame();
        world.Draw();
        // Reading a pixel back makes the drawn picture count as used. The point must lie inside
        // the 1080 x 2340 framebuffer.
        benchmark::DoNotOptimize(world.frame.GetPixel(540, 1700));
    }
}
BENCHMARK(BM_SceneChatTypingFrame)->Unit(benchmark::kMillisecond);

// One world serves all iterations, so the game's own start is not timed; the launch, one update
// and one draw are.
void BM_SceneChatOpenToFirstLine(benchmark::State& state) {
    SceneWorld world;
    if (!world.launcher) {
        state.SkipWithError("the game did not open");
        return;
    }
    for (auto _ : state) {
        world.Launch("UIScheduleSceneChat", std::string("scene_s4"));
        auto* view = Engine::SceneManager::Current().FindObjectOfType<SC::UISceneChat>();
        world.game->Frame();
        world.Draw();
        // Checked after exactly one frame, with no waiting: a view that needs a second frame to
        // show its line fails the benchmark rather than giving a longer time.
        if (!view || !SceneWorld::Shown(view->aside.Get())) {
            state.SkipWithError("the first line did not show in the first frame");
            return;
        }
        state.PauseTiming();
        world.launcher->Hide(Brevant::Defined::UiDialogType("UIScheduleSceneChat"));
        world.game->Frames(40);
        world.Draw();  // the closed picture, so that the next open paints the whole view again
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SceneChatOpenToFirstLine)->Unit(benchmark::kMillisecond);

// The launch, the 20 opening frames and the 40 closing ones are untimed; only the frames from skip
// being on to the finish are measured. The same tree is played again in each iteration.
void BM_SkipThroughTwoThousandLines(benchmark::State& state) {
    SceneWorld world;
    if (!world.launcher) {
        state.SkipWithError("the game did not open");
        return;
    }
    const auto tree = Chain(kLines);
    long allocations = 0;
    long plays = 0;
    for (auto _ : state) {
        state.PauseTiming();
        world.Launch("UINotRecordSceneChat", tree);
        world.game->Frames(20);
        auto* view = Engine::SceneManager::Current().FindObjectOfType<SC::UISceneChat>();
        if (!view || !view->tglSkip.Get()) {
            state.SkipWithError("the view did not open");
            return;
        }
        view->tglSkip.Get()->SetIsOn(true);
        state.ResumeTiming();
        // The allocation counter keeps running while the clock is paused, so the difference is
        // taken right around the loop. `LastFinish()` stays at -1 while the chain plays, which is
        // what keeps that loop going; any other value ends it.
        const long before = TK::Testing::g_benchAllocations.load();
        while (view->LastFinish() == -1) world.game->Frame(0.1);
        allocations += TK::Testing::g_benchAllocations.load() - before;
        ++plays;
        // Leaving the loop only means the chain finished somehow; a result other than 1 fails the
        // run, so a chain cut short is not reported as a fast one.
        if (view->LastFinish() != 1) {
            state.SkipWithError("the chain did not play to its end");
            return;
        }
        state.PauseTiming();
        world.game->Frames(40);
        state.ResumeTiming();
    }
    // Rate and invert together give seconds per line. With 3 plays, 6000 lines in 0.6 s would be
    // 10000 lines per second, inverted to 0.0001 s.
    state.counters["per_line"] = benchmark::Counter(static_cast<double>(plays * kLines),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocations_per_line"] = static_cast<double>(allocations) / static_cast<double>(plays * kLines);
}
// The fixed count replaces the library's own choice, so a run plays 3 x 2000 lines.
BENCHMARK(BM_SkipThroughTwoThousandLines)->Unit(benchmark::kMillisecond)->Iterations(3);

// The dialog is opened once, only to have a live review to call. The loop runs no frames and draws
// nothing, so it times the walk apart from building the list.
void BM_ReviewWalkOfTwoThousandLines(benchmark::State& state) {
    SceneWorld world;
    if (!world.launcher) {
        state.SkipWithError("the game did not open");
        return;
    }
    const auto tree = Chain(kLines);
    world.Launch("UIReviewDialogueTree", tree);
    world.game->Frames(20);
    auto* review = Engine::SceneManager::Current().FindObjectOfType<SC::UIReviewDialogueTree>();
    if (!review) {
        state.SkipWithError("the review did not open");
        return;
    }
    long allocations = 0;
    long walks = 0;
    for (auto _ : state) {
        const long before = TK::Testing::g_benchAllocations.load();
        // The result is local to the iteration: its release falls within the timed loop but after
        // the allocation count is taken.
        SC::UIReviewDialogueTree::Models lines = review->TraverseTree(*tree, nullptr);
        allocations += TK::Testing::g_benchAllocations.load() - before;
        ++walks;
        benchmark::DoNotOptimize(lines.size());
    }
    state.counters["allocations_per_line"] = static_cast<double>(allocations) / static_cast<double>(walks * kLines);
}
BENCHMARK(BM_ReviewWalkOfTwoThousandLines)->Unit(benchmark::kMillisecond);

void BM_ReviewListOfTwoThousandLines(benchmark::State& state) {
    SceneWorld world;
    if (!world.launcher) {
        state.SkipWithError("the game did not open");
        return;
    }
    const auto tree = Chain(kLines);
    for (auto _ : state) {
        world.Launch("UIReviewDialogueTree", tree);
        world.game->Frame();
        world.Draw();
        auto* review = Engine::SceneManager::Current().FindObjectOfType<SC::UIReviewDialogueTree>();
        // Requires one model per line, so a dialog that opened with a partial list is not accepted
        // as a result.
        if (!review || review->CurrentModels().size() != static_cast<std::size_t>(kLines)) {
            state.SkipWithError("the review did not list the chain");
            return;
        }
        state.PauseTiming();
        // Closed and given 40 frames off the clock, so that each timed launch opens the dialog
        // anew.
        world.launcher->Hide(Brevant::Defined::UiDialogType("UIReviewDialogueTree"));
        world.game->Frames(40);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ReviewListOfTwoThousandLines)->Unit(benchmark::kMillisecond);

}  // namespace
