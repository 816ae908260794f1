// The UI's motion in the real game at 1080 x 2340 on the software renderer:
//   - one frame (update and draw) with 200 animations running over the desktop: 50 typing
//     ellipses, 50 twinkling skies, 50 conveyors of 8 images and 50 rolling counters;
//   - a coin tip, from Show to the end of the first frame that draws it;
//   - taps at 20 a second, each spawning a click effect from the warm pool: allocations per
//     effect, the tap's own frames included.

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "framework/testing/BenchAllocations.h"
#include "framework/testing/QuietLog.h"
#include "platform/app/Application.h"
#include "platform/app/DataFolders.h"
#include "platform/device/testing/TempFolder.h"
#include "platform/render/Framebuffer.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/events/testing/PointerDriver.h"
#include "platform/ui/text/Text.h"
#include "startup/testing/GameSession.h"
#include "ui/animation/UIAnimationKinds.h"
#include "ui/animation/UIAnimationMoveAndFadeImages.h"
#include "ui/effects/RollingNumbers.h"
#include "ui/shell/TipUi.h"

namespace {

using Brevant::Installers::Testing::GameSession;
using Brevant::Installers::Testing::GameSessionOptions;
namespace Anim = Brevant::UI::UIAnimation;
// Step of a measured frame, also given to the pointer driver, so taps and frames advance the game
// by the same time.
constexpr double kFrame = 1.0 / 60.0;

// The game over a folder of its own, at the phone's size, with a renderer of its framebuffer.
struct MotionWorld {
    // Members are built in this order and destroyed in reverse, and the order matters: the folder
    // exists before the game that uses it and outlives it.
    TK::Testing::QuietLog quiet;
    Engine::Testing::TempFolder folder;
    // Read before the next member changes the path, so the destructor can put the old one back.
    std::filesystem::path previousFolder = Engine::DataFolders::PersistentDataPath();
    // The comma expression makes the call run as a member initialiser, ahead of the game's
    // constructor; in the constructor's body it would come too late, with the game already built.
    // The value itself is just true.
    bool folderSet = (Engine::DataFolders::SetPersistentDataPath(folder.Path()), true);
    GameSession game{folder.Path(), GameSessionOptions{}};
    Engine::Renderer renderer;
    Engine::Framebuffer frame{1080, 2340};

    // Two frames and a draw at the final size happen here, so the first draw of the world is not
    // part of a benchmark's timed loop.
    MotionWorld() {
        game.App().GetScreen().SetSize(1080, 2340);
        game.Frames(2);
        Draw();
    }
    ~MotionWorld() { Engine::DataFolders::SetPersistentDataPath(previousFolder); }
    // Layout and canvas changes are brought up to date first, so the picture shows the state the
    // last frame left.
    void Draw() {
        Engine::Canvas::ForceUpdateCanvases();
        renderer.Render(frame);
    }
    Engine::RectTransform& Canvas() { return *Engine::GameObject::Find("SceneContext/Canvas")->GetRectTransform(); }
};

// Anchored to the parent's top left corner, so positions further down the screen have a more
// negative y.
Engine::RectTransform& Box(const std::string& name, Engine::Transform& parent, Engine::Vector2 at, Engine::Vector2 size) {
    Engine::RectTransform& rect = Engine::RectTransform::CreateObject(name, &parent);
    rect.SetAnchors({0, 1}, {0, 1});
    rect.SetAnchoredPosition(at);
    rect.SetSizeDelta(size);
    return rect;
}

// Raycasts are off, here and in Digit, so that these graphics are not hit by pointer events.
Engine::Image& Dot(Engine::Transform& parent, Engine::Vector2 at, float size) {
    Engine::RectTransform& rect = Engine::RectTransform::CreateObject("Dot", &parent);
    rect.SetAnchoredPosition(at);
    rect.SetSizeDelta({size, size});
    Engine::Image& image = rect.GetGameObject().AddComponent<Engine::Image>();
    image.SetColor({0.235f, 0.435f, 0.941f, 1});
    image.SetRaycastTarget(false);
    return image;
}

Engine::Text& Digit(Engine::Transform& parent, const char* name) {
    Engine::RectTransform& rect = Engine::RectTransform::CreateObject(name, &parent);
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetSizeDelta({40, 60});
    Engine::Text& text = rect.GetGameObject().AddComponent<Engine::Text>();
    text.SetFontSize(42);
    text.SetColor({0.114f, 0.129f, 0.161f, 1});
    text.SetRaycastTarget(false);
    return text;
}

// 200 animations in a grid of 10 x 20 cells over the whole screen; the counters are returned.
std::vector<Brevant::UI::Common::TwoNumText*> Fill(MotionWorld& world) {
    Engine::RectTransform& layer = Engine::RectTransform::CreateObject("MotionBench", &world.Canvas());
    // Anchors at opposite corners with no size delta make the layer exactly as large as the
    // canvas, which the cells' positions count on.
    layer.SetAnchors({0, 0}, {1, 1});
    layer.SetSizeDelta({0, 0});
    std::vector<Brevant::UI::Common::TwoNumText*> counters;
    for (int i = 0; i < 200; ++i) {
        // Column i % 10, row i / 10: cell 0 is at (54, -58) and cell 199, column 9 and row 19, at
        // (1026, -2281), so the grid spans the 1080 x 2340 screen.
        const Engine::Vector2 at{54.0f + 108.0f * static_cast<float>(i % 10), -58.0f - 117.0f * static_cast<float>(i / 10)};
        Engine::RectTransform& cell = Box("Cell", layer, at, {100, 100});
        Engine::GameObject& go = cell.GetGameObject();
        // The remainder deals the kinds out in turn, 50 of each; a different cell count should
        // stay a multiple of 4 to keep them equal.
        switch (i % 4) {
            case 0: {
                auto& ellipsis = go.AddComponent<Anim::UIAnimationEllipsisFade>();
                for (int d = 0; d < 3; ++d) ellipsis.imgPoints.emplace_back(&Dot(cell, {-30.0f + 30.0f * static_cast<float>(d), 0}, 16));
                ellipsis.fadeDuration = 0.2f;
                ellipsis.fadeInterval = 0.1f;
                ellipsis.StartAnimation(&ellipsis, nullptr);
                break;
            }
            case 1: {
                auto& stars = go.AddComponent<Anim::UIAnimationTwinkleStars>();
                stars.goStars = &go;
                for (int s = 0; s < 4; ++s) stars.imgStars.emplace_back(&Dot(cell, {-30.0f + 20.0f * static_cast<float>(s), 10.0f * static_cast<float>(s % 2)}, 12));
                stars.twinkleStarInterval = 0.5f;
                stars.twinkleStarFadeDuration = 0.3f;
                stars.StartAnimation(&stars, nullptr);
                break;
            }
            case 2: {
                // The object stays inactive while the belt gets its images and settings and is
                // switched on last. Unlike the two kinds above, nothing calls StartAnimation here.
                go.SetActive(false);
                auto& belt = go.AddComponent<Anim::UIAnimationMoveAndFadeImages>();
                // Eight dots centred from x = -42 to 42, 12 apart; the step must match xSpace
                // below.
                for (int k = 0; k < 8; ++k) belt.images.emplace_back(&Dot(cell, {-42.0f + 12.0f * static_cast<float>(k), 0}, 10));
                belt.xSpace = 12;
                belt.speed = 60;
                belt.fadeRange = {1, 6};
                go.SetActive(true);
                break;
            }
            default: {
                auto& counter = go.AddComponent<Brevant::UI::Common::TwoNumText>();
                std::array<Brevant::UI::Common::UIUpDownScrollText*, 2> digits{};
                for (int k = 0; k < 2; ++k) {
                    // Slots 40 wide with centres at -22 and 22 leave a gap of 4 between the
                    // digits.
                    Engine::RectTransform& slot = Engine::RectTransform::CreateObject(k ? "Right" : "Left", &cell);
                    slot.SetAnchoredPosition({k ? 22.0f : -22.0f, 0});
                    slot.SetSizeDelta({40, 60});
                    auto& digit = slot.GetGameObject().AddComponent<Brevant::UI::Common::UIUpDownScrollText>();
                    digit.txtVisible = &Digit(slot, "A");
                    digit.txtInvisible = &Digit(slot, "B");
                    digits[static_cast<std::size_t>(k)] = &digit;
                }
                // The first text takes the tens and the second the units, so 37 reads as 3 and 7.
                // Both are wired before Setup needs them.
                counter.upDownTextOne = digits[0];
                counter.upDownTextTwo = digits[1];
                counter.duration = 0.3f;
                counter.Setup(37);
                counters.push_back(&counter);
            }
        }
    }
    return counters;
}

void BM_FrameOf200Animations(benchmark::State& state) {
    MotionWorld world;
    std::vector<Brevant::UI::Common::TwoNumText*> counters = Fill(world);
    world.game.Frames(30);
    world.Draw();
    int frames = 0;
    for (auto _ : state) {
        // Twenty frames are 0.33 s, just longer than the 0.3 s roll, so each roll has ended before
        // the next starts. All 50 counters change in the same frame, and that cost is part of the
        // timing.
        if (++frames % 20 == 0) {  // the counters keep rolling: up by 5, then down again
            for (auto* counter : counters) counter->ChangeNumber(counter->curNum == 37 ? 42 : 37);
        }
        world.game.Frame(kFrame);
        world.Draw();
        // Reading a pixel gives the drawn frame a use, so the work cannot be optimised away.
        benchmark::DoNotOptimize(world.frame.GetPixel(540, 1170));
    }
}
BENCHMARK(BM_FrameOf200Animations)->Unit(benchmark::kMillisecond);

void BM_CoinTipToFirstFrame(benchmark::State& state) {
    MotionWorld world;
    auto* tips = Engine::FindObjectOfType<Brevant::UI::MessageBox::TipUi::QueuedTipUi>();
    if (!tips) {
        state.SkipWithError("no tip service");
        return;
    }
    for (auto _ : state) {
        tips->Show("金币 +50", Brevant::Defined::TipUiType::CoinIncreased);
        world.game.Frame(kFrame);
        world.Draw();
        state.PauseTiming();
        // Fourteen coarse, untimed steps, so each iteration starts without the last tip on screen.
        world.game.Seconds(3.5, 0.25);  // shown, hidden, back in its pool
        // Draws the screen without the tip while the clock is stopped, leaving that change out of
        // the next timed draw.
        world.Draw();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CoinTipToFirstFrame)->Unit(benchmark::kMillisecond);

// One iteration is a whole second of game time, 20 taps over 60 frames, with no drawing; the
// reported time is for that second, not for one tap.
void BM_ClickEffectsAtTwentyTapsASecond(benchmark::State& state) {
    MotionWorld world;
    Engine::Testing::PointerDriver pointer(kFrame);
    // A tap is two frames; a tap every three frames is 20 a second.
    auto tapSecond = [&](int second) {
        for (int t = 0; t < 20; ++t) {
            // x runs from 100 to 860 within a second, and y moves down or up by 50 with each
            // second, from 600 to 1550 before it wraps, so all taps stay on the screen.
            pointer.TapAt({static_cast<float>(100 + 40 * t), static_cast<float>(600 + 50 * (second % 20))});
            world.game.Frame(kFrame);
        }
    };
    // These three seconds run before counting starts, so allocations that first fill the pool stay
    // out of the average.
    for (int s = 0; s < 3; ++s) tapSecond(s);  // the pool holds what a second needs
    long allocations = 0, taps = 0;
    int second = 0;
    for (auto _ : state) {
        const long before = TK::Testing::g_benchAllocations.load();
        tapSecond(++second);
        allocations += TK::Testing::g_benchAllocations.load() - before;
        taps += 20;
    }
    // A plain average over the run, not a rate: three iterations divide their allocations by 60
    // taps.
    state.counters["allocations per effect"] = benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(taps));
}
BENCHMARK(BM_ClickEffectsAtTwentyTapsASecond)->Unit(benchmark::kMillisecond);

}  // namespace
