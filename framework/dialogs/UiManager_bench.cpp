// Showing and hiding one recycled dialog 10,000 times on a dialog manager, with the
// allocations of the warm cycles counted by the framework benchmarks' operator new.

#include <atomic>

#include <benchmark/benchmark.h>

#include "framework/dialogs/DialogSignals.h"
#include "framework/dialogs/UiManager.h"
#include "framework/logging/TKLog.h"
#include "framework/testing/BenchAllocations.h"
#include "platform/app/Application.h"
#include "platform/app/TweenDriver.h"
#include "platform/content/TemplateLoader.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace {
// Counted by the framework benchmarks' one operator new.
std::atomic<long>& g_allocations = TK::Testing::g_benchAllocations;
}  // namespace

namespace {

using TK::GameBase::UiDialog;
using TK::GameBase::UiDialogHandlePtr;
using TK::GameBase::UiManager;
using TK::GameBase::UiManagerCurtain;
using Option = UiManager::ShowModalOption;

constexpr int kCycles = 10'000;
constexpr int kWarmCycles = 100;
constexpr double kFrame = 1.0 / 60.0;

// A manager on a canvas with one dialog template; the info line of direct hides is muted.
struct DialogWorld {
    Engine::Application app{Engine::ApplicationOptions{}};
    Engine::TweenDriver tweens{app.Loop(), app.GetTime(), Engine::TweenManager::Default()};
    Engine::SignalBus bus;
    UiManager* manager = nullptr;
    Engine::GameObject* dialogTemplate = nullptr;

    DialogWorld() {
        TK::TKLog::logLevel = TK::TKLog::LogLevel::Warning;
        bus.DeclareSignal<Tovarek::Signal::OnUiDialogWillShowSignal>().OptionalSubscriber();
        bus.DeclareSignal<Tovarek::Signal::OnUiDialogDidShowSignal>().OptionalSubscriber();
        bus.DeclareSignal<Tovarek::Signal::OnUiDialogDidHideSignal>().OptionalSubscriber();
        app.GetScreen().SetSize(1080, 2340);
        Engine::GameObject& canvasObject = Engine::GameObject::Create("Canvas");
        Engine::Canvas& canvas = canvasObject.AddComponent<Engine::Canvas>();
        Engine::RectTransform& layer =
            Engine::RectTransform::CreateObject("Layer", &canvas.GetRectTransform());
        Engine::RectTransform& dialogs = Engine::RectTransform::CreateObject("Dialogs", &layer);
        Engine::RectTransform& parked = Engine::RectTransform::CreateObject("Parked", &layer);
        parked.GetGameObject().SetActive(false);
        UiManagerCurtain& curtain = UiManagerCurtain::Build(dialogs);
        manager = &layer.GetGameObject().AddComponent<UiManager>();
        manager->dialogRoot = &dialogs;
        manager->inactiveDialogsRoot = &parked;
        manager->uiCurtain = &curtain;
        manager->signalBus = &bus;

        dialogTemplate = &Engine::GameObject::Create("Dialog", Engine::TemplateLoader::PrototypeHolder());
        Engine::RectTransform::GetOrAdd(*dialogTemplate).SetSizeDelta({400, 300});
        dialogTemplate->AddComponent<Engine::Image>();
        dialogTemplate->AddComponent<UiDialog>();
        manager->Prepare(*dialogTemplate, true)->signalBus = &bus;
    }
    ~DialogWorld() {
        Engine::TweenManager::Default().KillAll();
        TK::TKLog::logLevel = TK::TKLog::LogLevel::Debug;
    }

    void Step(int frames) {
        for (int i = 0; i < frames; ++i) app.Step(kFrame);
    }

    // Allocations of the calls themselves and of the frames between them.
    long inCalls = 0;
    long inFrames = 0;

    template <class F>
    void Count(long& into, F&& work) {
        const long before = g_allocations.load();
        work();
        into += g_allocations.load() - before;
    }

    // Shown, a frame, hidden at once, a frame.
    void DirectCycle() {
        UiDialogHandlePtr handle;
        Count(inCalls, [&] {
            handle = manager->ShowModalPrefab(*dialogTemplate, true, {},
                                              Option::BlackCurtain | Option::TransparentBlock);
        });
        Count(inFrames, [&] { Step(1); });
        Count(inCalls, [&] { manager->HideModalDirectly(handle->Dialog.Get(), {}); });
        Count(inFrames, [&] { Step(1); });
    }

    // Shown through its entrance, hidden through its exit fade.
    void AnimatedCycle() {
        UiDialogHandlePtr handle;
        Count(inCalls, [&] {
            handle = manager->ShowModalPrefab(*dialogTemplate, true, {},
                                              Option::BlackCurtain | Option::TransparentBlock);
        });
        Count(inFrames, [&] { Step(14); });
        Count(inCalls, [&] { handle->Dialog.Get()->Hide(); });
        Count(inFrames, [&] { Step(20); });
    }
};

template <void (DialogWorld::*Cycle)()>
void RunCycles(benchmark::State& state) {
    DialogWorld world;
    for (int i = 0; i < kWarmCycles; ++i) (world.*Cycle)();
    world.inCalls = world.inFrames = 0;
    for (auto _ : state) {
        for (int i = 0; i < kCycles; ++i) (world.*Cycle)();
    }
    benchmark::DoNotOptimize(world.manager->GetModalCount());
    const double cycles = static_cast<double>(state.iterations()) * kCycles;
    state.SetItemsProcessed(state.iterations() * kCycles);
    // Show and hide calls, and the frames of the cycle (fades, routines, the UI update).
    state.counters["allocs/show+hide"] = static_cast<double>(world.inCalls) / cycles;
    state.counters["allocs/frames"] = static_cast<double>(world.inFrames) / cycles;
}

// Show and direct hide, one frame after each: the manager's own bookkeeping per showing.
void BM_ShowAndHideDirectlyRecycled(benchmark::State& state) {
    RunCycles<&DialogWorld::DirectCycle>(state);
}
BENCHMARK(BM_ShowAndHideDirectlyRecycled)->Unit(benchmark::kMillisecond);

// Show, entrance fade, animated hide and exit fade (34 frames a cycle).
void BM_ShowAndHideAnimatedRecycled(benchmark::State& state) {
    RunCycles<&DialogWorld::AnimatedCycle>(state);
}
BENCHMARK(BM_ShowAndHideAnimatedRecycled)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
