// The clue screens in the headless game over the sample content, at 1080 x 2340 on the software
// renderer:
//   - BM_ClueRoomFrameWhileTheWordFills: one frame (update and full redraw) of 周明轩's room after
//     C1, its clue search running, while the clue word's fill changes;
//   - BM_HintDialogOpened: the hint button's tap to the first drawn frame of the coin dialog
//     (closed again, untimed);
//   - BM_ClueRoomShownOverTwoHundredMessages: a finished chat of 200 lines, 50 of them clue words,
//     its room's window shown to the end of its next frame; time and allocations;
//   - BM_HintLocatesTheLastOfFiftyClues: in that room, the hint's pick of the last clue found among
//     the 200 messages and the window's scroll to it started (one frame); time and allocations.

#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "definitions/configs/ChatConfigs.h"
#include "definitions/configs/Clues.h"
#include "definitions/defined/BrevantNotifyKeys.h"
#include "framework/notifications/NotificationCenter.h"
#include "framework/testing/BenchAllocations.h"
#include "logic/chat/ItemChat.h"
#include "logic/contact/ItemContact.h"
#include "platform/dialogue/DialogueTreeLibrary.h"
#include "platform/dialogue/DialogueTreeLoader.h"
#include "platform/lists/ListAdapter.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "startup/testing/MessengerDriver.h"
#include "startup/testing/PhoneBenchWorld.h"
#include "ui/clue/ClueWidgets.h"
#include "ui/clue/UIClueDirector.h"
#include "ui/vornchat/ChatRoom.h"
#include "ui/vornchat/ChatWindow.h"

namespace {

using Brevant::Installers::Testing::MessengerDriver;
using Brevant::Installers::Testing::PhoneBenchWorld;
namespace VC = Brevant::UI::VornChat::Chat;
namespace UC = Brevant::UI::Clue;
namespace BLChat = Brevant::BusinessLogic::VornChat::Chat;
using Keys = Brevant::Defined::BrevantNotifyKeys;

// Id of 周明轩, used to tap his row and to fetch his ItemContact. The bench dialogue repeats the
// number as plain text in its ContactConfig, so the two must change together.
constexpr std::int32_t kA = 102001001;
// kLines has to stay a multiple of four: every fourth line is a clue, and the hint benchmark asks
// for clue 5000 + kLines, which exists only when the last line is one. Here 200 / 4 gives the 50
// clues, numbered 5004 to 5200.
constexpr int kLines = 200, kClues = 50;

// Goes through the scene's objects of type T and returns the first that is active and enabled, or
// null. Objects that exist but are switched off are passed over, so callers can take a non-null
// result as on screen and have to handle null.
template <class T>
T* Shown() {
    for (T* t : Engine::SceneManager::Current().FindObjectsOfType<T>()) {
        if (t->IsActiveAndEnabled()) return t;
    }
    return nullptr;
}

// C1 played to its end in 周明轩's room, its clue search running; the room's clue word, or null.
UC::UITextClue* PlayC1(PhoneBenchWorld& world, MessengerDriver& messenger) {
    // The steps run in this order and stop at the first that fails, since each needs the screen
    // the one before it opened.
    if (!world.Opened() || !messenger.OpenMessenger() || !messenger.TapRow(kA) || !messenger.Choose("好啊")) return nullptr;
    world.game->Seconds(12);
    auto* director = Shown<UC::UIClueDirector>();
    for (auto* widget : Engine::SceneManager::Current().FindObjectsOfType<UC::UITextClue>()) {
        // The widget is picked by its object's name and counts only while a director is shown and
        // running, so a word in a room whose search has not begun gives null.
        if (director && director->Running() && widget->IsActiveAndEnabled() && widget->GetGameObject().GetName() == "1001") return widget;
    }
    return nullptr;
}

void BM_ClueRoomFrameWhileTheWordFills(benchmark::State& state) {
    PhoneBenchWorld world(5);
    MessengerDriver messenger(*world.game);
    UC::UITextClue* word = PlayC1(world, messenger);
    if (!word) {
        state.SkipWithError("C1's room did not reach its clue search");
        return;
    }
    int n = 0;
    for (auto _ : state) {
        // The fill steps through 0.05, 0.10 up to 0.95, then 0 and round again, so it differs from
        // the previous frame's in each pass.
        word->SetHighlightValue(static_cast<float>(++n % 20) / 20.f);
        world.game->Frame();
        // Has to come before Draw, so that the whole picture is drawn again and not just what the
        // word changed.
        world.renderer.Invalidate();
        world.Draw();
        // Reading a pixel uses the drawn frame, so the compiler cannot treat the drawing as having
        // no result.
        benchmark::DoNotOptimize(world.frame.GetPixel(540, 1200));
    }
}
BENCHMARK(BM_ClueRoomFrameWhileTheWordFills)->Unit(benchmark::kMillisecond);

void BM_HintDialogOpened(benchmark::State& state) {
    PhoneBenchWorld world(5);
    MessengerDriver messenger(*world.game);
    // The button is looked up only after C1 has reached its search; a failure there and a missing
    // button both end as null and are caught by the one check below.
    auto* hint = PlayC1(world, messenger) ? Shown<UC::UIBtnClueHint>() : nullptr;
    if (!hint || hint->State() != UC::UIBtnClueHint::HintState::Normal) {
        state.SkipWithError("the hint button is not ready");
        return;
    }
    for (auto _ : state) {
        // The button's handler is called directly, so finding and routing a touch is not part of
        // the time.
        hint->OnShowChooseHintUi();
        world.game->Frame();
        world.Draw();
        auto* dialog = Shown<UC::UIConfirmToAcquireClueHintByCoin>();
        if (!dialog) {
            state.SkipWithError("the coin dialog did not show in its first frame");
            // SkipWithError does not leave the loop by itself, so the return is needed here, and
            // it also keeps the null dialog from being used below.
            return;
        }
        state.PauseTiming();
        dialog->Hide();
        // Gives the dialog a second to go, so that the next pass measures a new opening and its
        // lookup does not find this one.
        world.game->Seconds(1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_HintDialogOpened)->Unit(benchmark::kMillisecond);

// 周明轩 given a finished chat of 200 lines, every fourth a clue word of the chat's pack, and his
// room open on it; the room's window, or null.
VC::UIChatWindow* OpenRoomOfFiftyClues(PhoneBenchWorld& world) {
    auto& game = *world.game;
    std::string nodes;
    // Builds a straight chain: node id leads to id + 1, and node 200 leads to 201, the finish node
    // added after the loop.
    for (int id = 1; id <= kLines; ++id) {
        const std::string next = std::to_string(id + 1);
        // A clue node carries the clue's id, text and marked span. For id 8 that is clue 5008 with
        // the text 第8句藏着线索; the config's pack below repeats the same values and has to be kept in
        // step.
        if (id % 4 == 0) {
            nodes += "{\"id\": " + std::to_string(id) + ", \"$type\": \"ActionTextClue\", \"actor\": \"周明轩\", \"connections\": [" +
                     next + "], \"TextClue\": {\"IsClue\": true, \"Id\": " + std::to_string(5000 + id) +
                     ", \"Text\": \"第" + std::to_string(id) + "句藏着线索\", \"Indices\": [{\"Start\": 0, \"Length\": 2}]}},";
        } else {
            nodes += "{\"id\": " + std::to_string(id) + ", \"$type\": \"SayNode\", \"actor\": \"周明轩\", \"connections\": [" + next +
                     "], \"statement\": \"第" + std::to_string(id) + "句\"},";
        }
    }
    // Each node before this one ends in a comma; the finish node closes the array without one,
    // which keeps the JSON valid.
    nodes += "{\"id\": " + std::to_string(kLines + 1) + ", \"$type\": \"FinishNode\"}";
    auto tree = Engine::Dialogue::DialogueTreeLoader::LoadText(
        "{\"name\": \"bench_clues\", \"$type\": \"BrevantDialogueTree\", \"start\": 1, \"actors\": [{\"name\": "
        "\"周明轩\", \"$type\": \"NpcDialogueActor\", \"ContactConfig\": 102001001}], \"nodes\": [" +
            nodes + "]}",
        "bench_clues.json");
    // An empty answer from Add is taken as success, anything else as a refusal.
    if (!tree || !game.Resolve<Engine::Dialogue::DialogueTreeLibrary>().Add(tree.Value()).empty()) return nullptr;
    auto* contact = game.Inventory().GetItem<Brevant::BusinessLogic::VornChat::Contact::ItemContact>(kA);
    if (!contact) return nullptr;
    auto config = std::make_unique<Brevant::Config::ChatConfig>();
    config->Id = 107001201;
    config->Name = "五十条线索";
    config->Contact.SetTarget(contact->Config());
    // Has to equal the name inside the tree's JSON, which is what ties this chat to the dialogue
    // added above.
    config->Dialogue.Name = "bench_clues";
    config->PriorClueTip = "找找线索。";
    // Steps over the same ids as the id % 4 test above: 4, 8 up to 200.
    for (int id = 4; id <= kLines; id += 4) {
        auto clue = std::make_unique<Brevant::Config::TextClue>();
        clue->IsClue = true;
        clue->Id = 5000 + id;
        clue->Text = "第" + std::to_string(id) + "句藏着线索";
        clue->Indices = {{0, 2}};
        config->Clues.push_back(std::move(clue));
    }
    if (!game.Configs().AddConfig(std::move(config))) return nullptr;
    contact->OnPlayerEnterChatRoom();  // no background delivery: each line is played here
    game.Pass(Engine::TimeSpan::FromMinutes(1));
    game.Request().AcquireItem(107001201, 1);
    auto* chat = game.Inventory().GetItem<BLChat::ItemChat>(107001201);
    // Delivers the current message again and again until the chat finishes. The limit of 400
    // steps, twice the lines, ends the loop if the chat stops moving on.
    for (int step = 0; chat && !chat->HasFinished() && step < 2 * kLines; ++step) chat->OnMessageSentToPlayer(chat->CurrentMessageId());
    if (!chat || !chat->HasFinished()) return nullptr;
    // Ends the stay begun above, before the messenger opens the room through its own screens.
    contact->OnPlayerLeaveChatRoom();
    MessengerDriver messenger(game);
    if (!messenger.OpenMessenger() || !messenger.TapRow(kA)) return nullptr;
    game.Seconds(1);
    // The room searches the chat's pack, whichever of 周明轩's chats it checked on opening.
    auto* director = Shown<UC::UIClueDirector>();
    auto* window = Shown<VC::UIChatWindow>();
    // The pack held afterwards is compared too, so a director left on another chat's pack counts
    // as a failure.
    if (!director || !director->Check(chat->GetCluePack()) || director->Pack() != chat->GetCluePack()) return nullptr;
    if (!window || window->GetChatMessages().size() < kLines) return nullptr;
    return window;
}

void BM_ClueRoomShownOverTwoHundredMessages(benchmark::State& state) {
    PhoneBenchWorld world(5);
    VC::UIChatWindow* window = world.Opened() ? OpenRoomOfFiftyClues(world) : nullptr;
    // Stays null when the window is null, so the one check below covers both.
    auto* contact = window ? world.game->Inventory().GetItem<Brevant::BusinessLogic::VornChat::Contact::ItemContact>(kA) : nullptr;
    if (!contact) {
        state.SkipWithError("the room did not open over the chat of fifty clues");
        return;
    }
    long allocations = 0, shows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Emptying the window is left out of both the time and the allocation count, which starts
        // only after timing resumes.
        window->Cleanup();
        state.ResumeTiming();
        const long before = TK::Testing::g_benchAllocations.load();
        window->Show(*contact);
        world.game->Frame();
        allocations += TK::Testing::g_benchAllocations.load() - before;
        ++shows;
        if (window->GetChatMessages().size() < kLines) {
            state.SkipWithError("the window did not show the chat");
            return;
        }
    }
    // The mean for one showing: 900 allocations over 3 showings would report 300.
    state.counters["allocations"] = static_cast<double>(allocations) / static_cast<double>(shows);
}
BENCHMARK(BM_ClueRoomShownOverTwoHundredMessages)->Unit(benchmark::kMillisecond);

void BM_HintLocatesTheLastOfFiftyClues(benchmark::State& state) {
    PhoneBenchWorld world(5);
    VC::UIChatWindow* window = world.Opened() ? OpenRoomOfFiftyClues(world) : nullptr;
    auto* list = window ? window->GetGameObject().GetComponentInChildren<Engine::ListAdapter>() : nullptr;
    if (!list) {
        state.SkipWithError("the room did not open over the chat of fifty clues");
        return;
    }
    auto& center = world.game->Resolve<TK::Notification::NotificationCenter>();
    long allocations = 0, picks = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Without this reset the scroll of the previous pass could still be running, and the check
        // at the end of the loop would pass without a new one.
        list->CancelSmoothScroll();
        list->ScrollTo(0);
        world.game->Frame();
        state.ResumeTiming();
        const long before = TK::Testing::g_benchAllocations.load();
        // Names clue 5200, the one on message 200, so the search has to go the full length of the
        // chat. The cast makes the payload 64 bits wide, where the sum alone is an int.
        center.Publish(Keys::EvtOnCluePickedToUnlock, static_cast<std::int64_t>(5000 + kLines));
        world.game->Frame();
        allocations += TK::Testing::g_benchAllocations.load() - before;
        ++picks;
        // One frame only starts the scroll, so it has to be still under way here; a list at rest
        // means that the clue was not located.
        if (!list->IsSmoothScrolling()) {
            state.SkipWithError("the window did not scroll to the clue");
            return;
        }
    }
    state.counters["allocations"] = static_cast<double>(allocations) / static_cast<double>(picks);
}
BENCHMARK(BM_HintLocatesTheLastOfFiftyClues)->Unit(benchmark::kMillisecond);

}  // namespace
