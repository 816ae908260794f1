/*
 * Ties a secret's finished state to its lead through a bus subscription that the item manages
 * itself. Picking and loading start listening; finishing, removal and destruction stop it, and
 * stopping twice is harmless because the stored bus is cleared.
 */
#include "logic/secret/ItemSecret.h"

#include "logic/signals/CurrencySignals.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"

namespace Brevant::BusinessLogic::Secret {

ENGINE_REGISTER_TYPE(ItemSecret);
ENGINE_INJECTABLE(ItemSecret);

ItemSecret::~ItemSecret() { StopListening(); }

void ItemSecret::Listen() {
    if (!SignalBus) return;
    // Moving to another bus must first release the old one, which would otherwise keep a
    // subscription to this item.
    if (listening && listening != SignalBus) StopListening();
    SignalBus->SubscribeUnique<Signals::OnLeadFinishedSignal>(this, &ItemSecret::OnLeadFinished);
    listening = SignalBus;
}

void ItemSecret::StopListening() {
    if (listening) listening->TryUnsubscribe<Signals::OnLeadFinishedSignal>(this, &ItemSecret::OnLeadFinished);
    listening = nullptr;
}

void ItemSecret::OnPicked() {
    ItemBaseOf::OnPicked();
    const Config::SecretConfig* config = Config();
    if (config && config->LeadConfig && itemUpdater) itemUpdater->AddItem(config->LeadConfig.Id, 1);
    if (SignalBus) SignalBus->Fire(Signals::OnSecretPickedSignal(config));
    Listen();
}

void ItemSecret::OnLoaded() {
    ItemBaseOf::OnLoaded();
    // A finished secret has nothing left to wait for.
    if (!hasFinished) Listen();
}

void ItemSecret::OnRemoved() {
    StopListening();
    ItemBaseOf::OnRemoved();
}

void ItemSecret::OnLeadFinished(const Signals::OnLeadFinishedSignal& signal) {
    const Config::SecretConfig* config = Config();
    if (!config || !signal.LeadConfig || signal.LeadConfig != config->LeadConfig.Get()) return;
    StopListening();
    // Set before the signal fires, so listeners already see HasFinished return true.
    hasFinished = true;
    if (SignalBus) SignalBus->Fire(Signals::OnSecretFinishedSignal(config));
}

}  // namespace Brevant::BusinessLogic::Secret
