// UI layout and mesh rebuilds: laying out a 200-row list again (vertical group with a content
// size fitter, each row a horizontal group with two images) and rebuilding its meshes; a frame
// in which nothing changed (its checks only).

#include <benchmark/benchmark.h>

#include <memory>

#include "platform/app/Application.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {

using namespace Engine;

// A 200-row list: content sized by a vertical group, each row a horizontal group with an
// icon and a label-sized image.
struct ListScreen {
    std::unique_ptr<Application> app;
    VerticalLayoutGroup* group = nullptr;

    ListScreen() {
        ApplicationOptions options;
        options.reportLeaks = false;
        app = std::make_unique<Application>(options);
        app->GetScreen().SetSize(1080, 2340);
        GameObject& canvasObject = GameObject::Create("Canvas");
        canvasObject.AddComponent<Canvas>();
        auto& scaler = canvasObject.AddComponent<CanvasScaler>();
        scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler.referenceResolution = {720, 1280};
        RectTransform& content = RectTransform::CreateObject("Content", &canvasObject.GetTransform());
        content.SetPivot({0.5f, 1});
        content.SetSizeDelta({700, 0});
        group = &content.GetGameObject().AddComponent<VerticalLayoutGroup>();
        group->SetSpacing(4);
        group->SetChildForceExpandHeight(false);
        content.GetGameObject().AddComponent<ContentSizeFitter>().SetVerticalFit(
            ContentSizeFitter::FitMode::PreferredSize);
        auto sprite = Sprite::FromTexture(Texture2D::Create(64, 64));
        for (int i = 0; i < 200; ++i) {
            RectTransform& row = RectTransform::CreateObject("Row", &content);
            row.GetGameObject().AddComponent<HorizontalLayoutGroup>().SetChildForceExpandHeight(false);
            RectTransform& icon = RectTransform::CreateObject("Icon", &row);
            icon.GetGameObject().AddComponent<Image>().SetSprite(sprite);
            RectTransform& label = RectTransform::CreateObject("Label", &row);
            auto& element = label.GetGameObject().AddComponent<LayoutElement>();
            element.SetPreferredHeight(40 + i % 3 * 10);
            element.SetFlexibleWidth(1);
            label.GetGameObject().AddComponent<Image>();
        }
        app->Step(1.0 / 60);
    }
};

// The whole list laid out again (a change at its root), meshes rebuilt where sizes moved.
void BM_UiLayout_200RowListRelayout(benchmark::State& state) {
    ListScreen screen;
    float spacing = 4;
    for (auto _ : state) {
        spacing = spacing == 4 ? 5 : 4;
        screen.group->SetSpacing(spacing);
        Canvas::ForceUpdateCanvases();
    }
}
BENCHMARK(BM_UiLayout_200RowListRelayout)->Unit(benchmark::kMicrosecond);

// A frame in which nothing changed: the per-frame checks only.
void BM_UiLayout_200RowListIdleFrame(benchmark::State& state) {
    ListScreen screen;
    for (auto _ : state) Canvas::ForceUpdateCanvases();
}
BENCHMARK(BM_UiLayout_200RowListIdleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
