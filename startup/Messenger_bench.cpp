// The messenger's screens in the headless game over the sample content, at 1080 x 2340 on the
// software renderer, once C1's first lines came in the background:
//   - BM_RoomFrameWhileAMessageArrives: one frame (update and full draw) of 周明轩's room in
//     which a line arrives and the list scrolls to it;
//   - BM_MessengerAndRoomOpened: the messenger launched to its first drawn frame, then its row
//     tapped to the first drawn frame of the room (closed again, untimed);
//   - BM_WindowShowOverSessions/N and BM_WindowPullOverSessions/N: 周明轩 with N more finished
//     chats of 100 lines each: the room's window shown (to the end of its next frame), and each
//     pull of 15 (from the pull to the frame that shows the older chat, its 2 s wait stepped in
//     one frame); time and allocations, for 10 and 100 chats.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "definitions/defined/BrevantNotifyKeys.h"
#include "framework/notifications/NotificationCenter.h"
#include "definitions/configs/ChatConfigs.h"
#include "definitions/configs/ContactConfigs.h"
#include "framework/testing/BenchAllocations.h"
#include "framework/testing/QuietLog.h"
#include "logic/chat/ItemChat.h"
#include "logic/chat/ChatMessage.h"
#include "logic/contact/ItemContact.h"
#include "platform/app/DataFolders.h"
#include "platform/device/testing/TempFolder.h"
#include "platform/dialogue/DialogueTreeLibrary.h"
#include "platform/dialogue/DialogueTreeLoader.h"
#include "platform/render/Framebuffer.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "startup/testing/PhoneBenchWorld.h"
#include "startup/testing/MessengerDriver.h"
#include "ui/shell/UIAppLauncher.h"
#include "ui/vornchat/ChatList.h"
#include "ui/vornchat/ChatRoom.h"
#include "ui/vornchat/ChatWindow.h"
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

// 周明轩's history grown by `chats` finished chats of 100 lines (played as a room plays them, the
// clock a minute on between chats), then his room open; its window, or null.
VC::UIChatWindow* OpenHistoryOf(MessengerWorld& world, int chats) {
    auto& game = *world.game;
    std::string nodes;
    for (int id = 1; id <= 100; ++id) {
        nodes += "{\"id\": " + std::to_string(id) + ", \"$type\": \"SayNode\", \"actor\": \"周明轩\", \"connections\": [" +
                 std::to_string(id + 1) + "], \"statement\": \"第" + std::to_string(id) + "句\"},";
    }
    nodes += "{\"id\": 101, \"$type\": \"FinishNode\"}";
    auto tree = Engine::Dialogue::DialogueTreeLoader::LoadText(
        "{\"name\": \"bench_hundred\", \"$type\": \"BrevantDialogueTree\", \"start\": 1, \"actors\": [{\"name\": "
        "\"周明轩\", \"$type\": \"NpcDialogueActor\", \"ContactConfig\": 102001001}], \"nodes\": [" +
            nodes + "]}",
        "bench_hundred.json");
    if (!tree || !game.Resolve<Engine::Dialogue::DialogueTreeLibrary>().Add(tree.Value()).empty()) return nullptr;
    auto* contact = game.Inventory().GetItem<Brevant::BusinessLogic::VornChat::Contact::ItemContact>(kA);
    if (!contact) return nullptr;
    contact->OnPlayerEnterChatRoom();  // no background delivery: each line is played here
    for (int i = 0; i < chats; ++i) {
        auto config = std::make_unique<Brevant::Config::ChatConfig>();
        config->Id = 107001101 + i;
        config->Name = "第" + std::to_string(i + 1) + "次聊天";
        config->Contact.SetTarget(contact->Config());
        config->Dialogue.Name = "bench_hundred";
        if (!game.Configs().AddConfig(std::move(config))) return nullptr;
        game.Pass(Engine::TimeSpan::FromMinutes(1));
        game.Request().AcquireItem(107001101 + i, 1);
        auto* chat = game.Inventory().GetItem<BLChat::ItemChat>(107001101 + i);
        for (int step = 0; chat && !chat->HasFinished() && step < 200; ++step) {
            chat->OnMessageSentToPlayer(chat->CurrentMessageId());
        }
        if (!chat || !chat->HasFinished()) return nullptr;
    }
    contact->OnPlayerLeaveChatRoom();
    MessengerDriver messenger(game);
    if (!messenger.OpenMessenger() || !messenger.TapRow(kA)) return nullptr;
    game.Seconds(1);
    return MessengerWorld::Shown<VC::UIChatWindow>();
}

void BM_WindowShowOverSessions(benchmark::State& state) {
    MessengerWorld world;
    VC::UIChatWindow* window = world.Opened() ? OpenHistoryOf(world, static_cast<int>(state.range(0))) : nullptr;
    auto* contact = world.Opened()
                        ? world.game->Inventory().GetItem<Brevant::BusinessLogic::VornChat::Contact::ItemContact>(kA)
                        : nullptr;
    if (!window || !contact) {
        state.SkipWithError("the room did not open over the history");
        return;
    }
    long allocations = 0, shows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        window->Cleanup();
        state.ResumeTiming();
        const long before = TK::Testing::g_benchAllocations.load();
        window->Show(*contact);
        world.game->Frame();
        allocations += TK::Testing::g_benchAllocations.load() - before;
        ++shows;
        if (window->GetChatMessages().size() != 101) {
            state.SkipWithError("the window did not show the newest chat");
            return;
        }
    }
    state.counters["allocations"] = static_cast<double>(allocations) / static_cast<double>(shows);
}
BENCHMARK(BM_WindowShowOverSessions)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_WindowPullOverSessions(benchmark::State& state) {
    MessengerWorld world;
    const int chats = static_cast<int>(state.range(0));
    VC::UIChatWindow* window = world.Opened() ? OpenHistoryOf(world, chats) : nullptr;
    auto* contact = world.Opened()
                        ? world.game->Inventory().GetItem<Brevant::BusinessLogic::VornChat::Contact::ItemContact>(kA)
                        : nullptr;
    if (!window || !contact) {
        state.SkipWithError("the room did not open over the history");
        return;
    }
    long allocations = 0, pulls = 0;
    for (auto _ : state) {
        if (window->GetChatMessages().size() >= 101u * static_cast<std::size_t>(chats / 2)) {
            // Half the chats shown: again from the newest, so that every pull meets as many chats.
            state.PauseTiming();
            window->Cleanup();
            window->Show(*contact);
            world.game->Frames(2);
            state.ResumeTiming();
        }
        const std::size_t held = window->GetChatMessages().size();
        const long before = TK::Testing::g_benchAllocations.load();
        window->OnWillLoadMoreMessages();
        world.game->Frame(2.0);
        world.game->Frame();
        allocations += TK::Testing::g_benchAllocations.load() - before;
        ++pulls;
        if (window->GetChatMessages().size() != held + 101) {
            state.SkipWithError("the pull did not bring one older chat");
            return;
        }
    }
    state.counters["allocations"] = static_cast<double>(allocations) / static_cast<double>(pulls ? pulls : 1);
}
BENCHMARK(BM_WindowPullOverSessions)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
