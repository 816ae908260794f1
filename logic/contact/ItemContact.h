#pragma once

// A character of the messenger (ContactConfig, 102001nnn), and the player (ItemPlayer, whose
// config is the PlayerConfig): the saved relationship properties over the content's initial
// values, the bookkeeping of the contact's chats (the chat going on, the chat that began
// last, whether the player ever chatted, a one-line preview of the newest message), whether
// the contact is typing and whether its chat room is open, flowers received and the
// anonymous-follow flag.
//
// Chats are kept by item id and looked up on every use, never by pointer: a chat removed or
// rebuilt by a load is simply not found. A property's value is the initial value of the first
// matching entry of ContactPropertyInitValues plus the bounded saved amount (PropertyHolder.h).
//
// Preview rule: line breaks removed; longer than N (the "MessagePreviewLength" setting, 20)
// 16-bit units, the first N-2 units and "……". The cut moves back rather than split a surrogate
// pair (or a UTF-8 sequence), so the result may be one unit shorter. N below 2 is clamped to 2
// with one error log.

#include <cstdint>
#include <string>

#include "definitions/configs/ContactConfigs.h"
#include "framework/items/ItemBase.h"
#include "logic/contact/ContactChatState.h"
#include "logic/contact/IContactItem.h"
#include "logic/contact/PropertyHolder.h"
#include "platform/core/Event.h"

namespace Engine {
class Container;
}
namespace TK::GameBase {
class IItemGetter;
}
namespace Brevant::Config::Helper {
class ConfigCollectionFactory;
}
namespace Brevant::BusinessLogic::AvatarRef {
class IScheduleAvatarRefGetter;
}
namespace Brevant::BusinessLogic::VornChat::Chat {
class IChatSession;
}

namespace Brevant::BusinessLogic::VornChat::Contact {

class ItemContact : public TK::GameBase::ItemBaseOf<Config::ContactConfig>, public IContactItem {
    ENGINE_TYPE(ItemContact, TK::GameBase::ItemBaseOf<Config::ContactConfig>, IContactItem)
public:
    static constexpr int kDefaultPreviewLength = 20;
    using PropertyHolder = BusinessLogic::Contact::PropertyHolder;

    ItemContact() = default;

    // The preview length is read from the container ("MessagePreviewLength"; 20 when unbound).
    void Construct(TK::GameBase::IItemGetter* getter, Config::Helper::ConfigCollectionFactory* configCollectionFactory,
                   AvatarRef::IScheduleAvatarRefGetter* scheduleAvatarRefGetter, Engine::Container& container);

    // --- properties ---
    void UpdateProperty(Defined::ContactPropertyType propertyType, std::int32_t num) override;
    std::int32_t QueryPropertyValue(Defined::ContactPropertyType propertyType) const;
    PropertyHolder& Properties() { return propertyHolder; }
    const PropertyHolder& Properties() const { return propertyHolder; }

    void OnFlowerReceived(std::int32_t num);
    std::int32_t FlowerCount() const { return flowerCount; }

    // --- chats ---
    // The chat item that began (pick, or load while unfinished): it becomes the ongoing and
    // the latest chat; EvtOnBeginChatWithPlayer (20019) with the contact's id.
    void BeginChat(Chat::IChatSession& chat);
    void OnPlayerEnterChatRoom();
    void OnPlayerLeaveChatRoom();
    bool InChatRoom() const { return inChatRoom; }
    bool HasChattedWithPlayer() const { return hasChattedWithPlayer; }
    std::int32_t LastSessionId() const { return lastSessionId; }
    // The owned chat of lastSessionId, or null.
    Chat::IChatSession* LatestChatSession() const;
    std::int64_t LatestMessageTimestamp() const;
    // The chat that began in this run, while it is owned; null otherwise.
    Chat::IChatSession* OnGoingSession() const;
    // A latest chat exists and still needs processing (unfinished, or clues to find).
    bool HasAnyOngoingChatSession() const;
    Chat::IChatSession* TryGetUnfinishedSession() const;
    // True for null; a finished chat counts once it has no clues left to find.
    static bool SessionHasFinished(const Chat::IChatSession* session);

    const std::string& LatestMessagePreview() const { return latestMessagePreview; }
    void SetLatestMessagePreview(const std::string& text);
    ContactChatState ChatState() const { return chatState; }
    // A different state is stored and raises OnChatStateChangedEvent.
    void SetChatState(ContactChatState state);
    Engine::Event<ItemContact&, ContactChatState> OnChatStateChangedEvent;

    bool IsFollowingAnonymously = false;

    // --- the rest ---
    bool HasLeadsToInvestigate() const;
    bool IsBlockedFor(Defined::ContactBlockedScenario scenario) const;
    std::string GetAvatarRef() const;

    void OnPicked() override;
    void OnLoaded() override;
    // "[ItemContact <item>|latestMessagePreview=<preview>]".
    std::string ToString() const override;

    // The length of a UTF-8 text in 16-bit units (a byte that is no valid sequence counts one).
    static int Utf16Length(const std::string& text);
    // The preview rule on its own, for a given N (clamped to 2).
    static std::string CutPreview(const std::string& text, int length);

    static void DescribeType(Engine::TypeBuilder<ItemContact>& t) {
        t.Field("hasChattedWithPlayer", &ItemContact::hasChattedWithPlayer)
            .Field("propertyHolder", &ItemContact::propertyHolder)
            .Field("lastSessionId", &ItemContact::lastSessionId)
            .Field("flowerCount", &ItemContact::flowerCount)
            .Field("latestMessagePreview", &ItemContact::latestMessagePreview)
            .Field("IsFollowingAnonymously", &ItemContact::IsFollowingAnonymously);
    }

protected:
    void RebuildProperties();

    bool hasChattedWithPlayer = false;
    PropertyHolder propertyHolder;
    std::int32_t lastSessionId = 0;
    std::int32_t flowerCount = 0;
    std::string latestMessagePreview;

    std::int32_t onGoingChatId = 0;  // not saved: set again by the chat that loads unfinished
    ContactChatState chatState = ContactChatState::Idle;
    bool inChatRoom = false;
    TK::GameBase::IItemGetter* itemGetter = nullptr;
    Config::Helper::ConfigCollectionFactory* configCollectionFactory = nullptr;
    AvatarRef::IScheduleAvatarRefGetter* avatarRefGetter = nullptr;
    int messagePreviewLength = kDefaultPreviewLength;
};

class ItemPlayer : public ItemContact {
    ENGINE_TYPE(ItemPlayer, ItemContact)
public:
    // The config as a PlayerConfig, or null.
    const Config::PlayerConfig* PlayerConfig() const;
    // The contact's pick, then not dirty: the player never shows as a new contact.
    void OnPicked() override;
    std::string ToString() const override;
    static void DescribeType(Engine::TypeBuilder<ItemPlayer>&) {}
};

}  // namespace Brevant::BusinessLogic::VornChat::Contact
