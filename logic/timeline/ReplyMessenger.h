#pragma once

// The conversation under one timeline post. Its replies are authored as one dialogue tree of
// TimelineReply nodes, walked here (never played): the owned reply items and the option each
// owned choice recorded are the whole state, so every Check rebuilds the sent list, the queue
// of contact replies and the player's pending answers from the inventory.
//
// Walk: from a node, a node of another kind goes on along connection 0; a reply node without
// config warns "[ReplyMessenger]未配置回复节点:{0}" and goes on along 0; an unowned reply is
// the next thing to happen (the main path queues a contact's reply or offers the player's; a
// filler chain, from every other root, delivers a contact's reply at once and goes on, and
// stops at a player's reply with "[ReplyMessenger]凑数回复树种发现玩家待回复:{0} | {1}"); an
// owned reply is appended to the sent list and the walk goes on along connection choiceMade
// (a choice) or 0. A missing connection or a negative index ends the walk.
//
// Delivery: one routine on the frame loop, waiting each queued reply's delay in scaled game
// time; the delivered reply's children become pending. When the routine empties its queue and
// nothing is left to answer it reports OnAllRepliesSent once, so a post whose last reply came
// from the routine does not wait for the next start to finish. A check (even one made by a
// listener inside a delivery) ends the routine that ran before: the stopped routine appends
// and delivers nothing more. Destroying the messenger stops it.
//
// PlayerReply: the pooled record handed to the screen (a choice config and the callback that
// takes the chosen option index); Dispose gives it back and clears the callback.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "framework/pools/Pools.h"
#include "platform/reflection/Type.h"
#include "platform/routines/Routine.h"
#include "platform/routines/RoutineHandle.h"

namespace Engine::Dialogue {
class DialogueNode;
class DialogueTree;
}  // namespace Engine::Dialogue
namespace TK::GameBase {
class IItemUpdater;
}
namespace TK::Interface {
class IConfigGetter;
}
namespace Brevant::Config {
class PlayerConfig;
class ReplyConfig;
class ReplyChoiceConfig;
}  // namespace Brevant::Config
namespace Brevant::BusinessLogic::DialogueTrees {
class TimelineReply;
}
namespace Brevant::BusinessLogic::VornChat::Chat {
class ChatEnvironment;
}

namespace Brevant::BusinessLogic::VornChat::Timeline {

namespace Reply {
class ItemReply;
}

namespace ReplyForest {

// The post as its reply messenger sees it.
class IReplySession {
    ENGINE_TYPE(IReplySession)
    virtual ~IReplySession() = default;
    virtual std::shared_ptr<Engine::Dialogue::DialogueTree> GetReplyTree() const = 0;
    // The tree the session names when GetReplyTree finds none (empty: it names none).
    virtual std::string MissingReplyTree() const { return {}; }
    // A contact's reply is delivered.
    virtual void ContactSendReply(const Config::ReplyConfig* reply) = 0;
    // Nothing left to deliver or answer.
    virtual void OnAllRepliesSent() = 0;
    // The post's short text, for the messenger's warnings.
    virtual std::string SessionText() const = 0;
};

// A uniformly random delay in [replyTimeMin, replyTimeMax] seconds, both ends included.
class ReplyDelayCalculator {
    ENGINE_TYPE(ReplyDelayCalculator)
    virtual ~ReplyDelayCalculator() = default;
public:
    ReplyDelayCalculator() = default;
    ReplyDelayCalculator(float min, float max) : replyTimeMin(min), replyTimeMax(max) {}
    float CalculateDelay(const Config::ReplyConfig* reply) const;
    float replyTimeMin = 1;
    float replyTimeMax = 5;
};

}  // namespace ReplyForest

class PlayerReply : public TK::GameBase::ITKPooledObject {
public:
    using ChoiceCallback = std::function<void(const Config::ReplyChoiceConfig*, std::int32_t)>;

    const Config::ReplyChoiceConfig* ReplyChoiceConfig = nullptr;
    ChoiceCallback OnChoiceMade;

    // Back to the pool; the record must not be used afterwards.
    void Dispose();
    void OnEnterPool() override;

    class Factory {
        ENGINE_TYPE(Factory)
        virtual ~Factory() = default;
    public:
        // Claimed from the pool; the caller disposes it.
        PlayerReply* Create(const Config::ReplyChoiceConfig* config, ChoiceCallback callback) const;
    };
};

class ReplyMessenger {
    ENGINE_TYPE(ReplyMessenger)
public:
    ReplyMessenger();
    virtual ~ReplyMessenger();
    ReplyMessenger(const ReplyMessenger&) = delete;
    ReplyMessenger& operator=(const ReplyMessenger&) = delete;

    // The player is the first PlayerConfig of the content (ChatEnvironment::Player).
    void Construct(TK::GameBase::IItemUpdater* itemUpdater, Chat::ChatEnvironment* environment,
                   ReplyForest::ReplyDelayCalculator& delayCalculator, TK::Interface::IConfigGetter* configGetter);

    // Remembers the post and rebuilds everything from the owned replies.
    void Check(ReplyForest::IReplySession& session);
    // Ends a running delivery; a removed or destroyed post calls it.
    void Stop();

    // No session, no reply tree, or nothing queued and no player reply pending. A session whose
    // named tree is not loaded is never finished (its replies were never delivered).
    bool HasFinished() const;
    bool CanPlayerReply() const { return !playerReplies.empty(); }
    // One pending player reply, uniformly at random (Engine::Random::Global); null when none.
    const Config::ReplyConfig* GetPendingPlayerReply() const;
    // Whether the config is among the pending player replies.
    bool IsPendingPlayerReply(const Config::ReplyConfig* reply) const;
    void GetSentReplies(std::vector<Reply::ItemReply*>& list) const;
    bool IsDelivering() const { return handle.IsRunning(); }

    // Whether the reply's sender is the player.
    bool IsPlayers(const Config::ReplyConfig* reply) const;

private:
    enum class Visitor { Main, Filler };
    void Traverse(const Engine::Dialogue::DialogueNode* node, Visitor visitor);
    void Visit(const DialogueTrees::TimelineReply& node, Visitor visitor);
    void CheckChildren(const Engine::Dialogue::DialogueNode& node);
    void AppendSent(const Config::ReplyConfig* reply);
    const Config::ReplyConfig* ConfigOf(const DialogueTrees::TimelineReply& node) const;
    static Engine::Routine Deliver(ReplyMessenger* self, std::weak_ptr<bool> alive, std::uint64_t run);
    bool Ended(const std::weak_ptr<bool>& alive, std::uint64_t run) const;

    TK::GameBase::IItemUpdater* itemUpdater = nullptr;
    TK::Interface::IConfigGetter* configGetter = nullptr;
    Chat::ChatEnvironment* environment = nullptr;
    ReplyForest::ReplyDelayCalculator* delayCalculator = nullptr;

    ReplyForest::IReplySession* session = nullptr;
    std::shared_ptr<Engine::Dialogue::DialogueTree> tree;  // held while walked and delivered
    bool treeMissing = false;
    Engine::RoutineHandle handle;
    std::deque<const DialogueTrees::TimelineReply*> pendingReplies;
    std::vector<Reply::ItemReply*> sentReplies;
    std::vector<const Config::ReplyConfig*> playerReplies;
    std::shared_ptr<bool> alive;
    std::uint64_t runs = 0;  // each Check and Stop ends the routine that ran before
};

}  // namespace Brevant::BusinessLogic::VornChat::Timeline
