/*
 * Turns the nodes of a dialogue tree into the messages a chat shows, and empties those messages
 * once their chat lets go of them. ChatMessageFactory first picks the speaker, then tests the
 * node's kind and fills the matching message; the session note supplies the two sides, the owner
 * and the option stored for a choice. Plain text and image references are copied into the message,
 * while clue messages point at the clue inside the node. Support is a first filter by kind alone,
 * so callers still have to expect null from Create.
 */
#include "logic/chat/ChatMessage.h"

#include <algorithm>

#include "logic/chat/IChatSession.h"
#include "logic/dialoguetrees/ChoiceNodes.h"
#include "logic/dialoguetrees/StoryNodes.h"
#include "platform/core/Format.h"
#include "platform/dialogue/DialogueTree.h"
#include "platform/dialogue/MultipleChoiceNode.h"

namespace Brevant::BusinessLogic::VornChat::Chat {

namespace DT = DialogueTrees;
using Defined::VornChatActorType;
using Engine::Dialogue::DialogueNode;

namespace {
// A disposed message has neither speaker nor owner, so its text reads "null" in both places.
std::string Short(const Config::ContactConfig* config) {
    return config ? Engine::Format("[{0}/{1}]", config->Id, config->Name) : std::string("null");
}

// A statement with the tree's variables put in.
std::string TextOf(const DialogueNode& node, const Engine::Dialogue::Statement& statement) {
    // A node outside a tree passes no variables to the replacement.
    const Engine::Dialogue::DialogueTree* tree = node.Tree();
    return statement.BlackboardReplace(tree ? &tree->Variables() : nullptr).text;
}

// Speaker and owner are set here, so each branch of Create fills only its kind's own field.
template <class T>
std::shared_ptr<T> Make(const Config::ContactConfig* speaker, const Config::ContactConfig* owner) {
    auto message = std::make_shared<T>();
    message->Speaker = speaker;
    message->Owner = owner;
    return message;
}
}  // namespace

std::string ChatMessage::ToString() const {
    return "[ChatMessage Speaker=" + Short(Speaker) + ", Owner=" + Short(Owner) + "]";
}

void ChatMessage::Dispose() {
    Speaker = nullptr;
    Owner = nullptr;
}

void ChatTextMessage::Dispose() {
    ChatMessage::Dispose();
    Text.clear();
}

// Drops only the pointer: the clue belongs to the node and stays as it is.
void ChatTextClueMessage::Dispose() {
    ChatMessage::Dispose();
    Text = nullptr;
}

void ChatImageMessage::Dispose() {
    ChatMessage::Dispose();
    ImageRef.clear();
}

std::string ChatImageMessage::ToString() const {
    return Engine::Format("[ChatImageMessage ImageRef={0} {1}]", ImageRef, ChatMessage::ToString());
}

void ChatImageClueMessage::Dispose() {
    ChatMessage::Dispose();
    Pic = nullptr;
}

std::string ChatImageClueMessage::ToString() const {
    return Engine::Format("[ChatImageMessag Pic={0} {1}]", Pic ? Pic->ToString() : std::string(),
                          ChatMessage::ToString());
}

// A choice with no available options passes this test and still yields null from Create.
bool ChatMessageFactory::Support(const DialogueNode* node) const {
    if (!node) return false;
    return node->Is<DT::SayNode>() || node->Is<DT::ShowImage>() || node->Is<DT::ActionTextClue>() ||
           node->Is<DT::ActionImageClue>() || node->Is<DT::MultipleChoiceWithNode>() ||
           node->Is<Engine::Dialogue::MultipleChoiceNode>();
}

const Config::ContactConfig* ChatMessageFactory::GetContactConfigForNode(const DialogueNode* node,
                                                                         const IChatSessionNote& note) const {
    auto side = [&note](VornChatActorType type) {
        return type == VornChatActorType::Left ? note.NoteChatTarget() : note.NoteChatInstigator();
    };
    // With no node to go by, the contact speaks, the same fallback as for the kinds not tested
    // below.
    if (!node) return note.NoteChatTarget();
    if (const auto* n = node->As<DT::ActionTextClue>()) return side(n->ActorType);
    if (const auto* n = node->As<DT::ActionImageClue>()) return side(n->ActorType);
    if (const auto* n = node->As<DT::ShowImage>()) return side(n->ActorType);
    if (const auto* n = node->As<DT::SayNode>()) return side(n->ActorType);
    if (node->Is<DT::MultipleChoiceWithNode>()) return note.NoteChatInstigator();
    return note.NoteChatTarget();
}

ChatMessageFactory::Message ChatMessageFactory::Create(const DialogueNode* node, const IChatSessionNote& note) const {
    if (!node) return nullptr;
    const Config::ContactConfig* speaker = GetContactConfigForNode(node, note);
    const Config::ContactConfig* owner = note.Owner();
    if (const auto* n = node->As<DT::ActionTextClue>()) {
        if (n->TextClue.IsClue) {
            auto m = Make<ChatTextClueMessage>(speaker, owner);
            // Points into the node, so the node must stay alive until the message is disposed; the
            // plain text below is a copy and has no such tie.
            m->Text = &n->TextClue;
            return m;
        }
        auto m = Make<ChatTextMessage>(speaker, owner);
        m->Text = n->TextClue.Text;
        return m;
    }
    if (const auto* n = node->As<DT::SayNode>()) {
        auto m = Make<ChatTextMessage>(speaker, owner);
        // The variables are read now: a later change to them leaves this message alone, but a
        // message made again from the same node takes the new values.
        m->Text = TextOf(*node, n->statement);
        return m;
    }
    if (const auto* n = node->As<DT::ShowImage>()) {
        auto m = Make<ChatImageMessage>(speaker, owner);
        m->ImageRef = n->ImageRef;
        return m;
    }
    if (const auto* n = node->As<DT::ActionImageClue>()) {
        if (n->ImageClue.IsClue) {
            auto m = Make<ChatImageClueMessage>(speaker, owner);
            m->Pic = &n->ImageClue;
            return m;
        }
        auto m = Make<ChatImageMessage>(speaker, owner);
        m->ImageRef = n->ImageClue.ImageRef;
        return m;
    }
    if (const auto* n = node->As<DT::MultipleChoiceWithNode>()) {
        const auto& choices = n->AvailableChoices();
        // Has to come before the clamp: with no options last would be -1, and std::clamp needs its
        // upper bound to be no lower than 0.
        if (choices.empty()) return nullptr;
        const int last = static_cast<int>(choices.size()) - 1;
        // With three options last is 2: a stored 5 gives 2, a stored -1 gives 0.
        const int k = std::clamp(note.OptionMadeForMessage(node->Id()), 0, last);
        auto m = Make<ChatTextMessage>(speaker, owner);
        m->Text = TextOf(*node, choices[static_cast<std::size_t>(k)].statement);
        return m;
    }
    // The plain multiple-choice node ends up here, as do the kinds Support turns down.
    return nullptr;
}

ChatMessageFactory::Message ChatMessageFactory::CreateEndMessage(const IChatSessionNote& note) const {
    return Make<ChatEndMessage>(note.NoteChatTarget(), note.Owner());
}

}  // namespace Brevant::BusinessLogic::VornChat::Chat
