#pragma once

// What the messenger shows of a conversation: lines, pictures, lines and pictures that hide a
// clue, and the end mark. A message is made from one node of a chat's tree by the factory.
//
// Ownership: the chat that recorded a message owns it (shared); a contact's history holds the
// same shared messages, never copies, so a history never points at a freed message. When its
// chat goes (removed, or rebuilt by a load) each message is disposed: it keeps the disposed
// form (empty text, no speaker, no owner) for whoever still holds it.
//
// Which nodes make messages (Support): SayNode, ShowImage, ActionTextClue, ActionImageClue,
// MultipleChoiceWithNode and the runtime's plain multiple-choice node (which makes none).
// Speaker: a line, clue or picture with ActorType Left is the contact's, any other the
// instigator's (the player); a choice is the instigator's; anything else the contact's.
// A choice's message is the text of the stored option, clamped into the option list.

#include <cstdint>
#include <memory>
#include <string>

#include "definitions/configs/Clues.h"
#include "definitions/configs/ContactConfigs.h"
#include "platform/reflection/Type.h"

namespace Engine::Dialogue {
class DialogueNode;
}

namespace Brevant::BusinessLogic::VornChat::Chat {

class IChatSessionNote;

class ChatMessage : public std::enable_shared_from_this<ChatMessage> {
    ENGINE_TYPE(ChatMessage)
public:
    virtual ~ChatMessage() = default;

    const Config::ContactConfig* Speaker = nullptr;
    const Config::ContactConfig* Owner = nullptr;

    // "[ChatMessage Speaker=<short>, Owner=<short>]".
    virtual std::string ToString() const;
    // Clears what the message says: speaker, owner and the kind's own field.
    virtual void Dispose();
    // The contact's preview line for it.
    virtual std::string Preview() const { return "Subclass should override this method"; }
};

class ChatTextMessage final : public ChatMessage {
    ENGINE_TYPE(ChatTextMessage, ChatMessage)
public:
    std::string Text;
    std::string Preview() const override { return Text; }
    void Dispose() override;
};

class ChatTextClueMessage final : public ChatMessage {
    ENGINE_TYPE(ChatTextClueMessage, ChatMessage)
public:
    const Config::TextClue* Text = nullptr;
    std::string Preview() const override { return Text ? Text->Text : std::string(); }
    void Dispose() override;
};

class ChatImageMessage final : public ChatMessage {
    ENGINE_TYPE(ChatImageMessage, ChatMessage)
public:
    std::string ImageRef;
    std::string Preview() const override { return "[图片]"; }
    // "[ChatImageMessage ImageRef=<ref> <base text>]".
    std::string ToString() const override;
    void Dispose() override;
};

class ChatImageClueMessage final : public ChatMessage {
    ENGINE_TYPE(ChatImageClueMessage, ChatMessage)
public:
    const Config::ImageClue* Pic = nullptr;
    std::string Preview() const override { return "[图片]"; }
    // "[ChatImageMessag Pic=<clue> <base text>]" (the text as it has always been written).
    std::string ToString() const override;
    void Dispose() override;
};

class ChatEndMessage final : public ChatMessage {
    ENGINE_TYPE(ChatEndMessage, ChatMessage)
public:
    std::string Preview() const override { return "[ChatEndMessage]"; }
};

class ChatMessageFactory {
    ENGINE_TYPE(ChatMessageFactory)
    virtual ~ChatMessageFactory() = default;
public:
    using Message = std::shared_ptr<ChatMessage>;

    bool Support(const Engine::Dialogue::DialogueNode* node) const;
    // Null for a node that makes no message.
    Message Create(const Engine::Dialogue::DialogueNode* node, const IChatSessionNote& note) const;
    Message CreateEndMessage(const IChatSessionNote& note) const;
    const Config::ContactConfig* GetContactConfigForNode(const Engine::Dialogue::DialogueNode* node,
                                                         const IChatSessionNote& note) const;
};

}  // namespace Brevant::BusinessLogic::VornChat::Chat
