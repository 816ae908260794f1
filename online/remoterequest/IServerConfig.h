#pragma once

#include <string>

#include "platform/reflection/Type.h"

namespace Brevant::Support::RemoteRequest {

// The publisher's endpoints: one absolute URL per call, the app id and the client secret.
// An empty URL means the service is not configured: its calls reject unsent.
class IServerConfig {
    ENGINE_TYPE(IServerConfig)
    virtual ~IServerConfig() = default;
    virtual std::string GetQueryTimeUrl() const = 0;
    virtual std::string GetRegisterByPhoneUrl() const = 0;
    virtual std::string GetUnregisterUrl() const = 0;
    virtual std::string GetLoginByPhoneUrl() const = 0;
    virtual std::string GetPhoneVerifyUrl() const = 0;
    virtual std::string GetResetPasswordUrl() const = 0;
    virtual std::string GetRealNameAuthUrl() const = 0;
    virtual std::string GetQueryRealNameAuthUrl() const = 0;
    virtual std::string GetRefreshTokenUrl() const = 0;
    virtual std::string GetQueryHolidayUrl() const = 0;
    virtual std::string GetUploadArchiveUrl() const = 0;
    virtual std::string GetDownloadArchiveUrl() const = 0;
    virtual std::string GetExchangeRewardUrl() const = 0;
    virtual std::string GetQueryNoticeUrl() const = 0;
    virtual std::string GetQueryAllMailsUrl() const = 0;
    virtual std::string GetQueryNewMailsUrl() const = 0;
    virtual std::string GetDeleteMailsUrl() const = 0;
    virtual std::string GetMarkMailAsReadUrl() const = 0;
    virtual std::string GetMarkMailAsClaimedUrl() const = 0;
    virtual std::string AppId() const = 0;
    virtual std::string HalvoClientSecret() const = 0;
    virtual std::string GetRealNameAuth3rdPartyUrl() const = 0;
    virtual std::string GetQueryRealNameAuth3rdPartyUrl() const = 0;
    virtual std::string GetQueryBlockStatusUrl() const = 0;
    virtual std::string GetDownloadConfigurationUrl() const = 0;
    virtual std::string GetConfigBaseUrl() const = 0;
    virtual std::string GetStartHeartBeatUrl() const = 0;
};

}  // namespace Brevant::Support::RemoteRequest
