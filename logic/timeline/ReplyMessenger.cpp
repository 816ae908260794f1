/*
 * Walks a post's reply tree, sorts what is still unsent and delivers contacts' replies one at a
 * time after a delay. Check rebuilds the state from the items owned: replies already passed go to
 * sentReplies, a contact's next reply to pendingReplies for the Deliver routine, and the player's
 * to playerReplies until PlayerSendReply takes the answer and calls Check again. Each send reaches
 * listeners that may check the post again or remove it, so the run number and the alive token are
 * tested after it.
 */
#include "logic/timeline/ReplyMessenger.h"

#include <algorithm>

#include "definitions/configs/TimelineConfigs.h"
#include "framework/config/IConfigGetter.h"
#include "framework/inventory/IItemUpdater.h"
#include "framework/logging/TKLog.h"
#include "logic/chat/ItemChat.h"
#include "logic/dialoguetrees/StoryNodes.h"
#include "logic/timeline/ReplyItems.h"
#include "platform/core/Random.h"
#include "platform/di/Container.h"
#include "platform/dialogue/DialogueTree.h"
#include "platform/routines/RoutineScheduler.h"
#include "platform/routines/Wait.h"

namespace Brevant::BusinessLogic::VornChat::Timeline {

ENGINE_INJECTABLE(ReplyMessenger);

using DialogueTrees::TimelineReply;
using Engine::Dialogue::DialogueNode;

namespace ReplyForest {
float ReplyDelayCalculator::CalculateDelay(const Config::ReplyConfig* /*reply*/) const {
    return Engine::Random::Global().Range(replyTimeMin, replyTimeMax);
}
}  // namespace ReplyForest

// ---- PlayerReply -------------------------------------------------------------------------------

void PlayerReply::Dispose() {
    PlayerReply* self = this;
    TK::GameBase::ObjectPool<PlayerReply>::Release(self);
}

void PlayerReply::OnEnterPool() {
    OnChoiceMade = nullptr;
    ReplyChoiceConfig = nullptr;
}

PlayerReply* PlayerReply::Factory::Create(const Config::ReplyChoiceConfig* config, ChoiceCallback callback) const {
    PlayerReply* reply = TK::GameBase::ObjectPool<PlayerReply>::Claim();
    reply->ReplyChoiceConfig = config;
    reply->OnChoiceMade = std::move(callback);
    return reply;
}

// ---- the messenger -----------------------------------------------------------------------------

ReplyMessenger::ReplyMessenger() : alive(std::make_shared<bool>(true)) {}

ReplyMessenger::~ReplyMessenger() { Stop(); }

void ReplyMessenger::Construct(TK::GameBase::IItemUpdater* updater, Chat::ChatEnvironment* env,
                               ReplyForest::ReplyDelayCalculator& calculator, TK::Interface::IConfigGetter* configs) {
    configGetter = configs;
    itemUpdater = updater;
    environment = env;
    delayCalculator = &calculator;
}

void ReplyMessenger::Stop() {
    // Raising runs makes a walk or routine of an earlier run stale, even one that is executing
    // now: started as run 4, it sees 5 at its next test and leaves.
    ++runs;
    if (!handle.IsEmpty()) handle.Stop();
    handle = {};
}

// Trees keep their records as ids: looked up in the content on every walk.
const Config::ReplyConfig* ReplyMessenger::ConfigOf(const TimelineReply& node) const {
    if (const Config::ReplyConfig* bound = node.ReplyConfig.Get()) return bound;
    return configGetter && node.ReplyConfig.IsSet() ? configGetter->GetConfig<Config::ReplyConfig>(node.ReplyConfig.Id)
                                                    : nullptr;
}

// The cast makes both sides pointers to the contact base. Without an environment or player nobody
// matches, so every reply is handled as a contact's.
bool ReplyMessenger::IsPlayers(const Config::ReplyConfig* reply) const {
    const Config::PlayerConfig* player = environment ? environment->Player() : nullptr;
    return reply && player && reply->Sender.Get() == static_cast<const Config::ContactConfig*>(player);
}

// A tree that is configured but not loaded keeps the post unfinished, while a post with no tree at
// all is done. Otherwise both lists must be empty: a contact's reply being waited for and a choice
// for the player each hold the post open.
bool ReplyMessenger::HasFinished() const {
    if (treeMissing) return false;
    return !session || !tree || (playerReplies.empty() && pendingReplies.empty());
}

const Config::ReplyConfig* ReplyMessenger::GetPendingPlayerReply() const {
    if (playerReplies.empty()) return nullptr;
    // The bound is exclusive: with 3 replies pending the index is 0 to 2. The draw is made anew at
    // each call, so an answer is checked against the whole list by IsPendingPlayerReply.
    const int index = Engine::Random::Global().Range(0, static_cast<int>(playerReplies.size()));
    return playerReplies[static_cast<std::size_t>(index)];
}

bool ReplyMessenger::IsPendingPlayerReply(const Config::ReplyConfig* reply) const {
    return reply && std::find(playerReplies.begin(), playerReplies.end(), reply) != playerReplies.end();
}

void ReplyMessenger::GetSentReplies(std::vector<Reply::ItemReply*>& list) const {
    list.insert(list.end(), sentReplies.begin(), sentReplies.end());
}

void ReplyMessenger::AppendSent(const Config::ReplyConfig* reply) {
    if (auto* item = itemUpdater->GetItem<Reply::ItemReply>(reply->Id)) sentReplies.push_back(item);
}

void ReplyMessenger::Check(ReplyForest::IReplySession& post) {
    // Stop comes before the lists are cleared, since a running routine works on them, and
    // pendingReplies is emptied before tree is replaced because it points at nodes of the old
    // tree.
    Stop();
    pendingReplies.clear();
    sentReplies.clear();
    playerReplies.clear();
    session = &post;
    tree = itemUpdater ? post.GetReplyTree() : nullptr;
    const std::string missing = tree || !itemUpdater ? std::string() : post.MissingReplyTree();
    treeMissing = !missing.empty();
    if (treeMissing) {
        // Never delivered is not done: the post waits for content that has its tree.
        TK::TKLog::LogError("[ReplyMessenger]回复树{0}没有加载: {1}", missing, post.SessionText());
        return;
    }
    if (!tree) {
        post.OnAllRepliesSent();
        return;
    }
    const std::uint64_t run = runs;
    const std::weak_ptr<bool> guard = alive;
    DialogueNode* start = tree->StartNode();
    // The main walk only queues and sends nothing, so no Ended test is needed until the other
    // roots are walked.
    Traverse(start, Visitor::Main);
    for (DialogueNode* root : tree->RootNodes()) {
        if (root == start) continue;
        Traverse(root, Visitor::Filler);
        // A filler delivery may have made a listener check this post again: that check stands.
        if (Ended(guard, run)) return;
    }
    if (HasFinished()) {
        post.OnAllRepliesSent();
        return;
    }
    // Only the player's answer is awaited here; PlayerSendReply calls Check again once it is
    // given.
    if (pendingReplies.empty()) return;
    Engine::RoutineScheduler* scheduler = Engine::RoutineScheduler::TryCurrent();
    if (!scheduler) {
        // Only rules tests run without a frame loop; the replies wait.
        TK::TKLog::LogInfo("[ReplyMessenger]no routine scheduler: {0} waits", post.SessionText());
        return;
    }
    handle = scheduler->Start(Deliver(this, alive, runs));
}

void ReplyMessenger::Traverse(const DialogueNode* node, Visitor visitor) {
    const std::uint64_t run = runs;
    const std::weak_ptr<bool> guard = alive;
    // A tree that comes back to a node would walk for ever: each node at most once.
    std::vector<const DialogueNode*> seen;
    while (node) {
        if (std::find(seen.begin(), seen.end(), node) != seen.end()) {
            TK::TKLog::LogWarning("[ReplyMessenger]the reply tree comes back to node {0}; the walk stops: {1}", node->Id(), session->SessionText());
            return;
        }
        seen.push_back(node);
        const auto* reply = node->As<TimelineReply>();
        if (!reply) {
            node = node->Target(0);
            continue;
        }
        const Config::ReplyConfig* config = ConfigOf(*reply);
        if (!config) {
            TK::TKLog::LogWarning("[ReplyMessenger]未配置回复节点:{0}", node->ToString());
            node = node->Target(0);
            continue;
        }
        // The first reply not owned decides. The main walk queues it and stops; a filler walk
        // sends a contact's reply at once, without delay, and goes on. With A owned and B and C
        // not, a filler walk sends both B and C in this call.
        if (!itemUpdater->HasItem(config->Id)) {
            if (visitor == Visitor::Main) {
                Visit(*reply, visitor);
                return;
            }
            if (IsPlayers(config)) {
                TK::TKLog::LogWarning("[ReplyMessenger]凑数回复树种发现玩家待回复:{0} | {1}", config->ShortDesc(),
                                      session->SessionText());
                return;
            }
            session->ContactSendReply(config);
            if (Ended(guard, run)) return;
            AppendSent(config);
            node = node->Target(0);
            continue;
        }
        AppendSent(config);
        if (const auto* choice = itemUpdater->GetItem<Reply::ItemReplyChoice>(config->Id)) {
            node = node->Target(choice->ChoiceMade());  // -1, or an index it lacks: the walk ends
        } else {
            node = node->Target(0);
        }
    }
}

void ReplyMessenger::Visit(const TimelineReply& node, Visitor /*main*/) {
    const Config::ReplyConfig* config = ConfigOf(node);
    if (IsPlayers(config)) {
        if (!IsPendingPlayerReply(config)) playerReplies.push_back(config);
    } else {
        // The node is kept, not its config, because CheckChildren needs its connections at
        // delivery; the tree member keeps the node alive until then.
        pendingReplies.push_back(&node);
    }
}

void ReplyMessenger::CheckChildren(const DialogueNode& node) {
    // Each connection is taken, not just the first, so one delivered reply can open several
    // contact replies and several choices at once.
    for (const DialogueNode* child : node.OutConnections()) {
        const auto* reply = child ? child->As<TimelineReply>() : nullptr;
        if (!reply || !ConfigOf(*reply)) continue;
        Visit(*reply, Visitor::Main);
    }
}

bool ReplyMessenger::Ended(const std::weak_ptr<bool>& guard, std::uint64_t run) const {
    // The guard is asked first because runs is a field and exists only as long as the messenger.
    return guard.expired() || runs != run;
}

// Every call out may end this routine: a listener may check the post again (a new run) or
// remove it (the messenger with it).
Engine::Routine ReplyMessenger::Deliver(ReplyMessenger* self, std::weak_ptr<bool> alive, std::uint64_t run) {
    // The loop also ends when only a player's choice is left; then nothing is reported here, and
    // the Check made by PlayerSendReply carries on.
    while (!self->pendingReplies.empty()) {
        // The reply stays queued while it is waited for: the post is not finished meanwhile.
        const TimelineReply* node = self->pendingReplies.front();
        const Config::ReplyConfig* config = self->ConfigOf(*node);
        co_await Engine::Wait::Seconds(self->delayCalculator ? self->delayCalculator->CalculateDelay(config) : 1.0f);
        if (alive.expired() || self->runs != run) co_return;
        self->pendingReplies.pop_front();
        // The children are queued before the reply is sent: ContactSendReply fires a signal and
        // refreshes the unreplied entry, and with the children still unqueued a following choice
        // would be missed and HasFinished could turn true too early.
        self->CheckChildren(*node);
        self->session->ContactSendReply(config);
        if (alive.expired() || self->runs != run) co_return;
        self->AppendSent(config);
    }
    // The last reply came from here: report now rather than at the next start.
    if (self->HasFinished()) self->session->OnAllRepliesSent();
}

}  // namespace Brevant::BusinessLogic::VornChat::Timeline
