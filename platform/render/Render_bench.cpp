// Frames of a 200-row list through Application::Step with a headless game view, at 405 x 720
// and 1080 x 2340: idle, scrolling, a whole redraw, laid out again and scrolling (there the
// layout pass's component look-ups dominate).

#include <memory>

#include <benchmark/benchmark.h>

#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/window/testing/HeadlessFrames.h"

// Frames as the frame loop runs them: Application::Step with a headless game view, so each
// iteration is input, update, layout, the UI update and drawing (only what changed).

namespace {

using namespace Engine;

// A phone screen showing a 200-row list in a clipped viewport: each row a background, an
// icon sprite (bilinear) and a label-sized block, laid out by layout groups.
struct ListScreen {
    Testing::HeadlessFrames frames;
    VerticalLayoutGroup* group = nullptr;
    RectTransform* content = nullptr;
    float maxScroll = 0;

    ListScreen(int width, int height) : frames(width, height) {
        GameObject& canvasObject = GameObject::Create("Canvas");
        canvasObject.AddComponent<Canvas>();
        auto& scaler = canvasObject.AddComponent<CanvasScaler>();
        scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler.referenceResolution = {720, 1280};
        RectTransform& viewport = RectTransform::CreateObject("Viewport", &canvasObject.GetTransform());
        viewport.SetAnchors({0, 0}, {1, 1});
        viewport.SetSizeDelta({-20, -200});
        viewport.GetGameObject().AddComponent<Image>().SetColor({0.95f, 0.95f, 0.95f, 1});
        viewport.GetGameObject().AddComponent<RectMask2D>();
        content = &RectTransform::CreateObject("Content", &viewport);
        content->SetAnchors({0.5f, 1}, {0.5f, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({680, 0});
        group = &content->GetGameObject().AddComponent<VerticalLayoutGroup>();
        group->SetSpacing(4);
        group->SetChildForceExpandHeight(false);
        content->GetGameObject().AddComponent<ContentSizeFitter>().SetVerticalFit(
            ContentSizeFitter::FitMode::PreferredSize);
        auto texture = Texture2D::Create(64, 64, {200, 120, 40, 255});
        auto sprite = Sprite::FromTexture(texture);
        for (int i = 0; i < 200; ++i) {
            RectTransform& row = RectTransform::CreateObject("Row", content);
            row.GetGameObject().AddComponent<Image>().SetColor(i % 2 ? Color{0.8f, 0.85f, 1, 1}
                                                                     : Color{1, 1, 1, 1});
            row.GetGameObject().AddComponent<HorizontalLayoutGroup>().SetChildForceExpandHeight(false);
            RectTransform& icon = RectTransform::CreateObject("Icon", &row);
            icon.GetGameObject().AddComponent<Image>().SetSprite(sprite);
            RectTransform& label = RectTransform::CreateObject("Label", &row);
            auto& element = label.GetGameObject().AddComponent<LayoutElement>();
            element.SetPreferredHeight(60 + i % 3 * 10);
            element.SetFlexibleWidth(1);
            label.GetGameObject().AddComponent<Image>().SetColor({0.3f, 0.3f, 0.35f, 0.8f});
        }
        frames.Step();
        frames.Step();
        maxScroll = content->GetRect().height - viewport.GetRect().height;
    }
};

// Back and forth over the list, 37 canvas units a frame.
struct Scroller {
    float max, y = 0, step = 37;
    float Next() {
        y += step;
        if (y > max || y < 0) step = -step, y += 2 * step;
        return y;
    }
};

// Nothing changes: the frame checks layout and compares the draw list, and paints nothing.
void BM_Render_200RowListIdleFrame(benchmark::State& state) {
    ListScreen screen(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) screen.frames.Step();
    screen.frames.Report(state);
}

// The content moves every frame: the viewport is painted again.
void BM_Render_200RowListScrollFrame(benchmark::State& state) {
    ListScreen screen(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    Scroller scroller{screen.maxScroll};
    for (auto _ : state) {
        screen.content->SetAnchoredPosition({0, scroller.Next()});
        screen.frames.Step();
    }
    screen.frames.Report(state);
}

// The list laid out again (a change at its root), scrolled and drawn.
void BM_Render_200RowListRelayoutFrame(benchmark::State& state) {
    ListScreen screen(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    Scroller scroller{screen.maxScroll};
    float spacing = 4;
    for (auto _ : state) {
        spacing = spacing == 4 ? 5 : 4;
        screen.group->SetSpacing(spacing);
        screen.content->SetAnchoredPosition({0, scroller.Next()});
        screen.frames.Step();
    }
    screen.frames.Report(state);
}

// The whole picture drawn every frame, nothing changed: what a frame costs without partial redraws.
void BM_Render_200RowListFullRedraw(benchmark::State& state) {
    ListScreen screen(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) screen.frames.StepRedrawingAll();
    screen.frames.Report(state);
}

BENCHMARK(BM_Render_200RowListIdleFrame)->Args({405, 720})->Args({1080, 2340})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Render_200RowListScrollFrame)->Args({405, 720})->Args({1080, 2340})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Render_200RowListRelayoutFrame)->Args({405, 720})->Args({1080, 2340})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Render_200RowListFullRedraw)->Args({405, 720})->Args({1080, 2340})->Unit(benchmark::kMillisecond);

}  // namespace
