#pragma once

#include <string_view>

#include "platform/core/Result.h"

namespace Engine {
class UrlOpener;
}

namespace Brevant::Config {

// Addresses from the remote configuration and the event settings (update URL, agreement and
// privacy links, player groups, shopping and bill links) are outside data: they go to the
// platform's URL opener and nowhere else, which refuses anything but plain http(s) addresses
// (javascript:, file:, intent: ...). An empty link is refused too.
Engine::Status OpenRemoteLink(Engine::UrlOpener& opener, std::string_view url);

}  // namespace Brevant::Config
