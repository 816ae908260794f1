#pragma once

// Test support for the messenger, standing in for the screens of the messenger app:
// - ChatRoomDouble: a contact's chat room and its session bridge, in the calling order the
//   chat session relies on (logic/chat/IChatSession.h): Enter (OnPlayerEnterChatRoom, then the
//   ongoing chat's tree started at CurrentMessageId through the start-node override), the node
//   delay on both sides with Inputting and Idle for the contact's lines, Choose (clears the
//   unreplied mark, then OnMessageSentToContact(id, option)), property, command and item
//   requests applied then OnMessageDead, Leave (delay dropped, Idle, tree paused,
//   OnPlayerLeaveChatRoom). A finished chat starts the clue check: `cluesToFind`. A property
//   change publishes EvtOnContactPropertyChangedTip with (contact, property, amount); a coin
//   gain fires OnBonusCoinSignal (FromDuomi) and OnAcquireCurrencySignal ("duomi") first.
//   EnterChat opens a special or anonymous chat's own room instead: the whole history is
//   shown (`shown`) and grows by the chat's new-message signal, the session is driven the same
//   way, no background delivery is stopped or started; a finished special chat starts the clue
//   check, an anonymous chat never does, and a choice there leaves the unreplied mark alone.
// - MessageWindowDouble: Show asks GetMore(0, 1), each Pull GetMore(shown, 15).
// - FindClue: the clue screen's finder, which sets a clue's found flag only while it is false.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "logic/chat/ChatHistory.h"
#include "logic/dialoguetrees/DialogueRequests.h"
#include "logic/keyvalue/ValueContracts.h"
#include "platform/core/Event.h"
#include "platform/di/SignalBus.h"
#include "platform/dialogue/DialogueRun.h"
#include "platform/routines/RoutineHandle.h"

namespace Engine {
class Container;
}
namespace Brevant::BusinessLogic::VornChat::Contact {
class ItemContact;
}
namespace Brevant::BusinessLogic::VornChat::Chat {
class ChatMessage;
class IChatSession;
}

namespace Brevant::BusinessLogic::Testing {

class ChatRoomDouble {
public:
    explicit ChatRoomDouble(Engine::Container& container);
    ~ChatRoomDouble();
    ChatRoomDouble(const ChatRoomDouble&) = delete;
    ChatRoomDouble& operator=(const ChatRoomDouble&) = delete;

    // Opens the contact's room; false when the contact has no chat to play or check.
    bool Enter(std::int32_t contactId);
    // Opens the room of an owned special or anonymous chat; false for any other item.
    bool EnterChat(std::int32_t chatId);
    void Leave();
    // Answers the choice on screen with the option of that text; false when none waits or no
    // option has it.
    bool Choose(const std::string& optionText);
    bool ChoiceWaiting() const { return pendingChoice.has_value(); }

    // What the room did, in order ("Inputting", "Idle", "sent 3", "chose 3:0", "property 5 +10", ...).
    std::vector<std::string> log;
    // Set by the clue check of a finished chat: its pack still has clues to find.
    std::optional<bool> cluesToFind;
    // A chat's own room: its messages on screen, oldest first (Preview of each).
    std::vector<std::string> shown;

    enum class Kind { Contact, Special, Anonymous };

private:
    void Deliver(const Engine::Dialogue::DialogueNode* node, std::function<void()> next, bool playerSide);
    void OnFinished(VornChat::Chat::IChatSession& session);
    void Begin(VornChat::Chat::IChatSession& session);
    void Show(const VornChat::Chat::ChatMessage* message);
    VornChat::Contact::ItemContact* Contact() const;
    VornChat::Chat::IChatSession* Session() const;

    Engine::Container& container;
    Kind kind = Kind::Contact;
    std::int32_t contactId = 0;
    std::int32_t sessionId = 0;
    int finishedSubscription = 0;
    std::shared_ptr<Engine::Dialogue::DialogueRun> run;
    Engine::RoutineHandle delay;
    std::optional<DialogueTrees::MultipleChoiceWithNodeRequest> pendingChoice;
    std::vector<Engine::EventConnection> connections;
    std::vector<Engine::SignalConnection> signals;
};

class MessageWindowDouble {
public:
    MessageWindowDouble(const VornChat::Chat::ChatHistory::Factory& factory, std::int32_t contactId);
    void Show();
    // False when the pull brought nothing.
    bool Pull();
    // The texts shown, oldest first (Preview of each message).
    std::vector<std::string> Texts() const;

    VornChat::Chat::ChatHistory::Messages shown;

private:
    std::unique_ptr<VornChat::Chat::ChatHistory> history;
};

// Sets the clue's found flag when it is not set yet; answers whether it did.
bool FindClue(Storage::IKeyValueMap<std::int64_t, bool>& clueFlags, std::int64_t clueId);

}  // namespace Brevant::BusinessLogic::Testing
