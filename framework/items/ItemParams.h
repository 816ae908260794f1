#pragma once

// Rewards, prices, grants and purchase results: a short pooled list of (item id, count,
// state) entries whose Add merges equal ids.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/items/ItemState.h"
#include "framework/pools/Pools.h"
#include "platform/reflection/Type.h"

namespace TK::GameBase {

struct ItemData {
    ENGINE_STRUCT(ItemData)
    std::int32_t ItemId = 0;
    std::int32_t Num = 0;
    ItemState State = ItemState::NotSpecified;

    ItemData() = default;
    ItemData(std::int32_t itemId, std::int32_t num, ItemState state)
        : ItemId(itemId), Num(num), State(state) {}
    bool operator==(const ItemData&) const = default;
    // "[ItemData: ItemId=.., Num=.., State=Default]"
    std::string ToString() const;

    static void DescribeType(Engine::TypeBuilder<ItemData>& t) {
        t.Field("ItemId", &ItemData::ItemId).Field("Num", &ItemData::Num).Field("State", &ItemData::State);
    }
};

// Claimed with Create and given back with Dispose (whoever claims releases exactly once).
// Its list is borrowed from ListPool<ItemData> once, when the object is first made, and kept
// for the object's whole life; entering the pool empties it.
class ItemParams final : public ITKPooledObject {
public:
    ItemParams();
    ~ItemParams() override = default;
    ItemParams(const ItemParams&) = delete;
    ItemParams& operator=(const ItemParams&) = delete;

    static ItemParams* Create();
    // Back to the pool; the object must not be used afterwards.
    void Dispose();

    // Merging add: the first entry with that id takes the sum (32-bit wrap-around) and the
    // state Default, whatever `state` is; otherwise (itemId, num, state) is appended.
    void Add(std::int32_t itemId, std::int32_t num, ItemState state);
    void AddNoCheck(std::int32_t itemId, std::int32_t num, ItemState state);
    // Every entry with that id.
    void Remove(std::int32_t itemId);
    void RemoveAll(const std::function<bool(const ItemData&)>& predicate);
    void Clear() { values->clear(); }
    void Sort(const std::function<bool(const ItemData&, const ItemData&)>& less);
    // A new list from Create holding copies of the entries.
    ItemParams* Clone() const;

    std::int32_t Count() const { return static_cast<std::int32_t>(values->size()); }
    // The entry, or (0, 0, NotSpecified) outside the list (no error).
    ItemData operator[](std::int32_t index) const;
    auto begin() const { return values->cbegin(); }
    auto end() const { return values->cend(); }
    const std::vector<ItemData>& Values() const { return *values; }

    // "[ItemParams Count = n, Items = " + each entry + "," + "]"
    std::string ToString() const;

    void OnEnterPool() override { values->clear(); }

private:
    PooledList<ItemData> values;
};

}  // namespace TK::GameBase
