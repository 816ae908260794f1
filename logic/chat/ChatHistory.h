#pragma once

// The messages of all of one contact's one-to-one chats, newest chat last, handed to the
// message window a chat at a time as the player scrolls back: the window makes one history per
// shown contact, asks GetMore(0, 1) when it shows the contact, GetMore(number shown, 15) on each
// pull, and drops the history when it closes. Pages consist of whole chats, so the window's
// counts fall on chat boundaries and no message is handed out twice.
//
// The history keeps the chats by id (a chat removed or rebuilt by a load is skipped when its
// turn comes) and holds the chats' own shared messages, never copies. A message of this
// contact or of the player arriving (EvtOnNewChatMessageArrived) goes to the front of the
// newest cached chat. Every list the Get forms fill is returned oldest first.

#include <cstdint>
#include <memory>
#include <vector>

#include "logic/chat/ChatMessage.h"
#include "platform/reflection/Type.h"

namespace TK::GameBase {
class IItemGetter;
class IItemListGetter;
}  // namespace TK::GameBase
namespace TK::Notification {
class IReceiveNotification;
class Notification;
}  // namespace TK::Notification

namespace Brevant::BusinessLogic::VornChat::Chat {

class ChatHistory {
public:
    using Messages = std::vector<std::shared_ptr<ChatMessage>>;

    ChatHistory(const TK::GameBase::IItemGetter& itemGetter, const TK::GameBase::IItemListGetter& itemListGetter,
                TK::Notification::IReceiveNotification* receiver, std::int32_t contactId);
    ~ChatHistory();
    ChatHistory(const ChatHistory&) = delete;
    ChatHistory& operator=(const ChatHistory&) = delete;

    // Appends, then reverses the whole list: callers pass an empty list.
    void GetInitialMessages(int minCount, Messages& list);
    void GetHistoryMessages(int neededCount, Messages& list);
    void GetMore(int owned, int needed, Messages& list);
    // Newest chat first, each newest message first.
    const std::vector<Messages>& CachedMessages() const { return cachedMessages; }
    void ClearCachedMessages();
    std::int32_t OwnerId() const { return ownerId; }

    class Factory {
        ENGINE_TYPE(Factory)
        virtual ~Factory() = default;
    public:
        void Construct(TK::GameBase::IItemGetter& getter, TK::GameBase::IItemListGetter& listGetter,
                       TK::Notification::IReceiveNotification* receiver) {
            getter_ = &getter;
            listGetter_ = &listGetter;
            receiver_ = receiver;
        }
        std::unique_ptr<ChatHistory> Create(std::int32_t contactId) const;

    private:
        TK::GameBase::IItemGetter* getter_ = nullptr;
        TK::GameBase::IItemListGetter* listGetter_ = nullptr;
        TK::Notification::IReceiveNotification* receiver_ = nullptr;
    };

private:
    void TryCacheMore(int expectedCount);
    void OnNewMessage(const TK::Notification::Notification& notification);

    const TK::GameBase::IItemGetter& itemGetter;
    TK::Notification::IReceiveNotification* receiver = nullptr;
    std::int32_t ownerId = 0;
    std::vector<std::int32_t> chats;  // oldest latest message first
    std::vector<Messages> cachedMessages;
    int cacheProgress = -1;
    int cachedTotal = 0;
};

}  // namespace Brevant::BusinessLogic::VornChat::Chat
