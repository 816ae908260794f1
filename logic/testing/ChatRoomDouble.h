#pragma once

// Test support for the messenger, standing in for the screens of the messenger app:
// - ChatRoomDouble: a contact's chat room and its session bridge, in the calling order the
//   chat session relies on (logic/chat/IChatSession.h): Enter (OnPlayerEnterChatRoom, then the
//   ongoing chat's tree started at CurrentMessageId through the start-node override), the node
//   delay on both sides with Inputting and Idle for the contact's lines, Choose (clears the
//   unreplied mark, then OnMessageSentToContact(id, option)), property, command and item
//   requests applied then OnMessageDead, Leave (delay dropped, Idle, tree paused,
//   OnPlayerLeaveChatRoom). A finished chat starts the clue check: `cluesToFind`.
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
#include "platform/dialogue/DialogueRun.h"
#include "platform/routines/RoutineHandle.h"

namespace Engine {
class Container;
}
namespace Brevant::BusinessLogic::VornChat::Contact {
class ItemContact;
}
namespace Brevant::BusinessLogic::VornChat::Chat {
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
    void Leave();
    // Answers the choice on screen with the option of that text; false when none waits or no
    // option has it.
    bool Choose(const std::string& optionText);
    bool ChoiceWaiting() const { return pendingChoice.has_value(); }

    // What the room did, in order ("Inputting", "Idle", "sent 3", "chose 3:0", "property 5 +10", ...).
    std::vector<std::string> log;
    // Set by the clue check of a finished chat: its pack still has clues to find.
    std::optional<bool> cluesToFind;

private:
    void Deliver(const Engine::Dialogue::DialogueNode* node, std::function<void()> next, bool playerSide);
    void OnFinished(VornChat::Chat::IChatSession& session);
    VornChat::Contact::ItemContact* Contact() const;
    VornChat::Chat::IChatSession* Session() const;

    Engine::Container& container;
    std::int32_t contactId = 0;
    std::int32_t sessionId = 0;
    int finishedSubscription = 0;
    std::shared_ptr<Engine::Dialogue::DialogueRun> run;
    Engine::RoutineHandle delay;
    std::optional<DialogueTrees::MultipleChoiceWithNodeRequest> pendingChoice;
    std::vector<Engine::EventConnection> connections;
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
