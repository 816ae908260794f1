/*
 * Keeps the state of memory and illustration items and reports their changes to red dots,
 * notifications and signals. A memory's mark is lit by the pick and cleared by OnChecked. An
 * illustration sends its dirty flag to the red dot of its type and waits for a finished share of
 * its own picture. On pick and load the base class's handler runs first; an unbound collaborator
 * skips just the step that needs it.
 */
#include "logic/memory/ItemMemory.h"

#include "definitions/defined/BrevantNotifyKeys.h"
#include "definitions/defined/EnumName.h"
#include "framework/inventory/IItemUpdater.h"
#include "framework/logging/TKLog.h"
#include "framework/notifications/NotificationCenter.h"
#include "logic/memory/ItemIllustration.h"
#include "logic/reddot/IRedDotNode.h"
#include "logic/signals/ScheduleSignals.h"
#include "logic/signals/ShareAndGameSignals.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"

namespace Brevant::BusinessLogic::Memory {

ENGINE_REGISTER_TYPE(ItemMemory);
ENGINE_INJECTABLE(ItemMemory);

void ItemMemory::Construct(Engine::Id<RedDot::IRedDotNode*, 902001007> setter, TK::Notification::ISendNotification* send,
                           Engine::Id<Config::AppConfig*, "MemoirConfig"> memoir, TK::GameBase::IItemUpdater* updater) {
    uncheckSetter = setter;
    sender = send;
    memoirConfig = memoir;
    itemUpdater = updater;
}

void ItemMemory::OnPicked() {
    ItemBaseOf::OnPicked();
    // The ownership test keeps later memories from adding a second memoir app. The app is granted
    // before the mark and the notification, so a listener already finds it owned.
    if (memoirConfig && itemUpdater && !itemUpdater->HasItem(memoirConfig->Id)) itemUpdater->AddItem(memoirConfig->Id, 1);
    if (uncheckSetter) uncheckSetter->Set(ItemId(), true);
    if (sender) sender->Publish(Defined::BrevantNotifyKeys::EvtOnItemMemoryPicked, this);
}

void ItemMemory::OnLoaded() {
    ItemBaseOf::OnLoaded();
    // The enum can hold a number that names no state, so the raw value is tested: 0 and 1 pass,
    // while 2 is logged and replaced by Unchecked.
    const auto raw = static_cast<std::int32_t>(memoryState);
    if (raw != 0 && raw != 1) {
        TK::TKLog::LogWarning("[ItemMemory]{0} was saved with the unknown state {1}; it loads as Unchecked", ShortDesc(),
                              raw);
        memoryState = Defined::MemoryState::Unchecked;
    }
}

void ItemMemory::OnChecked() {
    // Set before anything is told, so a listener that asks HasChecked gets true.
    memoryState = Defined::MemoryState::Checked;
    if (uncheckSetter) uncheckSetter->Set(ItemId(), false);
    if (sender) sender->Publish(Defined::BrevantNotifyKeys::EvtOnMemoryChecked, this);
    if (SignalBus) SignalBus->Fire(Signals::OnMemoryCheckedSignal());
}

std::string ItemMemory::ToString() const {
    return "[ItemMemory " + ItemBaseOf::ToString() + ", memoryState=" + Defined::EnumName(memoryState) + "]";
}

}  // namespace Brevant::BusinessLogic::Memory

namespace Brevant::BusinessLogic::Illustration {

ENGINE_REGISTER_TYPE(ItemIllustration);
ENGINE_INJECTABLE(ItemIllustration);

void ItemIllustration::Construct(Engine::Id<RedDot::IRedDotNode*, 902001020> mainLine,
                                 Engine::Id<RedDot::IRedDotNode*, 902001021> interactionRoom) {
    redDotNodeMainLine = mainLine;
    redDotNodeInteractionRoom = interactionRoom;
}

void ItemIllustration::SetIsDirty(bool value) {
    ItemBaseOf::SetIsDirty(value);
    const auto* config = Config();
    // Without a config there is neither a type nor a key; the flag itself is already stored by the
    // base.
    if (!config) return;
    switch (config->IllustrationType) {
        case Defined::IllustrationType::InteractionRoom:
            if (redDotNodeInteractionRoom) redDotNodeInteractionRoom->Set(config->Id, value);
            break;
        case Defined::IllustrationType::MainLine:
            if (redDotNodeMainLine) redDotNodeMainLine->Set(config->Id, value);
            break;
    }
}

void ItemIllustration::ListenForShares() {
    if (!SignalBus) return;
    // The handler captures the raw this, so the connection must not outlive the item; holding it
    // in a member ties the two together.
    shareConnection = SignalBus->Connect<Signals::OnShareToSocialFinishedSignal>(
        [this](const Signals::OnShareToSocialFinishedSignal& s) { OnShareToSocialFinished(s); });
}

void ItemIllustration::OnPicked() {
    ItemBaseOf::OnPicked();
    if (SignalBus) SignalBus->Fire(Signals::OnIllustrationPickedSignal(Config()));
    ListenForShares();
}

void ItemIllustration::OnLoaded() {
    ItemBaseOf::OnLoaded();
    // The subscription is not part of the saved fields, so a loaded card has to make it anew.
    ListenForShares();
}

void ItemIllustration::OnRemoved() {
    shareConnection.Disconnect();
    ItemBaseOf::OnRemoved();
}

void ItemIllustration::OnShareToSocialFinished(const Signals::OnShareToSocialFinishedSignal& signal) {
    // Shares of other cards arrive here too, hence the id test. For card 7, a successful share of
    // 8 or a failed one of 7 is ignored; the first success of 7 passes, and a second stops at
    // hasShared.
    if (!signal.Success || signal.IllustrationId != ItemId() || hasShared) return;
    // Set before firing, so a share reported from inside a handler of this signal ends at the test
    // above.
    hasShared = true;
    if (SignalBus) SignalBus->Fire(Signals::OnIllustrationMarkedAsSharedSignal(this));
}

}  // namespace Brevant::BusinessLogic::Illustration
