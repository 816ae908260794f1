/*
 * Carries out item and login requests at once, in the caller's thread, against the inventory,
 * factory and optional archive handed to the constructor. Grants change the count of an owned item
 * or have the factory make one; consumption lowers the count and publishes a notification. The
 * batch, bonus and backup requests are built from the single ones, so a change to AcquireItem or
 * Save reaches them too.
 */
#include "framework/testing/InventoryRequest.h"

#include "framework/collections/Collections.h"
#include "framework/items/ItemParams.h"
#include "framework/logging/TKLog.h"
#include "framework/notifications/NotifyKeys.h"

namespace TK::Testing {

void InventoryRequest::AcquireItems(const TK::GameBase::ItemParams& items, OnSucc onSucc, OnFail) {
    // No callbacks are passed on, so onSucc runs once for the whole batch, and an empty batch
    // still succeeds.
    for (const TK::GameBase::ItemData& entry : items) AcquireItem(entry.ItemId, entry.Num);
    Succeed(onSucc);
}

void InventoryRequest::AcquireItem(std::int32_t itemId, std::int32_t num, OnSucc onSucc, OnFail) {
    // An owned item only has its count raised: OnPicked is not called and the factory is not used.
    if (TK::GameBase::ItemBase* owned = inventory_.GetItem(itemId)) {
        owned->SetNum(TK::GameBase::WrapAdd(owned->Num(), num));
        return Succeed(onSucc);
    }
    std::unique_ptr<TK::GameBase::ItemBase> created = factory_.CreateItem(itemId);
    // The raw pointer is taken before the move below empties the unique_ptr; from then on the
    // inventory owns the item.
    TK::GameBase::ItemBase* item = created.get();
    item->SetItemId(itemId);
    item->State = TK::GameBase::ItemState::Default;
    inventory_.AddItem(std::move(created));
    // The count is set once the item is in the inventory, and before OnPicked, so that hook sees
    // the granted number.
    item->SetNum(num);
    item->OnPicked();
    Succeed(onSucc);
}

void InventoryRequest::RemoveItems(const TK::GameBase::ItemParams& items, OnSucc onSucc, OnFail) {
    TKLog::LogInfo("[Request]RemoveItems:{0}", items);
    // Only the id is used: the entry's Num plays no part in removal.
    for (const TK::GameBase::ItemData& entry : items) inventory_.RemoveItem(entry.ItemId);
    Succeed(onSucc);
}

void InventoryRequest::RemoveItem(std::int32_t itemId, OnSucc onSucc, OnFail) {
    TKLog::LogInfo("[Request]RemoveItem:{0}", itemId);
    inventory_.RemoveItem(itemId);
    Succeed(onSucc);
}

void InventoryRequest::FastLogin(const std::string& name, OnSucc onSucc, OnFail onFail) {
    // Without an archive nothing can exist, so this always registers and IsFirstLogin() becomes
    // true.
    if (archive_ && archive_->ArchiveExists(name)) return Login(name, std::move(onSucc), std::move(onFail));
    Register(name, std::move(onSucc), std::move(onFail));
}

void InventoryRequest::Register(const std::string& name, OnSucc onSucc, OnFail) {
    if (archive_) archive_->CreateAndLoad(name);
    isFirstLogin_ = true;
    Succeed(onSucc);
}

void InventoryRequest::Login(const std::string& name, OnSucc onSucc, OnFail) {
    if (archive_) archive_->Load(name);
    isFirstLogin_ = false;
    Succeed(onSucc);
}

void InventoryRequest::Save(OnSucc onSucc, OnFail) {
    if (archive_) archive_->Save();
    Succeed(onSucc);
}

void InventoryRequest::PurchaseItem(std::int32_t itemId, std::int32_t num, OnSucc onSucc, OnFail) {
    TKLog::LogInfo("Request::PurchaseItem - {0}x{1}", itemId, num);
    Succeed(onSucc);
}

void InventoryRequest::ConsumeItem(std::int32_t itemId, std::int32_t num, OnSucc onSucc, OnFail) {
    TKLog::LogInfo("Request::ConsumeItem:{0} x {1}", itemId, num);
    // Consuming what is not owned changes nothing and publishes nothing.
    if (TK::GameBase::ItemBase* item = inventory_.GetItem(itemId)) {
        // Consumes by adding the negated count: 10 owned and 3 consumed gives 10 + (-3) = 7. The
        // notification follows, so its receivers find the new count.
        item->SetNum(TK::GameBase::WrapAdd(item->Num(), TK::GameBase::WrapMul(num, -1)));
        send_.Publish(TK::Notification::NotifyKeys::kOnItemConsumed, static_cast<std::int64_t>(itemId));
    }
    Succeed(onSucc);
}

void InventoryRequest::BonusItem(std::int32_t itemId, std::int32_t num, const std::string&, OnSucc onSucc,
                                 OnFail onFail) {
    AcquireItem(itemId, num, std::move(onSucc), std::move(onFail));
}

void InventoryRequest::Backup(const std::string& name, OnSucc onSucc, OnFail onFail) {
    TKLog::LogInfo("Request::Backup " + name);
    // The inner save gets an empty onSucc, so the caller's runs once, after the backup.
    Save({}, onFail);
    if (archive_) archive_->Backup(name);
    Succeed(onSucc);
}

}  // namespace TK::Testing
