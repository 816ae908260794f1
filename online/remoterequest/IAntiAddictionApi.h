#pragma once

#include <string>

#include "platform/di/Promise.h"
#include "platform/reflection/Type.h"

namespace Brevant::Support::RemoteRequest {

// Real-name authentication at the publisher's anti-addiction service and at the partner
// real-name service, and the online heartbeat. A confirmed submission stores the submitted name
// and ID number in the session before the result resolves (so the age the minors' check reads
// is the new one); a confirmed query stores what the service answered. Names and ID numbers
// travel only in request bodies and the session, never in a log.
class IAntiAddictionApi {
    ENGINE_TYPE(IAntiAddictionApi)
    virtual ~IAntiAddictionApi() = default;
    // Status 0 resolves; 1 rejects -1 "认证中，请重试"; any other -2 "未查到实名认证结果".
    virtual Engine::Promise<void> RealNameAuth(const std::string& realName, const std::string& idNumber) = 0;
    virtual Engine::Promise<void> QueryRealNameAuth() = 0;
    // Anything but a confirmed age rejects -3 "第三方查询实名认证失败".
    virtual Engine::Promise<void> QueryRealNameAuth3rdParty() = 0;
    // A "code" other than "0" rejects -3 "第三方实名认证失败".
    virtual Engine::Promise<void> RealNameAuth3rdParty(const std::string& realName, const std::string& idNumber) = 0;
    // Minutes until the next heartbeat: always 1.
    virtual Engine::Promise<float> StartHeartBeat() = 0;
};

}  // namespace Brevant::Support::RemoteRequest
