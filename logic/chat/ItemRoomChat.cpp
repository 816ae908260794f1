/*
 * Runs a room chat as an item: pick makes sure its contacts exist, starts the walk and builds the
 * clue pack, and load builds the pack and then replays the history. The small overrides answer the
 * shared session base, which decides when to ask for a name, a contact or an announcement. Removal
 * ends with the release of the session.
 */
#include "logic/chat/ItemRoomChat.h"

#include "framework/inventory/IItemListGetter.h"
#include "logic/reddot/IRedDotNode.h"
#include "logic/unioncommands/IUnionCommandExecutor.h"

#include "framework/inventory/IItemUpdater.h"
#include "framework/logging/TKLog.h"
#include "logic/contact/ItemContact.h"
#include "logic/signals/MessengerSignals.h"
#include "platform/core/Format.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"

namespace Brevant::BusinessLogic::VornChat::SpecialChat {

ENGINE_REGISTER_TYPE(ItemSpecialChat);
ENGINE_INJECTABLE(ItemSpecialChat);

using Contact::ItemContact;

void ItemSpecialChat::Construct(TK::GameBase::IItemUpdater* updater, Chat::ChatMessageFactory* factory,
                                Chat::ChatEnvironment* env, UnionCommands::IUnionCommandExecutorFactory* commands,
                                Engine::Container& injecting) {
    // The command factory and container are handed on because this chat has clues, whose commands
    // run when the last one is found.
    BindSession(updater, factory, env, commands, &injecting);
}

std::string ItemSpecialChat::TreeName() const {
    const Config::SpecialChatConfig* config = Config();
    return config ? config->Dialogue.Name : std::string();
}

Config::PriceInfo ItemSpecialChat::Price() const {
    const Config::SpecialChatConfig* config = Config();
    return config ? config->Hp : Config::PriceInfo{};
}

const Config::ContactConfig* ItemSpecialChat::NoteChatTarget() const {
    const Config::SpecialChatConfig* config = Config();
    return config ? config->Contact.Get() : nullptr;
}

const Config::ContactConfig* ItemSpecialChat::NoteChatInstigator() const {
    const Config::SpecialChatConfig* config = Config();
    // The test is on IsSet and not on what Get returns, so a chat with a set instigator does not
    // fall back to the player.
    if (config && config->Instigator.IsSet()) return config->Instigator.Get();
    return Environment() ? Environment()->Player() : nullptr;
}

void ItemSpecialChat::Announce(Chat::ChatMessage& message) {
    if (SignalBus) SignalBus->Fire(Signals::OnNewSpecialChatMessageArrivedSignal(&message));
}

void ItemSpecialChat::FireNoMoreProcessing() {
    if (SignalBus) SignalBus->Fire(Signals::OnSpecialChatNoMoreProcessingRequiredSignal(this));
}

void ItemSpecialChat::OnPicked() {
    ItemBaseOf::OnPicked();
    const Config::SpecialChatConfig* config = Config();
    // Without a config or an inventory both contact checks are skipped without a log, and the walk
    // still starts below.
    if (config && Items()) {
        // An unset contact is an error here. The condition itself does the adding when the contact
        // is set.
        if (!config->Contact.IsSet() || !Items()->GetOrAddItem<ItemContact>(config->Contact.Id))
            TK::TKLog::LogError("[ItemSpecialChat]{0}: no contact item for its contact", ShortDesc());
        // An unset instigator is normal, as the player then speaks; only a set one that yields no
        // item is logged.
        if (config->Instigator.IsSet() && !Items()->GetOrAddItem<ItemContact>(config->Instigator.Id))
            TK::TKLog::LogError("[ItemSpecialChat]{0}: no contact item for its instigator", ShortDesc());
    }
    // Follows the contact steps, so that later lookups by id can find the added items.
    StartAtTreeStart();
    BuildCluePack();
}

void ItemSpecialChat::OnLoaded() {
    ItemBaseOf::OnLoaded();
    BuildCluePack();
    // The clue pack is already in place when the replay runs. Finished chats come through here
    // too.
    RestoreHistory(true);
}

void ItemSpecialChat::OnRemoved() {
    ItemBaseOf::OnRemoved();
    ReleaseSession();
}

std::string ItemSpecialChat::ToString() const {
    const Config::ContactConfig* target = NoteChatTarget();
    // Uses GetItem, so printing a chat does not add its contact; a missing one is shown as "null".
    const ItemContact* contact = Items() && target ? Items()->GetItem<ItemContact>(target->Id) : nullptr;
    return Engine::Format("[ItemSpecialChat {0}|currentMessageId={1}|contact={2}]", ItemBaseOf::ToString(),
                          currentNodeId, contact ? contact->ToString() : std::string("null"));
}

}  // namespace Brevant::BusinessLogic::VornChat::SpecialChat
