#pragma once

// The request layer: every grant, unlock, consumption, removal, login and save passes here.
// RequestMem changes the inventory in memory; RequestLocal adds the user's archive;
// RequestLocalWithOptionalSave adds the switch that can turn saving off (the bound one).
// Every operation runs synchronously, never calls onFail, and calls onSucc (when given)
// before it returns, except where it is said to call nothing. Logs carry ids, counts and
// list texts only.

#include <cstdint>
#include <string>

#include "framework/inventory/Inventory.h"
#include "framework/notifications/NotificationCenter.h"
#include "framework/persistence/IItemFactory.h"
#include "framework/persistence/IRequest.h"

namespace Brevant::BusinessLogic::Request {

class RequestMem : public TK::Interface::IRequest {
    ENGINE_TYPE(RequestMem, TK::Interface::IRequest)
    using OnSucc = TK::Interface::OnRequestSucc;
    using OnFail = TK::Interface::OnRequestFail;

    void Construct(TK::GameBase::Inventory& inventory, TK::Interface::IItemFactory& itemFactory,
                   TK::Notification::ISendNotification& notifications) {
        Inventory = &inventory;
        factory = &itemFactory;
        sendNotification = &notifications;
    }

    bool HasItem(std::int32_t itemId) override { return Inventory->HasItem(itemId); }
    // AcquireItem per entry (id, count) in list order, entry states ignored.
    void AcquireItems(const TK::GameBase::ItemParams& items, OnSucc onSucc = {}, OnFail onFail = {}) override;
    // An owned id has the count added (the count signal fires only for a change). A new id is
    // made by the item factory, set up again, added, given the count (0 leaves it at 0 and
    // fires nothing) and picked: the pick notification and signal fire even for a count of 0.
    void AcquireItem(std::int32_t itemId, std::int32_t num, OnSucc onSucc = {}, OnFail onFail = {}) override;
    // Every entry's id leaves the inventory (counts ignored).
    void RemoveItems(const TK::GameBase::ItemParams& items, OnSucc onSucc = {}, OnFail onFail = {}) override;
    // An id not held changes nothing but still marks the inventory dirty.
    void RemoveItem(std::int32_t itemId, OnSucc onSucc = {}, OnFail onFail = {}) override;
    // In memory alone: Register.
    void FastLogin(const std::string& name, OnSucc onSucc = {}, OnFail onFail = {}) override;
    void Register(const std::string& name, OnSucc onSucc = {}, OnFail onFail = {}) override;
    void Login(const std::string& name, OnSucc onSucc = {}, OnFail onFail = {}) override;
    void Logout(OnSucc onSucc = {}, OnFail onFail = {}) override;
    void Save(OnSucc onSucc = {}, OnFail onFail = {}) override;
    // Logs the request; the inventory is not touched.
    void PurchaseItem(std::int32_t itemId, std::int32_t num, OnSucc onSucc = {}, OnFail onFail = {}) override;
    // Lowers an owned item's count (no lower bound: callers check the balance first) and
    // publishes kOnItemConsumed with the id; an id not owned changes and publishes nothing.
    void ConsumeItem(std::int32_t itemId, std::int32_t num, OnSucc onSucc = {}, OnFail onFail = {}) override;
    // AcquireItem; the scenario is not used.
    void BonusItem(std::int32_t itemId, std::int32_t num, const std::string& scenario, OnSucc onSucc = {},
                   OnFail onFail = {}) override;
    // Nothing, no callback.
    void Reload(OnSucc onSucc = {}, OnFail onFail = {}) override;
    // In memory alone: nothing, no callback.
    void Backup(const std::string& name, OnSucc onSucc = {}, OnFail onFail = {}) override;
    // Nothing, no callback.
    void FlushToDisk(OnSucc onSucc = {}, OnFail onFail = {}) override;

protected:
    static void Succeed(const OnSucc& onSucc) {
        if (onSucc) onSucc();
    }

    TK::GameBase::Inventory* Inventory = nullptr;
    TK::Interface::IItemFactory* factory = nullptr;
    TK::Notification::ISendNotification* sendNotification = nullptr;
};

}  // namespace Brevant::BusinessLogic::Request
