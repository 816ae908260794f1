#include "online/channel/SessionData.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "framework/helpers/IDateTime.h"
#include "framework/logging/TKLog.h"
#include "logic/archive/ArchiveNames.h"
#include "platform/device/IKeyValueStore.h"
#include "platform/device/SecretStore.h"

namespace Brevant::Support::Channel {

SessionData::SessionData(Engine::IKeyValueStore& prefs, Engine::SecretStore& secrets,
                         const TK::Date::IDateTime& dateTime, std::string deviceId)
    : prefs_(prefs), secrets_(secrets), dateTime_(dateTime), deviceId_(std::move(deviceId)) {}

void SessionData::Save() {
    if (auto saved = prefs_.Save(); !saved) TK::TKLog::LogWarning("[SessionData]preferences not saved: " + saved.GetError().Message());
}

void SessionData::WritePlain(const char* key, std::string_view value) {
    prefs_.SetString(key, value);
    Save();
}

std::string SessionData::ReadProtected(const char* key) const {
    auto value = secrets_.Read(key);
    if (!value) {
        if (reportedUnreadable_.insert(key).second) {
            TK::TKLog::LogWarning(std::string("[SessionData]") + key + " cannot be read, taken as empty: " +
                                  value.GetError().Message());
        }
        return {};
    }
    return value->value_or("");
}

Engine::Status SessionData::WriteProtected(const char* key, std::string_view value) {
    Engine::Status written = secrets_.Write(key, value);
    if (written) reportedUnreadable_.erase(std::string(key));
    return written;
}

std::int32_t SessionData::Age() const {
    return prefs_.GetInt(kAge, 18);
}
void SessionData::SetAge(std::int32_t age) {
    prefs_.SetInt(kAge, age);
    Save();
}
bool SessionData::PrivacyAgreed() const {
    return prefs_.GetInt(kPrivacyAgreed, 0) != 0;
}
void SessionData::SetPrivacyAgreed(bool agreed) {
    prefs_.SetInt(kPrivacyAgreed, agreed ? 1 : 0);
    Save();
}
void SessionData::AgreePrivacy() {
    SetPrivacyAgreed(true);
}

std::string SessionData::HalvoUserId() const {
    return prefs_.GetString(kHalvoUserId, deviceId_);
}
void SessionData::SetHalvoUserId(std::string_view value) {
    WritePlain(kHalvoUserId, value);
    isLogin_ = true;
}
std::string SessionData::HalvoUserIdShort() const {
    return prefs_.GetString(kHalvoUserIdShort, "");
}
void SessionData::SetHalvoUserIdShort(std::string_view value) {
    WritePlain(kHalvoUserIdShort, value);
}

std::string SessionData::RefreshTokenRaw() const {
    return ReadProtected(kRefreshToken);
}
Engine::Status SessionData::SetRefreshToken(std::string_view value) {
    return WriteProtected(kRefreshToken, value);
}
std::string SessionData::AccessToken() const {
    return Tokenize(ReadProtected(kAccessToken));
}
Engine::Status SessionData::SetAccessToken(std::string_view value) {
    return WriteProtected(kAccessToken, value);
}
std::string SessionData::StarToken() const {
    return Tokenize(ReadProtected(kStarToken));
}
Engine::Status SessionData::SetStarToken(std::string_view value) {
    return WriteProtected(kStarToken, value);
}
std::string SessionData::AccountTokenRaw() const {
    return ReadProtected(kAccountToken);
}
Engine::Status SessionData::SetAccountToken(std::string_view value) {
    return WriteProtected(kAccountToken, value);
}

std::string SessionData::RealName() const {
    return prefs_.GetString(kRealName, "");
}
void SessionData::SetRealName(std::string_view value) {
    WritePlain(kRealName, value);
}
std::string SessionData::IdCardNo() const {
    return ReadProtected(kIdCardNo);
}
Engine::Status SessionData::SetIdCardNo(std::string_view value) {
    ENGINE_TRY_STATUS(WriteProtected(kIdCardNo, value));
    SetAge(ExtractAge(value));
    return {};
}
std::string SessionData::AccountNameIOS() const {
    return prefs_.GetString(kAccountName, "");
}
void SessionData::SetAccountNameIOS(std::string_view value) {
    WritePlain(kAccountName, value);
}
std::string SessionData::AccountPassIOS() const {
    return ReadProtected(kAccountPass);
}
Engine::Status SessionData::SetAccountPassIOS(std::string_view value) {
    return WriteProtected(kAccountPass, value);
}

Engine::Status SessionData::StoreLogin(const LoginReply& reply) {
    // The platform id names the player's archive file: one that cannot is no login, on any path.
    if (Engine::Status named = BusinessLogic::Archive::ArchiveNames::CheckUserId(reply.PlatformId); !named) {
        return Engine::Error("the platform id cannot name an archive: " + named.GetError().Message());
    }
    struct Slot {
        const char* Key;
        const std::string* Value;
        std::optional<std::string> Before;  // nothing: there was no value
    };
    Slot slots[] = {{kRefreshToken, &reply.RefreshToken, {}},
                    {kAccessToken, &reply.AccessToken, {}},
                    {kStarToken, &reply.StarToken, {}},
                    {kAccountToken, &reply.AccountToken, {}}};
    for (Slot& slot : slots) {
        auto before = secrets_.Read(slot.Key);
        slot.Before = before ? *before : std::optional<std::string>();
    }
    for (std::size_t i = 0; i < std::size(slots); ++i) {
        Engine::Status written = WriteProtected(slots[i].Key, *slots[i].Value);
        if (written) continue;
        for (std::size_t j = 0; j < i; ++j) {
            if (slots[j].Before) {
                (void)secrets_.Write(slots[j].Key, *slots[j].Before);
            } else {
                (void)secrets_.Remove(slots[j].Key);
            }
        }
        return Engine::Error(std::string(slots[i].Key) + " not stored: " + written.GetError().Message());
    }
    prefs_.SetString(kHalvoUserIdShort, reply.UserIdShort);
    prefs_.SetString(kHalvoUserId, reply.PlatformId);
    isLogin_ = true;
    Save();
    return {};
}

void SessionData::Clear() {
    for (const char* key : {kRefreshToken, kAccountPass}) {
        if (auto written = WriteProtected(key, ""); !written) {
            TK::TKLog::LogWarning(std::string("[SessionData]") + key + " not cleared: " + written.GetError().Message());
        }
    }
    WritePlain(kAccountName, "");
}

std::int32_t SessionData::YearsDiff(Engine::DateTime start, Engine::DateTime end) {
    const int months = (end.Year() - start.Year()) * 12 + end.Month() - start.Month() - (end.Day() < start.Day() ? 1 : 0);
    return months / 12;
}

std::int32_t SessionData::ExtractAge(std::string_view id) const {
    const auto number = [&](std::size_t at, std::size_t length) -> std::optional<int> {
        int value = 0;
        for (std::size_t i = at; i < at + length; ++i) {
            if (!std::isdigit(static_cast<unsigned char>(id[i]))) return std::nullopt;
            value = value * 10 + (id[i] - '0');
        }
        return value;
    };
    std::optional<int> year, month, day;
    if (id.size() == 15) {
        year = number(6, 2);
        // Two-digit years: 00-29 are 2000-2029, 30-99 are 1930-1999.
        if (year) *year += *year < 30 ? 2000 : 1900;
        month = number(8, 2);
        day = number(10, 2);
    } else if (id.size() == 18) {
        year = number(6, 4);
        month = number(10, 2);
        day = number(12, 2);
    } else {
        return 0;
    }
    if (!year || !month || !day) return 0;
    const auto birth = Engine::DateTime::TryCreate(*year, *month, *day);
    if (!birth) return 0;
    return YearsDiff(*birth, dateTime_.Today());
}

std::string SessionData::ToString() const {
    return "[ChannelSession HalvoUserId=" + HalvoUserId() + "\nAge = " + std::to_string(Age()) + "]";
}

}  // namespace Brevant::Support::Channel
