/*
 * Plugs the anonymous chat into the shared chat session: the hooks here supply the tree name, the
 * two contacts and the arrival signal, while the base does the walking. Pick starts the walk and
 * load rebuilds it, each after the item base has done its own step. A missing config record gives
 * an empty name or a null contact.
 */
#include "logic/chat/ItemAnonymousChat.h"

#include "framework/inventory/IItemListGetter.h"
#include "logic/unioncommands/IUnionCommandExecutor.h"

#include "framework/inventory/IItemUpdater.h"
#include "framework/logging/TKLog.h"
#include "logic/contact/ItemContact.h"
#include "logic/reddot/IRedDotNode.h"
#include "logic/signals/MessengerSignals.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"

namespace Brevant::BusinessLogic::VornChat::AnonymousChat {

ENGINE_REGISTER_TYPE(ItemAnonymousChat);
ENGINE_INJECTABLE(ItemAnonymousChat);

using Contact::ItemContact;

void ItemAnonymousChat::Construct(TK::GameBase::IItemUpdater* updater, Chat::ChatMessageFactory* factory,
                                  Chat::ChatEnvironment* env, Engine::Id<RedDot::IRedDotNode*, 902001025> redDotNode) {
    // The nulls sit where ItemChat passes its command factory and container; this chat builds
    // neither a clue pack nor a messenger.
    BindSession(updater, factory, env, nullptr, nullptr);
    redDot = redDotNode.Get();
}

std::string ItemAnonymousChat::TreeName() const {
    const Config::AnonymousChatConfig* config = Config();
    return config ? config->Dialogue.Name : std::string();
}

bool ItemAnonymousChat::AnyProcessingRequired() const {
    TK::TKLog::LogError("[ItemAnonymousChat] 匿名聊天雀信不该走到这里");
    return !HasFinished();
}

const Config::ContactConfig* ItemAnonymousChat::NoteChatTarget() const {
    const Config::AnonymousChatConfig* config = Config();
    return config ? config->Contact.Get() : nullptr;
}

const Config::ContactConfig* ItemAnonymousChat::NoteChatInstigator() const {
    const Config::AnonymousChatConfig* config = Config();
    return config ? config->Instigator.Get() : nullptr;
}

void ItemAnonymousChat::SetIsDirty(bool value) {
    ItemBaseOf::SetIsDirty(value);
    // redDot is null until Construct has run, so a flag set earlier reaches the base only.
    if (redDot) redDot->Set(ItemId(), value);
}

void ItemAnonymousChat::Announce(Chat::ChatMessage& message) {
    if (SignalBus) SignalBus->Fire(Signals::OnNewAnonymousChatMessageArrivedSignal(&message));
}

void ItemAnonymousChat::AfterFinish() { finishedTimeStamp = NowTicks(); }

void ItemAnonymousChat::OnPicked() {
    ItemBaseOf::OnPicked();
    const Config::AnonymousChatConfig* config = Config();
    // GetOrAddItem inside the condition is what adds the instigator's contact item. An unset
    // instigator skips that call and goes straight to the log.
    if (config && Items() && (!config->Instigator.IsSet() || !Items()->GetOrAddItem<ItemContact>(config->Instigator.Id)))
        TK::TKLog::LogError("[ItemAnonymousChat]{0}: no contact item for its instigator", ShortDesc());
    // Comes before the signal, so listeners receive a chat whose walk has begun.
    StartAtTreeStart();
    if (SignalBus) SignalBus->Fire(Signals::OnAnonymousChatPickedSignal(this));
}

void ItemAnonymousChat::OnLoaded() {
    ItemBaseOf::OnLoaded();
    // Unlike ItemChat, a finished chat is not turned away before this call.
    RestoreHistory(true);
}

void ItemAnonymousChat::OnRemoved() {
    ItemBaseOf::OnRemoved();
    ReleaseSession();
}

std::string ItemAnonymousChat::ToString() const { return "[ItemAnonymousChat " + ItemBaseOf::ToString() + "]"; }

}  // namespace Brevant::BusinessLogic::VornChat::AnonymousChat
