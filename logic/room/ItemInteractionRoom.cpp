/*
 * Keeps the room app's daily free vent use, its unread mark and its automatic unlocks. Picking and
 * loading lead to the same step, which adds the marked records that are not owned and then
 * subscribes to vent-prop uses. A use signal stores the time that the free-use check later reads,
 * and disposal ends the subscription.
 */
#include "logic/room/ItemInteractionRoom.h"

#include <vector>

#include "definitions/configs/PhoneConfigs.h"
#include "definitions/configs/RoomConfigs.h"
#include "definitions/configs/ScheduleConfigs.h"
#include "definitions/helpers/ConfigCollection.h"
#include "framework/helpers/IDateTime.h"
#include "framework/inventory/IItemUpdater.h"
#include "framework/logging/TKLog.h"
#include "logic/reddot/IRedDotNode.h"
#include "logic/signals/RoomSignals.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"

namespace Brevant::BusinessLogic::InteractiveRoom {

ENGINE_REGISTER_TYPE(ItemInteractionRoom);
ENGINE_INJECTABLE(ItemInteractionRoom);

namespace {

// The ids of the records marked for automatic unlock; the collection is back in its pool
// before anything is added (adding may ask the same pool again).
template <class T>
std::vector<std::int32_t> AutoUnlocked(Config::Helper::ConfigCollectionFactory& factory) {
    auto* records = factory.CreateConfigCollection<T>();
    std::vector<std::int32_t> ids;
    // The collection is disposed on the error path as well, since growing the id list can throw.
    try {
        for (const T* config : *records)
            if (config->IsAutoUnlock) ids.push_back(config->Id);
    } catch (...) {
        records->Dispose();
        throw;
    }
    records->Dispose();
    return ids;
}

}  // namespace

void ItemInteractionRoom::Construct(Engine::Id<RedDot::IRedDotNode*, 902001018> redDotNode,
                                    TK::Date::IDateTime* dateTime_,
                                    Config::Helper::ConfigCollectionFactory* configCollectionFactory_,
                                    TK::GameBase::IItemUpdater* itemUpdater_) {
    unreadSetter = redDotNode.Get();
    // A null clock does not overwrite the one the item may already have.
    if (dateTime_) dateTime = dateTime_;
    configCollectionFactory = configCollectionFactory_;
    itemUpdater = itemUpdater_;
}

bool ItemInteractionRoom::CanFreeUseVentProp() const {
    if (!dateTime) return false;
    // Compares calendar days, not elapsed hours: after a use at 23:50 the next is free at 00:10,
    // while a use at 08:00 blocks the rest of that day.
    return Engine::DateTime(lastUseVentPropTimeStamp).Date() != dateTime->Now().Date();
}

void ItemInteractionRoom::OnUseVentProp(const Signals::OnUseVentPropSignal&) {
    if (dateTime) lastUseVentPropTimeStamp = dateTime->Now().Ticks();
}

void ItemInteractionRoom::SetIsDirty(bool value) {
    // Has to be tested before the base call changes the value, otherwise the red dot would not be
    // updated.
    if (value == IsDirty()) return;
    ItemApp::SetIsDirty(value);
    if (unreadSetter) unreadSetter->Set(ItemId(), value);
}

void ItemInteractionRoom::OnPicked() {
    // The base class finishes its own pick before further items are added.
    ItemApp::OnPicked();
    AutoUnlockAndSubscribe();
}

void ItemInteractionRoom::OnLoaded() {
    ItemApp::OnLoaded();
    AutoUnlockAndSubscribe();
}

void ItemInteractionRoom::AutoUnlockAndSubscribe() {
    if (configCollectionFactory && itemUpdater) {
        // All three id lists are built before the first item is added. Ownership is checked right
        // before each add, so an id that came in through an earlier add is not added again.
        for (auto ids : {AutoUnlocked<Config::DressUpItemConfig>(*configCollectionFactory),
                         AutoUnlocked<Config::StoryConfig>(*configCollectionFactory),
                         AutoUnlocked<Config::VentPropConfig>(*configCollectionFactory)})
            for (std::int32_t id : ids)
                if (!itemUpdater->HasItem(id)) itemUpdater->AddItem(id, 1);
    } else {
        TK::TKLog::LogError("[ItemInteractionRoom]no config collections or item updater were injected; {0} unlocks nothing",
                            ItemId());
    }
    // Compares the bus and not just a flag: a second run on the same bus changes nothing, while a
    // new bus first releases the old subscription.
    if (SignalBus && subscribedTo != SignalBus) {
        if (subscribedTo)
            subscribedTo->TryUnsubscribe<Signals::OnUseVentPropSignal>(this, &ItemInteractionRoom::OnUseVentProp);
        SignalBus->SubscribeUnique<Signals::OnUseVentPropSignal>(this, &ItemInteractionRoom::OnUseVentProp);
        subscribedTo = SignalBus;
    }
}

void ItemInteractionRoom::DisposeAssets() {
    if (subscribedTo)
        subscribedTo->TryUnsubscribe<Signals::OnUseVentPropSignal>(this, &ItemInteractionRoom::OnUseVentProp);
    // Cleared so that a repeated disposal does not unsubscribe again.
    subscribedTo = nullptr;
    ItemApp::DisposeAssets();
}

}  // namespace Brevant::BusinessLogic::InteractiveRoom
