#pragma once

// Everything the player owns is an item: a currency, a contact, a chat, a schedule ... keyed
// by the nine-digit id of its config record. Items are made by the item factory (new ids)
// or rebuilt by the save archive (saved fields only), never by game code directly; their
// collaborators arrive by injection and are filled again after every load.
// A game item class states ENGINE_TYPE(ItemContact, TK::GameBase::ItemBaseOf<ContactConfig>),
// describes its own saved fields and registers with ENGINE_REGISTER_TYPE: saves rebuild
// items by class name.

#include <cstdint>
#include <string>

#include "framework/config/BaseConfig.h"
#include "framework/config/IConfigGetter.h"
#include "framework/items/CommonBase.h"
#include "framework/items/ItemState.h"
#include "platform/reflection/Type.h"

namespace Engine {
class Container;
class SignalBus;
template <class C>
class FieldInjection;
}  // namespace Engine

namespace TK::Date {
class IDateTime;
}
namespace TK::Notification {
class ISendNotification;
}

namespace TK::GameBase {

class IItemRemover;

class ItemBase : public CommonBase {
    ENGINE_TYPE(ItemBase, CommonBase)
    ItemBase() = default;
    // The id arrives through Setup; the constructor stores nothing.
    explicit ItemBase(std::int32_t /*itemId*/) {}
    ~ItemBase() override = default;

    // --- injected (InjectFields), never saved ---
    TK::Interface::IConfigGetter* configGetter = nullptr;
    IItemRemover* itemRemover = nullptr;
    TK::Date::IDateTime* dateTime = nullptr;
    TK::Notification::ISendNotification* sendNotification = nullptr;
    Engine::SignalBus* SignalBus = nullptr;

    // Default once set up or granted; NotSpecified on an item rebuilt from the archive.
    // Not saved; only the text form reads it.
    ItemState State = ItemState::NotSpecified;

    // --- properties ---
    std::int32_t ItemId() const { return _itemid; }
    // Stores the id, then OnItemIdSet.
    void SetItemId(std::int32_t itemId);
    virtual std::int32_t Num() const { return _num; }
    // A change stores the value and runs OnNumChangedInternal; the same value does nothing.
    virtual void SetNum(std::int32_t value);
    virtual bool IsDirty() const { return _isDirty; }
    virtual void SetIsDirty(bool value) { _isDirty = value; }
    std::int64_t PickedTimeStamp() const { return _pickedTimeStamp; }
    void SetPickedTimeStamp(std::int64_t ticks) { _pickedTimeStamp = ticks; }
    // The config's name, or the id in decimal digits when there is no config.
    std::string Name() const;

    // --- operations ---
    // Called once by the factory after injection.
    virtual void Setup(std::int32_t itemId);
    // The config's "[id/name]"; "[id/]" when the config is missing.
    virtual std::string ShortDesc() const;
    // "[Class itemId=..,num=..,state=..,name=..]".
    virtual std::string ToString() const;

    const BaseConfig* GetBaseConfig() const;
    template <class T>
    const T* GetConfig() const {
        return configGetter ? configGetter->GetConfig<T>(_itemid) : nullptr;
    }
    template <class T>
    T* ToType() {
        return dynamic_cast<T*>(this);
    }
    template <class T>
    const T* ToType() const {
        return dynamic_cast<const T*>(this);
    }
    // Asks the remover (the request layer) to remove this item's id.
    void RemoveMe();

    // --- lifecycle hooks ---
    // A grant of a new id (the request layer): factory (inject, Setup), ItemId again,
    // State = Default, Inventory::AddItem, SetNum(count) (a count signal only for a change),
    // OnPicked (log, pick time from the game clock, IsDirty, kOnItemPicked, then
    // OnItemPickedSignal). A removal: OnRemoved, then the item leaves the map.
    // A base destructor cannot run a subclass's DisposeAssets, so owners dispose what they drop.
    // Pick-up, right after a new item was added and given its count.
    virtual void OnPicked();
    // Leaving the inventory: log, notification, Dispose. Not usable afterwards.
    virtual void OnRemoved();
    // After a load: has the container fill this item's injected fields (its own class's too).
    virtual void OnWillInject(Engine::Container& container);
    virtual void OnWillLoad() {}
    virtual void OnLoaded() {}
    virtual void OnInventoryLoaded() {}
    virtual void OnWillSave() {}
    // True when the item's config record exists; a load drops items that fail it.
    virtual bool SelfCheck() const;

    // Every collaborator is required: an item the container cannot fill is a wiring mistake.
    static void InjectFields(Engine::FieldInjection<ItemBase>& f);

    static void DescribeType(Engine::TypeBuilder<ItemBase>& t) {
        t.Field("_num", &ItemBase::_num)
            .Field("_isDirty", &ItemBase::_isDirty)
            .Field("_itemid", &ItemBase::_itemid)
            .Field("_pickedTimeStamp", &ItemBase::_pickedTimeStamp)
            .Field("State", &ItemBase::State, Engine::FieldFlags::NotSaved);
    }

protected:
    virtual void OnItemIdSet() {}
    // Only from the Num setter, so only for a real change: fires OnItemNumChangedSignal.
    virtual void OnNumChangedInternal(std::int32_t prev, std::int32_t curr);

    // --- saved ---
    std::int32_t _num = 0;
    bool _isDirty = false;
    std::int32_t _itemid = 0;
    std::int64_t _pickedTimeStamp = 0;  // game-clock ticks at pick-up
};

// The typed base of the game's item classes: Config looks the record up afresh on every read.
// (ItemBase<T> in the design; C++ cannot give a class and a class template one name.)
template <class T>
class ItemBaseOf : public ItemBase {
    ENGINE_TYPE(ItemBaseOf, ItemBase)
    using ItemBase::ItemBase;
    // Null when the record is missing or of another class.
    virtual const T* Config() const { return GetConfig<T>(); }
};

}  // namespace TK::GameBase
