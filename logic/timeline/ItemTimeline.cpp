/*
 * Runs a timeline post as an owned item from pick or load to its last reply. Start makes the clue
 * pack, adds likes and has the ReplyMessenger walk the reply tree; the messenger calls back
 * through ContactSendReply for a reply to deliver and OnAllRepliesSent when nothing is left. The
 * player's answer comes in through PlayerSendReply, which stores the choice and has the tree
 * walked again. ItemTimelineChannelSet changes only which config these steps read and whether a
 * pick or load starts them.
 */
#include "logic/timeline/ItemTimeline.h"

#include <algorithm>

#include "definitions/channel/IChannelInfo.h"
#include "definitions/defined/BrevantNotifyKeys.h"
#include "framework/inventory/IItemUpdater.h"
#include "framework/logging/TKLog.h"
#include "framework/notifications/NotificationCenter.h"
#include "logic/chat/ItemChat.h"
#include "logic/clue/CluePack.h"
#include "logic/reddot/IRedDotNode.h"
#include "logic/signals/MessengerSignals.h"
#include "logic/timeline/ReplyItems.h"
#include "logic/unioncommands/IUnionCommandExecutor.h"
#include "platform/core/Random.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/dialogue/DialogueTree.h"

namespace Brevant::BusinessLogic::VornChat::Timeline {

ENGINE_REGISTER_TYPE(ItemTimeline);
ENGINE_INJECTABLE(ItemTimeline);
ENGINE_REGISTER_TYPE(ItemTimelineChannelSet);
ENGINE_INJECTABLE(ItemTimelineChannelSet);

namespace Sig = Signals;

// Constructor and destructor are defined in this source, where CluePack is complete: the header
// only declares it, and the unique_ptr needs the full type to delete it.
ItemTimeline::ItemTimeline() = default;

ItemTimeline::~ItemTimeline() {
    replyMessenger.reset();
    cluePack.reset();
}

void ItemTimeline::Construct(TK::GameBase::IItemUpdater* updater, PlayerReply::Factory* replies,
                             Engine::Id<RedDot::IRedDotNode*, 902001011> unread,
                             Engine::Id<RedDot::IRedDotNode*, 902001010> unreplied,
                             UnionCommands::IUnionCommandExecutorFactory* commands, Engine::Container& injecting) {
    itemUpdater = updater;
    playerReplyFactory = replies;
    unreadStateSetter = unread.Get();
    timelineUnrepliedRedDot = unreplied.Get();
    commandFactory = commands;
    container = &injecting;
}

ReplyMessenger& ItemTimeline::Messenger() {
    if (!replyMessenger) replyMessenger = container->Instantiate<ReplyMessenger>();
    return *replyMessenger;
}

std::shared_ptr<Engine::Dialogue::DialogueTree> ItemTimeline::GetReplyTree() const {
    const Config::TimelineConfig* config = Config();
    if (!config || !config->ReplyTree.IsSet() || !container) return nullptr;
    const auto* environment = container->TryResolve<Chat::ChatEnvironment>();
    return environment ? environment->Tree(config->ReplyTree.Name) : nullptr;
}

// A name comes back only for a tree that is configured but cannot be got, also when no
// ChatEnvironment resolves. ReplyMessenger::Check uses this to tell a post without replies, which
// is done, from one that must wait.
std::string ItemTimeline::MissingReplyTree() const {
    const Config::TimelineConfig* config = Config();
    if (!config || !config->ReplyTree.IsSet() || !container || GetReplyTree()) return {};
    return config->ReplyTree.Name;
}

// Without a messenger, as on a post Start never ran for, there is nothing to wait for and the
// replies count as finished.
bool ItemTimeline::RepliesFinished() const { return !replyMessenger || replyMessenger->HasFinished(); }

bool ItemTimeline::AllCluesAreFound() const { return !cluePack || cluePack->AllFound(); }

void ItemTimeline::GetReplies(std::vector<Reply::ItemReply*>& list) const {
    if (replyMessenger) replyMessenger->GetSentReplies(list);
}

bool ItemTimeline::CanPlayerReplyNow() const { return replyMessenger && replyMessenger->CanPlayerReply(); }

void ItemTimeline::SetUnreplied() {
    if (timelineUnrepliedRedDot) timelineUnrepliedRedDot->Set(ItemId(), CanPlayerReplyNow());
}

void ItemTimeline::RunCommands(const Config::CommandList& list) const {
    if (list.empty() || !commandFactory) return;
    UnionCommands::IUnionCommandExecutor* executor = commandFactory->Create(list);
    if (!executor) return;
    // The guard disposes the executor on every way out, also when Execute throws.
    struct Disposer {
        UnionCommands::IUnionCommandExecutor* e;
        ~Disposer() { e->Dispose(); }
    } disposer{executor};
    executor->Execute();
}

void ItemTimeline::BuildCluePack() {
    // The old pack goes first, so a config without clues leaves none and AllCluesAreFound answers
    // true.
    cluePack.reset();
    const Config::TimelineConfig* config = Config();
    if (!config || config->Clues.empty() || !container) return;
    auto* factory = container->TryResolve<Clue::CluePack::Factory>();
    if (!factory) return;
    cluePack = factory->Create(config->PriorClueTip, config->PostClueTip, config->Clues);
    cluePack->Subscribe({}, [this] { OnAllClueAreFound(); });
}

// The pack has to exist before Check: a post with no replies left calls OnAllRepliesSent from
// inside Check, and that asks AllCluesAreFound, which is true while there is no pack. SetUnreplied
// comes last because Check rebuilds the pending player replies.
void ItemTimeline::Start(int likesFrom, int likesTo) {
    BuildCluePack();
    // Range leaves out the upper bound for integers: (1, 11) adds 1 to 10, and (1, 3) adds 1 or 2.
    Likes += Engine::Random::Global().Range(likesFrom, likesTo);
    Messenger().Check(*this);
    SetUnreplied();
}

void ItemTimeline::OnPicked() {
    ItemBaseOf::OnPicked();
    if (!Visible()) return;
    if (unreadStateSetter) unreadStateSetter->Set(ItemId(), true);
    Start(1, 11);
}

void ItemTimeline::OnLoaded() {
    ItemBaseOf::OnLoaded();
    if (!Visible()) return;
    Start(1, 3);
}

void ItemTimeline::ReleaseSubscriptions() {
    replyMessenger.reset();
    cluePack.reset();
}

void ItemTimeline::OnRemoved() {
    ReleaseSubscriptions();
    ItemBaseOf::OnRemoved();
}

void ItemTimeline::ContactSendReply(const Config::ReplyConfig* reply) {
    if (!reply || !itemUpdater) return;
    if (itemUpdater->HasItem(reply->Id)) {
        TK::TKLog::LogWarning("[ItemReplyForest]回复已经存在，忽略:{0}", reply->ToString());
        return;
    }
    itemUpdater->AddItem(reply->Id, 1);
    if (unreadStateSetter) unreadStateSetter->Set(ItemId(), true);
    OnNewReplyArrived(reply);
}

void ItemTimeline::OnNewReplyArrived(const Config::ReplyConfig* reply) {
    if (SignalBus) SignalBus->Fire(Sig::OnTimelineNewReplyArrivedSignal(Config(), reply));
    SetUnreplied();
}

PlayerReply* ItemTimeline::PlayerReplyOnHold() {
    if (!replyMessenger || !playerReplyFactory) return nullptr;
    const Config::ReplyConfig* pending = replyMessenger->GetPendingPlayerReply();
    if (!pending) return nullptr;
    // A pending reply that is not a choice gives a record with a null config, which the caller has
    // to test. The callback holds a bare pointer to the post, so the record must be answered and
    // disposed while the post lives.
    return playerReplyFactory->Create(
        dynamic_cast<const Config::ReplyChoiceConfig*>(pending),
        [this](const Config::ReplyChoiceConfig* config, std::int32_t option) { PlayerSendReply(config, option); });
}

void ItemTimeline::PlayerSendReply(const Config::ReplyConfig* replyConfig, std::int32_t choiceMade) {
    const auto* choice = dynamic_cast<const Config::ReplyChoiceConfig*>(replyConfig);
    // An answer is taken once, for a reply the player is asked for, with an option it has.
    const char* refused = nullptr;
    // The checks run in order and the first that fails names the reason. For a choice with two
    // Options, 0 and 1 pass while -1 and 2 are refused.
    if (!choice || !itemUpdater) {
        refused = "not a choice";
    } else if (itemUpdater->HasItem(choice->Id)) {
        refused = "already answered";
    } else if (!replyMessenger || !replyMessenger->IsPendingPlayerReply(choice)) {
        refused = "not asked for now";
    } else if (choiceMade < 0 || choiceMade >= static_cast<std::int32_t>(choice->Options.size())) {
        refused = "no such option";
    }
    if (refused) {
        TK::TKLog::LogWarning("[ItemTimeline]{0}: the answer {1} to {2} is refused ({3})", ShortDesc(), choiceMade,
                              replyConfig ? replyConfig->ToString() : std::string("null"), refused);
        return;
    }
    // The item and its choice must be stored before Check, because the walk reads ChoiceMade to
    // pick the branch and would stop at -1. If the answer ends the tree, Check fires the finished
    // signal before OnNewReplyArrived fires the one for this answer.
    itemUpdater->AddItem(choice->Id, 1);
    if (auto* item = itemUpdater->GetItem<Reply::ItemReplyChoice>(choice->Id)) item->SetChoiceMade(choiceMade);
    if (unreadStateSetter) unreadStateSetter->Set(ItemId(), false);
    Messenger().Check(*this);
    OnNewReplyArrived(choice);
}

void ItemTimeline::OnAllRepliesSent() {
    const Config::TimelineConfig* config = Config();
    if (SignalBus) SignalBus->Fire(Sig::OnTimelineReplyFinishedSignal(config));
    if (config) RunCommands(config->CommandsOnSessionFinished);
    OnReplySessionFinishedEvent.Invoke(*this);
    // Asked after the commands and event handlers have run, so clues found by them count.
    if (AllCluesAreFound() && SignalBus) SignalBus->Fire(Sig::OnTimelineFinishedSignal(config));
}

void ItemTimeline::OnAllClueAreFound() {
    const Config::TimelineConfig* config = Config();
    if (config) RunCommands(config->CommandsOnAllCluesFound);
    if (SignalBus) {
        SignalBus->Fire(Sig::OnTimelineAllCluesAreFoundSignal(config));
        SignalBus->Fire(Sig::OnTimelineFinishedSignal(config));
    }
}

void ItemTimeline::TogglePlayerLike(bool like) {
    if (like == PlayerLike) return;
    // Both fields change before anything is published, so listeners read the new state. From 7
    // likes, liking gives 8, liking again returns early, and unliking gives 7.
    Likes += like ? 1 : -1;
    PlayerLike = like;
    if (sendNotification) sendNotification->Publish(Defined::BrevantNotifyKeys::EvtOnPlayerToggleLikes, std::int64_t{ItemId()});
    if (SignalBus) SignalBus->Fire(Sig::OnTimelineLikeToggledSignal(Config()));
}

std::string ItemTimeline::ToString() const { return "[ItemTimeline " + ItemBaseOf::ToString() + "]"; }

// ---- per channel ---------------------------------------------------------------------------------

void ItemTimelineChannelSet::Construct(TK::GameBase::IItemUpdater* updater, PlayerReply::Factory* replies,
                                       Engine::Id<RedDot::IRedDotNode*, 902001011> unread,
                                       Engine::Id<RedDot::IRedDotNode*, 902001010> unreplied,
                                       UnionCommands::IUnionCommandExecutorFactory* commands,
                                       Engine::Container& injecting, Config::IChannelInfo* channel) {
    ItemTimeline::Construct(updater, replies, unread, unreplied, commands, injecting);
    channelInfo = channel;
}

Defined::ChannelId ItemTimelineChannelSet::Channel() const {
    return channelInfo ? channelInfo->GetChannelId() : Defined::ChannelId::Default;
}

namespace {
// The values are read as bit sets: 6 meets 4 because 6 & 4 is 4, 2 does not meet 4, and 0 meets
// nothing, not even itself.
bool ChannelsMeet(Defined::ChannelId a, Defined::ChannelId b) {
    return (static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b)) != 0;
}
}  // namespace

// Separate passes keep an exact entry ahead of an overlapping one whatever their order in the
// list. With non-default entries 2 then 6, channel 6 takes the second although the first shares a
// bit, and channel 4 takes 6 in the second pass. The first match decides, whatever its reference
// yields.
const Config::TimelineConfig* ItemTimelineChannelSet::Config() const {
    const Config::TimelineChannelSetConfig* set = ChannelSetConfig();
    if (!set) return nullptr;
    const Defined::ChannelId channel = Channel();
    using Defined::ChannelId;
    for (const auto& entry : set->TimelineConfigs)
        if (entry.ChannelId == channel) return entry.TimelineConfig.Get();
    for (const auto& entry : set->TimelineConfigs)
        if (entry.ChannelId != ChannelId::Default && ChannelsMeet(entry.ChannelId, channel))
            return entry.TimelineConfig.Get();
    for (const auto& entry : set->TimelineConfigs)
        if (entry.ChannelId == ChannelId::Default) return entry.TimelineConfig.Get();
    return set->FallbackConfig.Get();
}

// The fallback and a default entry that shares no bit do not count, so a hidden post can still
// have a Config(). An empty list means hidden.
bool ItemTimelineChannelSet::Visible() const {
    const Config::TimelineChannelSetConfig* set = ChannelSetConfig();
    if (!set) return false;
    const Defined::ChannelId channel = Channel();
    return std::any_of(set->TimelineConfigs.begin(), set->TimelineConfigs.end(),
                       [channel](const auto& entry) { return ChannelsMeet(entry.ChannelId, channel); });
}

std::string ItemTimelineChannelSet::ToString() const { return ItemTimeline::ToString(); }

}  // namespace Brevant::BusinessLogic::VornChat::Timeline
