// The timeline's screens in the headless game over the sample content, at 1080 x 2340 on the
// software renderer, with N posts of the bench's own (10 replies each, all sent, at one place):
//   - BM_TimelineScrollFrame/N: one frame (update and full draw) of the timeline tab while its
//     list scrolls 40 px a frame; a 500-post list should cost what a 10-post one does;
//   - BM_TimelineFirstRefresh/N: the tab's refresh (sort, models, the cells in view set up) to
//     the end of its frame;
//   - BM_TimelineTabOpened and BM_SameLocationOpened: the tab tapped, or a card's place opened,
//     to the first drawn frame (closed again, untimed);
//   - BM_ReplyHeaderComposed: one header composed and disposed once warm, with its allocations.
// Release, software renderer, 15-core machine under load: a scrolling frame 6.0 ms with 10 posts
// and 6.0 ms with 500; the first refresh 5.8 ms and 6.1 ms; the tab tapped to its first drawn
// frame 3.7 ms; the place's dialog 12.6 ms; a header 1.8 us and no allocation once warm.

#include <algorithm>
#include <any>
#include <cstdint>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "definitions/configs/ChatConfigs.h"
#include "definitions/configs/ContactConfigs.h"
#include "definitions/configs/TimelineConfigs.h"
#include "framework/dialogs/UiDialog.h"
#include "framework/inventory/IItemUpdater.h"
#include "framework/testing/BenchAllocations.h"
#include "logic/chat/ChatSessionBase.h"
#include "platform/core/TimeSpan.h"
#include "platform/dialogue/DialogueTreeLibrary.h"
#include "platform/dialogue/DialogueTreeLoader.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "startup/testing/MessengerDriver.h"
#include "startup/testing/PhoneBenchWorld.h"
#include "ui/vornchat/Theme.h"
#include "ui/vornchat/Timeline.h"
#include "ui/vornchat/TimelineList.h"
#include "ui/vornchat/TimelineReplyComposer.h"
#include "ui/vornchat/VornChatApp.h"

namespace {

using Brevant::Installers::Testing::MessengerDriver;
namespace VT = Brevant::UI::VornChat::Timeline;
namespace Config = Brevant::Config;

constexpr std::int32_t kA = 102001001, kB = 102001002, kCafe = 104005001;
constexpr std::int32_t kFirstReply = 104003201, kFirstPost = 104001201;

template <class T>
T* Shown() {
    for (T* t : Engine::SceneManager::Current().FindObjectsOfType<T>()) {
        if (t->IsActiveAndEnabled()) return t;
    }
    return nullptr;
}

// A new player's game at the phone's size with `posts` posts of 10 sent replies each, picked a
// minute apart; the messenger open on its chat list. Empty when it could not be made.
struct TimelineWorld : Brevant::Installers::Testing::PhoneBenchWorld {
    explicit TimelineWorld(int posts) : PhoneBenchWorld(5) {
        if (!Opened()) return;
        auto& g = *game;
        const auto* a = g.Configs().GetConfig<Config::ContactConfig>(kA);
        const auto* b = g.Configs().GetConfig<Config::ContactConfig>(kB);
        std::string nodes;
        for (int i = 0; i < 10; ++i) {
            auto reply = std::make_unique<Config::ReplyTextConfig>();
            reply->Id = kFirstReply + i;
            reply->Name = "bench reply";
            reply->Sender.SetTarget(i % 2 ? b : a);
            reply->Receiver.SetTarget(i % 2 ? a : b);
            reply->Comment.Text = "第" + std::to_string(i + 1) + "条回复，说说雨天的咖啡。";
            if (!g.Configs().AddConfig(std::move(reply))) return;
            g.Request().AcquireItem(kFirstReply + i, 1);
            nodes += (i ? "," : "") + std::string("{\"id\": ") + std::to_string(i + 1) +
                     ", \"$type\": \"TimelineReply\", \"ReplyConfig\": " + std::to_string(kFirstReply + i) +
                     ", \"connections\": [" + (i < 9 ? std::to_string(i + 2) : std::string()) + "]}";
        }
        auto tree = Engine::Dialogue::DialogueTreeLoader::LoadText(
            "{\"name\": \"bench_replies\", \"$type\": \"BrevantDialogueTree\", \"start\": 1, \"nodes\": [" + nodes + "]}",
            "bench_replies.json");
        if (!tree || !g.Resolve<Engine::Dialogue::DialogueTreeLibrary>().Add(tree.Value()).empty()) return;
        for (int i = 0; i < posts; ++i) {
            auto post = std::make_unique<Config::TimelineConfig>();
            post->Id = kFirstPost + i;
            post->Name = "bench post";
            post->Publisher.SetTarget(i % 2 ? a : b);
            post->Text.Text = "第" + std::to_string(i + 1) + "条动态：今天的雨很大，店里只有一位客人。";
            post->Location.SetTarget(g.Configs().GetConfig<Config::LocationConfig>(kCafe));
            post->ReplyTree.Name = "bench_replies";
            if (!g.Configs().AddConfig(std::move(post))) return;
            g.Pass(Engine::TimeSpan::FromMinutes(1));
            g.Request().AcquireItem(kFirstPost + i, 1);
        }
        MessengerDriver messenger(g);
        ready = messenger.OpenMessenger();
        g.Seconds(1);
    }
    bool ready = false;
};

void BM_TimelineScrollFrame(benchmark::State& state) {
    TimelineWorld world(static_cast<int>(state.range(0)));
    MessengerDriver messenger(*world.game);
    if (!world.ready || !messenger.OpenTimeline()) {
        state.SkipWithError("the timeline did not open");
        return;
    }
    world.game->Seconds(1);
    auto* list = Shown<VT::UITimelineList>();
    VT::UITimeLineListView* view = list ? list->uiTimeLineListView.Get() : nullptr;
    if (!view || view->GetMaxContentOffset() <= 0) {
        state.SkipWithError("the list did not fill");
        return;
    }
    const double range = std::min(view->GetMaxContentOffset(), 6000.0);
    double offset = 0, step = 40;
    for (auto _ : state) {
        if (offset + step > range || offset + step < 0) step = -step;
        offset += step;
        view->SetContentOffset(offset);
        world.game->Frame();
        world.Draw();
        benchmark::DoNotOptimize(world.frame.GetPixel(540, 1200));
    }
}
BENCHMARK(BM_TimelineScrollFrame)->Arg(10)->Arg(500)->Unit(benchmark::kMillisecond);

void BM_TimelineFirstRefresh(benchmark::State& state) {
    TimelineWorld world(static_cast<int>(state.range(0)));
    MessengerDriver messenger(*world.game);
    if (!world.ready || !messenger.OpenTimeline()) {
        state.SkipWithError("the timeline did not open");
        return;
    }
    world.game->Seconds(1);
    auto* list = Shown<VT::UITimelineList>();
    for (auto _ : state) {
        list->RefreshUi();
        world.game->Frame();
        if (list->Models().size() != static_cast<std::size_t>(state.range(0))) {
            state.SkipWithError("the list did not hold every post");
            return;
        }
    }
}
BENCHMARK(BM_TimelineFirstRefresh)->Arg(10)->Arg(500)->Unit(benchmark::kMillisecond);

void BM_TimelineTabOpened(benchmark::State& state) {
    TimelineWorld world(10);
    auto* app = world.ready ? Shown<Brevant::UI::VornChat::UIVornChat>() : nullptr;
    if (!app || !app->toggleTimeline.Get()) {
        state.SkipWithError("the messenger did not open");
        return;
    }
    MessengerDriver messenger(*world.game);
    Engine::GameObject* chats = app->GetGameObject().FindByPath("SafeArea/Tabs/Chat");
    for (auto _ : state) {
        messenger.Tap(app->toggleTimeline.Get()->GetGameObject());
        world.Draw();
        if (!Shown<VT::UITimelineList>()) {
            state.SkipWithError("the tab did not show in its frame");
            return;
        }
        state.PauseTiming();
        if (chats) messenger.Tap(*chats);
        world.game->Seconds(0.5);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TimelineTabOpened)->Unit(benchmark::kMillisecond);

void BM_SameLocationOpened(benchmark::State& state) {
    TimelineWorld world(10);
    MessengerDriver messenger(*world.game);
    if (!world.ready || !messenger.OpenTimeline()) {
        state.SkipWithError("the timeline did not open");
        return;
    }
    world.game->Seconds(1);
    auto* list = Shown<VT::UITimelineList>();
    const auto* cafe = world.game->Configs().GetConfig<Config::LocationConfig>(kCafe);
    for (auto _ : state) {
        list->OnFilterTimelinesOfLocation(*cafe);
        world.game->Frame();
        world.Draw();
        auto* place = Shown<VT::UITimelineOfSameLocation>();
        if (!place || place->Timelines().size() != 10) {
            state.SkipWithError("the place did not show its posts in its first frame");
            return;
        }
        state.PauseTiming();
        place->Hide(std::any());
        world.game->Seconds(1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SameLocationOpened)->Unit(benchmark::kMillisecond);

void BM_ReplyHeaderComposed(benchmark::State& state) {
    TimelineWorld world(1);
    auto* setting = world.ready ? Shown<Brevant::UI::VornChat::Theme::UIVornChatThemeTimelineReplySetting>() : nullptr;
    if (!setting) {
        state.SkipWithError("the messenger's reply colours did not show");
        return;
    }
    auto& g = *world.game;
    Brevant::BusinessLogic::VornChat::Timeline::UITimelineReplyComposer::Factory factory(
        g.Resolve<TK::GameBase::IItemUpdater>(), g.Resolve<Brevant::BusinessLogic::VornChat::Chat::ChatEnvironment>(),
        setting);
    const auto* post = g.Configs().GetConfig<Config::TimelineConfig>(kFirstPost);
    const auto* reply = g.Configs().GetConfig<Config::ReplyTextConfig>(kFirstReply);
    for (int i = 0; i < 4; ++i) factory.Create()->Dispose();  // warm: the pools hold one each
    long allocations = 0, headers = 0;
    for (auto _ : state) {
        const long before = TK::Testing::g_benchAllocations.load();
        auto* composer = factory.Create();
        composer->Compose(post, reply);
        benchmark::DoNotOptimize(composer->Length());
        composer->Dispose();
        allocations += TK::Testing::g_benchAllocations.load() - before;
        ++headers;
    }
    state.counters["allocations"] = static_cast<double>(allocations) / static_cast<double>(headers ? headers : 1);
}
BENCHMARK(BM_ReplyHeaderComposed);

}  // namespace
