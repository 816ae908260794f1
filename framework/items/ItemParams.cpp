/*
 * Keeps a list of item ids with counts in a vector claimed from the list pool. Add keeps ids
 * unique by merging, whereas AddNoCheck may leave several entries for one id. Lists obtained from
 * Create end with Dispose, which hands them back to their pool.
 */
#include "framework/items/ItemParams.h"

#include <algorithm>

#include "framework/collections/Collections.h"
#include "platform/core/Format.h"

namespace TK::GameBase {

std::string ItemData::ToString() const {
    return Engine::Format("[ItemData: ItemId={0}, Num={1}, State={2}]", ItemId, Num, State);
}

ItemParams::ItemParams() : values(ListPool<ItemData>::Claim(8)) {}

ItemParams* ItemParams::Create() {
    return ObjectPool<ItemParams>::Claim();
}

void ItemParams::Dispose() {
    ReleaseToPool(this);
}

// Adding 3 to a listed 5 leaves one entry of 8, whose state becomes Default whatever `state` says.
void ItemParams::Add(std::int32_t itemId, std::int32_t num, ItemState state) {
    for (ItemData& entry : *values) {
        if (entry.ItemId == itemId) {
            entry = ItemData(itemId, WrapAdd(entry.Num, num), ItemState::Default);
            return;
        }
    }
    values->emplace_back(itemId, num, state);
}

void ItemParams::AddNoCheck(std::int32_t itemId, std::int32_t num, ItemState state) {
    values->emplace_back(itemId, num, state);
}

void ItemParams::Remove(std::int32_t itemId) {
    // Drops every entry with the id, as AddNoCheck may have added more than one.
    std::erase_if(*values, [itemId](const ItemData& e) { return e.ItemId == itemId; });
}

void ItemParams::RemoveAll(const std::function<bool(const ItemData&)>& predicate) {
    if (predicate) std::erase_if(*values, predicate);
}

void ItemParams::Sort(const std::function<bool(const ItemData&, const ItemData&)>& less) {
    // Stable, so entries that compare equal keep their order.
    if (less) std::stable_sort(values->begin(), values->end(), less);
}

// The copy is a separate pooled list that the caller has to dispose.
ItemParams* ItemParams::Clone() const {
    ItemParams* copy = Create();
    copy->values->assign(values->begin(), values->end());
    return copy;
}

ItemData ItemParams::operator[](std::int32_t index) const {
    if (index < 0 || index >= Count()) return ItemData();
    return (*values)[static_cast<std::size_t>(index)];
}

std::string ItemParams::ToString() const {
    std::string out = Engine::Format("[ItemParams Count = {0}, Items = ", Count());
    for (const ItemData& e : *values) out += e.ToString() + ",";
    return out + "]";
}

}  // namespace TK::GameBase
