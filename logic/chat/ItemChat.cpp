/*
 * Runs a one-to-one chat as an owned item: it starts the walk when picked, rebuilds it when
 * loaded, and hands delivery to a background messenger made on demand. New messages go out through
 * the notification centre, while being checked or needing no more processing is told by signals.
 * Pick and load also tie the chat to its contact item through BeginChat.
 */
#include "logic/chat/ItemChat.h"

#include "framework/inventory/IItemListGetter.h"
#include "logic/reddot/IRedDotNode.h"
#include "logic/unioncommands/IUnionCommandExecutor.h"

#include "definitions/defined/BrevantNotifyKeys.h"
#include "framework/inventory/IItemUpdater.h"
#include "framework/logging/TKLog.h"
#include "framework/notifications/NotificationCenter.h"
#include "logic/chat/ChatMessenger.h"
#include "logic/contact/ItemContact.h"
#include "logic/signals/MessengerSignals.h"
#include "platform/core/Format.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"

namespace Brevant::BusinessLogic::VornChat::Chat {

ENGINE_REGISTER_TYPE(ItemChat);
ENGINE_INJECTABLE(ItemChat);

using Contact::ItemContact;

// Constructor and destructor are defined here because the header only forward-declares
// ChatMessenger, and unique_ptr needs the full type to delete it.
ItemChat::ItemChat() = default;

ItemChat::~ItemChat() { messenger.reset(); }

void ItemChat::Construct(TK::GameBase::IItemUpdater* updater, ChatMessageFactory* factory, ChatEnvironment* env,
                         UnionCommands::IUnionCommandExecutorFactory* commands, Engine::Container& injecting) {
    BindSession(updater, factory, env, commands, &injecting);
}

std::string ItemChat::TreeName() const {
    const Config::ChatConfig* config = Config();
    return config ? config->Dialogue.Name : std::string();
}

Config::PriceInfo ItemChat::Price() const {
    const Config::ChatConfig* config = Config();
    return config ? config->Hp : Config::PriceInfo{};
}

const Config::ContactConfig* ItemChat::NoteChatTarget() const {
    const Config::ChatConfig* config = Config();
    return config ? config->Contact.Get() : nullptr;
}

const Config::ContactConfig* ItemChat::NoteChatInstigator() const {
    return Environment() ? Environment()->Player() : nullptr;
}

void ItemChat::Announce(ChatMessage& message) {
    if (sendNotification) sendNotification->Publish(Defined::BrevantNotifyKeys::EvtOnNewChatMessageArrived, &message);
}

void ItemChat::OnRecorded(const ChatMessage& message) {
    // Without a contact item only the preview is skipped.
    if (ItemContact* contact = ChatTarget()) contact->SetLatestMessagePreview(message.Preview());
}

void ItemChat::FireNoMoreProcessing() {
    if (SignalBus) SignalBus->Fire(Signals::OnChatNoMoreProcessingRequiredSignal(this));
}

void ItemChat::OnNeedToReply() {
    // Only a zero is filled in: 0 becomes the current ticks, while a stored 500 stays 500.
    if (latestMessageTimestamp == 0) latestMessageTimestamp = NowTicks();
}

// ---- background delivery and lifecycle --------------------------------------------------------

ChatMessenger& ItemChat::Messenger() {
    if (!messenger) {
        Engine::Container* container = InjectingContainer();
        messenger = container ? container->Instantiate<ChatMessenger>() : std::make_unique<ChatMessenger>();
    }
    return *messenger;
}

void ItemChat::BeginBackgroundSession() {
    // Returning before Messenger() means a finished chat does not create a messenger here.
    if (HasFinished()) return;
    Messenger().Begin(*this);
}

void ItemChat::StopBackgroundSession() {
    // A finished chat leaves before MarkChecked, so hasChecked keeps its value and no checked
    // signal fires.
    if (HasFinished()) return;
    MarkChecked();
    // Reads the field and not Messenger(), so stopping a chat that never began delivery does not
    // create a messenger.
    if (messenger) messenger->Stop();
}

void ItemChat::MarkChecked() {
    // Set before the signal, so a listener that asks ContentChecked already gets true.
    hasChecked = true;
    if (SignalBus) SignalBus->Fire(Signals::OnChatCheckedSignal(this));
}

void ItemChat::OnPicked() {
    ItemBaseOf::OnPicked();
    // Must precede BeginBackgroundSession, or the messenger would begin on a chat whose walk has
    // not started.
    StartAtTreeStart();
    const Config::ChatConfig* config = Config();
    ItemContact* contact = nullptr;
    if (config && config->Contact.IsSet() && Items())
        contact = Items()->GetOrAddItem<ItemContact>(config->Contact.Id);
    if (!contact) TK::TKLog::LogError("[ItemChat]{0}: no contact item for its contact", ShortDesc());
    // While the contact is in its chat room, pick begins no background session.
    if (contact && !contact->InChatRoom()) BeginBackgroundSession();
    // Read before BeginChat hands this chat to the contact; a chat without a time of its own takes
    // over the contact's.
    if (latestMessageTimestamp == 0 && contact) latestMessageTimestamp = contact->LatestMessageTimestamp();
    BuildCluePack();
    if (contact) contact->BeginChat(*this);
}

void ItemChat::OnLoaded() {
    ItemBaseOf::OnLoaded();
    BuildCluePack();
    // The clue pack is built above this return because the last clue can still be found after the
    // chat has finished.
    if (HasFinished()) return;
    RestoreHistory(false);
    BeginBackgroundSession();
    if (ItemContact* contact = ChatTarget()) contact->BeginChat(*this);
}

void ItemChat::OnRemoved() {
    // The messenger was begun with a reference to this chat, so it goes before the session is
    // released.
    messenger.reset();
    ItemBaseOf::OnRemoved();
    ReleaseSession();
}

std::string ItemChat::ToString() const {
    // GetItem, not GetOrAddItem: making the text must not add a contact to the inventory.
    const ItemContact* contact = Items() ? Items()->GetItem<ItemContact>(Owner() ? Owner()->Id : 0) : nullptr;
    return Engine::Format("[ItemChat {0}|currentMessageId={1}|contact={2}]", ItemBaseOf::ToString(), currentNodeId,
                          contact ? contact->ToString() : std::string("null"));
}

}  // namespace Brevant::BusinessLogic::VornChat::Chat
