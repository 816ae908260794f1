#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "framework/inventory/User.h"
#include "platform/core/DateTime.h"
#include "platform/core/Result.h"
#include "platform/reflection/Type.h"

namespace Engine {
class IKeyValueStore;
class SecretStore;
}  // namespace Engine
namespace TK::Date {
class IDateTime;
}

namespace Brevant::Support::Channel {

// The six members of a login reply, read whole before anything is stored.
struct LoginReply {
    std::string PlatformId, RefreshToken, AccessToken, UserIdShort, StarToken, AccountToken;
};

// The player's account session in the preferences. The four tokens, "IdCardNo" and
// "AccountPassIOS" live only in the secret store, under the same keys; an unreadable one reads
// as empty (logged once, naming the key), so the player logs in again. Before any login the
// platform id is the device's identifier.
class SessionData final : public Defined::Interfaces::IUser {
    ENGINE_TYPE(SessionData, Defined::Interfaces::IUser)

    SessionData(Engine::IKeyValueStore& prefs, Engine::SecretStore& secrets, const TK::Date::IDateTime& dateTime,
                std::string deviceId);

    // IUser
    std::string Id() const override { return HalvoUserId(); }
    std::int32_t Age() const override;
    bool IsLogin() const override { return isLogin_; }
    bool PrivacyAgreed() const override;
    void AgreePrivacy() override;

    std::string HalvoUserId() const;
    void SetHalvoUserId(std::string_view value);
    std::string HalvoUserIdShort() const;
    void SetHalvoUserIdShort(std::string_view value);

    // Token getters give "Bearer " + the stored token; the Raw ones the token itself.
    std::string RefreshToken() const { return Tokenize(RefreshTokenRaw()); }
    std::string RefreshTokenRaw() const;
    Engine::Status SetRefreshToken(std::string_view value);
    std::string AccessToken() const;
    Engine::Status SetAccessToken(std::string_view value);
    std::string StarToken() const;
    Engine::Status SetStarToken(std::string_view value);
    std::string AccountToken() const { return Tokenize(AccountTokenRaw()); }
    std::string AccountTokenRaw() const;
    Engine::Status SetAccountToken(std::string_view value);

    std::string RealName() const;
    void SetRealName(std::string_view value);
    std::string IdCardNo() const;
    // Also stores the age ExtractAge gives for it.
    Engine::Status SetIdCardNo(std::string_view value);
    void SetAge(std::int32_t age);
    void SetPrivacyAgreed(bool agreed);
    std::string AccountNameIOS() const;
    void SetAccountNameIOS(std::string_view value);
    std::string AccountPassIOS() const;
    Engine::Status SetAccountPassIOS(std::string_view value);

    // Stores a whole login reply: tokens first, ids last. When any write fails the earlier values
    // are put back and the error returned: a half-stored login never remains.
    Engine::Status StoreLogin(const LoginReply& reply);

    // Empties the refresh token and the phone-login slots; ids and other tokens stay.
    void Clear();

    std::int32_t ExtractAge(std::string_view idCardNo) const;
    static std::int32_t YearsDiff(Engine::DateTime start, Engine::DateTime end);
    static std::string Tokenize(std::string_view token) { return "Bearer " + std::string(token); }

    // "[ChannelSession HalvoUserId=...\nAge = ...]": no token, name or ID number.
    std::string ToString() const;

    static constexpr const char* kHalvoUserId = "HalvoUserId";
    static constexpr const char* kHalvoUserIdShort = "HalvoUserIdShort";
    static constexpr const char* kRefreshToken = "HalvoRefreshToken";
    static constexpr const char* kAccessToken = "HalvoAccessToken";
    static constexpr const char* kStarToken = "HalvoStarToken";
    static constexpr const char* kAccountToken = "HalvoAccountToken";
    static constexpr const char* kRealName = "RealName";
    static constexpr const char* kIdCardNo = "IdCardNo";
    static constexpr const char* kAge = "PlayerAge";
    static constexpr const char* kPrivacyAgreed = "PrivacyAgreed";
    static constexpr const char* kAccountName = "AccountNameIOS";
    static constexpr const char* kAccountPass = "AccountPassIOS";

private:
    std::string ReadProtected(const char* key) const;
    Engine::Status WriteProtected(const char* key, std::string_view value);
    void WritePlain(const char* key, std::string_view value);
    void Save();

    Engine::IKeyValueStore& prefs_;
    Engine::SecretStore& secrets_;
    const TK::Date::IDateTime& dateTime_;
    std::string deviceId_;
    bool isLogin_ = false;
    mutable std::set<std::string, std::less<>> reportedUnreadable_;
};

}  // namespace Brevant::Support::Channel
