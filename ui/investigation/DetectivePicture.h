#pragma once

// A detective's picture on an investigation screen. A picture the content lacks is one error
// naming the detective and the picture; the screen shows on without it.

#include <string>

#include "platform/core/Event.h"

namespace TK::Addressable {
class UIAddressableImage;
}
namespace Brevant::Config {
class DetectiveConfig;
}

namespace Brevant::UI::Investigation {

// Loads `picture` of `detective` into `image` (nothing without an image); `failed` holds the
// watch for the image's owner, replacing the one of its last picture.
void LoadDetectivePicture(TK::Addressable::UIAddressableImage* image, const Config::DetectiveConfig& detective,
                          const std::string& picture, Engine::EventConnection& failed);

}  // namespace Brevant::UI::Investigation
