/*
 * Passes a link on to the URL opener and returns its status.
 */
#include "config/RemoteLinks.h"

#include "platform/device/UrlOpener.h"

namespace Brevant::Config {

Engine::Status OpenRemoteLink(Engine::UrlOpener& opener, std::string_view url) {
    return opener.Open(url);
}

}  // namespace Brevant::Config
