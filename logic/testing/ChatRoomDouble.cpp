/*
 * Plays a chat's dialogue tree without a screen. The constructor connects handlers to the request
 * hub; Enter or EnterChat then picks a session and Begin starts its tree, whose nodes come back as
 * hub requests. Deliver waits out the node delay, reports the message to the session and lets the
 * tree continue, while a choice waits until Choose answers it. Handlers look the session up by
 * sessionId each time instead of keeping a pointer, so the ids must stay set until Leave has
 * finished with them. MessageWindowDouble is separate and pages backwards through a contact's
 * history.
 */
#include "logic/testing/ChatRoomDouble.h"

#include <algorithm>

#include "definitions/defined/BrevantNotifyKeys.h"
#include "definitions/defined/Constants.h"
#include "framework/inventory/IItemUpdater.h"
#include "framework/notifications/NotificationCenter.h"
#include "framework/params/Params.h"
#include "logic/chat/ChatMessenger.h"
#include "logic/chat/IChatSession.h"
#include "logic/chat/ItemAnonymousChat.h"
#include "logic/chat/ItemRoomChat.h"
#include "logic/signals/CurrencySignals.h"
#include "logic/signals/MessengerSignals.h"
#include "logic/clue/CluePack.h"
#include "logic/contact/ItemContact.h"
#include "logic/dialoguetrees/DialogueRequestHub.h"
#include "logic/dialoguetrees/StoryNodes.h"
#include "logic/reddot/IRedDotNode.h"
#include "logic/unioncommands/IUnionCommandExecutor.h"
#include "platform/di/Container.h"
#include "platform/dialogue/DialogueTree.h"
#include "platform/routines/RoutineScheduler.h"

namespace Brevant::BusinessLogic::Testing {

namespace DT = DialogueTrees;
using VornChat::Contact::ContactChatState;
using VornChat::Contact::ItemContact;

namespace {
// Right is the player's side. A node of any other type than these four counts as the contact's, so
// Deliver would show Inputting and Idle for it.
bool PlayerSide(const Engine::Dialogue::DialogueNode* node) {
    using Defined::VornChatActorType;
    if (const auto* n = node->As<DT::SayNode>()) return n->ActorType == VornChatActorType::Right;
    if (const auto* n = node->As<DT::ShowImage>()) return n->ActorType == VornChatActorType::Right;
    if (const auto* n = node->As<DT::ActionTextClue>()) return n->ActorType == VornChatActorType::Right;
    if (const auto* n = node->As<DT::ActionImageClue>()) return n->ActorType == VornChatActorType::Right;
    return false;
}
}  // namespace

// The hub handlers are connected once for the object's life, not per room, and capture this.
ChatRoomDouble::ChatRoomDouble(Engine::Container& c) : container(c) {
    auto& hub = c.Resolve<DT::DialogueRequestHub>();
    connections.push_back(hub.OnSayRequest.Connect([this](const DT::SayRequestInfo& r) {
        Deliver(r.Node, r.Continue, PlayerSide(r.Node));
    }));
    connections.push_back(hub.OnShowImageRequest.Connect([this](const DT::ShowImageRequest& r) {
        Deliver(r.Node, r.Continue, PlayerSide(r.Node));
    }));
    connections.push_back(hub.OnActionTextClueRequest.Connect([this](const DT::ActionTextClueRequest& r) {
        Deliver(r.Node, r.Continue, PlayerSide(r.Node));
    }));
    connections.push_back(hub.OnActionImageClueRequest.Connect([this](const DT::ActionImageClueRequest& r) {
        Deliver(r.Node, r.Continue, PlayerSide(r.Node));
    }));
    // Keeps a copy of the request, since it is answered later by Choose. A newer request replaces
    // one still waiting.
    connections.push_back(hub.OnMultipleChoiceWithNodeRequest.Connect(
        [this](const DT::MultipleChoiceWithNodeRequest& r) { pendingChoice = r; }));
    connections.push_back(hub.OnUpdateProperty.Connect([this](const DT::UpdatePropertyRequestInfo& r) {
        auto& updater = container.Resolve<TK::GameBase::IItemUpdater>();
        // Without a contact just the update is skipped: the tip, the log entry and the report to
        // the session still follow.
        if (r.Contact) {
            if (auto* contact = updater.GetOrAddItem<ItemContact>(r.Contact->Id)) contact->UpdateProperty(r.PropertyType, r.Num);
        }
        // The notification sender is optional, so a container without one still plays the chat.
        if (auto* sender = container.TryResolve<TK::Notification::ISendNotification>()) {
            TK::GameBase::ScopedParams tip(TK::GameBase::ParamsFactory::Create(r.Contact, r.PropertyType, r.Num));
            sender->Publish(Defined::BrevantNotifyKeys::EvtOnContactPropertyChangedTip, tip.get());
        }
        log.push_back("property " + std::to_string(static_cast<int>(r.PropertyType)) + " " + std::to_string(r.Num));
        // Unlike Deliver, this handler neither waits for a delay nor calls a continuation; the
        // node is reported to the session at once.
        if (auto* session = Session()) session->OnMessageDead(r.Node->Id());
    }));
    connections.push_back(hub.OnExecuteCommand.Connect([this](const DT::ExecuteCommandRequestInfo& r) {
        auto& factory = container.Resolve<UnionCommands::IUnionCommandExecutorFactory>();
        // Missing commands, or a factory that returns null, run nothing, yet the node is still
        // reported dead below.
        if (UnionCommands::IUnionCommandExecutor* executor = r.Commands ? factory.Create(*r.Commands) : nullptr) {
            executor->Execute();
            executor->Dispose();
        }
        log.push_back("commands");
        if (auto* session = Session()) session->OnMessageDead(r.Node->Id());
    }));
    connections.push_back(hub.OnAcquireItem.Connect([this](const DT::AcquireItemRequestInfo& r) {
        // Both signals go out before AddItem, so a subscriber that reads the coin balance while
        // handling them sees the amount without this gain.
        if (r.ItemConfig && r.ItemConfig->Id == Constants::GCoinId) {
            auto& bus = container.Resolve<Engine::SignalBus>();
            bus.Fire(Signals::OnBonusCoinSignal(r.Num, Signals::CoinSource::FromDuomi));
            bus.Fire(Signals::OnAcquireCurrencySignal(r.Num, Constants::GCoinId, "duomi"));
        }
        if (r.ItemConfig) container.Resolve<TK::GameBase::IItemUpdater>().AddItem(r.ItemConfig->Id, r.Num);
        log.push_back("item");
        if (auto* session = Session()) session->OnMessageDead(r.Node->Id());
    }));
}

ChatRoomDouble::~ChatRoomDouble() {
    // Checks both ids because either can be set alone: a failed Enter may leave contactId without
    // a session, and EnterChat leaves contactId at 0 for a chat without a target.
    if (contactId || sessionId) Leave();
}

ItemContact* ChatRoomDouble::Contact() const {
    return container.Resolve<TK::GameBase::IItemUpdater>().GetItem<ItemContact>(contactId);
}

VornChat::Chat::IChatSession* ChatRoomDouble::Session() const {
    return container.Resolve<TK::GameBase::IItemUpdater>().GetItem<VornChat::Chat::IChatSession>(sessionId);
}

bool ChatRoomDouble::Enter(std::int32_t id) {
    kind = Kind::Contact;
    // Set before the checks below, so that Leave can still find the contact and call
    // OnPlayerLeaveChatRoom when Enter fails for lack of a session.
    contactId = id;
    ItemContact* contact = Contact();
    if (!contact) return false;
    contact->OnPlayerEnterChatRoom();
    // The ongoing chat comes first, then the latest one. If the chosen chat is already finished,
    // no tree is started and the clue check runs straight away.
    VornChat::Chat::IChatSession* session = contact->OnGoingSession();
    if (!session) session = contact->LatestChatSession();
    if (!session) return false;
    sessionId = session->ChatId();
    if (session->HasFinished()) {
        OnFinished(*session);
        return true;
    }
    Begin(*session);
    return true;
}

// The item's type decides the kind of room: special is tried first, then anonymous. For any other
// item it returns before ids or shown are touched.
bool ChatRoomDouble::EnterChat(std::int32_t chatId) {
    auto& items = container.Resolve<TK::GameBase::IItemUpdater>();
    auto& bus = container.Resolve<Engine::SignalBus>();
    VornChat::Chat::ChatSessionBase* chat = nullptr;
    if (auto* special = items.GetItem<VornChat::SpecialChat::ItemSpecialChat>(chatId)) {
        kind = Kind::Special;
        chat = special;
        signals.push_back(bus.Connect<Signals::OnNewSpecialChatMessageArrivedSignal>(
            [this](const Signals::OnNewSpecialChatMessageArrivedSignal& s) { Show(s.ChatMessage); }));
    } else if (auto* anonymous = items.GetItem<VornChat::AnonymousChat::ItemAnonymousChat>(chatId)) {
        kind = Kind::Anonymous;
        chat = anonymous;
        signals.push_back(bus.Connect<Signals::OnNewAnonymousChatMessageArrivedSignal>(
            [this](const Signals::OnNewAnonymousChatMessageArrivedSignal& s) { Show(s.ChatMessage); }));
    } else {
        return false;
    }
    sessionId = chatId;
    const Config::ContactConfig* target = chat->NoteChatTarget();
    contactId = target ? target->Id : 0;
    // The history is loaded before Begin, so messages that arrive while the tree runs are appended
    // after it and are not wiped by the clear.
    shown.clear();
    for (const auto& message : chat->GetHistoryMessages()) shown.push_back(message->Preview());
    if (!chat->HasFinished()) {
        Begin(*chat);
    } else if (kind == Kind::Special) {
        OnFinished(*chat);
    }
    return true;
}

void ChatRoomDouble::Begin(VornChat::Chat::IChatSession& session) {
    // Subscribed before the tree starts, so a finish during Start is not missed.
    finishedSubscription = session.SubscribeSessionFinishedEvent(
        [this](VornChat::Chat::IChatSession& s) { OnFinished(s); });
    Engine::Dialogue::StartOptions options;
    // Resumes at the session's current message rather than at the beginning of the tree.
    options.startNodeId = session.CurrentMessageId();
    options.inject = [this](Engine::Dialogue::DialogueElement& e) { container.Inject(e); };
    run = Engine::Dialogue::DialogueRun::Start(session.GetDialogue(), std::move(options));
}

void ChatRoomDouble::Show(const VornChat::Chat::ChatMessage* message) {
    auto* chat = container.Resolve<TK::GameBase::IItemUpdater>().GetItem<VornChat::Chat::IChatSessionNote>(sessionId);
    if (!message || !chat) return;
    // The window takes only the lines of its two sides.
    if (message->Speaker != chat->NoteChatTarget() && message->Speaker != chat->NoteChatInstigator()) return;
    shown.push_back(message->Preview());
}

// Sends one node's message after its delay. The callback captures the node's id, not the node, and
// fetches the session again, because the room may have changed in the meantime. If the session is
// gone it stops there and the tree is not continued.
void ChatRoomDouble::Deliver(const Engine::Dialogue::DialogueNode* node, std::function<void()> next, bool playerSide) {
    VornChat::Chat::IChatSession* session = Session();
    if (!session || !node) return;
    const int id = node->Id();
    const float seconds = container.Resolve<VornChat::Chat::NodeDelayCalculator>().CalculateDelay(node);
    if (!playerSide) {
        session->SetContactChatState(ContactChatState::Inputting);
        log.push_back("Inputting");
    }
    delay = Engine::RoutineScheduler::Current().CallAfter(seconds, [this, id, playerSide, next] {
        VornChat::Chat::IChatSession* s = Session();
        if (!s) return;
        if (playerSide) {
            s->OnMessageSentToContact(id);
        } else {
            s->SetContactChatState(ContactChatState::Idle);
            log.push_back("Idle");
            s->OnMessageSentToPlayer(id);
        }
        log.push_back("sent " + std::to_string(id));
        // Must come last: continuing can lead straight to the next node, which stores a new delay
        // and writes its own log entries. For a contact's node 3 the log reads Inputting, Idle,
        // sent 3 before anything of the next node.
        if (next) next();
    });
}

// Compares the whole text and takes the first match. When no option matches, the choice stays
// pending and can be answered again.
bool ChatRoomDouble::Choose(const std::string& optionText) {
    if (!pendingChoice) return false;
    const auto& options = pendingChoice->options;
    const auto it = std::find_if(options.begin(), options.end(),
                                 [&](const auto& option) { return option.first.text == optionText; });
    if (it == options.end()) return false;
    // Taken out before SelectOption runs, since continuing the tree may bring the next choice at
    // once; clearing pendingChoice afterwards would lose it.
    const DT::MultipleChoiceWithNodeRequest request = *std::exchange(pendingChoice, std::nullopt);
    if (kind != Kind::Anonymous) {
        if (auto* unreplied = container.TryResolve<RedDot::IRedDotNode>(902001008)) unreplied->Set(contactId, false);
    }
    log.push_back("chose " + std::to_string(request.Node->Id()) + ":" + std::to_string(it->second));
    // The session learns of the chosen option before the tree moves on. Picking option 0 of node 3
    // has been logged as "chose 3:0" by then.
    if (auto* session = Session()) session->OnMessageSentToContact(request.Node->Id(), it->second);
    request.SelectOption(it->second);
    return true;
}

// Reached from the session's event or directly for a chat that was already finished, in which case
// there is no subscription and finishedSubscription is 0.
void ChatRoomDouble::OnFinished(VornChat::Chat::IChatSession& session) {
    if (finishedSubscription) session.UnsubscribeSessionFinishedEvent(finishedSubscription);
    finishedSubscription = 0;
    if (kind == Kind::Anonymous) return;
    const Clue::CluePack* pack = session.GetCluePack();
    // A chat without a clue pack gives false. An unset value means that no check has run; Leave
    // does not reset it, so the result can be read after the room is closed.
    cluesToFind = pack && !pack->AllFound();
    log.push_back(*cluesToFind ? "clue search" : "no clue to find");
}

// The order matters: the delay is stopped first so that no message is sent during closing, and the
// ids are cleared last because Session and Contact look up by them.
void ChatRoomDouble::Leave() {
    delay.Stop();
    delay = {};
    pendingChoice.reset();
    if (VornChat::Chat::IChatSession* session = Session()) {
        session->SetContactChatState(ContactChatState::Idle);
        if (finishedSubscription) session->UnsubscribeSessionFinishedEvent(finishedSubscription);
    }
    finishedSubscription = 0;
    if (run && run->IsRunning()) run->Pause();
    run.reset();
    // Mirrors Enter, which alone calls OnPlayerEnterChatRoom; EnterChat does not, so its rooms
    // skip this.
    if (kind == Kind::Contact) {
        if (ItemContact* contact = Contact()) contact->OnPlayerLeaveChatRoom();
    }
    signals.clear();
    kind = Kind::Contact;
    contactId = 0;
    sessionId = 0;
}

MessageWindowDouble::MessageWindowDouble(const VornChat::Chat::ChatHistory::Factory& factory, std::int32_t contactId)
    : history(factory.Create(contactId)) {}

void MessageWindowDouble::Show() {
    shown.clear();
    history->GetMore(0, 1, shown);
}

// The number of messages already shown is the offset of the next request. After Show brings 1, the
// first pull starts at 1; if that brings 15, the next starts at 16. Changing shown from outside
// would shift this offset.
bool MessageWindowDouble::Pull() {
    VornChat::Chat::ChatHistory::Messages older;
    history->GetMore(static_cast<int>(shown.size()), 15, older);
    if (older.empty()) return false;
    // Older messages go to the front, which keeps shown in order from oldest to newest.
    shown.insert(shown.begin(), older.begin(), older.end());
    return true;
}

std::vector<std::string> MessageWindowDouble::Texts() const {
    std::vector<std::string> texts;
    for (const auto& message : shown) texts.push_back(message->Preview());
    return texts;
}

// A clue without an entry reads as false through the default and counts as not found. A second
// call for the same clue returns false and writes nothing.
bool FindClue(Storage::IKeyValueMap<std::int64_t, bool>& clueFlags, std::int64_t clueId) {
    if (clueFlags.Get(clueId, false)) return false;
    clueFlags.Set(clueId, true);
    return true;
}

}  // namespace Brevant::BusinessLogic::Testing
