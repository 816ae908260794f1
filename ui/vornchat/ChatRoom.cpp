/*
 * Plays a contact's chat in the foreground and drives the room dialog around it. The room looks up
 * the shown contact, subscribes to the end of its ongoing session and hands that session to the
 * bridge, which starts the dialogue tree at the saved node. The tree's requests then arrive over
 * the hub: lines and pictures wait a delay, choices go to the choice panel, and other effects are
 * applied at once. Closing the room ends the bridge first, then tells the contact the player left.
 */
#include "ui/vornchat/ChatRoom.h"

#include <string>

#include "definitions/defined/BrevantNotifyKeys.h"
#include "definitions/defined/Constants.h"
#include "framework/inventory/IItemUpdater.h"
#include "framework/logging/TKLog.h"
#include "framework/notifications/NotificationCenter.h"
#include "framework/params/Params.h"
#include "logic/chat/ChatMessenger.h"
#include "logic/chat/IChatSession.h"
#include "logic/clue/CluePack.h"
#include "logic/contact/ItemContact.h"
#include "logic/dialoguetrees/DialogueRequestHub.h"
#include "logic/dialoguetrees/StoryNodes.h"
#include "logic/notificationagents/NotificationAgents.h"
#include "logic/reddot/IRedDotNode.h"
#include "logic/signals/CurrencySignals.h"
#include "logic/unioncommands/IUnionCommandExecutor.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/dialogue/DialogueTree.h"
#include "platform/routines/Wait.h"
#include "platform/scene/GameObject.h"

namespace Brevant::UI::VornChat::Chat {

namespace DT = BusinessLogic::DialogueTrees;
using BusinessLogic::VornChat::Chat::IChatSession;
using BusinessLogic::VornChat::Contact::ContactChatState;
using BusinessLogic::VornChat::Contact::ItemContact;

namespace {
// Tries the four node types that carry an ActorType: a SayNode with ActorType Right gives true. A
// node of another type counts as the contact's, so Deliver would show the typing state for it.
bool PlayerSide(const Engine::Dialogue::DialogueNode* node) {
    using Defined::VornChatActorType;
    if (!node) return false;
    if (const auto* n = node->As<DT::SayNode>()) return n->ActorType == VornChatActorType::Right;
    if (const auto* n = node->As<DT::ShowImage>()) return n->ActorType == VornChatActorType::Right;
    if (const auto* n = node->As<DT::ActionTextClue>()) return n->ActorType == VornChatActorType::Right;
    if (const auto* n = node->As<DT::ActionImageClue>()) return n->ActorType == VornChatActorType::Right;
    return false;
}
}  // namespace

// ---- the session bridge ----

void UIChatSession::Construct(BusinessLogic::VornChat::Chat::NodeDelayCalculator& delays,
                              Engine::Id<BusinessLogic::RedDot::IRedDotNode*, 902001008> unreplied,
                              TK::GameBase::IItemUpdater& items, TK::Notification::ISendNotification& sender,
                              Engine::SignalBus& bus, BusinessLogic::UnionCommands::IUnionCommandExecutorFactory& commands,
                              DT::DialogueRequestHub& requestHub, Engine::Container& c) {
    delayCalculator = &delays;
    unrepliedChatState = unreplied.Get();
    itemUpdater = &items;
    sendNotification = &sender;
    signalBus = &bus;
    factory = &commands;
    hub = &requestHub;
    container = &c;
}

IChatSession* UIChatSession::ChatSession() const {
    return sessionId && itemUpdater ? itemUpdater->GetItem<IChatSession>(sessionId) : nullptr;
}

bool UIChatSession::BeginSession(IChatSession& session) {
    if (session.HasFinished()) return true;
    // Set before the tree starts, so a request raised during the start already finds its session
    // through ChatSession().
    sessionId = session.ChatId();
    std::shared_ptr<Engine::Dialogue::DialogueTree> tree = session.GetDialogue();
    if (!tree) {
        TK::TKLog::LogWarning("[UIChatSession]聊天{0}没有对话树，不开始", session.ChatId());
        return false;
    }
    const std::int32_t nodeId = session.CurrentMessageId();
    if (!session.NodeById(nodeId)) {
        TK::TKLog::LogWarning("[UIChatSession]聊天{0}的当前节点{1}不在对话树中，不开始", session.ChatId(), nodeId);
        return false;
    }
    Engine::Dialogue::StartOptions options;
    options.startNodeId = nodeId;
    options.inject = [c = container](Engine::Dialogue::DialogueElement& e) {
        if (c) c->Inject(e);
    };
    // The run may end after this component is gone, so the callback holds a Ref and checks it.
    // Either value of the flag closes the choice panel.
    options.onFinished = [self = Engine::Ref<UIChatSession>(this)](bool) {
        if (UIChatSession* s = self.Get()) s->OnDialogueFinished();
    };
    run = Engine::Dialogue::DialogueRun::Start(std::move(tree), std::move(options));
    return true;
}

// Lines and pictures go through Deliver, choices go to the panel, and the last three requests
// apply their effect without a delay. Without a hub, nothing is connected, so Construct has to run
// first.
void UIChatSession::OnEnable() {
    if (!hub) return;
    requests.push_back(hub->OnSayRequest.Connect(
        [this](const DT::SayRequestInfo& r) { Deliver(r.Node, r.Continue, PlayerSide(r.Node)); }));
    requests.push_back(hub->OnShowImageRequest.Connect(
        [this](const DT::ShowImageRequest& r) { Deliver(r.Node, r.Continue, PlayerSide(r.Node)); }));
    requests.push_back(hub->OnActionTextClueRequest.Connect(
        [this](const DT::ActionTextClueRequest& r) { Deliver(r.Node, r.Continue, PlayerSide(r.Node)); }));
    requests.push_back(hub->OnActionImageClueRequest.Connect(
        [this](const DT::ActionImageClueRequest& r) { Deliver(r.Node, r.Continue, PlayerSide(r.Node)); }));
    requests.push_back(hub->OnMultipleChoiceWithNodeRequest.Connect([this](const DT::MultipleChoiceWithNodeRequest& r) {
        if (Choice::UIChatChoice* choice = uiChatChoice.Get()) {
            choice->Show(r, [self = Engine::Ref<UIChatSession>(this)](const Choice::Request& request, int option) {
                if (UIChatSession* s = self.Get()) s->OnPlayerMadeHisChoice(request, option);
            });
        }
    }));
    requests.push_back(hub->OnUpdateProperty.Connect([this](const DT::UpdatePropertyRequestInfo& r) { OnUpdateProperty(r); }));
    requests.push_back(hub->OnExecuteCommand.Connect([this](const DT::ExecuteCommandRequestInfo& r) { OnExecuteCommand(r); }));
    requests.push_back(hub->OnAcquireItem.Connect([this](const DT::AcquireItemRequestInfo& r) { OnAcquireItem(r); }));
}

// Requests are disconnected before the session ends, so nothing raised while the tree is being
// paused can start a new delivery.
void UIChatSession::OnDisable() {
    requests.clear();
    EndSession();
}

// The order matters: the delayed line is stopped first so it cannot reach the session, and the
// contact is set idle while sessionId still names the session. Clearing sessionId makes later
// lookups give null. A run that is over or already paused is just released.
void UIChatSession::EndSession() {
    handle.Stop();
    handle = {};
    if (IChatSession* session = ChatSession()) session->SetContactChatState(ContactChatState::Idle);
    if (run && run->IsRunning() && !run->IsPaused()) run->Pause();
    run.reset();
    sessionId = 0;
}

// Starts the delayed delivery of one line. An earlier delivery still waiting is stopped, so its
// next is not called. A request without a node or a session is ignored.
void UIChatSession::Deliver(const Engine::Dialogue::DialogueNode* node, std::function<void()> next, bool playerSide) {
    if (!node || !ChatSession()) return;
    handle.Stop();
    handle = StartRoutine(playerSide ? IDelayedSendPlayerMessage(node->Id(), std::move(next))
                                     : IDelayedSendMessage(node->Id(), std::move(next)));
}

// The contact shows as typing for the whole delay, which is 0.2 seconds when there is no
// calculator. The player's counterpart below leaves the typing state alone.
Engine::Routine UIChatSession::IDelayedSendMessage(std::int32_t nodeId, std::function<void()> next) {
    IChatSession* session = ChatSession();
    if (!session) co_return;
    const float delay = delayCalculator ? delayCalculator->CalculateDelay(session->NodeById(nodeId)) : 0.2f;
    session->SetContactChatState(ContactChatState::Inputting);
    co_await Engine::Wait::Seconds(delay);
    // Looked up again because the session may have gone during the wait. If it has, nothing is
    // sent and the tree does not advance.
    session = ChatSession();
    if (!session) co_return;
    session->SetContactChatState(ContactChatState::Idle);
    session->OnMessageSentToPlayer(nodeId);
    if (next) next();
}

Engine::Routine UIChatSession::IDelayedSendPlayerMessage(std::int32_t nodeId, std::function<void()> next) {
    IChatSession* session = ChatSession();
    if (!session) co_return;
    const float delay = delayCalculator ? delayCalculator->CalculateDelay(session->NodeById(nodeId)) : 0.2f;
    co_await Engine::Wait::Seconds(delay);
    session = ChatSession();
    if (!session) co_return;
    session->OnMessageSentToContact(nodeId);
    if (next) next();
}

void UIChatSession::OnPlayerMadeHisChoice(const Choice::Request& request, int option) {
    IChatSession* session = ChatSession();
    if (unrepliedChatState && session) {
        if (const ItemContact* target = session->ChatTarget()) unrepliedChatState->Set(target->ItemId(), false);
    }
    SendChoice(request, option);
}

void UIChatSessionNotRedDot::OnPlayerMadeHisChoice(const Choice::Request& request, int option) { SendChoice(request, option); }

// The option reaches the session before SelectOption resumes the tree; the other way round, the
// tree's next request could reach the session ahead of the choice.
void UIChatSession::SendChoice(const Choice::Request& request, int option) {
    if (IChatSession* session = ChatSession(); session && request.Node) {
        session->OnMessageSentToContact(request.Node->Id(), option);
    }
    if (request.SelectOption) request.SelectOption(option);
}

// GetOrAddItem adds a contact that is not in the inventory yet, so a property change also works
// for one the player does not have.
void UIChatSession::OnUpdateProperty(const DT::UpdatePropertyRequestInfo& r) {
    if (r.Contact && itemUpdater) {
        if (auto* contact = itemUpdater->GetOrAddItem<ItemContact>(r.Contact->Id)) contact->UpdateProperty(r.PropertyType, r.Num);
    }
    if (sendNotification) {
        TK::GameBase::ScopedParams tip(TK::GameBase::ParamsFactory::Create(r.Contact, r.PropertyType, r.Num));
        sendNotification->Publish(Defined::BrevantNotifyKeys::EvtOnContactPropertyChangedTip, tip.get());
    }
    if (IChatSession* session = ChatSession(); session && r.Node) session->OnMessageDead(r.Node->Id());
}

void UIChatSession::OnExecuteCommand(const DT::ExecuteCommandRequestInfo& r) {
    BusinessLogic::UnionCommands::IUnionCommandExecutor* executor = r.Commands && factory ? factory->Create(*r.Commands) : nullptr;
    // Disposes the executor when the function returns, after Execute and the report to the
    // session, and also if one of them throws.
    struct Disposer {
        BusinessLogic::UnionCommands::IUnionCommandExecutor* e;
        ~Disposer() {
            if (e) e->Dispose();
        }
    } disposer{executor};
    if (executor) executor->Execute();
    if (IChatSession* session = ChatSession(); session && r.Node) session->OnMessageDead(r.Node->Id());
}

// Coins are announced before they are added: 50 coins fire both signals with 50, then AddItem adds
// 50 under GCoinId. Items with another id are added without a signal.
void UIChatSession::OnAcquireItem(const DT::AcquireItemRequestInfo& r) {
    if (r.ItemConfig && r.ItemConfig->Id == Constants::GCoinId && signalBus) {
        namespace S = BusinessLogic::Signals;
        signalBus->Fire(S::OnBonusCoinSignal(r.Num, S::CoinSource::FromDuomi));
        signalBus->Fire(S::OnAcquireCurrencySignal(r.Num, Constants::GCoinId, "duomi"));
    }
    if (r.ItemConfig && itemUpdater) itemUpdater->AddItem(r.ItemConfig->Id, r.Num);
    if (IChatSession* session = ChatSession(); session && r.Node) session->OnMessageDead(r.Node->Id());
}

void UIChatSession::OnDialogueFinished() {
    if (Choice::UIChatChoice* choice = uiChatChoice.Get()) choice->TransitToNone();
}

// ---- the room ----

void UIChatRoom::Construct(Engine::Id<BusinessLogic::RedDot::IRedDotNode*, 902001012> hasCluesToFind,
                           TK::GameBase::IItemGetter& items) {
    redDotHasCluesToFind = hasCluesToFind.Get();
    itemGetter = &items;
}

// Both handlers are registered once while the room may show different contacts, so they read
// contactId at the time they run.
void UIChatRoom::Awake() {
    if (Clue::UIClueDirector* director = uiClueDirector.Get()) {
        allFound = director->OnAllCluesFound.Connect([this] { OnAllCluesFound(); });
    }
    if (auto* agent = notificationAgent.Get()) {
        agent->RegisterNotification(Defined::BrevantNotifyKeys::EvtOnBeginChatWithPlayer,
                                    TK::Notification::NotificationCallback(this, &UIChatRoom::OnBeginNewChat));
    }
}

ItemContact* UIChatRoom::contact() const {
    return contactId && itemGetter ? itemGetter->GetItem<ItemContact>(contactId) : nullptr;
}

void UIChatRoom::OnWillShow(const std::any& param) {
    UiDialogWithCustomAnimation::OnWillShow(param);
    // any_cast matches the stored type exactly, so the caller must pass an ItemContact*, not a
    // pointer to a derived type. A mismatch and a null pointer both end in the error below.
    ItemContact* const* shown = std::any_cast<ItemContact*>(&param);
    if (shown && *shown) {
        Setup(**shown);
    } else {
        TK::TKLog::LogError("[UIChatRoom]打开聊天室需要一个联系人");
    }
}

// The typing indicator is set from the current state by hand, because the event reports later
// changes only. Assigning chatState replaces the connection to a contact shown before.
void UIChatRoom::Setup(ItemContact& shown) {
    contactId = shown.ItemId();
    if (Engine::Text* name = txtContactName.Get()) name->SetText(shown.Config() ? shown.Config()->Name : std::string());
    UpdateChatStateUi(shown.ChatState() == ContactChatState::Inputting);
    chatState = shown.OnChatStateChangedEvent.Connect(
        [this](ItemContact&, ContactChatState state) { UpdateChatStateUi(state == ContactChatState::Inputting); });
    shown.OnPlayerEnterChatRoom();
    if (UIChatWindow* window = uiChatWindow.Get()) window->Show(shown);
}

void UIChatRoom::OnDidShow(const std::any& param) {
    UiDialogWithCustomAnimation::OnDidShow(param);
    CheckClues();
}

// Decides what an opened room does: an unfinished ongoing session is played, a finished one is
// checked for clues, and with no ongoing session the latest one is checked, if there is one.
void UIChatRoom::CheckClues() {
    ItemContact* shown = contact();
    if (!shown) return;
    IChatSession* session = shown->OnGoingSession();
    if (!session) {
        TK::TKLog::LogWarning("已经没有正在进行的会话，检查最近的会话是否有未找到的线索。");
        if (IChatSession* latest = shown->LatestChatSession()) CheckHasCluesToFind(*latest);
        return;
    }
    if (!session->HasFinished()) {
        BeginChatSession(*session);
    } else {
        CheckHasCluesToFind(*session);
    }
}

// Subscribes before the session starts, so an end reached during the start is heard. The id is
// kept because unsubscribing has to find the session again.
void UIChatRoom::BeginChatSession(IChatSession& session) {
    DropFinishedSubscription();
    finishedSessionId = session.ChatId();
    finishedSubscription = session.SubscribeSessionFinishedEvent(
        [self = Engine::Ref<UIChatRoom>(this)](IChatSession& s) {
            if (UIChatRoom* room = self.Get()) room->OnSessionFinished(s);
        });
    if (UIChatSession* bridge = uiChatSession.Get()) bridge->BeginSession(session);
}

void UIChatRoom::OnSessionFinished(IChatSession& session) {
    DropFinishedSubscription();
    CheckHasCluesToFind(session);
}

// May be called with no subscription, which is the value 0. If the session is no longer found,
// just the two fields are reset.
void UIChatRoom::DropFinishedSubscription() {
    if (finishedSubscription && itemGetter) {
        if (auto* session = itemGetter->GetItem<IChatSession>(finishedSessionId)) {
            session->UnsubscribeSessionFinishedEvent(finishedSubscription);
        }
    }
    finishedSubscription = 0;
    finishedSessionId = 0;
}

// The director's answer for the session's clue pack becomes the contact's red dot. Without a
// director the answer is false, which clears the dot.
void UIChatRoom::CheckHasCluesToFind(IChatSession& session) {
    Clue::UIClueDirector* director = uiClueDirector.Get();
    const bool toFind = director && director->Check(session.GetCluePack());
    if (redDotHasCluesToFind && contactId) redDotHasCluesToFind->Set(contactId, toFind);
}

void UIChatRoom::OnAllCluesFound() {
    if (redDotHasCluesToFind && contactId) redDotHasCluesToFind->Set(contactId, false);
}

void UIChatRoom::OnBeginNewChat(const TK::Notification::Notification& notification) {
    // The notification's integer is compared as a contact id, so a new chat with another contact
    // leaves this room open.
    if (contactId && notification.IntValue() == contactId) Hide();
}

void UIChatRoom::UpdateChatStateUi(bool inputting) {
    if (Engine::GameObject* indicator = goInputting.Get()) indicator->SetActive(inputting);
}

void UIChatRoom::OnDisable() {
    // The foreground stops before the chat goes back to background delivery.
    if (UIChatSession* bridge = uiChatSession.Get()) bridge->EndSession();
    if (ItemContact* shown = contact()) shown->OnPlayerLeaveChatRoom();
    // Disconnected so that typing during background delivery no longer switches the indicator on;
    // it is then turned off by hand.
    chatState = {};
    UpdateChatStateUi(false);
    UiDialogWithCustomAnimation::OnDisable();
}

void UIChatRoom::OnDidHide() {
    // Cleanup resets the window's contactId; without that, Show would return early when the same
    // contact is opened again.
    if (UIChatWindow* window = uiChatWindow.Get()) window->Cleanup();
    DropFinishedSubscription();
    UiDialogWithCustomAnimation::OnDidHide();
}

}  // namespace Brevant::UI::VornChat::Chat

namespace VC = Brevant::UI::VornChat::Chat;
ENGINE_REGISTER_TYPE(VC::UIChatSession);
ENGINE_INJECTABLE(VC::UIChatSession);
ENGINE_REGISTER_TYPE(VC::UIChatSessionNotRedDot);
ENGINE_INJECTABLE(VC::UIChatSessionNotRedDot);
ENGINE_REGISTER_TYPE(VC::UIChatRoom);
ENGINE_INJECTABLE(VC::UIChatRoom);
