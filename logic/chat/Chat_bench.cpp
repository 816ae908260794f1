// Chats at scale over the real request layer, inventory and archive texts:
// - a contact's load and first page: a new run over a saved archive (the inventory load replays
//   the unfinished newest chat), then the message window's first GetMore(0, 1), for a contact with
//   100 chats of 100 lines against one with a single chat of 100 lines;
// - 200 contacts each delivering a chat in the background at once: one stepped second (four
//   frames of 0.25 s).
// Both pages are the newest chat's lines: a finished chat is replayed only when paged.

#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "definitions/configs/ChatConfigs.h"
#include "definitions/configs/ContactConfigs.h"
#include "framework/inventory/IItemUpdater.h"
#include "framework/testing/QuietLog.h"
#include "logic/chat/ChatHistory.h"
#include "logic/chat/ItemChat.h"
#include "logic/contact/ItemContact.h"
#include "logic/testing/RulesProject.h"
#include "platform/app/Application.h"
#include "platform/dialogue/DialogueTreeLoader.h"

namespace {

using namespace Brevant::BusinessLogic;
namespace Cfg = Brevant::Config;

constexpr const char* kUser = "bench";
constexpr int kLines = 100;
constexpr std::int32_t kContact = 102001001;

// 100 lines of the contact in a chain, then the end.
std::string LongTree() {
    std::string nodes;
    for (int id = 1; id <= kLines; ++id) {
        if (id > 1) nodes += ',';
        nodes += R"({"id": )" + std::to_string(id) + R"(, "$type": "SayNode", "connections": [)" +
                 std::to_string(id + 1) + R"(], "statement": "第)" + std::to_string(id) + R"(句"})";
    }
    nodes += R"(,{"id": )" + std::to_string(kLines + 1) + R"(, "$type": "FinishNode"})";
    return R"({"name": "long", "$type": "BrevantDialogueTree", "start": 1, "nodes": [)" + nodes + "]}";
}

template <class T>
T* Add(Testing::RulesProject& run, std::int32_t id) {
    auto config = std::make_unique<T>();
    config->Id = id;
    T* raw = config.get();
    run.configs.AddConfig(std::move(config));
    return raw;
}

// A run with `contacts` contacts of `chats` chats each over the long tree, logged in.
std::unique_ptr<Testing::RulesProject> Run(Engine::Prefs& prefs, const TK::Testing::InMemoryArchive* device,
                                           int contacts, int chats) {
    auto run = device ? std::make_unique<Testing::RulesProject>(prefs, device, std::vector<std::string>{kUser})
                      : std::make_unique<Testing::RulesProject>(prefs);
    auto tree = Engine::Dialogue::DialogueTreeLoader::LoadText(LongTree(), "long.json");
    run->dialogueTrees.Add(tree.Value());
    Add<Cfg::PlayerConfig>(*run, 102003001);
    for (int c = 0; c < contacts; ++c) {
        auto* contact = Add<Cfg::ContactConfig>(*run, kContact + c);
        for (int i = 0; i < chats; ++i) {
            auto* chat = Add<Cfg::ChatConfig>(*run, 107001000 + c * chats + i);
            chat->Contact.SetTarget(contact);
            chat->Dialogue.Name = "long";
        }
    }
    run->LoginOnGameScene(kUser);
    return run;
}

// The archive: every chat of the contact played to its end but the newest, which waits at its
// last line (so the load replays 99 lines of it).
TK::Testing::InMemoryArchive PlayedArchive(Engine::Prefs& prefs, int chats) {
    TK::Testing::InMemoryArchive device;
    auto run = Run(prefs, nullptr, 1, chats);
    auto& items = run->Resolve<TK::GameBase::IItemUpdater>();
    for (int i = 0; i < chats; ++i) {
        const std::int32_t id = 107001000 + i;
        items.AddItem(id, 1);
        items.GetItem<VornChat::Contact::ItemContact>(kContact)->OnPlayerEnterChatRoom();
        auto* chat = items.GetItem<VornChat::Chat::ItemChat>(id);
        const int last = i + 1 < chats ? kLines : kLines - 1;
        for (int line = 1; line <= last; ++line) chat->OnMessageSentToPlayer(line);
    }
    run->Request().Save([] {});
    device.SetText(kUser, run->archive.Text(kUser));
    return device;
}

void BM_LoadAndFirstPageOfAContact(benchmark::State& state) {
    TK::Testing::QuietLog quiet;
    Engine::ApplicationOptions options;
    options.reportLeaks = false;
    Engine::Application app(options);
    Engine::Prefs prefs(Testing::UnwrittenPrefsFile());
    const int chats = static_cast<int>(state.range(0));
    const TK::Testing::InMemoryArchive device = PlayedArchive(prefs, chats);
    std::size_t shown = 0;
    for (auto _ : state) {
        auto run = Run(prefs, &device, 1, chats);
        auto history = run->Resolve<VornChat::Chat::ChatHistory::Factory>().Create(kContact);
        VornChat::Chat::ChatHistory::Messages page;
        history->GetMore(0, 1, page);
        shown = page.size();
        benchmark::DoNotOptimize(page.data());
        state.PauseTiming();
        history.reset();
        run.reset();
        state.ResumeTiming();
    }
    state.counters["shown"] = static_cast<double>(shown);
}
BENCHMARK(BM_LoadAndFirstPageOfAContact)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_200ChatsDeliverInOneSteppedSecond(benchmark::State& state) {
    TK::Testing::QuietLog quiet;
    constexpr int kContacts = 200;
    Engine::ApplicationOptions options;
    options.reportLeaks = false;
    Engine::Application app(options);
    Engine::Prefs prefs(Testing::UnwrittenPrefsFile());
    std::int64_t delivered = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto run = Run(prefs, nullptr, kContacts, 1);
        auto& items = run->Resolve<TK::GameBase::IItemUpdater>();
        for (int c = 0; c < kContacts; ++c) items.AddItem(107001000 + c, 1);  // delivery starts at pick
        for (int f = 0; f < 8; ++f) app.Step(0.25);                           // everyone mid-chat
        std::int64_t before = 0;
        for (int c = 0; c < kContacts; ++c)
            before += items.GetItem<VornChat::Chat::ItemChat>(107001000 + c)->CurrentMessageId();
        state.ResumeTiming();

        for (int f = 0; f < 4; ++f) app.Step(0.25);

        state.PauseTiming();
        std::int64_t after = 0;
        for (int c = 0; c < kContacts; ++c)
            after += items.GetItem<VornChat::Chat::ItemChat>(107001000 + c)->CurrentMessageId();
        delivered += after - before;
        run.reset();
        state.ResumeTiming();
    }
    state.counters["messages/s"] = static_cast<double>(delivered) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_200ChatsDeliverInOneSteppedSecond)->Unit(benchmark::kMillisecond);

}  // namespace
