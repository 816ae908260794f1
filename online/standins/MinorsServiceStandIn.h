#pragma once

#include <functional>

#include "platform/di/Promise.h"
#include "platform/reflection/Type.h"

namespace Brevant::Support::AntiAddiction {

// The minors' service as the login processor uses it. Until the real-name rules exist this
// stand-in resolves both checks; tests script them.
class AntiAddictionService {
    ENGINE_TYPE(AntiAddictionService)
    virtual ~AntiAddictionService() = default;

    // Resolves when the player may play; rejects with a HalvoRequestException otherwise.
    virtual Engine::Promise<void> Query() { return Script ? Script() : Engine::Promise<void>::Resolved(); }
    // The same check on the stored age only.
    virtual Engine::Promise<void> CheckInternal() { return Query(); }

    std::function<Engine::Promise<void>()> Script;
};

}  // namespace Brevant::Support::AntiAddiction

namespace Brevant::Support::Share {

// The share bridge as the login processor uses it: it records the consent report and does
// nothing else until sharing exists.
class ShareApi {
    ENGINE_TYPE(ShareApi)
    virtual ~ShareApi() = default;
    virtual void UploadPrivacyPermissionStatus() { ++PrivacyReports; }
    int PrivacyReports = 0;
};

}  // namespace Brevant::Support::Share
