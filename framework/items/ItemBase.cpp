/*
 * Carries an item through setup, count changes, pick-up and removal, and announces the last three
 * to the rest of the game. The id set at setup is the key by which names, descriptions and the
 * self check find the config record. A count change fires a signal, a pick-up publishes a
 * notification and then a signal, and a removal publishes a notification and then disposes the
 * item. Without a config getter the record counts as missing; any other absent collaborator is
 * logged as an error and its step skipped.
 */
#include "framework/items/ItemBase.h"

#include "framework/helpers/IDateTime.h"
#include "framework/inventory/IItemRemover.h"
#include "framework/items/ItemSignals.h"
#include "framework/logging/TKLog.h"
#include "framework/notifications/NotificationCenter.h"
#include "framework/notifications/NotifyKeys.h"
#include "platform/core/Format.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"

namespace TK::GameBase {

namespace {
template <class S>
void FireItemSignal(Engine::SignalBus* bus, const S& signal) {
    if (!bus) {
        TKLog::LogError("[ItemBase]no signal bus was injected; {0} is not fired", Engine::TypeName<S>());
        return;
    }
    bus->Fire(signal);
}
}  // namespace

void ItemBase::SetItemId(std::int32_t itemId) {
    _itemid = itemId;
    OnItemIdSet();
}

// The new value is stored before the hook runs, so listeners to the signal already find it in the
// item. Going from 3 to 5 passes 3 and 5; setting 5 again returns early.
void ItemBase::SetNum(std::int32_t value) {
    if (value == _num) return;
    const std::int32_t previous = _num;
    _num = value;
    OnNumChangedInternal(previous, value);
}

std::string ItemBase::Name() const {
    if (const BaseConfig* config = GetBaseConfig()) return config->Name;
    return std::to_string(_itemid);
}

// OnItemIdSet runs before State is reset, so an override still sees the old state. Clearing the
// disposed flag lets a later Dispose run DisposeAssets again.
void ItemBase::Setup(std::int32_t itemId) {
    _itemid = itemId;
    OnItemIdSet();
    State = ItemState::Default;
    _isDisposed = false;
}

std::string ItemBase::ShortDesc() const {
    if (const BaseConfig* config = GetBaseConfig()) return config->ShortDesc();
    return Engine::Format("[{0}/]", _itemid);
}

std::string ItemBase::ToString() const {
    return Engine::Format("[{0} itemId={1},num={2},state={3},name={4}]", GetType().Name(), _itemid, Num(),
                          State, Name());
}

const BaseConfig* ItemBase::GetBaseConfig() const {
    return configGetter ? configGetter->GetBaseConfig(_itemid) : nullptr;
}

void ItemBase::RemoveMe() {
    if (!itemRemover) {
        TKLog::LogError("[ItemBase]no item remover was injected; {0} stays", _itemid);
        return;
    }
    itemRemover->RemoveItem(_itemid);
}

void ItemBase::OnPicked() {
    TKLog::LogInfo("[ItemBase]拾取到新的Item:{0}", *this);
    if (dateTime) {
        _pickedTimeStamp = dateTime->Now().Ticks();
    } else {
        TKLog::LogError("[ItemBase]no game clock was injected; {0} keeps its pick time stamp", _itemid);
    }
    // Set before publishing, like the time stamp, so receivers of the pick see both in place.
    SetIsDirty(true);
    if (sendNotification) {
        sendNotification->Publish(Notification::NotifyKeys::kOnItemPicked, this);
    } else {
        TKLog::LogError("[ItemBase]no notification sender was injected; the pick of {0} is not published",
                        _itemid);
    }
    FireItemSignal(SignalBus, Tovarek::Signal::OnItemPickedSignal{this});
}

void ItemBase::OnRemoved() {
    TKLog::LogInfo("[ItemBase]移除Item:{0}", _itemid);
    if (sendNotification) {
        sendNotification->Publish(Notification::NotifyKeys::kOnItemRemoved, this);
    } else {
        TKLog::LogError("[ItemBase]no notification sender was injected; the removal of {0} is not published",
                        _itemid);
    }
    // Comes last, so receivers of the removal get the item before DisposeAssets has run.
    Dispose();
}

void ItemBase::OnWillInject(Engine::Container& container) {
    container.Inject(*this);  // by the item's own class
}

void ItemBase::InjectFields(Engine::FieldInjection<ItemBase>& f) {
    f.Field(&ItemBase::configGetter)
        .Field(&ItemBase::itemRemover)
        .Field(&ItemBase::dateTime)
        .Field(&ItemBase::sendNotification)
        .Field(&ItemBase::SignalBus);
}

// Also false while no config getter is injected, so injection has to come before this check.
bool ItemBase::SelfCheck() const {
    return GetBaseConfig() != nullptr;
}

void ItemBase::OnNumChangedInternal(std::int32_t prev, std::int32_t curr) {
    FireItemSignal(SignalBus, Tovarek::Signal::OnItemNumChangedSignal{prev, curr, this});
}

}  // namespace TK::GameBase

ENGINE_REGISTER_TYPE(TK::GameBase::ItemBase);
// Items are rebuilt from saves: injection through a base reaches them by this class.
ENGINE_INJECTABLE(TK::GameBase::ItemBase);
