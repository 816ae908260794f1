#pragma once

#include "platform/reflection/Type.h"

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
