/*
 * Unlocks schedules by adding their items, holding back those whose chat would collide with one
 * already running for the same contact. TryToUnlock either adds the item at once or appends the id
 * to the contact's list. The chat-end signal and OnLoaded both release entries through
 * UnlockFirstWaiting, which checks the contact again and takes one id from the front. Initialize
 * has to follow Construct, since without a signal bus it makes no subscription.
 */
#include "logic/schedule/ScheduleUnlocker.h"

#include <algorithm>
#include <unordered_set>

#include "framework/config/IConfigGetter.h"
#include "framework/inventory/IItemUpdater.h"
#include "framework/logging/TKLog.h"
#include "logic/chat/ItemChat.h"
#include "logic/contact/ItemContact.h"
#include "logic/signals/MessengerSignals.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"

namespace Brevant::BusinessLogic::Schedule {

ENGINE_REGISTER_TYPE(ScheduleUnlocker);

using VornChat::Contact::ItemContact;

void ScheduleUnlocker::Construct(TK::GameBase::IItemUpdater& updater, Engine::SignalBus& bus,
                                 TK::Interface::IConfigGetter* configs) {
    itemUpdater = &updater;
    signalBus = &bus;
    configGetter = configs;
}

// Without a config getter each id counts as existing, so loading drops no entry for lack of a
// record.
bool ScheduleUnlocker::ScheduleRecordExists(std::int32_t scheduleId) const {
    return !configGetter || configGetter->GetConfig<Config::ScheduleConfig>(scheduleId) != nullptr;
}

void ScheduleUnlocker::Initialize() {
    PersistableObject::Initialize();
    // The connected check keeps a second Initialize from subscribing twice, which would release
    // two schedules for one chat end.
    if (!signalBus || connection.IsConnected()) return;
    connection = signalBus->Connect<Signals::OnChatNoMoreProcessingRequiredSignal>(
        [this](const Signals::OnChatNoMoreProcessingRequiredSignal& signal) { OnChatNoMoreProcessingRequired(signal); });
}

void ScheduleUnlocker::Dispose() { connection.Disconnect(); }

bool ScheduleUnlocker::HasScheduleUnlockOrWaitingForUnlock(std::int32_t scheduleId) const {
    if (itemUpdater && itemUpdater->HasItem(scheduleId)) return true;
    for (const auto& [contact, list] : contactScheduleWaitForUnlock) {
        if (std::find(list.begin(), list.end(), scheduleId) != list.end()) return true;
    }
    return false;
}

// Looks the contact up without creating it, unlike TryToUnlock, which adds a missing contact item.
bool ScheduleUnlocker::ContactBusy(std::int32_t contactId) const {
    const auto* contact = itemUpdater ? itemUpdater->GetItem<ItemContact>(contactId) : nullptr;
    return contact && contact->HasAnyOngoingChatSession();
}

void ScheduleUnlocker::TryToUnlock(const Config::ScheduleConfig* config) {
    // Ids already owned or waiting stop here, so repeated calls neither add an item twice nor
    // queue an id twice.
    if (!config || !itemUpdater || HasScheduleUnlockOrWaitingForUnlock(config->Id)) return;
    if (config->BelongStory() || !config->IsChatSchedule()) {
        UnlockNow(config->Id);
        return;
    }
    const Config::ContactConfig* target = nullptr;
    if (config->IsGiftChatSchedule()) {
        target = config->GiftTarget.Get();
    } else if (const auto* chat = dynamic_cast<const Config::ChatConfig*>(config->ItemAutoUnlocked.Get())) {
        target = chat->Contact.Get();
    }
    if (!target) {
        TK::TKLog::LogError("[ScheduleUnlocker]{0} opens a chat without a contact; unlocked at once", config->Id);
        UnlockNow(config->Id);
        return;
    }
    const auto* contact = itemUpdater->GetOrAddItem<ItemContact>(target->Id);
    if (!contact || !contact->HasAnyOngoingChatSession()) {
        UnlockNow(config->Id);
        return;
    }
    contactScheduleWaitForUnlock[target->Id].push_back(config->Id);
}

void ScheduleUnlocker::OnChatNoMoreProcessingRequired(const Signals::OnChatNoMoreProcessingRequiredSignal& signal) {
    const Config::ChatConfig* chat = signal.ItemChat ? signal.ItemChat->Config() : nullptr;
    const Config::ContactConfig* contact = chat ? chat->Contact.Get() : nullptr;
    if (contact) UnlockFirstWaiting(contact->Id);
}

void ScheduleUnlocker::UnlockFirstWaiting(std::int32_t contactId) {
    // Checked again because the contact may have another chat in progress even though one has just
    // ended.
    if (ContactBusy(contactId)) return;
    auto it = contactScheduleWaitForUnlock.find(contactId);
    if (it == contactScheduleWaitForUnlock.end() || it->second.empty()) return;
    const std::int32_t first = it->second.front();
    // The id leaves the list before the unlock, because adding the item can start a chat and call
    // back into this class. With 7 and 9 waiting, 7 is removed and added while 9 stays for the
    // next chat end.
    it->second.erase(it->second.begin());
    UnlockNow(first);
}

void ScheduleUnlocker::UnlockNow(std::int32_t scheduleId) {
    // The ownership check keeps the count at 1 if the item was gained by another route while its
    // id waited.
    if (itemUpdater && !itemUpdater->HasItem(scheduleId)) itemUpdater->AddItem(scheduleId, 1);
}

void ScheduleUnlocker::OnLoaded() {
    PersistableObject::OnLoaded();
    for (auto& [contact, list] : contactScheduleWaitForUnlock) {
        // Repeats are judged within one contact's list. A list of 5, 8, 5, 9 with 8 already owned
        // becomes 5, 8, 9 and then 5, 9.
        std::unordered_set<std::int32_t> seen;
        std::vector<std::int32_t> kept;
        for (std::int32_t id : list) {
            if (seen.insert(id).second) kept.push_back(id);
        }
        // Runs from the back so that an erase shifts only entries already checked. For three
        // entries i takes 2, 1, 0; for an empty list the body never runs, and the unsigned index
        // isn't used after wrapping.
        for (std::size_t i = kept.size(); i-- > 0;) {
            const std::int32_t id = kept[i];
            if (itemUpdater && itemUpdater->HasItem(id)) {
                kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(i));
            } else if (!ScheduleRecordExists(id)) {
                TK::TKLog::LogWarning("[ScheduleUnlocker]the wait list of {0} names {1}, which is no schedule; dropped",
                                      contact, id);
                kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
        list = std::move(kept);
    }
    // Unlocking starts only once all lists are tidied, and over a copy of the contact ids, because
    // an unlock may lead to TryToUnlock adding to the map. A contact added that way isn't visited
    // in this pass.
    std::vector<std::int32_t> contacts;
    for (const auto& [contact, list] : contactScheduleWaitForUnlock) contacts.push_back(contact);
    for (std::int32_t contact : contacts) UnlockFirstWaiting(contact);
}

}  // namespace Brevant::BusinessLogic::Schedule
