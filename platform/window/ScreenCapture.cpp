/*
 * Static entry points for reading the screen: pixels and screenshots come from the current
 * GameView's framebuffer, while encoding needs no view.
 */
#include "platform/window/ScreenCapture.h"

#include "platform/render/PngCodec.h"
#include "platform/ui/Texture2D.h"
#include "platform/window/GameView.h"

namespace Engine {

Result<std::shared_ptr<Texture2D>> ScreenCapture::ReadPixels(Rect screenRect) {
    GameView* view = GameView::Current();
    if (!view) return Error("no game view is drawing the screen");
    // The size is truncated before it is tested, so a width of 20.7 reads 20 columns, while 0.5
    // becomes 0 and fails.
    const int w = static_cast<int>(screenRect.width), h = static_cast<int>(screenRect.height);
    if (w < 1 || h < 1) return Error("capture rectangle smaller than a pixel");
    return view->Frame().ReadPixels(static_cast<int>(screenRect.x), static_cast<int>(screenRect.y), w, h);
}

Status ScreenCapture::CaptureScreenshot(const std::filesystem::path& path) {
    GameView* view = GameView::Current();
    if (!view) return Error("no game view is drawing the screen");
    return view->SaveScreenshot(path);
}

Result<std::vector<std::uint8_t>> ScreenCapture::EncodeToPNG(const Texture2D& texture) {
    return Png::Encode(texture);
}

}  // namespace Engine
