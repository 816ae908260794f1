#pragma once

// The channel's signals: the native answer receivers, the REST client and the minors' check
// report through them to the channel adapter and the rest of the game. The channel installers
// declare them (ChannelInstallers.h); the three without a sender are declared silent.

#include <cstdint>
#include <string>

#include "online/antiaddiction/AntiAddictionSignals.h"  // OnUnderAgeSignal, OnCheckRealNameFailedSignal
#include "online/channel/OnHalvoLoginSignal.h"
#include "platform/reflection/Type.h"

namespace Brevant::Support::Channel::Signals {

struct OnHalvoDownloadArchiveSignal {
    ENGINE_STRUCT(OnHalvoDownloadArchiveSignal)
    bool Success = false;
    std::string Content;
};

struct OnHalvoUploadArchiveSignal {
    ENGINE_STRUCT(OnHalvoUploadArchiveSignal)
    bool Success = false;
};

// Only a failed refresh fires it; a good one fires OnHalvoLoginSignal.
struct OnHalvoRefreshTokenSignal {
    ENGINE_STRUCT(OnHalvoRefreshTokenSignal)
    bool Success = false;
    std::string UserId;
};

struct OnHalvoTimeRefreshedSignal {
    ENGINE_STRUCT(OnHalvoTimeRefreshedSignal)
    explicit OnHalvoTimeRefreshedSignal(std::int64_t timestamp = 0, bool success = false)
        : Timestamp(timestamp), Success(success) {}
    std::int64_t Timestamp = 0;
    bool Success = false;
};

struct OnHalvoPhoneVerifySignal {
    ENGINE_STRUCT(OnHalvoPhoneVerifySignal)
    explicit OnHalvoPhoneVerifySignal(bool success = false) : Success(success) {}
    bool Success = false;
};

struct OnHalvoResetPasswordSignal {
    ENGINE_STRUCT(OnHalvoResetPasswordSignal)
    explicit OnHalvoResetPasswordSignal(bool success = false) : Success(success) {}
    bool Success = false;
};

struct OnHmsInitSignal {
    ENGINE_STRUCT(OnHmsInitSignal)
    bool Success = false;
};

struct OnHmsLoginSignal {
    ENGINE_STRUCT(OnHmsLoginSignal)
    bool Success = false;
};

// AccessToken is a secret: never logged, never kept.
struct OnHmsGetPlayerInfoSignal {
    ENGINE_STRUCT(OnHmsGetPlayerInfoSignal)
    explicit OnHmsGetPlayerInfoSignal(bool success = false, std::string accessToken = {})
        : Success(success), AccessToken(std::move(accessToken)) {}
    bool Success = false;
    std::string AccessToken;
};

struct OnHmsCheckRealNameStatusSignal {
    ENGINE_STRUCT(OnHmsCheckRealNameStatusSignal)
    bool IsUnderage = false;
};

struct OnHmsLoadedRewardAdSignal {
    ENGINE_STRUCT(OnHmsLoadedRewardAdSignal)
    bool Success = false;
};

struct OnHmsPlayedRewardAdSignal {
    ENGINE_STRUCT(OnHmsPlayedRewardAdSignal)
    bool Success = false;
};

// The second ad network's answers (not bound in this build; declared silent so a stray answer
// to the publisher receiver is harmless).
struct OnPlanBLoadedRewardAdSignal {
    ENGINE_STRUCT(OnPlanBLoadedRewardAdSignal)
    bool Success = false;
};

struct OnPlanBPlayedRewardAdSignal {
    ENGINE_STRUCT(OnPlanBPlayedRewardAdSignal)
    bool Success = false;
};

struct OnPlanBRewardAdErrorSignal {
    ENGINE_STRUCT(OnPlanBRewardAdErrorSignal)
};

}  // namespace Brevant::Support::Channel::Signals
