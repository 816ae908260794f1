#pragma once

#include <string_view>

#include "platform/core/Result.h"
#include "platform/device/UrlOpener.h"

namespace Brevant::Defined {

// The one way a URL from a record (a bill, a shopping link) leaves the game: through the
// platform's opener, which takes absolute http and https addresses only.
inline Engine::Status OpenRecordUrl(std::string_view url,
                                    Engine::UrlOpener& opener = Engine::UrlOpener::Shared()) {
    return opener.Open(url);
}

}  // namespace Brevant::Defined
