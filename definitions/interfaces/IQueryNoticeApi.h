/*
 * A pure interface through which a caller asks for notices and receives them later, as one list,
 * through a promise.
 */
#pragma once

#include <vector>

#include "definitions/defined/Mail.h"
#include "platform/di/Promise.h"
#include "platform/reflection/Type.h"

namespace Brevant::Defined::Interfaces {

// The publisher's notices.
class IQueryNoticeApi {
    ENGINE_TYPE(IQueryNoticeApi)
    virtual ~IQueryNoticeApi() = default;
    virtual Engine::Promise<std::vector<Notice>> QueryNotices() = 0;
};

}  // namespace Brevant::Defined::Interfaces
