#include <memory>

#include <benchmark/benchmark.h>

#include "platform/app/Application.h"
#include "platform/render/Framebuffer.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"

namespace {

using namespace Engine;

// A phone screen showing a 200-row list in a clipped viewport: each row a background, an
// icon sprite (bilinear) and a label-sized block, laid out by layout groups.
struct ListScreen {
    std::unique_ptr<Application> app;
    VerticalLayoutGroup* group = nullptr;
    RectTransform* content = nullptr;
    Framebuffer frame;
    Renderer renderer;

    ListScreen(int width, int height) {
        ApplicationOptions options;
        options.reportLeaks = false;
        app = std::make_unique<Application>(options);
        app->GetScreen().SetSize(width, height);
        frame.Resize(width, height);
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
        app->Step(1.0 / 60);
    }
};

// Per frame: the list laid out again (a change at its root), scrolled, and drawn.
void BM_Render_200RowListLayoutAndDraw(benchmark::State& state) {
    ListScreen screen(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    float spacing = 4;
    float scroll = 0;
    for (auto _ : state) {
        spacing = spacing == 4 ? 5 : 4;
        scroll = scroll > 4000 ? 0 : scroll + 37;
        screen.group->SetSpacing(spacing);
        screen.content->SetAnchoredPosition({0, scroll});
        Canvas::ForceUpdateCanvases();
        screen.renderer.Render(screen.frame);
    }
    state.counters["pixels"] = static_cast<double>(screen.renderer.LastStats().pixels);
    state.counters["triangles"] = static_cast<double>(screen.renderer.LastStats().triangles);
}
BENCHMARK(BM_Render_200RowListLayoutAndDraw)
    ->Args({405, 720})
    ->Args({1080, 2340})
    ->Unit(benchmark::kMillisecond);

// Drawing alone, nothing changed.
void BM_Render_200RowListDrawOnly(benchmark::State& state) {
    ListScreen screen(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    Canvas::ForceUpdateCanvases();
    for (auto _ : state) screen.renderer.Render(screen.frame);
}
BENCHMARK(BM_Render_200RowListDrawOnly)->Args({405, 720})->Args({1080, 2340})->Unit(benchmark::kMillisecond);

}  // namespace
