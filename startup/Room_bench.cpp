// The interaction room in the headless game over the sample content, at 1080 x 2340 on the
// software renderer:
//   - BM_RoomFrame: a frame of the room on 周明轩 (figure, six entrances), drawn in full;
//   - BM_RoomOpen: the room launched through the app launcher to the end of the first frame
//     that shows it (closed again between runs, untimed);
//   - BM_RoomSwitchFrame: the next contact (the ring of three) and its frame, drawn;
//   - BM_RoomShowHide1000: with 50 more contact settings of 10 cloths and 10 expressions each
//     (1,000 picture holds beside the sample's own), the room's show and hide steps, its views
//     on.
//   - BM_StoryListOpen / BM_StoryListFrame: 莉薇娅's story list (S8 ongoing) launched to the end
//     of its first frame, and a frame of it unfolded;
//   - BM_StoryUnfold100: her story listing 100 owned schedules unfolded by one tap to its last
//     row (every step's frame drawn; "per_frame" is one frame of it, in seconds), folded back untimed;
//   - BM_VentScroll200: a frame of the beat grid of 200 props while it scrolls;
//   - BM_AllStaffOpen50 / BM_AllStaffFrame50: the all-staff grid with 50 more contacts.
// Goals and the last release figures are in README.md's table.

#include <any>
#include <cstdint>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "definitions/configs/ContactConfigs.h"
#include "definitions/configs/PhoneConfigs.h"
#include "definitions/configs/RoomConfigs.h"
#include "definitions/configs/ScheduleConfigs.h"
#include "framework/config/IConfigGetter.h"
#include "framework/inventory/IItemGetter.h"
#include "logic/schedule/ItemSchedule.h"
#include "logic/schedule/ScheduleUnlocker.h"
#include "logic/room/InteractionRoomContactSetting.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "startup/testing/PhoneBenchWorld.h"
#include "ui/room/UIAllStaff.h"
#include "ui/room/UIInteractionRoom.h"
#include "ui/room/UIStoryList.h"
#include "ui/room/UIVent.h"
#include "ui/shell/UIAppLauncher.h"
#include "ui/shell/UIDialogLauncher.h"

namespace {

using Brevant::Installers::Testing::PhoneBenchWorld;
using Brevant::UI::Room::UIInteractionRoom;

constexpr std::int32_t kRoomApp = 101001016;
// PastS2 finishes kS1 and then kS2, and expects kS8 and kStory to be owned afterwards. kB is the
// contact handed to the story list and the vent.
constexpr std::int32_t kS1 = 109001001, kS2 = 109001002, kS8 = 109001008, kStory = 122001001, kB = 102001002;
// Open and BM_RoomOpen find the room by this scene path, so moving or renaming an object along it
// makes them report that the room did not open or show.
constexpr const char* kRoomPath = "SceneContext/Canvas/UiManagerApps/DialogRoot/UIInteractionRoom";

// Inside the cat's season, so the ring holds three contacts.
Brevant::Installers::Testing::GameSessionOptions InSeason() {
    Brevant::Installers::Testing::GameSessionOptions options;
    // BM_RoomSwitchFrame skips itself unless exactly three contacts are listed, so a date outside
    // the season stops that benchmark.
    options.debugDate = "2024-01-26 10:00:00";
    return options;
}

// One game per benchmark run, with the steps the benchmarks share. Nothing here throws or asserts
// on a failed start: apps stays null, and Open, PastS2 and Launch report failure by null or false,
// which the caller turns into a skip.
struct RoomWorld {
    PhoneBenchWorld world{1, true, InSeason()};
    Brevant::UI::AppLauncher::UIAppLauncher* apps = nullptr;

    // `settings` more room settings (made-up contacts), each with `clothes` cloths and as many
    // expressions over the sample's pictures.
    explicit RoomWorld(int settings = 0, int clothes = 0) {
        if (!world.Opened()) return;
        auto& game = *world.game;
        auto& configs = game.Configs();
        auto& room = game.Resolve<Brevant::BusinessLogic::InteractiveRoom::InteractionRoomContactSetting>();
        const char* pictures[] = {"portraits/linyu_daily", "portraits/liweiya_daily", "room/cloth_duomi"};
        const char* faces[] = {"expressions/linyu_smile", "expressions/liweiya_smile", "room/expression_duomi"};
        // The settings are added before the room app is first launched, so the room opens with
        // them in place.
        for (int s = 0; s < settings; ++s) {
            auto contact = std::make_unique<Brevant::Config::ContactConfig>();
            contact->Id = 102001200 + s;
            contact->Name = "访客" + std::to_string(s);
            auto wardrobe = std::make_unique<Brevant::Config::DressUpConfig>();
            wardrobe->Id = 125001200 + s;
            for (int c = 0; c < clothes; ++c) {
                auto cloth = std::make_unique<Brevant::Config::ClothConfig>();
                // s * clothes + c numbers the cloths without gaps or repeats across settings: with
                // 10 clothes, setting 2 and cloth 3 give 129005223. The expressions count the same
                // way from 129003200, so the two ranges stay apart while settings * clothes is at
                // most 2,000.
                cloth->Id = 129005200 + s * clothes + c;
                // Three pictures are reused in turn, so ten cloths take them 4, 3 and 3 times.
                // More settings mean more references, not more distinct pictures.
                cloth->PortraitRef = pictures[c % 3];
                auto face = std::make_unique<Brevant::Config::ExpressionConfig>();
                face->Id = 129003200 + s * clothes + c;
                face->ExpressionRef = faces[c % 3];
                // The targets are set before the moves below: a moved-from unique_ptr is null, so
                // cloth.get() afterwards would link nothing.
                wardrobe->Cloths.emplace_back().SetTarget(cloth.get());
                wardrobe->Expressions.emplace_back().SetTarget(face.get());
                configs.AddConfig(std::move(cloth));
                configs.AddConfig(std::move(face));
            }
            auto& setting = room.contactSettings.emplace_back();
            setting.ContactConfig.SetTarget(contact.get());
            setting.DressUpConfig.SetTarget(wardrobe.get());
            // The contact and the wardrobe are handed over last, once the setting above has taken
            // their addresses.
            configs.AddConfig(std::move(contact));
            configs.AddConfig(std::move(wardrobe));
        }
        // Runs once after the whole batch, and also when no settings were asked for.
        // BM_VentScroll200 keeps the same order for its props.
        configs.Initialize();
        // Grants the app and two contacts, the second of them kB. The made-up contacts are not
        // granted here.
        for (std::int32_t id : {kRoomApp, 102001001, 102001002}) game.Request().AcquireItem(id, 1);
        game.Seconds(4);
        apps = Engine::SceneManager::Current().FindObjectOfType<Brevant::UI::AppLauncher::UIAppLauncher>();
    }
    // Launches the app, lets one second of game time pass and looks the room up by path. It does
    // not test that the room is active, as Launch does for dialogs. Null means no launcher or no
    // such object.
    UIInteractionRoom* Open() {
        if (!apps) return nullptr;
        apps->Launch(kRoomApp);
        world.game->Seconds(1);
        Engine::GameObject* go = Engine::GameObject::Find(kRoomPath);
        return go ? go->GetComponent<UIInteractionRoom>() : nullptr;
    }
    // S1 and S2 finished, as a player past them: 莉薇娅's story and S8 are open.
    bool PastS2() {
        if (!world.Opened()) return false;
        auto& game = *world.game;
        // The order matters to a player's progress: S1 is finished first, and a minute of game
        // time passes after each. The first schedule that cannot be finished ends the attempt.
        for (std::int32_t id : {kS1, kS2}) {
            if (!game.FinishSchedule(id)) return false;
            game.Pass(Engine::TimeSpan::FromMinutes(1));
        }
        game.Seconds(1);
        auto& items = game.Resolve<TK::GameBase::IItemGetter>();
        // Both must be owned: OpenStories points every row at kS8 and rewrites the schedules of
        // kStory.
        return items.HasItem(kS8) && items.HasItem(kStory);
    }
    // Opens a dialog by its type but finds it by its class, so T must be the class that the type
    // shows. It spends a second of game time, which makes it fit for setup and too much for a
    // timed loop. A dialog that exists but is inactive counts as not opened.
    template <class T>
    T* Launch(Brevant::Defined::UiDialogType type, std::any argument = {}) {
        auto* launcher = Engine::FindObjectOfType<Brevant::UI::DialogLauncher::UIDialogLauncher>();
        if (!launcher) return nullptr;
        auto& request = launcher->Prepare(type);
        // An empty any leaves the arguments unset, as for the all-staff grid; otherwise the dialog
        // gets a list of exactly one.
        if (argument.has_value()) request.SetArguments({std::move(argument)});
        request.Launch();
        world.game->Seconds(1);
        T* dialog = Engine::FindObjectOfType<T>();
        return dialog && dialog->GetGameObject().ActiveInHierarchy() ? dialog : nullptr;
    }
    // Callers wrap the result in std::any, which keeps the exact pointer type: a reader has to ask
    // for a pointer to const ContactConfig, not to a mutable one.
    const Brevant::Config::ContactConfig* Contact(std::int32_t id) {
        return world.game->Resolve<TK::Interface::IConfigGetter>().GetConfig<Brevant::Config::ContactConfig>(id);
    }
    // Drawn in full: a cleared target is painted whole.
    void Frame() {
        world.frame.Clear({0, 0, 0, 255});
        // The game steps first and is drawn second, so the picture shows the state this step
        // produced.
        world.game->Frame();
        world.Draw();
        // Reads the centre pixel of the 1080 x 2340 target, so that the drawing has a result the
        // optimizer must keep.
        benchmark::DoNotOptimize(world.frame.GetPixel(540, 1170));
    }
};

void BM_RoomFrame(benchmark::State& state) {
    RoomWorld world;
    if (!world.Open()) return state.SkipWithError("the room did not open");
    for (auto _ : state) world.Frame();
}
BENCHMARK(BM_RoomFrame)->Unit(benchmark::kMillisecond);

// The room is not opened during setup, so the first pass of each run includes its first opening in
// this world.
void BM_RoomOpen(benchmark::State& state) {
    RoomWorld world;
    if (!world.apps) return state.SkipWithError("the game did not open");
    for (auto _ : state) {
        world.apps->Launch(kRoomApp);
        world.Frame();
        state.PauseTiming();
        Engine::GameObject* app = Engine::GameObject::Find(kRoomPath);
        // The library allows leaving the loop early only after SkipWithError, so the two go
        // together here and in the loops below.
        if (!app || !app->ActiveInHierarchy()) return state.SkipWithError("the room did not show");
        world.apps->KillAll();
        // The second after KillAll gives the closing its time, so that the next Launch starts from
        // a closed room. It runs while the timer is paused.
        world.world.game->Seconds(1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RoomOpen)->Unit(benchmark::kMillisecond);

void BM_RoomSwitchFrame(benchmark::State& state) {
    RoomWorld world;
    UIInteractionRoom* room = world.Open();
    if (!room) return state.SkipWithError("the room did not open");
    // With three contacts the passes go round the same three figures; another count would change
    // what the average is made of.
    if (room->UnlockedContacts().size() != 3) return state.SkipWithError("not three contacts listed");
    for (auto _ : state) {
        room->ShowNext();
        world.Frame();
    }
}
BENCHMARK(BM_RoomSwitchFrame)->Unit(benchmark::kMillisecond);

void BM_RoomShowHide1000(benchmark::State& state) {
    // 50 settings of 10 cloths and 10 expressions make 50 * (10 + 10) = 1,000 pictures, the least
    // the check below accepts.
    RoomWorld world(50, 10);
    UIInteractionRoom* room = world.Open();
    if (!room) return state.SkipWithError("the room did not open");
    if (room->PreloadCount() < 1000) return state.SkipWithError("fewer than 1,000 pictures held");
    // Open leaves the room shown. Hiding it once first makes each timed pass a matched show and
    // hide.
    room->OnWillHide();
    for (auto _ : state) {
        room->OnWillShow(std::any());
        room->OnWillHide();
    }
    // Undoes the last hide, so the world is torn down with the room shown, as Open left it.
    room->OnWillShow(std::any());
}
BENCHMARK(BM_RoomShowHide1000)->Unit(benchmark::kMillisecond);

using Brevant::UI::Room::UIStoryList;
using Brevant::UI::Room::UIStoryListView;

// The story list of 莉薇娅 with her story listing `schedules` times the owned S8.
UIStoryList* OpenStories(RoomWorld& world, int schedules = 1) {
    if (!world.PastS2()) return nullptr;
    auto& configs = world.world.game->Resolve<TK::Interface::IConfigGetter>();
    // The getter hands out const configs, so the cast is needed to rewrite the story in place.
    // This happens before the launch, so that the list is built from the new rows, and it changes
    // the story for this world's whole life.
    auto* story = const_cast<Brevant::Config::StoryConfig*>(configs.GetConfig<Brevant::Config::StoryConfig>(kStory));
    const auto* s8 = configs.GetConfig<Brevant::Config::ScheduleConfig>(kS8);
    if (!story || !s8) return nullptr;
    story->Schedules.assign(std::size_t(schedules), {});
    // Every row points at the same S8, so owning that one schedule makes all of them owned.
    for (auto& ref : story->Schedules) ref.SetTarget(s8);
    return world.Launch<UIStoryList>(Brevant::Defined::UiDialogType::UIStoryList, std::any(world.Contact(kB)));
}

void BM_StoryListOpen(benchmark::State& state) {
    RoomWorld world;
    if (!OpenStories(world)) return state.SkipWithError("the story list did not open");
    // Not null here, since OpenStories has just launched through it.
    auto* launcher = Engine::FindObjectOfType<Brevant::UI::DialogLauncher::UIDialogLauncher>();
    UIStoryList* list = Engine::FindObjectOfType<UIStoryList>();
    // The list was opened once above and is hidden again, so the timed passes measure reopening,
    // not the first opening.
    list->Hide(std::any());
    world.world.game->Seconds(1);
    for (auto _ : state) {
        // Written out instead of calling RoomWorld::Launch, whose second of game time would be
        // measured too.
        launcher->Prepare(Brevant::Defined::UiDialogType::UIStoryList).SetArguments({std::any(world.Contact(kB))}).Launch();
        world.Frame();
        state.PauseTiming();
        // Tests the list found before the loop, so each launch has to show that same object again.
        if (!list->GetGameObject().ActiveInHierarchy()) return state.SkipWithError("the story list did not show");
        list->Hide(std::any());
        world.world.game->Seconds(1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StoryListOpen)->Unit(benchmark::kMillisecond);

void BM_StoryListFrame(benchmark::State& state) {
    RoomWorld world;
    UIStoryList* list = OpenStories(world, 10);
    if (!list) return state.SkipWithError("the story list did not open");
    UIStoryListView& view = *list->uiStoryListView.Get();
    view.OnClickStory(*std::dynamic_pointer_cast<Brevant::UI::Room::UIStoryModel>(view.Items()[0]));
    world.world.game->Seconds(3);
    // The story's own row plus its 10 schedules make 11; fewer would mean the frame measured is
    // not the unfolded one.
    if (view.Items().size() != 11) return state.SkipWithError("the story did not unfold");
    for (auto _ : state) world.Frame();
}
BENCHMARK(BM_StoryListFrame)->Unit(benchmark::kMillisecond);

void BM_StoryUnfold100(benchmark::State& state) {
    RoomWorld world;
    UIStoryList* list = OpenStories(world, 100);
    if (!list) return state.SkipWithError("the story list did not open");
    UIStoryListView& view = *list->uiStoryListView.Get();
    auto story = std::dynamic_pointer_cast<Brevant::UI::Room::UIStoryModel>(view.Items()[0]);
    std::int64_t frames = 0;
    for (auto _ : state) {
        view.OnClickStory(*story);
        // Draws before asking, so a pass has at least one frame and the frame that ends the
        // animation is counted.
        do {
            world.Frame();
            ++frames;
        } while (view.BusyWithAnimation());
        state.PauseTiming();
        if (view.Items().size() != 101) return state.SkipWithError("not 100 rows unfolded");
        // A second tap on the same story folds it. The steps that follow are not drawn, and they
        // run to the end so that the next pass starts folded.
        view.OnClickStory(*story);
        while (view.BusyWithAnimation()) world.world.game->Frame();
        state.ResumeTiming();
    }
    // Average frames per unfolding: 600 frames over 5 iterations show as 120.
    state.counters["frames"] = double(frames) / double(state.iterations());
    // A rate is frames over timed seconds, and inverting it gives seconds per frame: 200 frames in
    // 0.8 s show as 0.004. The paused folding is in neither number.
    state.counters["per_frame"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_StoryUnfold100)->Unit(benchmark::kMillisecond);

void BM_VentScroll200(benchmark::State& state) {
    RoomWorld world;
    if (!world.world.Opened()) return state.SkipWithError("the game did not open");
    auto& configs = world.world.game->Configs();
    for (int i = 0; i < 200; ++i) {
        auto prop = std::make_unique<Brevant::Config::VentPropConfig>();
        prop->Id = 131002200 + i;
        prop->Name = "道具" + std::to_string(i);
        prop->Image = i % 2 ? "room/prop_pillow" : "room/prop_megaphone";
        prop->Order = i;
        // The props belong to the same contact that the vent is launched with below.
        prop->BelongContact.SetTarget(world.Contact(kB));
        configs.AddConfig(std::move(prop));
    }
    configs.Initialize();
    auto* vent = world.Launch<Brevant::UI::Room::UIVent>(Brevant::Defined::UiDialogType::UIVent, std::any(world.Contact(kB)));
    auto* grid = vent ? vent->uiBeatPropGrid.Get() : nullptr;
    // An offset range of zero means the content fits without scrolling, so there would be nothing
    // to measure.
    if (!grid || grid->GetMaxContentOffset() <= 0) return state.SkipWithError("the vent grid did not fill");
    const double range = grid->GetMaxContentOffset();
    double offset = 0, step = 40;
    for (auto _ : state) {
        // Turns round before the step that would leave the range, so the offset stays inside it.
        // With a range of 100 it goes 40, 80, 40, 0, 40.
        if (offset + step > range || offset + step < 0) step = -step;
        offset += step;
        grid->SetContentOffset(offset);
        world.Frame();
    }
}
BENCHMARK(BM_VentScroll200)->Unit(benchmark::kMillisecond);

void BM_AllStaffOpen50(benchmark::State& state) {
    RoomWorld world(50, 1);
    if (!world.Open()) return state.SkipWithError("the room did not open");
    auto* launcher = Engine::FindObjectOfType<Brevant::UI::DialogLauncher::UIDialogLauncher>();
    for (auto _ : state) {
        launcher->Prepare(Brevant::Defined::UiDialogType::UIAllStaff).Launch();
        // Only the launch and this one frame are timed; the count of cells, the hiding and its
        // second fall in the pause.
        world.Frame();
        state.PauseTiming();
        auto* grid = Engine::FindObjectOfType<Brevant::UI::Room::UIAllStaff>();
        // 53 is the 50 made-up contacts and the sample's three.
        if (!grid || grid->Models().size() < 53) return state.SkipWithError("not 53 cells");
        grid->Hide(std::any());
        world.world.game->Seconds(1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AllStaffOpen50)->Unit(benchmark::kMillisecond);

void BM_AllStaffFrame50(benchmark::State& state) {
    RoomWorld world(50, 1);
    if (!world.Open()) return state.SkipWithError("the room did not open");
    // Here Launch's extra second is welcome: it passes before the loop, so the timed frames show
    // the grid already open.
    auto* grid = world.Launch<Brevant::UI::Room::UIAllStaff>(Brevant::Defined::UiDialogType::UIAllStaff);
    if (!grid || grid->Models().size() < 53) return state.SkipWithError("not 53 cells");
    for (auto _ : state) world.Frame();
}
BENCHMARK(BM_AllStaffFrame50)->Unit(benchmark::kMillisecond);

}  // namespace
