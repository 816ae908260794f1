#pragma once

// The publisher's notices of this run: the last fetched list, shown in a fixed order (valid
// notices first, then by larger Order; equal ones keep the order they arrived in). Nothing is
// filtered: expired notices come after the valid ones. A failed fetch keeps the stored list
// and does not call back.

#include <functional>
#include <memory>
#include <vector>

#include "definitions/defined/Mail.h"
#include "definitions/interfaces/IQueryNoticeApi.h"
#include "platform/reflection/Type.h"

namespace TK::Date {
class IDateTime;
}

namespace Brevant::BusinessLogic::NoticeUtils {

class NoticeGetter {
    ENGINE_TYPE(NoticeGetter)
public:
    NoticeGetter();
    virtual ~NoticeGetter() = default;
    // Without the notice service every fetch fails (a warning).
    void Construct(Defined::Interfaces::IQueryNoticeApi* queryNoticeApi, TK::Date::IDateTime& dateTime);

    void Fetch(std::function<void()> callback = {});
    void OnNoticeListFetched(const std::vector<Defined::Notice>& fetched);
    // Sorts the stored list in place; false when it is empty, else true with the list itself.
    bool Get(const std::vector<Defined::Notice>*& list);
    // BeginDate <= now <= ExpireDate, both ends included.
    bool IsValid(const Defined::Notice& notice) const;

private:
    Defined::Interfaces::IQueryNoticeApi* queryNoticeApi = nullptr;
    TK::Date::IDateTime* dateTime = nullptr;
    std::vector<Defined::Notice> notices;
    // Replies hold a weak view of this, so one that arrives after the getter is gone does nothing.
    std::shared_ptr<NoticeGetter*> self_ = std::make_shared<NoticeGetter*>(this);
};

}  // namespace Brevant::BusinessLogic::NoticeUtils
