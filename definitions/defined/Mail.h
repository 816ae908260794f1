#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "definitions/defined/CountingItem.h"
#include "framework/config/IConfigGetter.h"
#include "framework/helpers/IDateTime.h"
#include "framework/items/ItemParams.h"
#include "platform/core/DateTime.h"
#include "platform/core/Result.h"
#include "platform/io/JsonValue.h"

namespace Brevant::Defined {

// A mail of the publisher's mail box. It owns its reward items.
class Mail {
public:
    Mail() = default;
    ~Mail();
    Mail(const Mail&) = delete;
    Mail& operator=(const Mail&) = delete;

    std::int32_t Id = 0;
    std::string Title;
    std::string Content;
    std::string Sender;
    std::vector<CountingItem*> Rewards;  // never absent, possibly empty
    Engine::DateTime ExpireDate;
    Engine::DateTime StartDate;
    bool HasRead = false;
    bool HasClaimed = false;

    bool RewardsAttached() const { return !Rewards.empty(); }
    void MarkAsRead() { HasRead = true; }
    void MarkAsClaimed() { HasClaimed = true; }
    // "[Mail id / title / R:read / C:claimed / content / expiry / rewards]"
    std::string ToString() const;

    class Factory {
    public:
        explicit Factory(const TK::Interface::IConfigGetter& getter) : configGetter_(&getter) {}
        // Reward entries whose id names no record are left out with a warning.
        std::unique_ptr<Mail> Create(std::int32_t id, std::string title, bool read, bool claimed,
                                     std::string content, std::string sender, Engine::DateTime startDate,
                                     Engine::DateTime expireDate,
                                     const TK::GameBase::ItemParams* rewards) const;
        // One mail object of the publisher's JSON; dates missing or not above 0 default to
        // 00:00 of yesterday (start) and of tomorrow (expiry) by the game clock. A damaged
        // object is an Error naming the member; a reward of an unknown record is left out
        // with a warning. Notice and HolidayInfo also answer such an Error.
        Engine::Result<std::unique_ptr<Mail>> FromJson(const Engine::JsonValue& mail,
                                                       const TK::Date::IDateTime& clock) const;

    private:
        const TK::Interface::IConfigGetter* configGetter_;
    };
};

// A notice of the publisher.
struct Notice {
    std::string Content;
    std::int32_t Order = 0;
    Engine::DateTime BeginDate;
    Engine::DateTime ExpireDate;

    // "[Notice order / begin - expiry / content" (no closing bracket).
    std::string ToString() const;
    static Engine::Result<Notice> FromJson(const Engine::JsonValue& notice);
};

// One day of the public holiday calendar.
struct HolidayInfo {
    std::int32_t year = 0, month = 0, date = 0, yearweek = 0, yearday = 0, lunar_year = 0, lunar_month = 0,
                 lunar_date = 0, lunar_yearday = 0, week = 0, weekend = 0, workday = 0, holiday = 0,
                 holiday_or = 0, holiday_overtime = 0, holiday_today = 0, holiday_legal = 0,
                 holiday_recess = 0;

    bool IsHoliday() const { return holiday != 10; }
    static Engine::Result<HolidayInfo> FromJson(const Engine::JsonValue& day);
};

}  // namespace Brevant::Defined
