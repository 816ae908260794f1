#pragma once

// Minimal stand-ins for services of subsystems still being built. Each is named StandIn...,
// logs what it is asked to do (the start-up's tests read these lines as a recorder), and is
// replaced by the real service when that lands; the project installer's module that binds
// it says which.

#include <cstdint>
#include <string>
#include <vector>

#include "config/RemoteConfig.h"
#include "definitions/channel/AdsChannelConfig.h"
#include "framework/helpers/IDateTime.h"
#include "framework/inventory/User.h"
#include "platform/app/Prefs.h"
#include "platform/core/DateTime.h"
#include "platform/reflection/Type.h"

namespace Brevant::Installers::StandIns {

// The game clock: the device's clock.
class StandInGameClock final : public TK::Date::IDateTime {
    ENGINE_TYPE(StandInGameClock, TK::Date::IDateTime)
    bool HasCalibrated() const override { return true; }
    Engine::DateTime Now() const override { return Engine::DateTime::Now(); }
    Engine::DateTime Today() const override { return Now().Date(); }
    Engine::DateTime Tomorrow() const override { return Today().AddDays(1); }
    bool IsHoliday(Engine::DateTime date) const override {
        const auto day = date.DayOfWeek();
        return day == Engine::DayOfWeek::Saturday || day == Engine::DayOfWeek::Sunday;
    }
};

// The account session of the channel: a local account whose id is kept in the preference
// "StandInUserId" (made on first use). The id names the archive. The privacy consent is kept
// as the online session keeps it, so a second start asks for it no more.
class StandInUser final : public Defined::Interfaces::IUser {
    ENGINE_TYPE(StandInUser, Defined::Interfaces::IUser)
    static constexpr const char* kPreference = "StandInUserId";
    static constexpr const char* kDefaultId = "localplayer";
    static constexpr const char* kPrivacyAgreed = "PrivacyAgreed";
    void Construct(Engine::Prefs* prefs) { prefs_ = prefs; }
    std::string Id() const override;
    std::int32_t Age() const override { return 18; }
    bool IsLogin() const override { return true; }
    bool PrivacyAgreed() const override;
    void AgreePrivacy() override;

private:
    Engine::Prefs* prefs_ = nullptr;
    bool privacyAgreed_ = false;
};

}  // namespace Brevant::Installers::StandIns
