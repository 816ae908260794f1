// A whole frame of a recycling list as the frame loop runs it, at 1080 x 2340 with templated
// rows (background, framed picture, a line of CJK text, a layout group) laid out and drawn,
// 17 live holders, for 100 and 10,000 items (the work must not grow with the list); and a frame
// of a wrapping list scrolled on in one direction (WrappingScrollFrame).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/AssetDatabase.h"
#include "platform/assets/SpriteAsset.h"
#include "platform/content/TemplateLoader.h"
#include "platform/lists/ListAdapter.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/text/Text.h"
#include "platform/window/testing/HeadlessFrames.h"

// A scrolling list of templated rows (a background, a framed picture and a line of text, laid
// out by a layout group), frame by frame through Application::Step with a headless game view
// at 1080 x 2340: the list's own work, the rows it shows again, their layout and the drawing.
// The 10,000-item frame should cost what the 100-item one does.

namespace Engine {
namespace {

// The row as content authors it; the picture and the text are set per item.
constexpr const char* kRowTemplate = R"({"template": 1,
 "root": {
  "name": "MessageRow",
  "components": [
   {"$type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 96]}},
   {"$type": "Image", "fields": {"color": "#FFFFFF"}},
   {"$type": "HorizontalLayoutGroup", "fields": {"padding": {"left": 16, "right": 16, "top": 8, "bottom": 8}, "spacing": 16,
     "childAlignment": "MiddleLeft", "childControlWidth": true, "childControlHeight": true,
     "childForceExpandWidth": false, "childForceExpandHeight": false}}
  ],
  "children": [
   {"name": "Picture", "components": [
     {"$type": "RectTransform"},
     {"$type": "Image", "fields": {"sprite": "pictures/panel", "type": "Sliced", "color": "#C8D0DC", "raycastTarget": false}},
     {"$type": "LayoutElement", "fields": {"preferredWidth": 80, "preferredHeight": 80}}],
    "children": [
     {"name": "Photo", "components": [
       {"$type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-8, -8]}},
       {"$type": "Image", "fields": {"preserveAspect": true, "raycastTarget": false}}]}]},
   {"name": "Label", "components": [
     {"$type": "RectTransform"},
     {"$type": "Text", "fields": {"text": "行", "fontSize": 28, "color": "#1E1E28", "alignment": "MiddleLeft", "raycastTarget": false}},
     {"$type": "LayoutElement", "fields": {"flexibleWidth": 1}}]}
  ]}})";

class MessageRowHolder : public ViewsHolder {
public:
    Image* picture = nullptr;
    Text* label = nullptr;
    std::shared_ptr<Font> font;
    void CollectViews() override {
        picture = Root()->GetGameObject().FindByPath("Picture/Photo")->GetComponent<Image>();
        label = Root()->GetGameObject().FindByPath("Label")->GetComponent<Text>();
        label->SetFont(font);
    }
};

class MessageList : public ListAdapter {
    ENGINE_TYPE(MessageList, ListAdapter)
public:
    const GameObject* row = nullptr;
    std::vector<std::shared_ptr<Sprite>> pictures;
    std::shared_ptr<Font> font;

protected:
    std::unique_ptr<ViewsHolder> CreateViewsHolder(int itemIndex) override {
        auto vh = std::make_unique<MessageRowHolder>();
        vh->font = font;
        vh->Init(*row, *Params().content.Get(), itemIndex);
        return vh;
    }
    void UpdateViewsHolder(ViewsHolder& holder) override {
        auto& vh = static_cast<MessageRowHolder&>(holder);
        const int i = vh.ItemIndex;
        vh.picture->SetSprite(pictures[static_cast<std::size_t>(i) % pictures.size()]);
        vh.label->SetText("第" + std::to_string(i + 1) + "条 · 晚上一起吃饭吧？");
    }
    float GetInitialItemSize(int itemIndex) override { return 96.0f + float(itemIndex % 5) * 16.0f; }
};

struct ListScene {
    Testing::HeadlessFrames frames{1080, 2340};
    std::unique_ptr<AssetDatabase> db;
    std::vector<TypedAssetHandle<SpriteAsset>> pictureHandles;
    LoadedAsset row;
    GameObject* canvas = nullptr;
    RectTransform* content = nullptr;
    MessageList* list = nullptr;

    ListScene(int items, bool loop) {
        AssetDatabaseOptions dbOptions;
        dbOptions.contentRoot = std::filesystem::path(GAME_SOURCE_DIR) / "content" / "samples";
        db = std::make_unique<AssetDatabase>(frames.app->Loop(), dbOptions);
        if (!db->LoadCatalogue()) return;
        for (const char* key : {"pictures/portrait_wide", "pictures/portrait_tall", "pictures/check"})
            pictureHandles.push_back(db->LoadAssetAsync<SpriteAsset>(key));
        frames.Step();
        std::vector<ContentError> errors;
        Result<LoadedAsset> built = TemplateLoader::Build(kRowTemplate, "MessageRow.json", db.get(), &errors);
        if (!built || !errors.empty()) return;
        row = std::move(*built);

        canvas = &GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        auto& scaler = canvas->AddComponent<CanvasScaler>();
        scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler.referenceResolution = {720, 1280};
        RectTransform& viewport = RectTransform::CreateObject("Viewport", &canvas->GetTransform());
        viewport.SetAnchors({0, 0}, {1, 1});
        viewport.SetSizeDelta({-24, -160});
        viewport.GetGameObject().AddComponent<Image>().SetColor({0.93f, 0.94f, 0.96f, 1});
        viewport.GetGameObject().AddComponent<RectMask2D>();
        content = &RectTransform::CreateObject("Content", &viewport);
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        list = &viewport.GetGameObject().AddComponent<MessageList>();
        list->row = dynamic_cast<GameObject*>(row.Get());
        for (const auto& h : pictureHandles) {
            if (h.Result()) list->pictures.push_back(h.Result()->GetSprite());
        }
        list->font = frames.TextFace();
        list->Params().content = content;
        list->Params().viewport = &viewport;
        list->Params().spacing = 8;
        list->Params().loopItems = loop;
        if (!list->row || list->pictures.empty()) {
            list = nullptr;
            return;
        }
        list->Init();
        list->ResetItems(items);
        frames.Step();
        frames.Step();
    }
    ~ListScene() {
        if (canvas) Destroy(*canvas);
        frames.Step();
        if (row.destroy) row.destroy();
        for (auto& h : pictureHandles) h.Release();
    }
    bool Ready(benchmark::State& state) const {
        if (list) return true;
        state.SkipWithError("the row template or its pictures did not load");
        return false;
    }
    void Report(benchmark::State& state) const {
        frames.Report(state);
        state.counters["live holders"] = list->LiveHoldersCount();
    }
};

// One frame of a list while it scrolls: the content moves and the list follows.
void ScrollFrame(benchmark::State& state) {
    ListScene scene(static_cast<int>(state.range(0)), false);
    if (!scene.Ready(state)) return;
    const double max = scene.list->GetMaxContentOffset();
    double y = 0, step = 37;
    for (auto _ : state) {
        y += step;
        if (y > max || y < 0) step = -step, y += 2 * step;
        scene.content->SetAnchoredPosition({0, float(y)});
        scene.frames.Step();
    }
    scene.Report(state);
}
BENCHMARK(ScrollFrame)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

// The same for a wrapping list scrolled on and on in one direction (across seams, with the strip
// moved back under the viewport now and then).
void WrappingScrollFrame(benchmark::State& state) {
    ListScene scene(static_cast<int>(state.range(0)), true);
    if (!scene.Ready(state)) return;
    double offset = 0;
    for (auto _ : state) {
        offset += 37;
        scene.list->SetContentOffset(offset);
        scene.frames.Step();
    }
    scene.Report(state);
}
BENCHMARK(WrappingScrollFrame)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Engine
