#include <benchmark/benchmark.h>

#include <memory>

#include "platform/app/Application.h"
#include "platform/lists/ListAdapter.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace Engine {
namespace {

class BenchList : public ListAdapter {
    ENGINE_TYPE(BenchList, ListAdapter)
public:
    Ref<GameObject> prefab;

protected:
    std::unique_ptr<ViewsHolder> CreateViewsHolder(int itemIndex) override {
        auto vh = std::make_unique<ViewsHolder>();
        vh->Init(*prefab.Get(), *Params().content.Get(), itemIndex);
        return vh;
    }
    void UpdateViewsHolder(ViewsHolder& vh) override { benchmark::DoNotOptimize(vh.ItemIndex); }
    float GetInitialItemSize(int itemIndex) override { return 80.0f + float(itemIndex % 7) * 20.0f; }
};

// A 720x1280 viewport over a list of n items, torn down with its app.
struct BenchScene {
    std::unique_ptr<Application> app;
    GameObject* canvas = nullptr;
    RectTransform* content = nullptr;
    RectTransform* row = nullptr;
    BenchList* list = nullptr;

    BenchScene(int items, bool loop) {
        ApplicationOptions options;
        options.reportLeaks = false;
        app = std::make_unique<Application>(options);
        canvas = &GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        RectTransform& viewport = RectTransform::CreateObject("Viewport", &canvas->GetTransform());
        viewport.SetSizeDelta({720, 1280});
        content = &RectTransform::CreateObject("Content", &viewport);
        row = &RectTransform::CreateObject("Row");
        row->GetGameObject().SetActive(false);
        list = &viewport.GetGameObject().AddComponent<BenchList>();
        list->prefab = &row->GetGameObject();
        list->Params().content = content;
        list->Params().viewport = &viewport;
        list->Params().spacing = 8;
        list->Params().loopItems = loop;
        list->Init();
        list->ResetItems(items);
    }
    ~BenchScene() {
        Destroy(*canvas);
        Destroy(row->GetGameObject());
        app->Step(1.0 / 60.0);
    }
};

// One frame of a list while it scrolls: the content moves and the list follows.
void ScrollFrame(benchmark::State& state) {
    BenchScene scene(static_cast<int>(state.range(0)), false);
    const double max = scene.list->GetMaxContentOffset();
    double y = 0, step = 37;
    for (auto _ : state) {
        y += step;
        if (y > max || y < 0) step = -step, y += 2 * step;
        scene.content->SetAnchoredPosition({0, float(y)});
        scene.app->Step(1.0 / 60.0);
    }
    state.counters["live holders"] = scene.list->LiveHoldersCount();
}
BENCHMARK(ScrollFrame)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same for a wrapping list scrolled on and on in one direction (across seams, with the strip
// moved back under the viewport now and then).
void WrappingScrollFrame(benchmark::State& state) {
    BenchScene scene(static_cast<int>(state.range(0)), true);
    double offset = 0;
    for (auto _ : state) {
        offset += 37;
        scene.list->SetContentOffset(offset);
        scene.app->Step(1.0 / 60.0);
    }
    state.counters["live holders"] = scene.list->LiveHoldersCount();
}
BENCHMARK(WrappingScrollFrame)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Engine
