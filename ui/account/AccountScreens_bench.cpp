// The phone and real-name dialogs over the shell's real launcher and templates at 1080 x 2340,
// with the account services answered by the screen tests' scripted ones: each dialog launched
// by name to the end of the first frame that draws it (software renderer), hidden again between
// runs, untimed. The start screen's own boxes: startup's BM_AccountDialogLaunchToFirstFrame.
// Figures: the README's table.

#include <benchmark/benchmark.h>

#include "definitions/dialogs/UiDialogType.h"
#include "framework/testing/QuietLog.h"
#include "platform/render/Framebuffer.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "ui/account/testing/AccountScreensTest.h"

namespace {

// The screen tests' world, outside a test.
class AccountWorld final : public Brevant::UI::Testing::AccountScreensTest {
public:
    AccountWorld() { SetUp(); }
    ~AccountWorld() override { TearDown(); }
    void TestBody() override {}

    void LaunchAndDraw(const char* name) {
        Launcher().Launch(Brevant::Defined::UiDialogType(name));
        Frame();
        Engine::Canvas::ForceUpdateCanvases();
        renderer.Invalidate();  // drawn whole, as the start screen's boxes are measured
        renderer.Render(frame);
        benchmark::DoNotOptimize(frame.GetPixel(540, 1170));
    }
    bool Showing(const char* name) { return Shown(name) != nullptr; }
    void HideAndSettle(const char* name) {
        Launcher().Hide(Brevant::Defined::UiDialogType(name));
        Settle();
    }

    Engine::Renderer renderer;
    Engine::Framebuffer frame{1080, 2340};
};

void BM_PhoneAndRealNameDialogLaunchToFirstFrame(benchmark::State& state) {
    static const char* const kDialogs[] = {"UILoginByPhone", "UIRegisterByPhone", "UIResetPassword", "UIRealNameAuth",
                                           "UIRealNameAuth3rdParty"};
    const char* name = kDialogs[state.range(0)];
    state.SetLabel(name);
    TK::Testing::QuietLog quiet;
    AccountWorld world;
    for (auto _ : state) {
        world.LaunchAndDraw(name);
        state.PauseTiming();
        if (!world.Showing(name)) return state.SkipWithError("the dialog did not show");
        world.HideAndSettle(name);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PhoneAndRealNameDialogLaunchToFirstFrame)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

}  // namespace
