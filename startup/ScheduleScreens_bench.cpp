// The schedule screens in the headless game over the sample content, at 1080 x 2340 on the
// software renderer, a new player's game after the login:
//   - BM_ScheduleAppFrame: one frame with the schedule app open on its season, drawn in full;
//   - BM_ScheduleAppOpen: the app launched from the desktop to the end of the first frame that
//     shows it (its season chosen, its list sorted and its rows laid out, drawn);
//   - BM_ScheduleAppOpen1000Schedules: the same with 1,000 owned schedules in 10 seasons, about
//     100 of them in the season shown (reported: how many the season lists);
//   - BM_ScheduleStateRefresh1000Schedules: with those 1,000, the state change of one schedule of
//     the shown season announced: the open list's refresh (sort, models, rows), to the end of the
//     next frame;
//   - BM_EndingsAppOpen200Endings: the endings app with 200 small endings launched to the end of
//     the first frame that shows it.

#include <cstdint>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "definitions/configs/PhoneConfigs.h"
#include "definitions/configs/ScheduleConfigs.h"
#include "framework/inventory/IItemGetter.h"
#include "framework/inventory/IItemUpdater.h"
#include "logic/schedule/ItemSchedule.h"
#include "logic/signals/ScheduleSignals.h"
#include "platform/scene/SceneManager.h"
#include "startup/testing/PhoneBenchWorld.h"
#include "ui/schedule/UIEndApp.h"
#include "ui/schedule/UIScheduleApp.h"
#include "ui/shell/UIAppLauncher.h"

namespace {

namespace Cfg = Brevant::Config;
using Brevant::UI::Schedule::UIScheduleApp;

constexpr std::int32_t kScheduleApp = 101001002, kEndApp = 101001003, kSeason = 134001001;

struct ScheduleWorld : Brevant::Installers::Testing::PhoneBenchWorld {
    Brevant::UI::AppLauncher::UIAppLauncher* apps = nullptr;

    ScheduleWorld() : PhoneBenchWorld(2) {
        if (!Opened()) return;
        apps = Engine::SceneManager::Current().FindObjectOfType<Brevant::UI::AppLauncher::UIAppLauncher>();
    }
    bool Ready() const { return apps != nullptr; }
    // The schedule family's free ids (109001011 to 109001998, but the tip's 109001099): owned and
    // ongoing, over the first season and 9 new ones, one in ten in each; about 1,000 with the
    // sample's own.
    static std::vector<std::int32_t> ExtraScheduleIds() {
        std::vector<std::int32_t> ids;
        for (std::int32_t id = 109001011; id <= 109001998; ++id)
            if (id != 109001099) ids.push_back(id);
        return ids;
    }
    void Own1000Schedules() {
        auto& configs = game->Configs();
        // The bench widens the sample season's own list.
        auto* first = const_cast<Cfg::SeasonConfig*>(configs.GetConfig<Cfg::SeasonConfig>(kSeason));
        std::vector<Cfg::SeasonConfig*> seasons{first};
        for (std::int32_t s = 1; s < 10; ++s) {
            auto season = std::make_unique<Cfg::SeasonConfig>();
            season->Id = kSeason + s;
            season->Name = "第" + std::to_string(s + 1) + "季";
            seasons.push_back(season.get());
            configs.AddConfig(std::move(season));
        }
        const std::vector<std::int32_t> ids = ExtraScheduleIds();
        for (std::size_t i = 0; i < ids.size(); ++i) {
            auto schedule = std::make_unique<Cfg::ScheduleConfig>();
            schedule->Id = ids[i];
            schedule->Name = "行程" + std::to_string(i);
            schedule->Description = "很多行程中的一个。";
            schedule->ScheduleType = Brevant::Defined::ScheduleType::Normal;
            Cfg::SeasonConfig* season = seasons[i % 10];
            schedule->SeasonId = season->Id;
            season->ScheduleConfigs.emplace_back(schedule.get());
            configs.AddConfig(std::move(schedule));
        }
        auto& updater = game->Resolve<TK::GameBase::IItemUpdater>();
        for (std::int32_t id : ids) updater.AddItem(id, 1);
        game->Seconds(1);
    }
    void Own200Endings() {
        auto& configs = game->Configs();
        for (int i = 0; i < 200; ++i) {
            auto end = std::make_unique<Cfg::EndConfig>();
            end->Id = 141001100 + i;
            end->Name = "结局" + std::to_string(i);
            end->Order = 100 + i;
            end->ImageRef = "ends/rain_night";
            configs.AddConfig(std::move(end));
        }
    }
    void Open(std::int32_t app) {
        apps->Launch(app);
        game->Frame();
        renderer.Render(frame);
        benchmark::DoNotOptimize(frame.GetPixel(540, 1170));
    }
    void Close() {
        apps->KillAll();
        game->Seconds(1);
    }
};

void BM_ScheduleAppFrame(benchmark::State& state) {
    ScheduleWorld world;
    if (!world.Ready()) {
        state.SkipWithError("the game did not open");
        return;
    }
    world.Open(kScheduleApp);
    world.game->Seconds(1);
    for (auto _ : state) {
        world.frame.Clear({0, 0, 0, 255});
        world.game->Frame();
        world.renderer.Render(world.frame);
        benchmark::DoNotOptimize(world.frame.GetPixel(540, 1170));
    }
}
BENCHMARK(BM_ScheduleAppFrame)->Unit(benchmark::kMillisecond);

void OpenRepeatedly(benchmark::State& state, ScheduleWorld& world, std::int32_t app) {
    for (auto _ : state) {
        world.Open(app);
        state.PauseTiming();
        world.Close();
        state.ResumeTiming();
    }
}

void BM_ScheduleAppOpen(benchmark::State& state) {
    ScheduleWorld world;
    if (!world.Ready()) {
        state.SkipWithError("the game did not open");
        return;
    }
    OpenRepeatedly(state, world, kScheduleApp);
}
BENCHMARK(BM_ScheduleAppOpen)->Unit(benchmark::kMillisecond);

void BM_ScheduleAppOpen1000Schedules(benchmark::State& state) {
    ScheduleWorld world;
    if (!world.Ready()) {
        state.SkipWithError("the game did not open");
        return;
    }
    world.Own1000Schedules();
    OpenRepeatedly(state, world, kScheduleApp);
    world.Open(kScheduleApp);
    auto* app = Engine::SceneManager::Current().FindObjectOfType<UIScheduleApp>();
    auto* list = app ? app->GetGameObject().GetComponentInChildren<Brevant::UI::Schedule::UISeasonScheduleList>() : nullptr;
    state.counters["listed"] = list ? static_cast<double>(list->ShownSchedules().size()) : 0;
}
BENCHMARK(BM_ScheduleAppOpen1000Schedules)->Unit(benchmark::kMillisecond);

void BM_ScheduleStateRefresh1000Schedules(benchmark::State& state) {
    ScheduleWorld world;
    if (!world.Ready()) {
        state.SkipWithError("the game did not open");
        return;
    }
    world.Own1000Schedules();
    world.Open(kScheduleApp);
    world.game->Seconds(1);
    auto& items = world.game->Resolve<TK::GameBase::IItemGetter>();
    const std::vector<std::int32_t> ids = ScheduleWorld::ExtraScheduleIds();
    auto& bus = world.game->Bus();
    std::size_t next = 0;
    for (auto _ : state) {
        // A state change of one of the shown season's schedules (every tenth is in it), as its
        // finish announces it; the finish's own work (commands, the backup) is not counted.
        auto* schedule = items.GetItem<Brevant::BusinessLogic::Schedule::ItemSchedule>(ids[10 * (next++ % 98)]);
        if (schedule) bus.Fire(Brevant::BusinessLogic::Signals::OnScheduleStateChangedSignal(schedule));
        world.game->Frame();
        world.renderer.Render(world.frame);
        benchmark::DoNotOptimize(world.frame.GetPixel(540, 1170));
    }
}
BENCHMARK(BM_ScheduleStateRefresh1000Schedules)->Unit(benchmark::kMillisecond);

void BM_EndingsAppOpen200Endings(benchmark::State& state) {
    ScheduleWorld world;
    if (!world.Ready()) {
        state.SkipWithError("the game did not open");
        return;
    }
    world.Own200Endings();
    OpenRepeatedly(state, world, kEndApp);
}
BENCHMARK(BM_EndingsAppOpen200Endings)->Unit(benchmark::kMillisecond);

}  // namespace
