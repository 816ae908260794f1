#pragma once

#include <cstdint>
#include <vector>

#include "definitions/defined/Mail.h"
#include "platform/di/Promise.h"
#include "platform/reflection/Type.h"

namespace Brevant::Defined::Interfaces {

// The server's clock and holiday calendar (answered by the REST client).
class IServerTimeApi {
    ENGINE_TYPE(IServerTimeApi)
    virtual ~IServerTimeApi() = default;
    // The server's current time, Unix milliseconds.
    virtual Engine::Promise<std::int64_t> QueryTime() = 0;
    virtual Engine::Promise<std::vector<HolidayInfo>> QueryHoliday() = 0;
};

}  // namespace Brevant::Defined::Interfaces
