#include "platform/render/Framebuffer.h"

#include <algorithm>

#include "platform/ui/Texture2D.h"

namespace Engine {

void Framebuffer::Resize(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_),
                   Color32{0, 0, 0, 255});
}

void Framebuffer::Clear(Color32 color) {
    std::fill(pixels_.begin(), pixels_.end(), color);
}

void Framebuffer::FillRect(int x0, int y0, int x1, int y1, Color32 color) {
    x0 = std::max(0, x0);
    y0 = std::max(0, y0);
    x1 = std::min(width_, x1);
    y1 = std::min(height_, y1);
    for (int y = y0; y < y1; ++y) std::fill(Row(y) + x0, Row(y) + std::max(x0, x1), color);
}

Color32 Framebuffer::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    return Row(y)[x];
}

void Framebuffer::SetPixel(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    Row(y)[x] = c;
}

std::shared_ptr<Texture2D> Framebuffer::ReadPixels(int x, int y, int w, int h) const {
    if (w <= 0 || h <= 0) return nullptr;
    auto texture = std::make_shared<Texture2D>(w, h, "ScreenCapture");
    std::vector<Color32> out(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int row = 0; row < h; ++row) {
        for (int col = 0; col < w; ++col) {
            out[static_cast<std::size_t>(row) * static_cast<std::size_t>(w) + static_cast<std::size_t>(col)] =
                GetPixel(x + col, y + row);
        }
    }
    texture->SetPixels(std::move(out));
    return texture;
}

}  // namespace Engine
