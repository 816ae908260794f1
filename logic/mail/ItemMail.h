#pragma once

// The mail app's item (101001017). Mails are fetched from the publisher's mail box in every
// run and never saved; only the item's dirty flag is, and it drives the mail red dot
// (902001023, keyed by the app's id): dirty while some mail is unread, or read with rewards
// that are not claimed.
//
// Every call hands the web call's promise to the caller; the local list changes only once a
// call has succeeded. The fetch started by the pick has no caller, so its failure is logged
// as a warning with the service's code and message. A reply that arrives after the item has
// gone (a new login, the end of the run) is dropped.

#include <cstdint>
#include <memory>

#include "definitions/defined/Mail.h"
#include "definitions/interfaces/IMailApi.h"
#include "logic/app/ItemApp.h"
#include "platform/di/BindingId.h"
#include "platform/di/Promise.h"

namespace Brevant::BusinessLogic::RedDot {
class IRedDotNode;
}

namespace Brevant::BusinessLogic::MailUtils {

class ItemMail : public App::ItemApp {
    ENGINE_TYPE(ItemMail, App::ItemApp)
public:
    using MailList = Defined::Interfaces::IMailApi::MailList;
    using MailPtr = std::shared_ptr<Defined::Mail>;
    static constexpr std::int32_t kQuerySize = 100;

    ItemMail() = default;

    // Null where not bound: no red dot; without the mail api every call rejects.
    void Construct(Engine::Id<RedDot::IRedDotNode*, 902001023> unreadSetter, Defined::Interfaces::IMailApi* mailApi);

    // Stores the flag and sets (app id, value) on the mail red dot.
    void SetIsDirty(bool value) override;
    const MailList& Mails() const { return mails; }

    // The item base's pick, then a full fetch (a failure is logged, the list stays).
    void OnPicked() override;

    Engine::Promise<MailList> QueryAllMails();
    Engine::Promise<MailList> QueryNewMails();
    // Replaces the list, then CheckDirtyState.
    void OnMailsFetched(const MailList& fetched);
    // Appends (duplicates kept); dirty exactly when something arrived.
    void OnNewMailsFetched(const MailList& fetched);
    // Dirty when a mail is unread, or read with rewards not claimed.
    void CheckDirtyState();

    Engine::Promise<void> Delete(const MailPtr& mail);
    Engine::Promise<void> Delete(const MailList& list);
    // Read mails without rewards or with their rewards claimed, as one call.
    Engine::Promise<void> DeleteReadMails();
    // Mails whose expiry is at or before now, as one call.
    Engine::Promise<void> DeleteExpiredMails();

    std::string ToString() const override;

private:
    void RemoveLocally(const MailList& removed);
    template <class T>
    Engine::Promise<T> NoApi() const;

    RedDot::IRedDotNode* unreadSetter = nullptr;
    Defined::Interfaces::IMailApi* mailApi = nullptr;
    MailList mails;
    // Replies hold a weak view of this, so one that arrives after the item is gone does nothing.
    std::shared_ptr<ItemMail*> self_ = std::make_shared<ItemMail*>(this);
};

}  // namespace Brevant::BusinessLogic::MailUtils
