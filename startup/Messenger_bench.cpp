// The messenger's screens in the headless game over the sample content, at 1080 x 2340 on the
// software renderer, once C1's first lines came in the background:
//   - BM_RoomFrameWhileAMessageArrives: one frame (update and full draw) of 周明轩's room in
//     which a line arrives and the list scrolls to it;
//   - BM_MessengerAndRoomOpened: the messenger launched to its first drawn frame, then its row
//     tapped to the first drawn frame of the room (closed again, untimed).

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "definitions/defined/BrevantNotifyKeys.h"
#include "framework/notifications/NotificationCenter.h"
#include "framework/testing/QuietLog.h"
#include "logic/chat/ChatMessage.h"
#include "logic/contact/ItemContact.h"
#include "platform/app/DataFolders.h"
#include "platform/device/testing/TempFolder.h"
#include "platform/render/Framebuffer.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "startup/testing/PhoneBenchWorld.h"
#include "startup/testing/MessengerDriver.h"
#include "ui/shell/UIAppLauncher.h"
#include "ui/vornchat/ChatList.h"
#include "ui/vornchat/ChatRoom.h"
#include "ui/vornchat/VornChatApp.h"

namespace {

using Brevant::Installers::Testing::MessengerDriver;
namespace VC = Brevant::UI::VornChat::Chat;
namespace BLChat = Brevant::BusinessLogic::VornChat::Chat;

constexpr std::int32_t kA = 102001001;

// A new player's game at the phone's size, C1's first lines delivered, with a renderer.
struct MessengerWorld : Brevant::Installers::Testing::PhoneBenchWorld {
    MessengerWorld() : PhoneBenchWorld(5) {}
    template <class T>
    static T* Shown() {
        for (T* t : Engine::SceneManager::Current().FindObjectsOfType<T>()) {
            if (t->IsActiveAndEnabled()) return t;
        }
        return nullptr;
    }
};

void BM_RoomFrameWhileAMessageArrives(benchmark::State& state) {
    MessengerWorld world;
    if (!world.Opened()) {
        state.SkipWithError("the game did not open");
        return;
    }
    MessengerDriver messenger(*world.game);
    if (!messenger.OpenMessenger() || !messenger.TapRow(kA)) {
        state.SkipWithError("the room did not open");
        return;
    }
    world.game->Seconds(1);
    auto* contact = world.game->Inventory().GetItem<Brevant::BusinessLogic::VornChat::Contact::ItemContact>(kA);
    auto& center = world.game->Resolve<TK::Notification::NotificationCenter>();
    std::vector<std::shared_ptr<BLChat::ChatMessage>> arrived;
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto line = std::make_shared<BLChat::ChatTextMessage>();
        line->Text = "第" + std::to_string(++n) + "条消息";
        line->Speaker = contact->Config();
        line->Owner = contact->Config();
        arrived.push_back(line);
        state.ResumeTiming();
        center.Publish(Brevant::Defined::BrevantNotifyKeys::EvtOnNewChatMessageArrived, line.get());
        world.game->Frame();
        world.Draw();
        benchmark::DoNotOptimize(world.frame.GetPixel(540, 1700));
    }
    if (messenger.Shown().size() < arrived.size()) state.SkipWithError("the room did not show the lines");
}
BENCHMARK(BM_RoomFrameWhileAMessageArrives)->Unit(benchmark::kMillisecond);

void BM_MessengerAndRoomOpened(benchmark::State& state) {
    MessengerWorld world;
    if (!world.Opened()) {
        state.SkipWithError("the game did not open");
        return;
    }
    auto* apps = Engine::SceneManager::Current().FindObjectOfType<Brevant::UI::AppLauncher::UIAppLauncher>();
    MessengerDriver messenger(*world.game);
    for (auto _ : state) {
        apps->Launch(MessengerDriver::kMessengerApp);
        world.game->Frame();
        world.Draw();
        VC::UIChatHistoryListItem* row = messenger.Row(kA);
        if (!MessengerWorld::Shown<Brevant::UI::VornChat::UIVornChat>() || !row) {
            state.SkipWithError("the messenger did not show its row in its first frame");
            return;
        }
        row->OnEnterChatRoom();
        world.game->Frame();
        world.Draw();
        if (!MessengerWorld::Shown<VC::UIChatRoom>()) {
            state.SkipWithError("the room did not show in its first frame");
            return;
        }
        state.PauseTiming();
        world.game->Seconds(1);  // the room's entrance ends before its back button is tapped
        if (!messenger.CloseRoom() || !messenger.CloseMessenger()) {
            state.SkipWithError("the room or the messenger did not close");
            return;
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MessengerAndRoomOpened)->Unit(benchmark::kMillisecond);

}  // namespace
