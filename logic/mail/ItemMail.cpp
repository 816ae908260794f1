/*
 * Fetches and deletes the player's mails through the mail api and updates the local list from the
 * replies. Picking the item starts a full fetch; a reply passes through Then into OnMailsFetched
 * or OnNewMailsFetched and from there to SetIsDirty, which sets the red dot. The two bulk deletes
 * choose mails from the local list and hand them to Delete, whose reply ends in RemoveLocally.
 */
#include "logic/mail/ItemMail.h"

#include <algorithm>

#include "definitions/defined/Constants.h"
#include "framework/helpers/IDateTime.h"
#include "framework/logging/TKLog.h"
#include "logic/reddot/IRedDotNode.h"
#include "platform/core/Format.h"
#include "platform/di/CodedError.h"
#include "platform/di/Container.h"

namespace Brevant::BusinessLogic::MailUtils {

ENGINE_REGISTER_TYPE(ItemMail);
ENGINE_INJECTABLE(ItemMail);

using TK::TKLog;

void ItemMail::Construct(Engine::Id<RedDot::IRedDotNode*, 902001023> unreadSetter_,
                         Defined::Interfaces::IMailApi* mailApi_) {
    unreadSetter = unreadSetter_.Get();
    mailApi = mailApi_;
}

void ItemMail::SetIsDirty(bool value) {
    ItemApp::SetIsDirty(value);
    if (unreadSetter) unreadSetter->Set(ItemId(), value);
}

// Hands back a promise that is already rejected, so a missing api takes the same error path as a
// failed web call; the pick logs it with code -1.
template <class T>
Engine::Promise<T> ItemMail::NoApi() const {
    return Engine::Promise<T>::Rejected(std::make_exception_ptr(Engine::CodedError(-1, "no mail service is bound")));
}

void ItemMail::OnPicked() {
    ItemApp::OnPicked();
    QueryAllMails().Catch([](std::exception_ptr error) {
        TKLog::LogWarning("[ItemMail]拉取邮件失败: code {0}, {1}", Engine::ErrorCode(error).value_or(-1),
                          Engine::ErrorMessage(error));
    });
}

Engine::Promise<ItemMail::MailList> ItemMail::QueryAllMails() {
    if (!mailApi) return NoApi<MailList>();
    // The continuation captures this weak handle instead of the raw this: self_ dies with the
    // item, lock() then yields null, and the caller still receives the fetched mails.
    std::weak_ptr<ItemMail*> weak = self_;
    return mailApi->QueryAllMails(kQuerySize).Then([weak](MailList fetched) {
        if (auto self = weak.lock()) (*self)->OnMailsFetched(fetched);
        return fetched;
    });
}

Engine::Promise<ItemMail::MailList> ItemMail::QueryNewMails() {
    if (!mailApi) return NoApi<MailList>();
    std::weak_ptr<ItemMail*> weak = self_;
    return mailApi->QueryNewMails().Then([weak](MailList fetched) {
        if (auto self = weak.lock()) (*self)->OnNewMailsFetched(fetched);
        return fetched;
    });
}

void ItemMail::OnMailsFetched(const MailList& fetched) {
    mails = fetched;
    CheckDirtyState();
}

void ItemMail::OnNewMailsFetched(const MailList& fetched) {
    mails.insert(mails.end(), fetched.begin(), fetched.end());
    SetIsDirty(!fetched.empty());
}

void ItemMail::CheckDirtyState() {
    // An empty list gives false and so clears the mark. A read mail with unclaimed rewards gives
    // true; once HasClaimed is set it no longer counts.
    const bool dirty = std::any_of(mails.begin(), mails.end(), [](const MailPtr& mail) {
        return !mail->HasRead || (mail->RewardsAttached() && !mail->HasClaimed);
    });
    SetIsDirty(dirty);
}

void ItemMail::RemoveLocally(const MailList& removed) {
    // Mails match by shared pointer, not by content, so an equal mail held in another object
    // stays.
    std::erase_if(mails, [&](const MailPtr& mail) {
        return std::find(removed.begin(), removed.end(), mail) != removed.end();
    });
}

Engine::Promise<void> ItemMail::Delete(const MailPtr& mail) {
    if (!mailApi) return NoApi<void>();
    std::weak_ptr<ItemMail*> weak = self_;
    return mailApi->DeleteMail(mail).Then([weak, mail] {
        if (auto self = weak.lock()) (*self)->RemoveLocally({mail});
    });
}

Engine::Promise<void> ItemMail::Delete(const MailList& list) {
    if (!mailApi) return NoApi<void>();
    std::weak_ptr<ItemMail*> weak = self_;
    return mailApi->DeleteMails(list).Then([weak, list] {
        if (auto self = weak.lock()) (*self)->RemoveLocally(list);
    });
}

Engine::Promise<void> ItemMail::DeleteReadMails() {
    MailList read;
    read.reserve(32);
    for (const MailPtr& mail : mails) {
        // The exact opposite of the test in CheckDirtyState, so no mail that would keep the item
        // dirty is deleted here.
        if (mail->HasRead && (!mail->RewardsAttached() || mail->HasClaimed)) read.push_back(mail);
    }
    // Sent even when nothing qualified, with an empty list.
    return Delete(read);
}

Engine::Promise<void> ItemMail::DeleteExpiredMails() {
    MailList expired;
    // Read once, so the whole list is measured against one moment.
    const Engine::DateTime now = dateTime ? dateTime->Now() : Engine::DateTime::Now();
    for (const MailPtr& mail : mails) {
        if (mail->ExpireDate <= now) expired.push_back(mail);
    }
    return Delete(expired);
}

std::string ItemMail::ToString() const {
    return Engine::Format("[ItemMail {0}, mails={1}]", ItemApp::ToString(), mails.size());
}

}  // namespace Brevant::BusinessLogic::MailUtils
