/*
 * Keeps the last fetched notices and sorts them when asked. A successful reply replaces the list
 * through OnNoticeListFetched before the caller's callback runs, so the callback can call Get at
 * once. Get lends out the address of the stored vector, so the next Get or fetch changes what the
 * caller sees.
 */
#include "logic/notice/NoticeGetter.h"

#include <algorithm>

#include "framework/helpers/IDateTime.h"
#include "framework/logging/TKLog.h"
#include "platform/di/CodedError.h"
#include "platform/di/Container.h"

namespace Brevant::BusinessLogic::NoticeUtils {

ENGINE_INJECTABLE(NoticeGetter);

NoticeGetter::NoticeGetter() { notices.reserve(32); }

void NoticeGetter::Construct(Defined::Interfaces::IQueryNoticeApi* queryNoticeApi_, TK::Date::IDateTime& dateTime_) {
    queryNoticeApi = queryNoticeApi_;
    dateTime = &dateTime_;
}

void NoticeGetter::Fetch(std::function<void()> callback) {
    if (!queryNoticeApi) {
        TK::TKLog::LogWarning("[NoticeGetter]no notice service is bound; nothing fetched");
        return;
    }
    std::weak_ptr<NoticeGetter*> weak = self_;
    queryNoticeApi->QueryNotices().Then(
        [weak, callback = std::move(callback)](std::vector<Defined::Notice> fetched) {
            auto self = weak.lock();
            if (!self) return;
            (*self)->OnNoticeListFetched(fetched);
            if (callback) callback();
        },
        [](std::exception_ptr error) {
            TK::TKLog::LogWarning("[NoticeGetter]拉取公告失败: code {0}, {1}", Engine::ErrorCode(error).value_or(-1),
                                  Engine::ErrorMessage(error));
        });
}

void NoticeGetter::OnNoticeListFetched(const std::vector<Defined::Notice>& fetched) {
    notices.assign(fetched.begin(), fetched.end());
}

bool NoticeGetter::IsValid(const Defined::Notice& notice) const {
    const Engine::DateTime now = dateTime->Now();
    return notice.BeginDate <= now && now <= notice.ExpireDate;
}

bool NoticeGetter::Get(const std::vector<Defined::Notice>*& list) {
    // Cleared first, so a false answer leaves the caller with null.
    list = nullptr;
    if (notices.empty()) return false;
    // Validity is read once per notice, so one sort sees one clock.
    std::vector<std::pair<bool, std::size_t>> keys;
    keys.reserve(notices.size());
    for (std::size_t i = 0; i < notices.size(); ++i) keys.emplace_back(IsValid(notices[i]), i);
    // Valid with Order 1, expired with Order 9 and valid with Order 5 come out as 5, 1, 9. Ties
    // compare as equal, and the stable sort keeps their arrival order.
    std::stable_sort(keys.begin(), keys.end(), [&](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first;
        return notices[a.second].Order > notices[b.second].Order;
    });
    std::vector<Defined::Notice> sorted;
    // This vector replaces the stored one, so it keeps up the constructor's room for 32.
    sorted.reserve(std::max<std::size_t>(notices.size(), 32));
    // Each index occurs once in keys, so no notice is moved twice.
    for (const auto& key : keys) sorted.push_back(std::move(notices[key.second]));
    notices = std::move(sorted);
    list = &notices;
    return true;
}

}  // namespace Brevant::BusinessLogic::NoticeUtils
