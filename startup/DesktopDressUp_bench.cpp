// The desktop's dress-up in the headless game over the sample content, at 1080 x 2340 on the
// software renderer:
//   - BM_DesktopDressUpFrame: a frame of the editor open on its portraits over the live desktop,
//     drawn in full;
//   - BM_DesktopDressUpOpen: the editor launched from its entrance to the end of its first frame
//     (closed again between runs, untimed);
//   - BM_DesktopDressUpOpen1000: the same with 1,000 more records of each kind (the four grids'
//     models made at each opening);
//   - BM_DesktopDressUpBgScroll1000: a frame of the background grid of 1,000 more records while
//     it scrolls;
//   - BM_DesktopFrameWhileACatJumps: a frame of the desktop while a cat jumps.
// Goals and the last release figures are in README.md's table.

#include <cstdint>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "definitions/configs/PhoneConfigs.h"
#include "framework/config/IConfigGetter.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "definitions/configs/RoomConfigs.h"
#include "platform/ui/Image.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/ScrollRect.h"
#include "startup/testing/PhoneBenchWorld.h"
#include "ui/dressup/UIDesktopDressUpGrid.h"
#include "ui/dressup/UIDesktopDressUpViews.h"
#include "ui/dressup/UIDressUpItemDetail.h"
#include "ui/dressup/UIEditDesktopDressUp.h"
#include "ui/shop/UIInAppPurchase.h"
#include "ui/shop/UIPaymentInfo.h"

namespace {

using Brevant::Installers::Testing::PhoneBenchWorld;
using Brevant::UI::DressUp::UIEditDesktopDressUp;
namespace Cfg = Brevant::Config;

// The trailing slash lets callers append a child path directly, such as "Entrance" or "Cats/Cat1".
constexpr const char* kDressUp = "SceneContext/Canvas/UiManagerApps/DialogRoot/Desktop/SafeArea/DressUp/";

// Holds one headless game for the length of a benchmark. The constructor adds records and looks up
// the entrance, Open and Close drive the editor through game time, and Frame steps and draws. A
// null entrance is the sign of a failed start: Open then returns null, and the benchmarks turn
// that into a skip message.
struct DesktopWorld {
    PhoneBenchWorld world{1};
    Brevant::UI::DressUp::UIEditDesktopDressUpEntrance* entrance = nullptr;

    // `more` made-up records of each kind over the sample's pictures.
    explicit DesktopWorld(int more = 0) {
        // Returning here leaves `entrance` null, so a game that failed to open shows up later as
        // Open returning null.
        if (!world.Opened()) return;
        auto& configs = world.game->Configs();
        for (int i = 0; i < more; ++i) {
            auto bg = std::make_unique<Cfg::DesktopBackgroundConfig>();
            // The four id ranges start 1,000 apart, so `more` can be at most 1,000 before kinds
            // collide. The last background of 1,000 is 129008100 + 999 = 129009099, and one more
            // would take 129009100, the first line's id.
            bg->Id = 129008100 + i;
            bg->Name = "背景" + std::to_string(i);
            bg->Cat1 = "desktop/cat1";
            bg->Cat2 = "desktop/cat2";
            bg->Cat3 = "desktop/cat3";
            bg->Icon = "desktop/rain_icon";
            bg->CanNotPurchased = true;
            bg->CanNotPurchasedShortDesc = "活动获得";
            bg->Order = 10 + i;
            auto line = std::make_unique<Cfg::DesktopLineConfig>();
            line->Id = 129009100 + i;
            line->Name = "签名" + std::to_string(i);
            line->Line = "今天也要开心。";
            line->CanNotPurchased = true;
            line->Order = 10 + i;
            auto portrait = std::make_unique<Cfg::PortraitConfig>();
            portrait->Id = 129007100 + i;
            portrait->Portrait = "desktop/portrait_linyu";
            portrait->CanNotPurchased = true;
            portrait->Order = 10 + i;
            auto box = std::make_unique<Cfg::PortraitBoxConfig>();
            box->Id = 129006100 + i;
            box->PortraitBox = "desktop/box_simple";
            box->CanNotPurchased = true;
            box->Order = 10 + i;
            configs.AddConfig(std::move(bg));
            configs.AddConfig(std::move(line));
            configs.AddConfig(std::move(portrait));
            configs.AddConfig(std::move(box));
        }
        // Runs once after the whole batch is added. With no extra records the configs stay as the
        // game loaded them.
        if (more > 0) configs.Initialize();
        world.game->Seconds(1);
        if (Engine::GameObject* go = Engine::GameObject::Find(std::string(kDressUp) + "Entrance"))
            entrance = go->GetComponent<Brevant::UI::DressUp::UIEditDesktopDressUpEntrance>();
    }
    UIEditDesktopDressUp* Editor() {
        Engine::GameObject* go = Engine::GameObject::Find("UIEditDesktopDressUp");
        // The editor object can exist while hidden, so being found is not enough: null here means
        // "not showing".
        return go && go->ActiveInHierarchy() ? go->GetComponent<UIEditDesktopDressUp>() : nullptr;
    }
    // Clicks the entrance and gives the editor one second of game time to appear. Returns null if
    // there is no entrance or the editor is still not active after that second.
    UIEditDesktopDressUp* Open() {
        if (!entrance) return nullptr;
        entrance->OnClick();
        world.game->Seconds(1);
        return Editor();
    }
    void Close(UIEditDesktopDressUp& editor) {
        editor.TryToHide();
        world.game->Seconds(1);
    }
    // Drawn in full: a cleared target is painted whole.
    void Frame() {
        world.frame.Clear({0, 0, 0, 255});
        // The game steps before the draw, so the picture timed is the one this step produced.
        world.game->Frame();
        world.Draw();
        // Reads the centre pixel of the 1080 x 2340 target (1080 / 2 = 540, 2340 / 2 = 1170) so
        // that the drawing has a result the optimizer must keep.
        benchmark::DoNotOptimize(world.frame.GetPixel(540, 1170));
    }
};

void BM_DesktopDressUpFrame(benchmark::State& state) {
    DesktopWorld world;
    // Opening happens before the timed loop, and the editor stays open through it, so each
    // iteration draws the same open screen.
    if (!world.Open()) return state.SkipWithError("the editor did not open");
    for (auto _ : state) world.Frame();
}
BENCHMARK(BM_DesktopDressUpFrame)->Unit(benchmark::kMillisecond);

// The first opening and closing are untimed, so one-time loading stays out of the figures. The
// editor pointer from that opening serves all later closes, which relies on hiding the editor
// without destroying it.
void OpenAndClose(benchmark::State& state, DesktopWorld& world) {
    UIEditDesktopDressUp* editor = world.Open();
    if (!editor) return state.SkipWithError("the editor did not open");
    world.Close(*editor);
    for (auto _ : state) {
        // Only the click and the one frame after it are timed. Everything between PauseTiming and
        // ResumeTiming just returns the desktop to its closed state.
        world.entrance->OnClick();
        world.Frame();
        state.PauseTiming();
        if (!world.Editor()) return state.SkipWithError("the editor did not show");
        // Lets the opening run its course before the editor is asked to hide.
        world.world.game->Seconds(1);
        world.Close(*editor);
        state.ResumeTiming();
    }
}

void BM_DesktopDressUpOpen(benchmark::State& state) {
    DesktopWorld world;
    OpenAndClose(state, world);
}
BENCHMARK(BM_DesktopDressUpOpen)->Unit(benchmark::kMillisecond);

void BM_DesktopDressUpOpen1000(benchmark::State& state) {
    DesktopWorld world(1000);
    OpenAndClose(state, world);
}
BENCHMARK(BM_DesktopDressUpOpen1000)->Unit(benchmark::kMillisecond);

void BM_DesktopDressUpBgScroll1000(benchmark::State& state) {
    DesktopWorld world(1000);
    UIEditDesktopDressUp* editor = world.Open();
    if (!editor) return state.SkipWithError("the editor did not open");
    editor->OnSelectDressUpType("Background");
    world.world.game->Seconds(1);
    auto* grid = editor->uiDesktopBgGrid.Get();
    // Checks that the added records reached the grid. With fewer models the benchmark would time a
    // smaller list than its name says.
    if (!grid || grid->Models.size() < 1000) return state.SkipWithError("fewer than 1,000 backgrounds");
    Engine::ScrollRect* scroll = grid->GetGameObject().GetComponent<Engine::ScrollRect>();
    if (!scroll) return state.SkipWithError("no scroll rect");
    float position = 1;
    for (auto _ : state) {
        // Moves down by a hundredth each frame and jumps back to 1 once it reaches about 0.01, so
        // one sweep takes roughly 100 frames and the grid moves in each of them.
        position = position <= 0.01f ? 1.0f : position - 0.01f;
        scroll->SetVerticalNormalizedPosition(position);
        world.Frame();
    }
}
BENCHMARK(BM_DesktopDressUpBgScroll1000)->Unit(benchmark::kMillisecond);

void BM_DesktopFrameWhileACatJumps(benchmark::State& state) {
    DesktopWorld world;
    Engine::GameObject* go = Engine::GameObject::Find(std::string(kDressUp) + "Cats/Cat1");
    auto* cat = go ? go->GetComponent<Brevant::UI::DressUp::UICatJumpController>() : nullptr;
    if (!cat) return state.SkipWithError("no cat");
    for (auto _ : state) {
        // Starts a new jump as soon as the last one has ended, so no timed frame shows the cat at
        // rest for long. The click is part of the measured time.
        if (!cat->Jumping()) cat->OnClickCat();
        world.Frame();
    }
}
BENCHMARK(BM_DesktopFrameWhileACatJumps)->Unit(benchmark::kMillisecond);

}  // namespace
