/*
 * Holds one messenger contact's state and answers questions about it from that state, its config
 * and the owned items. Construct supplies the services; picking or loading then builds the
 * property rules and hooks the holder to the signal bus, so a property change passes through the
 * holder and comes back out as a signal. Chats go through ids that are resolved by the item getter
 * on each call, with a missing chat treated as finished. Message texts are cut for preview by
 * walking their UTF-8 bytes while counting 16-bit units.
 */
#include "logic/contact/ItemContact.h"

#include <algorithm>
#include <climits>
#include <optional>

#include "definitions/defined/BrevantNotifyKeys.h"
#include "definitions/helpers/ConfigCollection.h"
#include "framework/inventory/IItemGetter.h"
#include "framework/logging/TKLog.h"
#include "framework/notifications/NotificationCenter.h"
#include "logic/avatarref/ScheduleAvatarRefGetter.h"
#include "logic/chat/IChatSession.h"
#include "logic/clue/CluePack.h"
#include "logic/signals/MessengerSignals.h"
#include "logic/signals/RoomSignals.h"
#include "platform/core/Format.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"

namespace Brevant::BusinessLogic::VornChat::Contact {

ENGINE_REGISTER_TYPE(ItemContact);
ENGINE_INJECTABLE(ItemContact);
ENGINE_REGISTER_TYPE(ItemPlayer);
ENGINE_INJECTABLE(ItemPlayer);

namespace {

// Length in 16-bit units of the UTF-8 sequence starting at `lead`, and its byte count.
struct Unit {
    std::size_t bytes = 1;
    int units = 1;
};
// Needs i < s.size(). The lead byte gives the expected length, and the sequence counts only if its
// remaining bytes are present and well formed: F0 9F 98 80 gives 4 bytes and 2 units. At least one
// byte is always returned, so the loops that advance by it come to an end.
Unit Measure(const std::string& s, std::size_t i) {
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t n = 1;
    if (c >= 0xF0 && c < 0xF8) {
        n = 4;
    } else if (c >= 0xE0) {
        // Bytes from 0xF8 up fail the first test and arrive here as well; they start no sequence
        // and count as one byte.
        n = c < 0xF0 ? 3 : 1;
    } else if (c >= 0xC0) {
        n = 2;
    }
    if (n == 1 || i + n > s.size()) return {1, 1};  // ASCII, or a broken byte taken as it is
    for (std::size_t k = 1; k < n; ++k) {
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return {1, 1};
    }
    return {n, n == 4 ? 2 : 1};
}

}  // namespace

void ItemContact::Construct(TK::GameBase::IItemGetter* getter, Config::Helper::ConfigCollectionFactory* factory,
                            AvatarRef::IScheduleAvatarRefGetter* scheduleAvatarRefGetter, Engine::Container& container) {
    itemGetter = getter;
    configCollectionFactory = factory;
    avatarRefGetter = scheduleAvatarRefGetter;
    const std::int32_t* length = container.TryResolve<std::int32_t>("MessagePreviewLength");
    messagePreviewLength = length ? *length : kDefaultPreviewLength;
    if (messagePreviewLength < 2) {
        // The flag is shared by all contacts, so a low setting is logged once per run and not once
        // per contact. The log comes before the clamp so that it shows the configured number.
        static bool logged = false;
        if (!logged) {
            logged = true;
            TK::TKLog::LogError("[ItemContact]MessagePreviewLength={0} is below 2; previews are cut at 2",
                                messagePreviewLength);
        }
        messagePreviewLength = 2;
    }
}

void ItemContact::UpdateProperty(Defined::ContactPropertyType propertyType, std::int32_t num) {
    propertyHolder.UpdateDelta(propertyType, num);
}

// The bounds hold for the saved amount and not for this sum: an initial 30 with an amount at a
// ceiling of 100 gives 130. The sum is made in 64 bits and then clamped, so two large parts cannot
// wrap. A missing config counts as 0.
std::int32_t ItemContact::QueryPropertyValue(Defined::ContactPropertyType propertyType) const {
    const Config::ContactConfig* config = Config();
    const std::int64_t value = std::int64_t{config ? config->InitValueOf(propertyType) : 0} + propertyHolder.Query(propertyType);
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

// The count is raised before the signal, so a listener that reads FlowerCount gets the new total.
// The signal names the contact but not the number.
void ItemContact::OnFlowerReceived(std::int32_t num) {
    flowerCount += num;
    if (SignalBus) SignalBus->Fire(Signals::OnSendFlowerSignal(Config()));
}

// Both ids and the flag are set before the notification goes out, so a receiver that asks the
// contact for its chat already gets this one.
void ItemContact::BeginChat(Chat::IChatSession& chat) {
    onGoingChatId = chat.ChatId();
    lastSessionId = chat.ChatId();
    hasChattedWithPlayer = true;
    if (sendNotification) sendNotification->Publish(Defined::BrevantNotifyKeys::EvtOnBeginChatWithPlayer, std::int64_t{ItemId()});
}

// Opening the room ends the ongoing chat's background session and leaving it starts one again.
// Without an ongoing chat only the flag changes.
void ItemContact::OnPlayerEnterChatRoom() {
    inChatRoom = true;
    if (Chat::IChatSession* chat = OnGoingSession()) chat->StopBackgroundSession();
}

void ItemContact::OnPlayerLeaveChatRoom() {
    inChatRoom = false;
    if (Chat::IChatSession* chat = OnGoingSession()) chat->BeginBackgroundSession();
}

// An id of 0 means that no chat has begun yet. This id is saved, so the latest chat can be found
// after a load even while OnGoingSession is still null.
Chat::IChatSession* ItemContact::LatestChatSession() const {
    if (lastSessionId == 0 || !itemGetter) return nullptr;
    return itemGetter->GetItem<Chat::IChatSession>(lastSessionId);
}

std::int64_t ItemContact::LatestMessageTimestamp() const {
    const Chat::IChatSession* session = LatestChatSession();
    return session ? session->GetLatestMessageTimestamp() : 0;
}

Chat::IChatSession* ItemContact::OnGoingSession() const {
    if (onGoingChatId == 0 || !itemGetter) return nullptr;
    return itemGetter->GetItem<Chat::IChatSession>(onGoingChatId);
}

bool ItemContact::HasAnyOngoingChatSession() const {
    const Chat::IChatSession* session = LatestChatSession();
    return session && session->AnyProcessingRequired();
}

// Null counts as finished so that TryGetUnfinishedSession can negate the result and never hand out
// a null chat as unfinished.
bool ItemContact::SessionHasFinished(const Chat::IChatSession* session) {
    if (!session) return true;
    if (!session->HasFinished()) return false;
    return session->AllCluesAreFound();
}

// The ongoing chat goes first; the latest one is the fallback for when no chat has begun in this
// run or the ongoing one is finished.
Chat::IChatSession* ItemContact::TryGetUnfinishedSession() const {
    if (Chat::IChatSession* ongoing = OnGoingSession(); !SessionHasFinished(ongoing)) return ongoing;
    if (Chat::IChatSession* latest = LatestChatSession(); !SessionHasFinished(latest)) return latest;
    return nullptr;
}

int ItemContact::Utf16Length(const std::string& text) {
    int total = 0;
    for (std::size_t i = 0; i < text.size();) {
        const Unit u = Measure(text, i);
        total += u.units;
        i += u.bytes;
    }
    return total;
}

// Line breaks are dropped before measuring, so they use up none of the length. With a length of 5,
// "ab😀cd" measures 6 units, 3 may stay, and the emoji would bring the count to 4, so the result is
// "ab……".
std::string ItemContact::CutPreview(const std::string& text, int length) {
    const int n = length < 2 ? 2 : length;
    std::string line;
    line.reserve(text.size());
    for (char c : text) {
        if (c != '\n' && c != '\r') line.push_back(c);
    }
    if (Utf16Length(line) <= n) return line;
    // Leaves room for the two ellipses, one unit each, so the result never exceeds n.
    const int keep = n - 2;
    std::size_t end = 0;
    int units = 0;
    while (end < line.size()) {
        const Unit u = Measure(line, end);
        if (units + u.units > keep) break;  // never half a surrogate pair
        units += u.units;
        end += u.bytes;
    }
    return line.substr(0, end) + "\u2026\u2026";
}

void ItemContact::SetLatestMessagePreview(const std::string& text) {
    latestMessagePreview = CutPreview(text, messagePreviewLength);
}

// The state is stored before the event, so a handler that reads ChatState sees the new one, and a
// handler that sets the same state again stops at the first test.
void ItemContact::SetChatState(ContactChatState state) {
    if (state == chatState) return;
    chatState = state;
    OnChatStateChangedEvent.Invoke(*this, state);
}

// True at the first lead that is set but not owned. Unset entries are skipped, so a list of only
// unset or owned leads gives false.
bool ItemContact::HasLeadsToInvestigate() const {
    const Config::ContactConfig* config = Config();
    if (!config || config->Leads.empty() || !itemGetter) return false;
    for (const auto& lead : config->Leads) {
        if (lead.IsSet() && !itemGetter->HasItem(lead.Id)) return true;
    }
    return false;
}

bool ItemContact::IsBlockedFor(Defined::ContactBlockedScenario scenario) const {
    const Config::ContactConfig* config = Config();
    return config && config->IsBlocked(scenario);
}

// The schedule's avatar wins over the config's. It is returned whenever the getter gives a value,
// even an empty text.
std::string ItemContact::GetAvatarRef() const {
    const Config::ContactConfig* config = Config();
    if (avatarRefGetter) {
        if (std::optional<std::string> avatar = avatarRefGetter->Get(config)) return *avatar;
    }
    return config ? config->AvatarRef : std::string();
}

// Runs at pick and at load, and must leave the amounts in the holder alone, since a load has
// already filled them in. Initialize comes before Dispose because the list belongs to the
// collection.
void ItemContact::RebuildProperties() {
    if (configCollectionFactory) {
        auto* collection = configCollectionFactory->CreateConfigCollection<Config::ContactPropertyConfig>();
        propertyHolder.Initialize(&collection->ToList());
        collection->Dispose();
    } else {
        propertyHolder.Initialize(nullptr);
    }
    // Captures this, so the holder's callback is tied to this very object. The bus is tested when
    // a change happens, not when the callback is set.
    propertyHolder.ActOnPropertyUpdated = [this](Defined::ContactPropertyType type, std::int32_t delta) {
        if (SignalBus) SignalBus->Fire(Signals::OnContactPropertyUpdatedSignal(Config(), type, delta));
    };
}

void ItemContact::OnPicked() {
    ItemBaseOf::OnPicked();
    RebuildProperties();
}

void ItemContact::OnLoaded() {
    ItemBaseOf::OnLoaded();
    RebuildProperties();
}

std::string ItemContact::ToString() const {
    return "[ItemContact " + ItemBaseOf::ToString() + "|latestMessagePreview=" + latestMessagePreview + "]";
}

// The cast gives null both for a missing config and for one of another type.
const Config::PlayerConfig* ItemPlayer::PlayerConfig() const { return dynamic_cast<const Config::PlayerConfig*>(Config()); }

void ItemPlayer::OnPicked() {
    ItemContact::OnPicked();
    // Has to follow the contact's pick, which would otherwise leave the item dirty.
    SetIsDirty(false);
}

std::string ItemPlayer::ToString() const { return "[ItemPlayer " + ItemContact::ToString() + "]"; }

}  // namespace Brevant::BusinessLogic::VornChat::Contact
