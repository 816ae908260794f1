#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/core/Rect.h"
#include "platform/core/Result.h"

namespace Engine {

class Texture2D;

// Reading back what was drawn. The screen is complete once the frame's Render phase ran, so
// a routine reads it after `co_await Wait::EndOfFrame()`.
class ScreenCapture {
public:
    // The pixels of a screen rectangle (pixels, origin bottom-left; position and size truncated
    // to whole pixels) as a new RGBA8 texture; the part outside the screen reads transparent.
    // Fails when no game view draws or the size is below one pixel.
    static Result<std::shared_ptr<Texture2D>> ReadPixels(Rect screenRect);
    // The whole screen as a PNG file.
    static Status CaptureScreenshot(const std::filesystem::path& path);
    static Result<std::vector<std::uint8_t>> EncodeToPNG(const Texture2D& texture);
};

}  // namespace Engine
