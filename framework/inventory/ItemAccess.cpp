/*
 * Turns unlocks and parameter lists into AddItem calls; an unlock asks for zero pieces, and only
 * while the id is not yet owned.
 */
#include "framework/inventory/ItemAccess.h"

#include "framework/items/ItemParams.h"
#include "framework/logging/TKLog.h"

namespace TK::GameBase {

void ItemUpdater::UnlockItem(std::int32_t itemId) {
    if (inventory_->HasItem(itemId)) {
        TKLog::LogWarning("已经解锁过物品:{0}，忽略", itemId);
        return;
    }
    AddItem(itemId, 0);
}

void ItemUpdater::Acquire(const ItemParams* itemParams) {
    if (!itemParams) return;
    for (const ItemData& entry : *itemParams) AddItem(entry.ItemId, entry.Num);
}

}  // namespace TK::GameBase
