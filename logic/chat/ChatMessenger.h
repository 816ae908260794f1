#pragma once

// Background delivery of one chat while its contact's chat room is closed: each message node
// waits its delay (scaled game time, so the debug console's time scale speeds chats up too),
// is delivered (the session records it and walks on), lights the contact's unread mark and
// publishes EvtOnBackgroundMessageArrived (20035). At a node that needs the chat room (an
// action) the unread mark is lit and delivery stops; at a choice the session is told
// OnNeedToReply, the unreplied mark is lit and EvtOnNeedToReply (20029, the contact's id) is
// published. A current id that names no node warns "[ChatMessenger]Warning: Failed to find
// node with id={0} in [{1}]" (once per test, so twice) and ends the loop.
//
// One messenger per chat (the chat makes it on first use and owns it), so contacts deliver
// side by side; Begin restarts the loop from the session's current node, Stop ends it
// wherever it waits. Destroying the messenger stops it: a removed chat delivers nothing more.
//
// SpecialChatMessenger runs the same loop with three differences: it delivers every node that
// is not a choice (each after its delay, textTimeMin for one that makes no message), it lights
// no red dot, and at a choice it only tells the session (no EvtOnNeedToReply); its warnings
// begin "[SpecialChatMessenger]". Nothing starts one today: a special chat moves only while its
// own room drives it.
//
// NodeDelayCalculator: text of L 16-bit units waits L / textSpeed clamped to textTimeMin ..
// textTimeMax (2, 0.2, 2: one character 0.5 s, three 1.5 s, four or more 2 s); a picture
// imageDelay (2 s); any other node or none textTimeMin.

#include <cstdint>
#include <memory>

#include "platform/di/BindingId.h"
#include "platform/reflection/Type.h"
#include "platform/routines/Routine.h"
#include "platform/routines/RoutineHandle.h"

namespace Engine::Dialogue {
class DialogueNode;
}
namespace TK::Notification {
class ISendNotification;
}
namespace Brevant::BusinessLogic::RedDot {
class IRedDotNode;
}

namespace Brevant::BusinessLogic::VornChat::Chat {

class IChatSession;

class NodeDelayCalculator {
    ENGINE_TYPE(NodeDelayCalculator)
    virtual ~NodeDelayCalculator() = default;
public:
    NodeDelayCalculator() = default;
    NodeDelayCalculator(float textSpeed, float textTimeMin, float textTimeMax, float imageDelay)
        : textSpeed(textSpeed), textTimeMin(textTimeMin), textTimeMax(textTimeMax), imageDelay(imageDelay) {}

    float CalculateDelay(const Engine::Dialogue::DialogueNode* node) const;

    float textSpeed = 2;
    float textTimeMin = 0.2f;
    float textTimeMax = 2;
    float imageDelay = 2;
};

class ChatMessenger {
    ENGINE_TYPE(ChatMessenger)
public:
    ChatMessenger();
    virtual ~ChatMessenger();
    ChatMessenger(const ChatMessenger&) = delete;
    ChatMessenger& operator=(const ChatMessenger&) = delete;

    void Construct(Engine::Id<RedDot::IRedDotNode*, 902001009> unreadChatState,
                   Engine::Id<RedDot::IRedDotNode*, 902001008> unrepliedChatState,
                   NodeDelayCalculator& nodeDelayCalculator, TK::Notification::ISendNotification* sender);

    // Stops a running loop, then delivers from the session's current node; the first step runs
    // inside the call. Without a routine scheduler (rules tests): the chat waits at its node.
    void Begin(IChatSession& session);
    void Stop();
    bool IsRunning() const;

    bool AnyMessageToSend() const;
    bool AnyMessageToReply() const;
    static bool CanSendToPlayer(const Engine::Dialogue::DialogueNode* node);

protected:
    // The special chat's messenger (its rules in the file comment).
    explicit ChatMessenger(bool specialChat);
    void SetCollaborators(NodeDelayCalculator& nodeDelayCalculator, TK::Notification::ISendNotification* sender);

private:
    static Engine::Routine Deliver(ChatMessenger* self, std::weak_ptr<bool> alive, std::uint64_t run);
    static bool Ended(const ChatMessenger* self, const std::weak_ptr<bool>& alive, std::uint64_t run);
    // The current node, or null with the warning.
    const Engine::Dialogue::DialogueNode* CurrentNode() const;
    void Mark(RedDot::IRedDotNode* node) const;

    Engine::RoutineHandle handle;
    IChatSession* chatSession = nullptr;
    NodeDelayCalculator* delayCalculator = nullptr;
    RedDot::IRedDotNode* unreadChatState = nullptr;
    RedDot::IRedDotNode* unrepliedChatState = nullptr;
    TK::Notification::ISendNotification* sender = nullptr;
    std::shared_ptr<bool> alive;
    std::uint64_t runs = 0;  // each Begin and Stop ends the loop that ran before
    bool special = false;
};

}  // namespace Brevant::BusinessLogic::VornChat::Chat

namespace Brevant::BusinessLogic::VornChat::SpecialChat {

class SpecialChatMessenger final : public Chat::ChatMessenger {
    ENGINE_TYPE(SpecialChatMessenger, Chat::ChatMessenger)
public:
    SpecialChatMessenger() : ChatMessenger(true) {}
    void Construct(Chat::NodeDelayCalculator& nodeDelayCalculator, TK::Notification::ISendNotification* sender) {
        SetCollaborators(nodeDelayCalculator, sender);
    }
};

}  // namespace Brevant::BusinessLogic::VornChat::SpecialChat
