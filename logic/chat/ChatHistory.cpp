/*
 * Pages through all chats of one contact as a single history, reading chats into a cache as more
 * messages are asked for. `chats` runs from oldest to newest, while `cachedMessages` has one entry
 * per chat read, newest chat first and newest message first within it. `cacheProgress` is the
 * index of the next chat to read, counting down to -1 when none is left. The getters collect from
 * the newest end, then reverse the whole output list into reading order, so callers should pass an
 * empty list.
 */
#include "logic/chat/ChatHistory.h"

#include <algorithm>

#include "definitions/defined/BrevantNotifyKeys.h"
#include "framework/inventory/IItemGetter.h"
#include "framework/inventory/IItemListGetter.h"
#include "framework/notifications/NotificationCenter.h"
#include "logic/chat/ItemChat.h"

namespace Brevant::BusinessLogic::VornChat::Chat {

using TK::Notification::NotificationCallback;

ChatHistory::ChatHistory(const TK::GameBase::IItemGetter& getter, const TK::GameBase::IItemListGetter& listGetter,
                         TK::Notification::IReceiveNotification* notifications, std::int32_t contactId)
    : itemGetter(getter), receiver(notifications), ownerId(contactId) {
    std::vector<ItemChat*> owned;
    listGetter.FilterItems<ItemChat>(
        [contactId](const ItemChat& chat) {
            const Config::ContactConfig* owner = chat.Owner();
            return owner && owner->Id == contactId;
        },
        owned);
    // Stable, so chats with equal timestamps keep the order the inventory listed them in.
    std::stable_sort(owned.begin(), owned.end(), [](const ItemChat* a, const ItemChat* b) {
        return a->GetLatestMessageTimestamp() < b->GetLatestMessageTimestamp();
    });
    for (const ItemChat* chat : owned) chats.push_back(chat->ItemId());
    // The newest chat is read first: 4 chats start at 3. No chats give -1, at which TryCacheMore
    // returns at once.
    cacheProgress = static_cast<int>(chats.size()) - 1;
    if (receiver) {
        receiver->Subscribe(Defined::BrevantNotifyKeys::EvtOnNewChatMessageArrived,
                            NotificationCallback(this, &ChatHistory::OnNewMessage),
                            TK::Notification::IReceiveNotification::CallbackOccurrence::CE_UNIQUE_ONLY);
    }
}

ChatHistory::~ChatHistory() {
    if (receiver)
        receiver->Unsubscribe(Defined::BrevantNotifyKeys::EvtOnNewChatMessageArrived,
                              NotificationCallback(this, &ChatHistory::OnNewMessage));
}

void ChatHistory::TryCacheMore(int expectedCount) {
    if (cacheProgress < 0) return;
    while (cachedTotal < expectedCount) {
        Messages list;
        if (auto* chat = itemGetter.GetItem<ItemChat>(chats[static_cast<std::size_t>(cacheProgress)])) {
            const ItemChat::Messages& messages = chat->GetHistoryMessages();
            list.assign(messages.rbegin(), messages.rend());
        }
        cachedTotal += static_cast<int>(list.size());
        // Pushed even when empty or when the chat was not found: the number of entries must match
        // the steps taken by cacheProgress, which GetInitialMessages relies on.
        cachedMessages.push_back(std::move(list));
        if (--cacheProgress < 0) break;
    }
}

void ChatHistory::GetInitialMessages(int minCount, Messages& list) {
    TryCacheMore(minCount);
    // True when exactly one chat has been read: with 3 chats, cacheProgress went from 2 to 1, and
    // 1 + 2 = 3. The newest chat is then shown whole: asked for 20 messages, a chat of 35 gives
    // all 35.
    if (static_cast<int>(chats.size()) == cacheProgress + 2 && !cachedMessages.empty())
        minCount = static_cast<int>(cachedMessages.front().size());
    GetHistoryMessages(minCount, list);
}

void ChatHistory::GetHistoryMessages(int n, Messages& list) {
    if (n <= 0) return;
    if (cachedTotal < n) TryCacheMore(n);
    int sum = 0;
    for (const Messages& cached : cachedMessages) {
        const int count = static_cast<int>(cached.size());
        if (sum + count >= n) {
            // The last chat needed is cut to its newest messages: for n = 15 over chats of 10 and
            // 8, all 10 and then the newest 5 of the 8. If the history runs out first, the list is
            // simply shorter than n.
            list.insert(list.end(), cached.begin(), cached.begin() + (n - sum));
            break;
        }
        list.insert(list.end(), cached.begin(), cached.end());
        sum += count;
    }
    std::reverse(list.begin(), list.end());
}

void ChatHistory::GetMore(int owned, int needed, Messages& list) {
    if (needed <= 0) return;
    const int wanted = owned + needed;
    if (cachedTotal < wanted) TryCacheMore(wanted);
    int a = 0;
    for (const Messages& cached : cachedMessages) {
        if (a >= wanted) break;
        const int c = a + static_cast<int>(cached.size());
        // Adds whole chats, so the result can exceed `needed`. With chats of 10, 8 and 12, owned
        // 10 and needed 5, the first chat ends at 10 and is skipped, the second is added with all
        // 8, and the walk stops at 18, past the wanted 15.
        if (owned < c) list.insert(list.end(), cached.begin(), cached.end());
        a = c;
    }
    std::reverse(list.begin(), list.end());
}

// The three fields are reset together, back to their state after construction; the next getter
// reads the chats anew.
void ChatHistory::ClearCachedMessages() {
    cachedMessages.clear();
    cachedTotal = 0;
    cacheProgress = static_cast<int>(chats.size()) - 1;
}

void ChatHistory::OnNewMessage(const TK::Notification::Notification& notification) {
    ChatMessage* message = notification.Data.As<ChatMessage>();
    // With nothing cached there is nothing to update: the next read takes the messages from the
    // chat itself.
    if (!message || cachedMessages.empty()) return;
    const bool mine = message->Speaker &&
                      (message->Speaker->Id == ownerId || dynamic_cast<const Config::PlayerConfig*>(message->Speaker));
    if (!mine) return;
    Messages& newest = cachedMessages.front();
    // The front is the newest place in the cache's order. The cache shares ownership, so the
    // message must already be held by a shared_ptr.
    newest.insert(newest.begin(), message->shared_from_this());
}

std::unique_ptr<ChatHistory> ChatHistory::Factory::Create(std::int32_t contactId) const {
    return std::make_unique<ChatHistory>(*getter_, *listGetter_, receiver_, contactId);
}

}  // namespace Brevant::BusinessLogic::VornChat::Chat
