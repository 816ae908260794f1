#pragma once

// The one link between the game's dialogue nodes and the screen playing a tree. Nodes raise a
// request record on one of the hub's events; whichever screens are subscribed answer it (the
// scene-dialogue view, the chat session view, the investigation-result and quiz dialogues, the
// robots and the skipper; tests use logic/testing's ScriptedDialogueScreen).
//
// One hub per project container (DialogueTreeBindings), injected into the nodes and the
// screens, so tests in one process never share handler lists.
//
// Raise rule: every handler gets the same record synchronously, in the order added; handlers
// added during a raise are first called by the next raise, removed ones are not called again
// (Engine::Event). With no handler the request is dropped with the platform's warning
// "<b>DialogueTree:</b> <name> event has no subscribers. ..."; a node that waits then stays on
// its node.
//
// Main thread only.

#include <string_view>

#include "logic/dialoguetrees/DialogueRequests.h"
#include "platform/core/Event.h"
#include "platform/reflection/Type.h"

namespace Brevant::BusinessLogic::DialogueTrees {

class DialogueRequestHub final {
    ENGINE_TYPE(DialogueRequestHub)
public:
    DialogueRequestHub() = default;
    DialogueRequestHub(const DialogueRequestHub&) = delete;
    DialogueRequestHub& operator=(const DialogueRequestHub&) = delete;

    template <class R>
    using RequestEvent = Engine::Event<const R&>;

    RequestEvent<ActionTextClueRequest> OnActionTextClueRequest;
    RequestEvent<ActionImageClueRequest> OnActionImageClueRequest;
    RequestEvent<MultipleChoiceWithNodeRequest> OnMultipleChoiceWithNodeRequest;
    RequestEvent<QuizMultipleChoiceWithNodeRequest> OnQuizMultipleChoiceWithNodeRequest;
    RequestEvent<AsideRequestInfo> OnAsideRequest;
    RequestEvent<ShowEndRequestInfo> OnShowEndRequest;
    RequestEvent<BlockByEndRequestInfo> OnBlockByEndRequest;
    RequestEvent<SetCurrentScheduleStateRequestInfo> OnSetCurrentScheduleStateRequest;
    RequestEvent<ChangeBackgroundRequestInfo> OnChangeBackgroundRequest;
    RequestEvent<PlayBackgroundEffectRequestInfo> OnPlayBackgroundEffectRequest;
    RequestEvent<ThinkRequestInfo> OnThinkRequest;
    RequestEvent<PlayAudioRequestInfo> OnPlayAudioRequest;
    RequestEvent<StopAudioRequestInfo> OnStopAudioRequest;
    RequestEvent<SlapNodeRequestInfo> OnSlapNodeRequest;
    RequestEvent<SayRequestInfo> OnSayRequest;
    RequestEvent<UpdatePropertyRequestInfo> OnUpdateProperty;
    RequestEvent<ExecuteCommandRequestInfo> OnExecuteCommand;
    RequestEvent<AcquireItemRequestInfo> OnAcquireItem;
    RequestEvent<ShowImageRequest> OnShowImageRequest;

    void RequestActionTextClue(const ActionTextClueRequest& r) {
        Raise(OnActionTextClueRequest, r, "Brevant ActionTextClueRequest");
    }
    void RequestActionImageClue(const ActionImageClueRequest& r) {
        Raise(OnActionImageClueRequest, r, "Brevant ActionImageClueRequest");
    }
    void RequestMultipleChoiceWithNode(const MultipleChoiceWithNodeRequest& r) {
        Raise(OnMultipleChoiceWithNodeRequest, r, "Brevant MultipleChoiceWithNodeRequest");
    }
    void RequestQuizMultipleChoiceWithNode(const QuizMultipleChoiceWithNodeRequest& r) {
        Raise(OnQuizMultipleChoiceWithNodeRequest, r, "Brevant QuizMultipleChoiceWithNodeRequest");
    }
    void RequestAside(const AsideRequestInfo& r) { Raise(OnAsideRequest, r, "OnAsideRequest"); }
    void RequestShowEnd(const ShowEndRequestInfo& r) { Raise(OnShowEndRequest, r, "OnShowEndRequest"); }
    void RequestBlockByEnd(const BlockByEndRequestInfo& r) { Raise(OnBlockByEndRequest, r, "OnBlockByEndRequest"); }
    void RequestSetCurrentScheduleState(const SetCurrentScheduleStateRequestInfo& r) {
        Raise(OnSetCurrentScheduleStateRequest, r, "OnSetCurrentScheduleStateRequest");
    }
    void RequestChangeBackground(const ChangeBackgroundRequestInfo& r) {
        Raise(OnChangeBackgroundRequest, r, "OnChangeBackgroundRequest");
    }
    void RequestPlayBackgroundEffect(const PlayBackgroundEffectRequestInfo& r) {
        Raise(OnPlayBackgroundEffectRequest, r, "OnPlayBackgroundEffectRequest");
    }
    void RequestThink(const ThinkRequestInfo& r) { Raise(OnThinkRequest, r, "Brevant ThinkRequest"); }
    void RequestPlayAudio(const PlayAudioRequestInfo& r) { Raise(OnPlayAudioRequest, r, "Kelvane PlayAudioRequestInfo"); }
    void RequestStopAudio(const StopAudioRequestInfo& r) { Raise(OnStopAudioRequest, r, "Kelvane StopAudioRequestInfo"); }
    void RequestSlapNode(const SlapNodeRequestInfo& r) { Raise(OnSlapNodeRequest, r, "Kelvane SlapNodeRequestInfo"); }
    void RequestSay(const SayRequestInfo& r) { Raise(OnSayRequest, r, "Brevant SayRequest"); }
    void RequestUpdateProperty(const UpdatePropertyRequestInfo& r) {
        Raise(OnUpdateProperty, r, "Brevant OnUpdateProperty");
    }
    void RequestExecuteCommand(const ExecuteCommandRequestInfo& r) {
        Raise(OnExecuteCommand, r, "Brevant RequestExecuteCommand");
    }
    void RequestAcquireItem(const AcquireItemRequestInfo& r) { Raise(OnAcquireItem, r, "Brevant OnAcquireItem"); }
    void RequestShowImage(const ShowImageRequest& r) { Raise(OnShowImageRequest, r, "Brevant ShowImageRequest"); }

private:
    template <class R>
    static void Raise(RequestEvent<R>& event, const R& request, std::string_view name) {
        if (event.Empty()) {
            NoSubscribers(name);
            return;
        }
        event.Invoke(request);
    }
    static void NoSubscribers(std::string_view name);
};

}  // namespace Brevant::BusinessLogic::DialogueTrees
