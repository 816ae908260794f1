/*
 * Turns the configured base address of each service into the full URLs the client calls. A getter
 * picks the base of its service and joins a fixed path to it through Url, which gives an empty
 * string when the base is empty. The client takes an empty URL as "not configured" and rejects the
 * call without sending it. The two final classes add nothing but their download segment.
 */
#pragma once

#include <string>

#include "online/remoterequest/IServerConfig.h"
#include "online/remoterequest/OnlineSettings.h"

namespace Brevant::Support::RemoteRequest {

// An endpoint set built from the online settings; the two sets differ only in the segment of
// the configuration download ("/release" or "/dev").
class ServerConfigBase : public IServerConfig {
    ENGINE_TYPE(ServerConfigBase, IServerConfig)

    std::string GetQueryTimeUrl() const override { return Url(settings_.Account, "/api/v1/time"); }
    std::string GetRegisterByPhoneUrl() const override { return Url(settings_.Account, "/api/v1/app-users/register"); }
    std::string GetUnregisterUrl() const override { return Url(settings_.Account, "/api/v1/app-users/unregister"); }
    std::string GetLoginByPhoneUrl() const override { return Url(settings_.Account, "/api/v1/app-users/login"); }
    std::string GetPhoneVerifyUrl() const override { return Url(settings_.Account, "/api/v1/verify-codes/send"); }
    // The bracketed name is a slot the caller must fill, with the number encoded as one path
    // segment, so "a/b" goes in as "a%2Fb" and cannot change the route.
    std::string GetResetPasswordUrl() const override {
        return Url(settings_.Account, "/api/v1/halvo-users/[replace_phoneNo]/change-password");
    }
    // Uses another base than the third-party check further down, so one of the two can be
    // configured without the other.
    std::string GetRealNameAuthUrl() const override { return Url(settings_.AntiAddiction, "/api/v1/authentication/check"); }
    std::string GetQueryRealNameAuthUrl() const override { return Url(settings_.AntiAddiction, "/api/v1/authentication"); }
    std::string GetRefreshTokenUrl() const override { return Url(settings_.Account, "/api/v1/refresh-tokens"); }
    std::string GetQueryHolidayUrl() const override { return Url(settings_.Holiday, "/holiday/get/"); }
    std::string GetUploadArchiveUrl() const override { return Url(settings_.Archive, "/api/v1/archives"); }
    std::string GetDownloadArchiveUrl() const override { return Url(settings_.Archive, "/api/v1/archives"); }
    std::string GetExchangeRewardUrl() const override { return Url(settings_.Redeem, "/api/v1/user/cdks"); }
    std::string GetQueryNoticeUrl() const override { return Url(settings_.Notice, "/api/v1/notices"); }
    // Listing, deleting and both kinds of marking share this URL, so the URL alone does not tell
    // them apart.
    std::string GetQueryAllMailsUrl() const override { return Url(settings_.Mail, "/api/v1/user/mails"); }
    std::string GetQueryNewMailsUrl() const override { return Url(settings_.Mail, "/api/v1/user/new-mails"); }
    std::string GetDeleteMailsUrl() const override { return Url(settings_.Mail, "/api/v1/user/mails"); }
    std::string GetMarkMailAsReadUrl() const override { return Url(settings_.Mail, "/api/v1/user/mails"); }
    std::string GetMarkMailAsClaimedUrl() const override { return Url(settings_.Mail, "/api/v1/user/mails"); }
    std::string AppId() const override { return "vosk"; }
    std::string HalvoClientSecret() const override { return settings_.ClientSecret; }
    std::string GetRealNameAuth3rdPartyUrl() const override { return Url(settings_.RealName, "/tamber/notoken/realname/auth"); }
    std::string GetQueryRealNameAuth3rdPartyUrl() const override {
        return Url(settings_.RealName, "/tamber/notoken/realname/auth/status");
    }
    std::string GetQueryBlockStatusUrl() const override {
        return Url(settings_.Account, "/api/v1/app-users/[replace_userId]/block");
    }
    // The segment is the whole path here: a base ending in "/x" gives "/x/release" or "/x/dev".
    std::string GetDownloadConfigurationUrl() const override { return Url(settings_.Configuration, segment_); }
    std::string GetConfigBaseUrl() const override { return Url(settings_.Configuration, segment_ + "/Configs"); }
    std::string GetStartHeartBeatUrl() const override { return Url(settings_.Account, "/api/v1/app-users/heartbeat"); }

    // A reference into this object, valid as long as the object lives.
    const OnlineSettings& Settings() const { return settings_; }

protected:
    // The segment must begin with a slash, because Url joins the two texts as they are.
    ServerConfigBase(OnlineSettings settings, std::string segment)
        : settings_(std::move(settings)), segment_(std::move(segment)) {}

private:
    // Without the test an unset service would yield a bare path, which is not empty and so would
    // not be taken as unconfigured. The base must not end in a slash.
    static std::string Url(const std::string& base, const std::string& path) { return base.empty() ? std::string() : base + path; }

    // Own copy: a later change to the caller's settings does not reach the URLs.
    OnlineSettings settings_;
    std::string segment_;
};

// The bound set.
class ServerConfigProd final : public ServerConfigBase {
    ENGINE_TYPE(ServerConfigProd, ServerConfigBase)
    explicit ServerConfigProd(OnlineSettings settings = {}) : ServerConfigBase(std::move(settings), "/release") {}
};

// Development and test servers; nothing binds it.
class ServerConfigDev final : public ServerConfigBase {
    ENGINE_TYPE(ServerConfigDev, ServerConfigBase)
    explicit ServerConfigDev(OnlineSettings settings = {}) : ServerConfigBase(std::move(settings), "/dev") {}
};

}  // namespace Brevant::Support::RemoteRequest
