/*
 * Implements the writes and reads of a pixel picture stored as one row-major vector. Writers take
 * a new stamp through Touch before they change pixels, while reads and calls that change nothing
 * leave the stamp alone. Resize and the fills share this path, and ReadPixels copies through the
 * bounds-checked GetPixel.
 */
#include "platform/render/Framebuffer.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "platform/ui/Texture2D.h"

namespace Engine {

void Framebuffer::Touch() {
    // One counter serves all pictures. Adding 1 makes the first stamp 1, so 0 is left to a picture
    // never written. Relaxed order is enough because only uniqueness matters.
    static std::atomic<std::uint64_t> next{0};
    stamp_ = next.fetch_add(1, std::memory_order_relaxed) + 1;
}

void Framebuffer::Resize(int width, int height) {
    Touch();
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_),
                   Color32{0, 0, 0, 255});
}

void Framebuffer::Fill(Color32* first, std::size_t count, Color32 color) {
    constexpr std::size_t kChunk = 16;
    Color32 pattern[kChunk];
    for (Color32& c : pattern) c = color;
    std::size_t i = 0;
    // Copies blocks of 16 and leaves the rest to the next loop: 37 pixels are two blocks and five
    // singles.
    for (; i + kChunk <= count; i += kChunk) std::memcpy(static_cast<void*>(first + i), pattern, sizeof pattern);
    for (; i < count; ++i) first[i] = color;
}

void Framebuffer::Clear(Color32 color) {
    Touch();
    Fill(pixels_.data(), pixels_.size(), color);
}

void Framebuffer::FillRect(int x0, int y0, int x1, int y1, Color32 color) {
    x0 = std::max(0, x0);
    y0 = std::max(0, y0);
    x1 = std::min(width_, x1);
    y1 = std::min(height_, y1);
    // Tested before Touch, so a rectangle wholly outside does not cost a renderer its kept frame.
    if (x1 <= x0 || y1 <= y0) return;
    Touch();
    for (int y = y0; y < y1; ++y) {
        Color32* row = pixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
        Fill(row + x0, static_cast<std::size_t>(x1 - x0), color);
    }
}

Color32 Framebuffer::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    // In a const method this picks the const Row, which does not stamp.
    return Row(y)[x];
}

void Framebuffer::SetPixel(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    Touch();
    pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] = c;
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
