// Costs of the timeline and the investigation queries: one reply check of a post whose reply
// tree is a chain of 1,000 contact replies, the first 500 owned (the walk is redone at every
// check, nothing cached); a load of 200 posts from an archive text (each post's pick-free load
// step: clue pack, likes, its check); GetAvailableContacts over 100 owned contacts of 10 owned
// leads each. Allocations come from the executable's counting operator new. The reply walk
// allocates nothing per node (the sent list and the queue keep their capacity); a post's start
// is its clue pack, likes, check and the saved item read back (compare the start without posts);
// the contact query's packs and lists are pooled.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "definitions/configs/ContactConfigs.h"
#include "definitions/configs/InvestigationConfigs.h"
#include "definitions/configs/TimelineConfigs.h"
#include "framework/inventory/IItemUpdater.h"
#include "framework/testing/BenchAllocations.h"
#include "framework/testing/QuietLog.h"
#include "logic/contact/ItemContact.h"
#include "logic/detective/LeadGetters.h"
#include "logic/dialoguetrees/StoryNodes.h"
#include "logic/testing/RulesProject.h"
#include "logic/timeline/ItemTimeline.h"
#include "logic/timeline/ReplyItems.h"
#include "platform/app/Application.h"
#include "platform/dialogue/DialogueTree.h"

namespace {

using namespace Brevant::BusinessLogic;
namespace Cfg = Brevant::Config;
using VornChat::Timeline::ItemTimeline;

constexpr const char* kUser = "bench_user";
constexpr std::int32_t kPlayer = 102003001;
constexpr std::int32_t kPublisher = 102001001;
constexpr std::int32_t kPost = 104001001;
constexpr std::int32_t kFirstReply = 104003000;

template <class T>
T* Add(Testing::RulesProject& r, std::int32_t id) {
    return r.AddRecord<T>(id);
}

// A chain of `count` contact replies from reply id `first`, as one tree named `name`.
std::shared_ptr<Engine::Dialogue::DialogueTree> Chain(const std::string& name, std::int32_t first, int count) {
    auto tree = std::make_shared<Engine::Dialogue::DialogueTree>();
    tree->SetName(name);
    for (int i = 0; i < count; ++i) {
        auto node = std::make_unique<DialogueTrees::TimelineReply>();
        node->ReplyConfig.Id = first + i;
        (void)tree->AddNode(std::move(node), i + 1);
        if (i + 1 < count) (void)tree->SetConnections(i + 1, {i + 2});
    }
    tree->SetStartNodeId(1);
    (void)tree->Seal();
    return tree;
}

// Posts [kPost, kPost + posts), each with a chain of `replies` contact replies of its own.
void AddPosts(Testing::RulesProject& r, int posts, int replies) {
    Add<Cfg::ContactConfig>(r, kPublisher);
    Add<Cfg::PlayerConfig>(r, kPlayer);
    const auto* publisher = r.configs.GetConfig<Cfg::ContactConfig>(kPublisher);
    for (int p = 0; p < posts; ++p) {
        const std::int32_t first = kFirstReply + p * replies;
        for (int i = 0; i < replies; ++i) {
            auto* reply = Add<Cfg::ReplyTextConfig>(r, first + i);
            reply->Sender.SetTarget(publisher);
            reply->Comment.Text = "回复";
        }
        const std::string name = "replies_" + std::to_string(p);
        auto* post = Add<Cfg::TimelineConfig>(r, kPost + p);
        post->Publisher.SetTarget(publisher);
        post->ReplyTree.Name = name;
        (void)r.dialogueTrees.Add(Chain(name, first, replies));
    }
}

struct Engine_ {
    Engine::Application app;
    static Engine::ApplicationOptions Options() {
        Engine::ApplicationOptions options;
        options.reportLeaks = false;
        return options;
    }
    Engine_() : app(Options()) {}
};

// One check of a post whose 1,000-reply chain has its first 500 replies owned: the walk passes
// 500 owned replies and queues the 501st (the delivery routine starts and is stopped by the next
// check).
void BM_CheckOfAPostWithHalfOfAThousandRepliesOwned(benchmark::State& state) {
    TK::Testing::QuietLog quiet;
    Engine_ engine;
    Engine::Prefs prefs(Testing::UnwrittenPrefsFile());
    Testing::RulesProject run(prefs, nullptr, {}, [](Testing::RulesProject& r) { AddPosts(r, 1, 1'000); });
    run.LoginOnGameScene(kUser);
    auto& items = run.Resolve<TK::GameBase::IItemUpdater>();
    for (int i = 0; i < 500; ++i) items.AddItem(kFirstReply + i, 1);
    items.AddItem(kPost, 1);
    ItemTimeline* post = items.GetItem<ItemTimeline>(kPost);
    long allocations = 0;
    for (auto _ : state) {
        const long before = TK::Testing::g_benchAllocations.load();
        post->Messenger().Check(*post);
        allocations += TK::Testing::g_benchAllocations.load() - before;
    }
    std::vector<VornChat::Timeline::Reply::ItemReply*> sent;
    post->GetReplies(sent);
    if (sent.size() != 500) state.SkipWithError("the walk did not pass the owned replies");
    state.counters["allocs/check"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CheckOfAPostWithHalfOfAThousandRepliesOwned)->Unit(benchmark::kMicrosecond);

// A start over an archive holding 200 posts (chains of 5 replies, 2 owned each), against the
// same start with the posts' records but none owned: the difference is the posts' load.
void LoadPosts(benchmark::State& state, bool owned) {
    TK::Testing::QuietLog quiet;
    Engine_ engine;
    Engine::Prefs prefs(Testing::UnwrittenPrefsFile());
    constexpr int kPosts = 200, kReplies = 5;
    auto prepare = [](Testing::RulesProject& r) { AddPosts(r, kPosts, kReplies); };
    TK::Testing::InMemoryArchive device;
    {
        Testing::RulesProject first(prefs, nullptr, {}, prepare);
        first.LoginOnGameScene(kUser);
        auto& items = first.Resolve<TK::GameBase::IItemUpdater>();
        if (owned) {
            for (int p = 0; p < kPosts; ++p) {
                items.AddItem(kFirstReply + p * kReplies, 1);
                items.AddItem(kFirstReply + p * kReplies + 1, 1);
                items.AddItem(kPost + p, 1);
            }
        }
        first.Request().Save([] {});
        device.SetText(kUser, first.archive.Text(kUser));
    }
    long allocations = 0;
    for (auto _ : state) {
        const long before = TK::Testing::g_benchAllocations.load();
        Testing::RulesProject again(prefs, &device, {kUser}, prepare);
        again.LoginOnGameScene(kUser);
        allocations += TK::Testing::g_benchAllocations.load() - before;
        state.PauseTiming();
        if (owned && !again.Resolve<TK::GameBase::IItemUpdater>().GetItem<ItemTimeline>(kPost + kPosts - 1))
            state.SkipWithError("the posts were not loaded");
        state.ResumeTiming();
    }
    state.counters["allocs/start"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
void BM_StartWithTwoHundredPosts(benchmark::State& state) { LoadPosts(state, true); }
void BM_StartWithoutPosts(benchmark::State& state) { LoadPosts(state, false); }
BENCHMARK(BM_StartWithTwoHundredPosts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartWithoutPosts)->Unit(benchmark::kMillisecond);

// GetAvailableContacts over 100 owned contacts of 10 owned Unlocked leads each (every contact
// is on offer: each builds its lead pack, which finds its first false lead).
void BM_AvailableContactsOverAHundredContacts(benchmark::State& state) {
    TK::Testing::QuietLog quiet;
    Engine::Prefs prefs(Testing::UnwrittenPrefsFile());
    constexpr int kContacts = 100, kLeads = 10;
    Testing::RulesProject run(prefs, nullptr, {}, [](Testing::RulesProject& r) {
        for (int c = 0; c < kContacts; ++c) {
            auto* contact = Add<Cfg::ContactConfig>(r, 102001000 + c);
            for (int l = 0; l < kLeads; ++l) {
                auto* lead = Add<Cfg::LeadConfig>(r, 103001000 + c * kLeads + l);
                lead->IsTrueLead = l % 2 == 0;
                contact->Leads.emplace_back(lead);
            }
        }
    });
    run.LoginOnGameScene(kUser);
    auto& items = run.Resolve<TK::GameBase::IItemUpdater>();
    for (int c = 0; c < kContacts; ++c) items.AddItem(102001000 + c, 1);
    for (int l = 0; l < kContacts * kLeads; ++l) items.AddItem(103001000 + l, 1);
    auto& getter = run.Resolve<Detective::IInvestigateContactGetter>();
    std::vector<VornChat::Contact::ItemContact*> list;
    list.reserve(kContacts);
    long allocations = 0;
    for (auto _ : state) {
        list.clear();
        const long before = TK::Testing::g_benchAllocations.load();
        getter.GetAvailableContacts(list);
        allocations += TK::Testing::g_benchAllocations.load() - before;
    }
    if (list.size() != kContacts) state.SkipWithError("not every contact is on offer");
    state.counters["allocs/query"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_AvailableContactsOverAHundredContacts)->Unit(benchmark::kMicrosecond);

}  // namespace
