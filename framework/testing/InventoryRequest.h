/*
 * Declares a synchronous request layer whose calls act on a borrowed inventory, factory and
 * notifier before they return. Login and save state goes through an optional archive, and the
 * first-login flag records which of Register or Login ran last. Callbacks are default arguments,
 * so a test can leave them out and look at the inventory straight after the call.
 */
#pragma once

#include <string>

#include "framework/inventory/Inventory.h"
#include "framework/notifications/NotificationCenter.h"
#include "framework/persistence/IArchive.h"
#include "framework/persistence/IItemFactory.h"
#include "framework/persistence/IRequest.h"

namespace TK::Testing {

// The request layer as tests need it, over a real inventory: grants through the item
// factory with the documented order of effects, consumption of owned items only, removal,
// and login and save through an archive when one is given. Synchronous; onFail is never
// called; onSucc runs last.
class InventoryRequest final : public TK::Interface::IRequest {
    ENGINE_TYPE(InventoryRequest, TK::Interface::IRequest)
    InventoryRequest(TK::GameBase::Inventory& inventory, TK::Interface::IItemFactory& factory,
                     TK::Notification::ISendNotification& send, TK::Interface::IArchive* archive = nullptr)
        : inventory_(inventory), factory_(factory), send_(send), archive_(archive) {}

    using OnSucc = TK::Interface::OnRequestSucc;
    using OnFail = TK::Interface::OnRequestFail;

    bool HasItem(std::int32_t itemId) override { return inventory_.HasItem(itemId); }
    void AcquireItems(const TK::GameBase::ItemParams& items, OnSucc onSucc = {}, OnFail onFail = {}) override;
    void AcquireItem(std::int32_t itemId, std::int32_t num, OnSucc onSucc = {}, OnFail onFail = {}) override;
    void RemoveItems(const TK::GameBase::ItemParams& items, OnSucc onSucc = {}, OnFail onFail = {}) override;
    void RemoveItem(std::int32_t itemId, OnSucc onSucc = {}, OnFail onFail = {}) override;
    void FastLogin(const std::string& name, OnSucc onSucc = {}, OnFail onFail = {}) override;
    void Register(const std::string& name, OnSucc onSucc = {}, OnFail onFail = {}) override;
    void Login(const std::string& name, OnSucc onSucc = {}, OnFail onFail = {}) override;
    // Reports success only: the inventory, the archive and the first-login flag stay as they are.
    void Logout(OnSucc onSucc = {}, OnFail = {}) override { Succeed(onSucc); }
    void Save(OnSucc onSucc = {}, OnFail onFail = {}) override;
    void PurchaseItem(std::int32_t itemId, std::int32_t num, OnSucc onSucc = {}, OnFail onFail = {}) override;
    void ConsumeItem(std::int32_t itemId, std::int32_t num, OnSucc onSucc = {}, OnFail onFail = {}) override;
    void BonusItem(std::int32_t itemId, std::int32_t num, const std::string& scenario, OnSucc onSucc = {},
                   OnFail onFail = {}) override;
    // Does nothing and leaves both callbacks uncalled, so a test must not wait for onSucc here;
    // the same holds for FlushToDisk.
    void Reload(OnSucc = {}, OnFail = {}) override {}
    void Backup(const std::string& name, OnSucc onSucc = {}, OnFail onFail = {}) override;
    void FlushToDisk(OnSucc = {}, OnFail = {}) override {}

    bool IsFirstLogin() const { return isFirstLogin_; }

private:
    // Callbacks default to an empty std::function-like value, hence the check before the call.
    static void Succeed(const OnSucc& onSucc) {
        if (onSucc) onSucc();
    }

    // The collaborators are borrowed, not owned: they must outlive this object. The references are
    // bound in the constructor and cannot be changed later.
    TK::GameBase::Inventory& inventory_;
    TK::Interface::IItemFactory& factory_;
    TK::Notification::ISendNotification& send_;
    // May be null: login, save and backup then skip the archive and still report success.
    TK::Interface::IArchive* archive_;
    // True before any login as well; Register sets it again and Login clears it.
    bool isFirstLogin_ = true;
};

}  // namespace TK::Testing
