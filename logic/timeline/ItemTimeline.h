#pragma once

// A timeline post (TimelineConfig, 104001nnn) as an owned item, and a post authored per
// distribution channel (TimelineChannelSetConfig, 104008nnn) that behaves as the entry chosen
// for the build's channel. Saved: the likes shown and whether the player likes it.
//
// Pick (visible posts only): unread entry lit, clue pack made, 1 to 10 likes, the reply check,
// the unreplied entry. Load: the same without the unread entry, 1 to 2 likes (so likes grow
// at every start, by design). Completion comes from the reply messenger's check: replies done
// fire OnTimelineReplyFinishedSignal, run CommandsOnSessionFinished (again at every start of a
// done post: content keeps that list safe to repeat) and, with every clue found,
// OnTimelineFinishedSignal; the last clue found runs CommandsOnAllCluesFound, then fires
// OnTimelineAllCluesAreFoundSignal and OnTimelineFinishedSignal (so a post may report finished
// twice).
//
// The like toggle is a rule here, not the screen's: a change of state moves Likes by one,
// publishes EvtOnPlayerToggleLikes (20018) with the post's id and fires
// OnTimelineLikeToggledSignal, so liked-count conditions are judged again; the same state
// changes nothing.
//
// The player's answer (PlayerSendReply) is taken only for a pending player reply, with an
// option index inside its Options, once: anything else warns and changes nothing, so a second
// answer can never rewrite the choice under replies already delivered.
//
// Lifetimes: the messenger and the clue pack are the post's own; removal or destruction stops
// the delivery and drops the pack's subscriptions.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "definitions/configs/TimelineConfigs.h"
#include "framework/items/ItemBase.h"
#include "logic/schedule/IScheduleContent.h"
#include "logic/timeline/ReplyMessenger.h"
#include "platform/core/Event.h"
#include "platform/di/BindingId.h"

namespace Engine {
class Container;
}
namespace TK::GameBase {
class IItemUpdater;
}
namespace Brevant::Config {
class IChannelInfo;
}
namespace Brevant::BusinessLogic::RedDot {
class IRedDotNode;
}
namespace Brevant::BusinessLogic::Clue {
class CluePack;
}
namespace Brevant::BusinessLogic::UnionCommands {
class IUnionCommandExecutorFactory;
}

namespace Brevant::BusinessLogic::VornChat::Timeline {

class ItemTimeline : public TK::GameBase::ItemBaseOf<Config::TimelineConfig>,
                     public ReplyForest::IReplySession,
                     public Schedule::IScheduleContent {
    ENGINE_TYPE(ItemTimeline, TK::GameBase::ItemBaseOf<Config::TimelineConfig>, ReplyForest::IReplySession,
                Schedule::IScheduleContent)
public:
    ItemTimeline();
    ~ItemTimeline() override;

    void Construct(TK::GameBase::IItemUpdater* itemUpdater, PlayerReply::Factory* playerReplyFactory,
                   Engine::Id<RedDot::IRedDotNode*, 902001011> unreadStateSetter,
                   Engine::Id<RedDot::IRedDotNode*, 902001010> timelineUnrepliedRedDot,
                   UnionCommands::IUnionCommandExecutorFactory* commandFactory, Engine::Container& container);

    std::int32_t Likes = 0;
    bool PlayerLike = false;

    virtual bool Visible() const { return true; }
    bool RepliesFinished() const;
    bool AllCluesAreFound() const;
    bool AnyProcessingRequired() const { return !RepliesFinished() || !AllCluesAreFound(); }
    Clue::CluePack* GetCluePack() const { return cluePack.get(); }
    void GetReplies(std::vector<Reply::ItemReply*>& list) const;
    bool CanPlayerReplyNow() const;
    // Claimed from the pool with the pending reply (when it is a choice) and PlayerSendReply
    // as its callback; null while nothing is pending. The screen disposes it.
    PlayerReply* PlayerReplyOnHold();
    void PlayerSendReply(const Config::ReplyConfig* replyConfig, std::int32_t choiceMade);
    // The like rule (see above).
    void TogglePlayerLike(bool like);

    // Raised with the post each time the messenger finds its replies done (after the
    // signal and the session commands, before OnTimelineFinishedSignal).
    Engine::Event<ItemTimeline&> OnReplySessionFinishedEvent;

    // The messenger, made on first use.
    ReplyMessenger& Messenger();

    // --- IReplySession ---
    std::shared_ptr<Engine::Dialogue::DialogueTree> GetReplyTree() const override;
    std::string MissingReplyTree() const override;
    void ContactSendReply(const Config::ReplyConfig* reply) override;
    void OnAllRepliesSent() override;
    std::string SessionText() const override { return ToString(); }

    // --- the schedule's view ---
    bool ContentChecked() const override { return false; }
    bool ContentEnded() const override { return RepliesFinished(); }
    bool AllCluesFound() const override { return AllCluesAreFound(); }

    void OnPicked() override;
    void OnLoaded() override;
    void OnRemoved() override;
    // "[ItemTimeline <item>]".
    std::string ToString() const override;

    static void DescribeType(Engine::TypeBuilder<ItemTimeline>& t) {
        t.Field("Likes", &ItemTimeline::Likes).Field("PlayerLike", &ItemTimeline::PlayerLike);
    }

protected:
    void Start(int likesFrom, int likesTo);
    void BuildCluePack();
    void OnAllClueAreFound();
    void OnNewReplyArrived(const Config::ReplyConfig* reply);
    void RunCommands(const Config::CommandList& list) const;
    void SetUnreplied();
    void ReleaseSubscriptions();

    TK::GameBase::IItemUpdater* itemUpdater = nullptr;
    PlayerReply::Factory* playerReplyFactory = nullptr;
    RedDot::IRedDotNode* unreadStateSetter = nullptr;
    RedDot::IRedDotNode* timelineUnrepliedRedDot = nullptr;
    UnionCommands::IUnionCommandExecutorFactory* commandFactory = nullptr;
    Engine::Container* container = nullptr;
    std::unique_ptr<ReplyMessenger> replyMessenger;
    std::unique_ptr<Clue::CluePack> cluePack;
};

class ItemTimelineChannelSet : public ItemTimeline {
    ENGINE_TYPE(ItemTimelineChannelSet, ItemTimeline)
public:
    void Construct(TK::GameBase::IItemUpdater* itemUpdater, PlayerReply::Factory* playerReplyFactory,
                   Engine::Id<RedDot::IRedDotNode*, 902001011> unreadStateSetter,
                   Engine::Id<RedDot::IRedDotNode*, 902001010> timelineUnrepliedRedDot,
                   UnionCommands::IUnionCommandExecutorFactory* commandFactory, Engine::Container& container,
                   Config::IChannelInfo* channelInfo);

    const Config::TimelineChannelSetConfig* ChannelSetConfig() const {
        return GetConfig<Config::TimelineChannelSetConfig>();
    }
    // The entry equal to the channel, else the first non-default entry sharing a bit, else the
    // first default entry, else the fallback. Without channel information: the default entry.
    const Config::TimelineConfig* Config() const override;
    // Some entry shares a bit with the channel (Default included).
    bool Visible() const override;
    std::string ToString() const override;
    static void DescribeType(Engine::TypeBuilder<ItemTimelineChannelSet>&) {}

private:
    Defined::ChannelId Channel() const;
    Config::IChannelInfo* channelInfo = nullptr;
};

}  // namespace Brevant::BusinessLogic::VornChat::Timeline
