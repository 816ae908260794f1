#pragma once

// Classes shaped like the game's saved objects (items of several classes in one map,
// an inventory, records with every value kind), for the save-data tests and benchmark.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/OrderedMap.h"
#include "platform/reflection/Type.h"

namespace SaveDataTest {

enum class Grade : std::int16_t { None = 0, Rare = 3, Cursed = -7 };
enum class Flag : std::uint8_t { Off = 0, On = 200 };
enum class Stamp : std::uint64_t { Zero = 0, Top = 0xFFFF'FFFF'FFFF'FFF0ull };

class StoredItem {
    ENGINE_TYPE(StoredItem)
    virtual ~StoredItem() = default;
    int _num = 0;
    bool _isDirty = false;
    int _itemid = 0;
    std::int64_t _pickedTimeStamp = 0;
    int State = 1;  // run-time only: an item rebuilt from a save reads 1 until code sets it
    static void DescribeType(Engine::TypeBuilder<StoredItem>& t) {
        t.Field("_num", &StoredItem::_num)
            .Field("_isDirty", &StoredItem::_isDirty)
            .Field("_itemid", &StoredItem::_itemid)
            .Field("_pickedTimeStamp", &StoredItem::_pickedTimeStamp)
            .Field("State", &StoredItem::State, Engine::FieldFlags::NotSaved);
    }
};

class StoredContact : public StoredItem {
    ENGINE_TYPE(StoredContact, StoredItem)
    std::string nick;
    Grade grade = Grade::None;
    std::map<int, int> propertyDeltas;
    static void DescribeType(Engine::TypeBuilder<StoredContact>& t) {
        t.Field("nick", &StoredContact::nick)
            .Field("grade", &StoredContact::grade)
            .Field("propertyDeltas", &StoredContact::propertyDeltas);
    }
};

class StoredSchedule : public StoredItem {
    ENGINE_TYPE(StoredSchedule, StoredItem)
    int state = 0;
    std::vector<int> finishedChats;
    static void DescribeType(Engine::TypeBuilder<StoredSchedule>& t) {
        t.Field("state", &StoredSchedule::state).Field("finishedChats", &StoredSchedule::finishedChats);
    }
};

class StoredCurrency : public StoredItem {
    ENGINE_TYPE(StoredCurrency, StoredItem)
    float rate = 0;
    static void DescribeType(Engine::TypeBuilder<StoredCurrency>& t) { t.Field("rate", &StoredCurrency::rate); }
};

// Registered, but not an item.
class StoredNote {
    ENGINE_TYPE(StoredNote)
    virtual ~StoredNote() = default;
    std::string text;
    static void DescribeType(Engine::TypeBuilder<StoredNote>& t) { t.Field("text", &StoredNote::text); }
};

// An item class that was never registered.
class UnregisteredItem : public StoredItem {
    ENGINE_TYPE(UnregisteredItem, StoredItem)
};

// Registered, but abstract: nothing can make one.
class AbstractItem : public StoredItem {
    ENGINE_TYPE(AbstractItem, StoredItem)
    virtual void Use() = 0;
};

class StoredInventory {
    ENGINE_TYPE(StoredInventory)
    virtual ~StoredInventory() = default;
    Engine::OrderedMap<int, std::unique_ptr<StoredItem>> dictItems;
    bool IsDirty = false;
    static void DescribeType(Engine::TypeBuilder<StoredInventory>& t) {
        t.Field("dictItems", &StoredInventory::dictItems).Field("IsDirty", &StoredInventory::IsDirty);
    }
};

// `count` items of the three item classes in turn, with ids in three ranges.
void FillInventory(StoredInventory& inventory, int count);

}  // namespace SaveDataTest
