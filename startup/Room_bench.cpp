// The interaction room in the headless game over the sample content, at 1080 x 2340 on the
// software renderer:
//   - BM_RoomFrame: a frame of the room on 周明轩 (figure, six entrances), drawn in full;
//   - BM_RoomOpen: the room launched through the app launcher to the end of the first frame
//     that shows it (closed again between runs, untimed);
//   - BM_RoomSwitchFrame: the next contact (the ring of three) and its frame, drawn;
//   - BM_RoomShowHide1000: with 50 more contact settings of 10 cloths and 10 expressions each
//     (1,000 picture holds beside the sample's own), the room's show and hide steps, its views
//     on.
// Goals and the last release figures are in README.md's table.

#include <cstdint>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "definitions/configs/ContactConfigs.h"
#include "definitions/configs/PhoneConfigs.h"
#include "logic/room/InteractionRoomContactSetting.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "startup/testing/PhoneBenchWorld.h"
#include "ui/room/UIInteractionRoom.h"
#include "ui/shell/UIAppLauncher.h"

namespace {

using Brevant::Installers::Testing::PhoneBenchWorld;
using Brevant::UI::Room::UIInteractionRoom;

constexpr std::int32_t kRoomApp = 101001016;
constexpr const char* kRoomPath = "SceneContext/Canvas/UiManagerApps/DialogRoot/UIInteractionRoom";

// Inside the cat's season, so the ring holds three contacts.
Brevant::Installers::Testing::GameSessionOptions InSeason() {
    Brevant::Installers::Testing::GameSessionOptions options;
    options.debugDate = "2024-01-26 10:00:00";
    return options;
}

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
        for (int s = 0; s < settings; ++s) {
            auto contact = std::make_unique<Brevant::Config::ContactConfig>();
            contact->Id = 102001200 + s;
            contact->Name = "访客" + std::to_string(s);
            auto wardrobe = std::make_unique<Brevant::Config::DressUpConfig>();
            wardrobe->Id = 125001200 + s;
            for (int c = 0; c < clothes; ++c) {
                auto cloth = std::make_unique<Brevant::Config::ClothConfig>();
                cloth->Id = 129005200 + s * clothes + c;
                cloth->PortraitRef = pictures[c % 3];
                auto face = std::make_unique<Brevant::Config::ExpressionConfig>();
                face->Id = 129003200 + s * clothes + c;
                face->ExpressionRef = faces[c % 3];
                wardrobe->Cloths.emplace_back().SetTarget(cloth.get());
                wardrobe->Expressions.emplace_back().SetTarget(face.get());
                configs.AddConfig(std::move(cloth));
                configs.AddConfig(std::move(face));
            }
            auto& setting = room.contactSettings.emplace_back();
            setting.ContactConfig.SetTarget(contact.get());
            setting.DressUpConfig.SetTarget(wardrobe.get());
            configs.AddConfig(std::move(contact));
            configs.AddConfig(std::move(wardrobe));
        }
        configs.Initialize();
        for (std::int32_t id : {kRoomApp, 102001001, 102001002}) game.Request().AcquireItem(id, 1);
        game.Seconds(4);
        apps = Engine::SceneManager::Current().FindObjectOfType<Brevant::UI::AppLauncher::UIAppLauncher>();
    }
    UIInteractionRoom* Open() {
        if (!apps) return nullptr;
        apps->Launch(kRoomApp);
        world.game->Seconds(1);
        Engine::GameObject* go = Engine::GameObject::Find(kRoomPath);
        return go ? go->GetComponent<UIInteractionRoom>() : nullptr;
    }
    // Drawn in full: a cleared target is painted whole.
    void Frame() {
        world.frame.Clear({0, 0, 0, 255});
        world.game->Frame();
        world.Draw();
        benchmark::DoNotOptimize(world.frame.GetPixel(540, 1170));
    }
};

void BM_RoomFrame(benchmark::State& state) {
    RoomWorld world;
    if (!world.Open()) return state.SkipWithError("the room did not open");
    for (auto _ : state) world.Frame();
}
BENCHMARK(BM_RoomFrame)->Unit(benchmark::kMillisecond);

void BM_RoomOpen(benchmark::State& state) {
    RoomWorld world;
    if (!world.apps) return state.SkipWithError("the game did not open");
    for (auto _ : state) {
        world.apps->Launch(kRoomApp);
        world.Frame();
        state.PauseTiming();
        Engine::GameObject* app = Engine::GameObject::Find(kRoomPath);
        if (!app || !app->ActiveInHierarchy()) return state.SkipWithError("the room did not show");
        world.apps->KillAll();
        world.world.game->Seconds(1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RoomOpen)->Unit(benchmark::kMillisecond);

void BM_RoomSwitchFrame(benchmark::State& state) {
    RoomWorld world;
    UIInteractionRoom* room = world.Open();
    if (!room) return state.SkipWithError("the room did not open");
    if (room->UnlockedContacts().size() != 3) return state.SkipWithError("not three contacts listed");
    for (auto _ : state) {
        room->ShowNext();
        world.Frame();
    }
}
BENCHMARK(BM_RoomSwitchFrame)->Unit(benchmark::kMillisecond);

void BM_RoomShowHide1000(benchmark::State& state) {
    RoomWorld world(50, 10);
    UIInteractionRoom* room = world.Open();
    if (!room) return state.SkipWithError("the room did not open");
    if (room->PreloadCount() < 1000) return state.SkipWithError("fewer than 1,000 pictures held");
    room->OnWillHide();
    for (auto _ : state) {
        room->OnWillShow(std::any());
        room->OnWillHide();
    }
    room->OnWillShow(std::any());
}
BENCHMARK(BM_RoomShowHide1000)->Unit(benchmark::kMillisecond);

}  // namespace
