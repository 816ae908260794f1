/*
 * Gives the save-data tests a small object model: a polymorphic item base, classes derived from
 * it, an inventory that owns items through base pointers, and a record covering many value kinds.
 * A class names its fields in DescribeType, and a derived class lists just its own, leaving the
 * inherited ones to its base. A member added without a matching Field call is not described.
 * FillInventory supplies items of three concrete classes, keyed by their ids.
 */
#pragma once

// Classes shaped like the game's saved objects (items of several classes in one map,
// an inventory, records with every value kind), for the save-data tests and benchmark.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/OrderedMap.h"
#include "platform/reflection/Type.h"

namespace SaveDataTest {

// Has gaps and a negative value: the number itself has to survive with its sign, not its position
// in the list.
enum class Grade : std::int16_t { None = 0, Rare = 3, Cursed = -7 };
// 200 does not fit a signed byte, where the same bits read as -56.
enum class Flag : std::uint8_t { Off = 0, On = 200 };
// Top is 2^64 - 16, above the largest signed 64-bit value; read as signed it becomes -16, and a
// double rounds it to 2^64.
enum class Stamp : std::uint64_t { Zero = 0, Top = 0xFFFF'FFFF'FFFF'FFF0ull };

class StoredItem {
    // Members after the macro are publicly accessible: FillInventory, a free function, writes them
    // directly.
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
        // The name "state" differs from the inherited "State" by case alone, so field names have
        // to be matched case-sensitively to keep the two apart.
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
    // Shares no base with StoredItem, so being a known class is not enough to put one in an item
    // pointer.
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
    // FillInventory keys each entry by the item's own _itemid; changing _itemid later does not
    // move the entry. The unique_ptr values make the inventory the sole owner of its items.
    Engine::OrderedMap<int, std::unique_ptr<StoredItem>> dictItems;
    bool IsDirty = false;
    static void DescribeType(Engine::TypeBuilder<StoredInventory>& t) {
        t.Field("dictItems", &StoredInventory::dictItems).Field("IsDirty", &StoredInventory::IsDirty);
    }
};

struct Point {
    ENGINE_STRUCT(Point)
    float x = 0, y = 0;
    // Compares with float ==, so 0 equals -0 and a NaN never equals itself.
    bool operator==(const Point&) const = default;
    static void DescribeType(Engine::TypeBuilder<Point>& t) { t.Field("x", &Point::x).Field("y", &Point::y); }
};

// Every value kind in one record.
struct AllKinds {
    ENGINE_STRUCT(AllKinds)
    bool flag = false;
    std::int8_t i8 = 0;
    std::uint8_t u8 = 0;
    std::int16_t i16 = 0;
    std::uint16_t u16 = 0;
    std::int32_t i32 = 0;
    std::uint32_t u32 = 0;
    std::int64_t i64 = 0;
    std::uint64_t u64 = 0;
    float f32 = 0;
    double f64 = 0;
    std::string text;
    Grade grade = Grade::None;
    Flag mark = Flag::Off;
    Stamp stamp = Stamp::Zero;
    std::vector<int> numbers;
    std::vector<std::vector<std::string>> grid;
    std::map<int, std::string> byInt;
    std::map<std::int64_t, bool> byLong;
    // Iteration order is unspecified, so two equal maps may list their entries differently;
    // compare by key.
    std::unordered_map<std::string, Point> byName;
    Point where;
    std::vector<Point> path;
    // Null means no point at all, which differs from a Point holding 0, 0.
    std::unique_ptr<Point> maybePoint;
    // The static type is the base, but the object may be of a derived class, so its real class has
    // to be known to rebuild it.
    std::unique_ptr<StoredItem> item;
    std::vector<std::unique_ptr<StoredItem>> items;
    std::map<int, std::unique_ptr<StoredItem>> byId;
    Engine::OrderedMap<std::string, std::unique_ptr<StoredItem>> ordered;
    static void DescribeType(Engine::TypeBuilder<AllKinds>& t) {
        t.Field("flag", &AllKinds::flag)
            .Field("i8", &AllKinds::i8)
            .Field("u8", &AllKinds::u8)
            .Field("i16", &AllKinds::i16)
            .Field("u16", &AllKinds::u16)
            .Field("i32", &AllKinds::i32)
            .Field("u32", &AllKinds::u32)
            .Field("i64", &AllKinds::i64)
            .Field("u64", &AllKinds::u64)
            .Field("f32", &AllKinds::f32)
            .Field("f64", &AllKinds::f64)
            .Field("text", &AllKinds::text)
            .Field("grade", &AllKinds::grade)
            .Field("mark", &AllKinds::mark)
            .Field("stamp", &AllKinds::stamp)
            .Field("numbers", &AllKinds::numbers)
            .Field("grid", &AllKinds::grid)
            .Field("byInt", &AllKinds::byInt)
            .Field("byLong", &AllKinds::byLong)
            .Field("byName", &AllKinds::byName)
            .Field("where", &AllKinds::where)
            .Field("path", &AllKinds::path)
            .Field("maybePoint", &AllKinds::maybePoint)
            .Field("item", &AllKinds::item)
            .Field("items", &AllKinds::items)
            .Field("byId", &AllKinds::byId)
            .Field("ordered", &AllKinds::ordered);
    }
};

// `count` items of the three item classes in turn, with ids in three ranges.
void FillInventory(StoredInventory& inventory, int count);

}  // namespace SaveDataTest
