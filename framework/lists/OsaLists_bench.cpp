// A whole frame of a scrolling 1,000-row list (pooled rows with a cell each, 13 live holders):
// the platform list's work plus one model lookup and one cell link per newly shown row.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "framework/lists/OsaBaseCell.h"
#include "framework/lists/OsaBaseListView.h"
#include "platform/app/Application.h"
#include "platform/di/SignalBus.h"
#include "platform/scene/SceneManager.h"
#include "platform/spawn/SpawnPool.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace TK::OsaExtensions {
namespace {

struct RowModel : OsaBaseModel {
    ENGINE_TYPE(RowModel, OsaBaseModel)
    int value = 0;
};
class RowHolder : public OsaBaseViewsHolder {
    ENGINE_TYPE(RowHolder, OsaBaseViewsHolder)
public:
    bool CanPresentModelType(const Engine::TypeInfo& type) const override { return type.IsA<RowModel>(); }
    void UpdateViews(OsaBaseModel& model) override {
        OsaBaseViewsHolder::UpdateViews(model);
        benchmark::DoNotOptimize(static_cast<RowModel&>(model).value);
    }
};
class RowList : public OsaSimpleListView<RowModel, OsaSimpleListParams, RowHolder> {
    ENGINE_TYPE(RowList, OsaSimpleListView<RowModel, OsaSimpleListParams, RowHolder>)
};

// One frame of a 1,000-row list while it scrolls: rows come from a spawn pool, each row's cell is
// linked to its holder, and the list listens for size requests on a bus.
void OsaListScrollFrame(benchmark::State& state) {
    Engine::ApplicationOptions options;
    options.reportLeaks = false;
    auto app = std::make_unique<Engine::Application>(options);
    Engine::SignalBus bus;
    bus.DeclareSignal<OsaRequestSizeChangeSignal>();
    Engine::GameObject& canvas = Engine::GameObject::Create("Canvas");
    canvas.AddComponent<Engine::Canvas>();
    Engine::SpawnPool& pool = canvas.AddComponent<Engine::SpawnPool>();
    Engine::RectTransform& viewport = Engine::RectTransform::CreateObject("Viewport", &canvas.GetTransform());
    viewport.SetSizeDelta({720, 1280});
    viewport.GetGameObject().SetActive(false);
    Engine::RectTransform& content = Engine::RectTransform::CreateObject("Content", &viewport);
    Engine::RectTransform& row = Engine::RectTransform::CreateObject("Row");
    row.GetGameObject().AddComponent<OsaBaseCell>();
    row.GetGameObject().SetActive(false);
    auto& list = viewport.GetGameObject().AddComponent<RowList>();
    list.signalBus = &bus;
    list.Params().Prefab = &row.GetGameObject();
    list.Params().Pool = &pool;
    list.Params().content = &content;
    list.Params().viewport = &viewport;
    list.Params().spacing = 8;
    viewport.GetGameObject().SetActive(true);
    list.Init();
    RowList::ModelList models;
    for (int i = 0; i < static_cast<int>(state.range(0)); ++i) {
        auto m = std::make_shared<RowModel>();
        m->value = i;
        models.push_back(std::move(m));
    }
    list.RefreshItems(models);
    const double max = list.GetMaxContentOffset();
    double y = 0, step = 37;
    for (auto _ : state) {
        y += step;
        if (y > max || y < 0) step = -step, y += 2 * step;
        content.SetAnchoredPosition({0, float(y)});
        app->Step(1.0 / 60.0);
    }
    state.counters["live holders"] = list.LiveHoldersCount();
    Engine::Destroy(canvas);
    Engine::Destroy(row.GetGameObject());
    app->Step(1.0 / 60.0);
}
BENCHMARK(OsaListScrollFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace TK::OsaExtensions
