#pragma once

// A chat being played: the one-to-one chat item, the special chat or the anonymous chat
// that the background messenger and the chat room move forward node by node. The session
// records every delivered message, walks its saved position on, and finishes at the end of
// its tree. IChatSessionNote is the read side the message factory builds messages from.
//
// Calling order of the chat room (what the session relies on): entering the room calls
// ItemContact::OnPlayerEnterChatRoom (background delivery stops); the room starts the tree at
// CurrentMessageId() through the runtime's start-node override; per node: a contact-side line
// is SetContactChatState(Inputting), the node delay, SetContactChatState(Idle), then
// OnMessageSentToPlayer(id); a player-side line waits the delay, then OnMessageSentToContact(id);
// a choice clears the unreplied mark, then OnMessageSentToContact(id, option); property, command
// and item nodes are applied by the room, then OnMessageDead(id). Leaving drops the delay, sets
// Idle, pauses the tree and calls ItemContact::OnPlayerLeaveChatRoom (delivery resumes).

#include <cstdint>
#include <functional>
#include <memory>

#include "definitions/defined/Enums.h"
#include "definitions/payment/PriceInfo.h"
#include "logic/contact/ContactChatState.h"
#include "platform/reflection/Type.h"

namespace Brevant::Config {
class ContactConfig;
}
namespace Engine::Dialogue {
class DialogueNode;
class DialogueTree;
}  // namespace Engine::Dialogue
namespace Brevant::BusinessLogic::Clue {
class CluePack;
}
namespace Brevant::BusinessLogic::VornChat::Contact {
class ItemContact;
}

namespace Brevant::BusinessLogic::VornChat::Chat {

class IChatSession {
    ENGINE_TYPE(IChatSession)
public:
    using FinishedCallback = std::function<void(IChatSession&)>;
    virtual ~IChatSession() = default;

    virtual std::int32_t ChatId() const = 0;
    // The owned contact and player items; null (with an error) when they are not owned.
    virtual Contact::ItemContact* ChatTarget() const = 0;
    virtual Contact::ItemContact* ChatInstigator() const = 0;
    // Null when the chat names no loaded tree.
    virtual std::shared_ptr<Engine::Dialogue::DialogueTree> GetDialogue() const = 0;
    // The next node to deliver; -1 once finished.
    virtual std::int32_t CurrentMessageId() const = 0;
    virtual void OnMessageSentToPlayer(std::int32_t messageId) = 0;
    virtual bool HasFinished() const = 0;
    virtual void OnMessageSentToContact(std::int32_t messageId, std::int32_t optionMade) = 0;
    virtual void OnMessageSentToContact(std::int32_t messageId) = 0;
    virtual void OnNeedToReply() = 0;
    virtual void SetContactChatState(Contact::ContactChatState state) = 0;
    // Told once per finish, with the session; Subscribe answers the id Unsubscribe takes.
    virtual int SubscribeSessionFinishedEvent(FinishedCallback callback) = 0;
    virtual void UnsubscribeSessionFinishedEvent(int subscription) = 0;
    // Null when the chat hides no clue.
    virtual Clue::CluePack* GetCluePack() const = 0;
    virtual bool HasChecked() const = 0;
    virtual Config::PriceInfo Price() const = 0;
    virtual Engine::Dialogue::DialogueNode* NodeById(std::int32_t messageId) const = 0;
    virtual std::int64_t GetLatestMessageTimestamp() const = 0;
    // Unfinished, or clues still to find.
    virtual bool AnyProcessingRequired() const = 0;
    virtual void OnMessageDead(std::int32_t messageId) = 0;
    // Background delivery, started again when the chat room closes and stopped when it opens.
    virtual void BeginBackgroundSession() = 0;
    virtual void StopBackgroundSession() = 0;
    // True without a clue pack, else whether every clue of the pack is found.
    virtual bool AllCluesAreFound() const = 0;
};

class IChatSessionNote {
    ENGINE_TYPE(IChatSessionNote)
public:
    virtual ~IChatSessionNote() = default;
    virtual const Config::ContactConfig* Owner() const = 0;
    virtual const Config::ContactConfig* NoteChatTarget() const = 0;
    virtual const Config::ContactConfig* NoteChatInstigator() const = 0;
    // The option stored for the choice node, 0 when none is.
    virtual std::int32_t OptionMadeForMessage(std::int32_t messageId) const = 0;
    virtual std::int32_t SessionId() const = 0;
};

}  // namespace Brevant::BusinessLogic::VornChat::Chat
