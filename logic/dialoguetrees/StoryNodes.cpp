/*
 * Executes the story nodes of a dialogue tree by turning their authored fields into hub requests,
 * signals or item updates. Nodes that need an answer put a callback from FinishCallback into the
 * request and return Running; when it is called, OnStatementFinish marks the node and moves the
 * run on. The other playable nodes raise their effect, call Continue(0) themselves and return
 * Success. Execute uses the injected services directly, so injection has to come first.
 */
#include "logic/dialoguetrees/StoryNodes.h"

#include "definitions/content/ResolveConfigRef.h"
#include "framework/inventory/IItemUpdater.h"
#include "framework/logging/TKLog.h"
#include "logic/signals/ScheduleSignals.h"
#include "logic/signals/ShellSignals.h"
#include "platform/core/EngineLog.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/dialogue/DialogueRun.h"

namespace Brevant::BusinessLogic::DialogueTrees {

// A new node type needs a line in this list and, if it has a Construct, one in the injection list
// below; otherwise its hub_ or other service pointer stays null when Execute runs.
ENGINE_REGISTER_TYPE(SayNode);
ENGINE_REGISTER_TYPE(Aside);
ENGINE_REGISTER_TYPE(ThinkNode);
ENGINE_REGISTER_TYPE(ActionTextClue);
ENGINE_REGISTER_TYPE(ActionImageClue);
ENGINE_REGISTER_TYPE(ShowImage);
ENGINE_REGISTER_TYPE(ChangeBackground);
ENGINE_REGISTER_TYPE(PlayBackgroundEffect);
ENGINE_REGISTER_TYPE(SlapNode);
ENGINE_REGISTER_TYPE(PlayAudio);
ENGINE_REGISTER_TYPE(StopAudio);
ENGINE_REGISTER_TYPE(ShowEnd);
ENGINE_REGISTER_TYPE(BlockByEnd);
ENGINE_REGISTER_TYPE(SetCurrentScheduleState);
ENGINE_REGISTER_TYPE(UpdateProperty);
ENGINE_REGISTER_TYPE(AcquireItem);
ENGINE_REGISTER_TYPE(ExecuteCommand);
ENGINE_REGISTER_TYPE(StorylineMarker);
ENGINE_REGISTER_TYPE(UnlockStory);
ENGINE_REGISTER_TYPE(UserRateNode);
// This type and the next are absent from the injection list: neither class declares a Construct.
ENGINE_REGISTER_TYPE(TimelineReply);
ENGINE_REGISTER_TYPE(NpcDialogueActor);

// Trees are made from content: their nodes are injected by their dynamic class.
ENGINE_INJECTABLE(SayNode);
ENGINE_INJECTABLE(Aside);
ENGINE_INJECTABLE(ThinkNode);
ENGINE_INJECTABLE(ActionTextClue);
ENGINE_INJECTABLE(ActionImageClue);
ENGINE_INJECTABLE(ShowImage);
ENGINE_INJECTABLE(ChangeBackground);
ENGINE_INJECTABLE(PlayBackgroundEffect);
ENGINE_INJECTABLE(SlapNode);
ENGINE_INJECTABLE(PlayAudio);
ENGINE_INJECTABLE(StopAudio);
ENGINE_INJECTABLE(ShowEnd);
ENGINE_INJECTABLE(BlockByEnd);
ENGINE_INJECTABLE(SetCurrentScheduleState);
ENGINE_INJECTABLE(UpdateProperty);
ENGINE_INJECTABLE(AcquireItem);
ENGINE_INJECTABLE(ExecuteCommand);
ENGINE_INJECTABLE(StorylineMarker);
ENGINE_INJECTABLE(UnlockStory);
ENGINE_INJECTABLE(UserRateNode);

namespace {

// The guarded callback a waiting node's request carries.
template <class N>
std::function<void()> FinishCallback(DialogueRun& run, const N& node) {
    // The lambda holds the node by reference, so the node must outlive the callback. The run is
    // not captured but handed in as r when the callback is invoked.
    return run.Callback(node, [&node](DialogueRun& r) { OnStatementFinish(r, node); });
}

using Content::ResolveConfigRef;

}  // namespace

// Execute has already returned Running by the usual path, so the final status must be written here
// rather than returned. It is set before Continue, while this node has not yet been left.
void OnStatementFinish(DialogueRun& run, const Engine::Dialogue::DialogueNode& node) {
    run.SetStatus(node, Status::Success);
    run.Continue(0);
}

// Serves as the Validate result of the four node types that have an ActorType. The value is
// printed as a number, so one without an enumerator is still readable: 3 gives "member
// "ActorType": 3 is neither Left...".
std::string CheckActorType(Defined::VornChatActorType type) {
    if (type == Defined::VornChatActorType::Left || type == Defined::VornChatActorType::Right) return {};
    return "member \"ActorType\": " + std::to_string(static_cast<int>(type)) +
           " is neither Left (1, the contact) nor Right (2, the player)";
}

Status SayNode::Execute(DialogueRun& run) {
    SayRequestInfo info;
    info.actor = run.ResolveActor(*this);
    // Placeholders are filled from the run's variables at execution time, so the line shows the
    // values held when the node is reached, not those at load.
    info.statement = statement.BlackboardReplace(&run.Variables());
    info.Continue = FinishCallback(run, *this);
    info.NpcDub = NpcDub;
    info.Effect = Effect;
    // ActorType is not copied into the request; the node pointer is the only link to it.
    info.Node = this;
    hub_->RequestSay(info);
    return Status::Running;
}

Status Aside::Execute(DialogueRun& run) {
    AsideRequestInfo info;
    // Unlike SayNode and ThinkNode, no actor is resolved here: the request carries text and an
    // audio clip but no speaker.
    info.statement = statement.BlackboardReplace(&run.Variables());
    info.AudioClip = audioClip;
    info.Continue = FinishCallback(run, *this);
    hub_->RequestAside(info);
    return Status::Running;
}

Status ThinkNode::Execute(DialogueRun& run) {
    ThinkRequestInfo info;
    info.actor = run.ResolveActor(*this);
    info.statement = statement.BlackboardReplace(&run.Variables());
    info.Continue = FinishCallback(run, *this);
    hub_->RequestThink(info);
    return Status::Running;
}

Status ActionTextClue::Execute(DialogueRun& run) {
    ActionTextClueRequest info;
    // Points at the node's own member, so the receiver may use it only as long as the node exists.
    info.TextClue = &TextClue;  // as authored, no substitution
    info.Continue = FinishCallback(run, *this);
    info.Node = this;
    hub_->RequestActionTextClue(info);
    return Status::Running;
}

Status ActionImageClue::Execute(DialogueRun& run) {
    ActionImageClueRequest info;
    info.ImageClue = &ImageClue;
    info.Continue = FinishCallback(run, *this);
    info.Node = this;
    hub_->RequestActionImageClue(info);
    return Status::Running;
}

Status ShowImage::Execute(DialogueRun& run) {
    // Checked before a callback is made: on this path no request goes out and Continue is not
    // called, so the run does not move along connection 0 from here. Only ImageRef counts; a
    // filled Image or ImageName does not help.
    if (ImageRef.empty()) {
        Engine::LogError("[ShowImage]未设置图片，请检查");
        return Status::Error;
    }
    ShowImageRequest info;
    info.ImageRef = ImageRef;
    info.Continue = FinishCallback(run, *this);
    info.Node = this;
    hub_->RequestShowImage(info);
    return Status::Running;
}

Status ChangeBackground::Execute(DialogueRun& run) {
    // Same rule as in ShowImage: without a reference the node ends in Error and raises nothing.
    if (BackgroundRef.empty()) {
        Engine::LogError("[ChangeBackground]未设置背景图片，请检查");
        return Status::Error;
    }
    ChangeBackgroundRequestInfo info;
    // The guarded callback leaves a stopped tree alone: a change may complete after it ended.
    info.callback = FinishCallback(run, *this);
    info.Audio = Audio;
    info.BackgroundRef = BackgroundRef;
    info.Effect = Effect;
    hub_->RequestChangeBackground(info);
    return Status::Running;
}

Status PlayBackgroundEffect::Execute(DialogueRun& run) {
    // Has no required field, so an empty Audio is passed on as it is and the node still waits for
    // its callback.
    PlayBackgroundEffectRequestInfo info;
    info.Callback = FinishCallback(run, *this);
    info.Audio = Audio;
    info.Effect = Effect;
    hub_->RequestPlayBackgroundEffect(info);
    return Status::Running;
}

Status SlapNode::Execute(DialogueRun& run) {
    SlapNodeRequestInfo info;
    info.ContactId = TargetId;
    info.Node = this;
    info.Continue = FinishCallback(run, *this);  // OnFinish
    hub_->RequestSlapNode(info);
    return Status::Running;
}

// The pattern of the notice nodes: the request has no callback, so the receiver cannot hold up the
// tree, and the node's success is reported through the return value.
Status PlayAudio::Execute(DialogueRun& run) {
    PlayAudioRequestInfo info;
    info.AudioInfo = AudioInfo;
    info.Node = this;
    hub_->RequestPlayAudio(info);
    run.Continue(0);
    return Status::Success;
}

Status StopAudio::Execute(DialogueRun& run) {
    StopAudioRequestInfo info;
    info.AudioMode = Mode;
    info.Node = this;
    hub_->RequestStopAudio(info);
    run.Continue(0);
    return Status::Success;
}

Status ShowEnd::Execute(DialogueRun& run) {
    // The authored id is looked up on every execution, and the request carries the result together
    // with the node.
    hub_->RequestShowEnd(ShowEndRequestInfo{this, ResolveConfigRef(configs_, Config)});
    run.Continue(0);
    return Status::Success;
}

Status BlockByEnd::Execute(DialogueRun& run) {
    hub_->RequestBlockByEnd(BlockByEndRequestInfo{this, ResolveConfigRef(configs_, Config)});
    run.Continue(0);
    return Status::Success;
}

Status SetCurrentScheduleState::Execute(DialogueRun& run) {
    hub_->RequestSetCurrentScheduleState(SetCurrentScheduleStateRequestInfo{this, State});
    run.Continue(0);
    return Status::Success;
}

Status UpdateProperty::Execute(DialogueRun& run) {
    // Num is forwarded unchanged, zero and negative values included, whereas AcquireItem requires
    // at least 1.
    hub_->RequestUpdateProperty(UpdatePropertyRequestInfo{ResolveConfigRef(configs_, ContactConfig), PropertyType, Num, this});
    run.Continue(0);
    return Status::Success;
}

Status AcquireItem::Execute(DialogueRun& run) {
    const TK::GameBase::BaseConfig* config = ResolveConfigRef(configs_, ItemConfig);
    // Both conditions must hold. With a resolved config and Num 0, no request is raised, the error
    // logs the config's ShortDesc and 0, and the run still goes on along connection 0, so a bad
    // item entry does not stop the story.
    if (config && Num >= 1) {
        hub_->RequestAcquireItem(AcquireItemRequestInfo{config, Num, this});
    } else {
        TK::TKLog::LogError("[对话执行错误][AcquireItem]获得物品配置{0}或数量{1}有误，请检查",
                            config ? config->ShortDesc() : std::string(), Num);
    }
    run.Continue(0);
    return Status::Success;
}

Status ExecuteCommand::Execute(DialogueRun& run) {
    if (Commands.empty()) {
        TK::TKLog::LogWarning("[ExecuteCommand]未配置命令，忽略，请检查配置");
    } else {
        // The request points at the node's own list, not at a copy, so the node must live as long
        // as the receiver reads it.
        hub_->RequestExecuteCommand(ExecuteCommandRequestInfo{&Commands, this});
    }
    run.Continue(0);
    return Status::Success;
}

Status StorylineMarker::Execute(DialogueRun& run) {
    Signals::OnStorylineMarkedSignal signal;
    signal.MarkerType = MarkerType;
    signalBus_->Fire(signal);
    // Sets its own status before continuing, as OnStatementFinish does; most notice nodes above
    // leave that to the returned Success.
    run.SetStatus(*this, Status::Success);
    run.Continue(0);
    return Status::Success;
}

Status UnlockStory::Execute(DialogueRun& run) {
    if (Story.IsSet()) {
        // The returned item is not used; the call is made for its effect on the item store.
        itemUpdater_->GetOrAddItem<TK::GameBase::ItemBase>(Story.Id);
    } else {
        TK::TKLog::LogWarning("[UnlockStory]node {0} names no story; nothing is unlocked", Id());
    }
    run.SetStatus(*this, Status::Success);
    run.Continue(0);
    return Status::Success;
}

Status UserRateNode::Execute(DialogueRun& run) {
    // The rating text is sent as authored, even when empty, and goes over the signal bus instead
    // of the hub.
    signalBus_->Fire(Signals::OnUserRatedSignal(Rating));
    run.Continue(0);
    return Status::Success;
}

Status TimelineReply::Execute(DialogueRun& run) {
    // Returns what ReportError gives and never calls Continue, so a reply node placed in a played
    // tree does not pass control to a next node.
    return run.ReportError(*this, "a timeline reply node is walked by the reply messenger, never played");
}

}  // namespace Brevant::BusinessLogic::DialogueTrees
