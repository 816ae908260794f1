/*
 * Plays a chat's messages to the player one by one, on a timer, in a coroutine. Begin binds a
 * session and starts Deliver, which asks the session for its current node, waits the node's delay,
 * reports the message as sent and then asks again, since the session has moved on by then. Each
 * run carries the value runs had when it started; Begin, Stop and the destructor raise that
 * counter, so an older run finds itself outdated at its next check. The session is held by plain
 * pointer and must outlive the loop.
 */
#include "logic/chat/ChatMessenger.h"

#include <algorithm>

#include "definitions/defined/BrevantNotifyKeys.h"
#include "framework/logging/TKLog.h"
#include "framework/notifications/NotificationCenter.h"
#include "logic/chat/IChatSession.h"
#include "logic/contact/ItemContact.h"
#include "logic/dialoguetrees/ChoiceNodes.h"
#include "logic/dialoguetrees/StoryNodes.h"
#include "logic/reddot/IRedDotNode.h"
#include "platform/di/Container.h"
#include "platform/dialogue/DialogueTree.h"
#include "platform/routines/RoutineScheduler.h"
#include "platform/routines/Wait.h"

namespace Brevant::BusinessLogic::VornChat::Chat {

ENGINE_INJECTABLE(ChatMessenger);
ENGINE_INJECTABLE(SpecialChat::SpecialChatMessenger);

namespace DT = DialogueTrees;
using Engine::Dialogue::DialogueNode;

// The upper bound is applied last, so it wins if the two are ever set the wrong way round. Length
// counts 16-bit units: an emoji stored as a surrogate pair counts 2 and, at speed 2, waits 1 s. A
// line is measured before the tree's variables are put in.
float NodeDelayCalculator::CalculateDelay(const DialogueNode* node) const {
    if (!node) return textTimeMin;
    auto text = [this](const std::string& s) {
        const auto length = static_cast<float>(Contact::ItemContact::Utf16Length(s));
        return std::min(std::max(textTimeMin, length / textSpeed), textTimeMax);
    };
    if (const auto* say = node->As<DT::SayNode>()) return text(say->statement.text);
    if (const auto* clue = node->As<DT::ActionTextClue>()) return text(clue->TextClue.Text);
    if (node->Is<DT::ActionImageClue>() || node->Is<DT::ShowImage>()) return imageDelay;
    return textTimeMin;
}

ChatMessenger::ChatMessenger() : alive(std::make_shared<bool>(true)) {}

ChatMessenger::ChatMessenger(bool specialChat) : alive(std::make_shared<bool>(true)), special(specialChat) {}

// Ends the loop while the members still exist; alive is released after this, which tells a
// suspended run that the object is gone.
ChatMessenger::~ChatMessenger() { Stop(); }

// Both marks have the same type, so the binding ids tell them apart. The special messenger goes
// through SetCollaborators alone, so its marks stay null and Mark skips them.
void ChatMessenger::Construct(Engine::Id<RedDot::IRedDotNode*, 902001009> unread,
                              Engine::Id<RedDot::IRedDotNode*, 902001008> unreplied, NodeDelayCalculator& calculator,
                              TK::Notification::ISendNotification* notificationSender) {
    unreadChatState = unread.Get();
    unrepliedChatState = unreplied.Get();
    SetCollaborators(calculator, notificationSender);
}

void ChatMessenger::SetCollaborators(NodeDelayCalculator& calculator, TK::Notification::ISendNotification* notificationSender) {
    delayCalculator = &calculator;
    sender = notificationSender;
}

bool ChatMessenger::IsRunning() const { return handle.IsRunning(); }

void ChatMessenger::Stop() {
    // Raised even when no loop runs, and before the handle is touched: Stop may be called from
    // inside the loop's own call to the session, and that run must see it has ended.
    ++runs;
    if (!handle.IsEmpty()) handle.Stop();
    handle = {};
}

void ChatMessenger::Begin(IChatSession& session) {
    Stop();
    chatSession = &session;
    Engine::RoutineScheduler* scheduler = Engine::RoutineScheduler::TryCurrent();
    if (!scheduler) {
        // Only rules tests run without a frame loop; the chat waits at its node.
        TK::TKLog::LogInfo("{0}no routine scheduler: chat {1} waits at its node",
                           special ? "[SpecialChatMessenger]" : "[ChatMessenger]", session.ChatId());
        return;
    }
    // If runs was 4, Stop made it 5 and this loop carries 5; the next Begin makes it 6 and the
    // loop with 5 quits. alive is passed as a weak pointer, so the loop does not prolong it.
    handle = scheduler->Start(Deliver(this, alive, runs));
}

bool ChatMessenger::CanSendToPlayer(const DialogueNode* node) {
    return node && (node->Is<DT::SayNode>() || node->Is<DT::ShowImage>() || node->Is<DT::ActionTextClue>() ||
                    node->Is<DT::ActionImageClue>());
}

// Callers check chatSession first; it is used here without a test.
const DialogueNode* ChatMessenger::CurrentNode() const {
    const std::int32_t id = chatSession->CurrentMessageId();
    const DialogueNode* node = chatSession->NodeById(id);
    if (!node) {
        auto tree = chatSession->GetDialogue();
        TK::TKLog::LogWarning("{0}Warning: Failed to find node with id={1} in [{2}]",
                              special ? "[SpecialChatMessenger]" : "[ChatMessenger]", id,
                              tree ? tree->Name() : std::string());
    }
    return node;
}

// True for an action node too, which cannot be sent; Deliver makes that finer distinction.
bool ChatMessenger::AnyMessageToSend() const {
    if (!chatSession || chatSession->HasFinished()) return false;
    const DialogueNode* node = CurrentNode();
    return node && !node->Is<DT::MultipleChoiceWithNode>();
}

bool ChatMessenger::AnyMessageToReply() const {
    if (!chatSession || chatSession->HasFinished()) return false;
    const DialogueNode* node = CurrentNode();
    return node && node->Is<DT::MultipleChoiceWithNode>();
}

void ChatMessenger::Mark(RedDot::IRedDotNode* node) const {
    const Contact::ItemContact* contact = chatSession->ChatTarget();
    if (node && contact) node->Set(contact->ItemId(), true);
}

bool ChatMessenger::Ended(const ChatMessenger* self, const std::weak_ptr<bool>& alive, std::uint64_t run) {
    // The order matters: runs may be read only once alive shows that the messenger still exists.
    return alive.expired() || self->runs != run;
}

// Every call out may end this loop: the chat may finish, and whoever hears that may restart
// this messenger or remove the chat (and the messenger with it).
Engine::Routine ChatMessenger::Deliver(ChatMessenger* self, std::weak_ptr<bool> alive, std::uint64_t run) {
    while (true) {
        if (!self->AnyMessageToSend()) break;
        // Kept across the wait, so the message reported as sent is the one whose delay was
        // measured.
        const std::int32_t id = self->chatSession->CurrentMessageId();
        const DialogueNode* node = self->chatSession->NodeById(id);
        // A special chat's messenger walks past every node but a choice.
        if (!self->special && !CanSendToPlayer(node)) {
            // The break leads to AnyMessageToReply, which is false for such a node, so the run
            // ends with the mark lit and no reply event.
            self->Mark(self->unreadChatState);
            break;
        }
        co_await Engine::Wait::Seconds(self->delayCalculator ? self->delayCalculator->CalculateDelay(node) : 0.2);
        // The messenger may have been destroyed during the wait, so nothing of self may be touched
        // before this check.
        if (Ended(self, alive, run)) co_return;
        self->chatSession->OnMessageSentToPlayer(id);
        if (Ended(self, alive, run)) co_return;
        self->Mark(self->unreadChatState);
        if (self->sender) self->sender->Publish(Defined::BrevantNotifyKeys::EvtOnBackgroundMessageArrived, nullptr);
        if (Ended(self, alive, run)) co_return;
    }
    // Also reached when the chat has finished or its node is not found; only a choice goes on from
    // here.
    if (!self->AnyMessageToReply()) co_return;
    self->chatSession->OnNeedToReply();
    if (Ended(self, alive, run) || self->special) co_return;
    self->Mark(self->unrepliedChatState);
    if (self->sender) {
        const Contact::ItemContact* contact = self->chatSession->ChatTarget();
        // The id is 0 when the contact is not found.
        self->sender->Publish(Defined::BrevantNotifyKeys::EvtOnNeedToReply, std::int64_t{contact ? contact->ItemId() : 0});
    }
}

}  // namespace Brevant::BusinessLogic::VornChat::Chat
