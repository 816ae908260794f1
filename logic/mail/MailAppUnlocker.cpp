/*
 * Reacts to the login signal by having the item updater get or add the mail app's item. Construct
 * has to run before Initialize, which needs the bus stored there.
 */
#include "logic/mail/MailAppUnlocker.h"

#include "definitions/defined/Constants.h"
#include "framework/inventory/IItemUpdater.h"
#include "framework/items/ItemSignals.h"
#include "logic/mail/ItemMail.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"

namespace Brevant::BusinessLogic::MailUtils {

ENGINE_INJECTABLE(MailAppUnlocker);

MailAppUnlocker::~MailAppUnlocker() {
    // The subscription points at this object, so it must end before the object does; the bus is
    // still null if Construct never ran.
    if (signalBus) signalBus->TryUnsubscribe<Tovarek::Signal::OnUserLoginSignal>(this, &MailAppUnlocker::OnUserLogin);
}

void MailAppUnlocker::Construct(Engine::SignalBus& bus, TK::GameBase::IItemUpdater& updater) {
    signalBus = &bus;
    itemUpdater = &updater;
}

void MailAppUnlocker::Initialize() {
    signalBus->SubscribeUnique<Tovarek::Signal::OnUserLoginSignal>(this, &MailAppUnlocker::OnUserLogin);
}

void MailAppUnlocker::OnUserLogin(const Tovarek::Signal::OnUserLoginSignal&) {
    itemUpdater->GetOrAddItem<ItemMail>(Constants::MailAppId);
}

}  // namespace Brevant::BusinessLogic::MailUtils
