/*
 * Carries out item requests directly on the inventory and answers them at once through Succeed.
 * Granting either raises the count of an owned item or has the factory make one, while consuming
 * lowers the count and publishes a notification. The login and save operations only report success
 * here and are there for subclasses to override.
 */
#include "logic/requests/RequestMem.h"

#include <memory>
#include <utility>

#include "framework/collections/Collections.h"
#include "framework/items/ItemParams.h"
#include "framework/logging/TKLog.h"
#include "framework/notifications/NotifyKeys.h"

namespace Brevant::BusinessLogic::Request {

using TK::GameBase::ItemBase;
using TK::GameBase::ItemState;

void RequestMem::AcquireItems(const TK::GameBase::ItemParams& items, OnSucc onSucc, OnFail) {
    // No callbacks are passed per entry, so onSucc runs once after the whole list, also for an
    // empty one.
    for (const TK::GameBase::ItemData& entry : items) AcquireItem(entry.ItemId, entry.Num);
    Succeed(onSucc);
}

void RequestMem::AcquireItem(std::int32_t itemId, std::int32_t num, OnSucc onSucc, OnFail) {
    if (ItemBase* owned = Inventory->GetItem(itemId)) {
        // Counts wrap at 32 bits, as everywhere else in the item model.
        owned->SetNum(TK::GameBase::WrapAdd(owned->Num(), num));
        return Succeed(onSucc);
    }
    std::unique_ptr<ItemBase> created = factory->CreateItem(itemId);
    // The raw pointer is taken first because the move below hands ownership to the inventory and
    // leaves created null.
    ItemBase* item = created.get();
    item->SetItemId(itemId);
    item->State = ItemState::Default;
    Inventory->AddItem(std::move(created));
    // Count and pick come after AddItem, so listeners are told about an item that has already been
    // added.
    item->SetNum(num);
    item->OnPicked();
    Succeed(onSucc);
}

void RequestMem::RemoveItems(const TK::GameBase::ItemParams& items, OnSucc onSucc, OnFail) {
    TK::TKLog::LogInfo("[Request]RemoveItems:{0}", items);
    // Goes to the inventory directly and not through RemoveItem, which would log each entry again.
    for (const TK::GameBase::ItemData& entry : items) Inventory->RemoveItem(entry.ItemId);
    Succeed(onSucc);
}

void RequestMem::RemoveItem(std::int32_t itemId, OnSucc onSucc, OnFail) {
    TK::TKLog::LogInfo("[Request]RemoveItem:{0}", itemId);
    Inventory->RemoveItem(itemId);
    Succeed(onSucc);
}

void RequestMem::FastLogin(const std::string& name, OnSucc onSucc, OnFail onFail) {
    Register(name, std::move(onSucc), std::move(onFail));
}

void RequestMem::Register(const std::string&, OnSucc onSucc, OnFail) {
    Succeed(onSucc);
}

void RequestMem::Login(const std::string&, OnSucc onSucc, OnFail) {
    Succeed(onSucc);
}

void RequestMem::Logout(OnSucc onSucc, OnFail) {
    Succeed(onSucc);
}

void RequestMem::Save(OnSucc onSucc, OnFail) {
    Succeed(onSucc);
}

void RequestMem::PurchaseItem(std::int32_t itemId, std::int32_t num, OnSucc onSucc, OnFail) {
    TK::TKLog::LogInfo("Request::PurchaseItem - {0}x{1}", itemId, num);
    Succeed(onSucc);
}

void RequestMem::ConsumeItem(std::int32_t itemId, std::int32_t num, OnSucc onSucc, OnFail) {
    TK::TKLog::LogInfo("Request::ConsumeItem:{0} x {1}", itemId, num);
    if (ItemBase* item = Inventory->GetItem(itemId)) {
        // Adds the negated number: 5 consumed from 12 gives 7, and 12 from 5 gives -7.
        item->SetNum(TK::GameBase::WrapAdd(item->Num(), TK::GameBase::WrapMul(num, -1)));
        sendNotification->Publish(TK::Notification::NotifyKeys::kOnItemConsumed,
                                  static_cast<std::int64_t>(itemId));
    } else {
        // The spending services check the balance first; reaching here is their mistake.
        TK::TKLog::LogWarning("[Request]ConsumeItem:{0} is not owned; nothing is consumed", itemId);
    }
    // Reached on both paths, so onSucc does not prove that something was consumed.
    Succeed(onSucc);
}

void RequestMem::BonusItem(std::int32_t itemId, std::int32_t num, const std::string&, OnSucc onSucc,
                           OnFail onFail) {
    // The callbacks travel with the call; a Succeed here as well would run onSucc twice.
    AcquireItem(itemId, num, std::move(onSucc), std::move(onFail));
}

void RequestMem::Reload(OnSucc, OnFail) {}

void RequestMem::Backup(const std::string&, OnSucc, OnFail) {}

void RequestMem::FlushToDisk(OnSucc, OnFail) {}

}  // namespace Brevant::BusinessLogic::Request
