#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Math.h"

namespace Engine {

class Texture2D;

// The off-screen picture the renderer draws into: RGBA8, straight alpha, rows bottom to top
// (row 0 is the bottom of the screen, as screen points and textures count).
//
// Every write through this interface gives the picture a new stamp, unique in the process, so
// that a renderer can tell whether the pixels are still the ones it left (and redraw only what
// changed) or were written by someone else (and redraw everything).
class Framebuffer {
public:
    Framebuffer() = default;
    Framebuffer(int width, int height) { Resize(width, height); }

    // Sizes below 1 are raised to 1. The content is cleared to black.
    void Resize(int width, int height);
    void Clear(Color32 color);
    // Fills the pixels of [x0, x1) x [y0, y1) (clamped to the picture).
    void FillRect(int x0, int y0, int x1, int y1, Color32 color);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Out-of-range reads give transparent black; out-of-range writes are ignored.
    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 c);
    Color32* Row(int y) { return MutablePixels() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_); }
    const Color32* Row(int y) const {
        return pixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
    }
    const std::vector<Color32>& Pixels() const { return pixels_; }
    // Every row, bottom first, for writing: stamps the picture.
    Color32* MutablePixels() {
        Touch();
        return pixels_.data();
    }
    // Changes on every write; two pictures with one stamp hold the same pixels.
    std::uint64_t Stamp() const { return stamp_; }

    // Sets `count` pixels from `first` to one colour (whole vector stores, unlike std::fill on
    // the four-byte struct).
    static void Fill(Color32* first, std::size_t count, Color32 color);

    // A copy of the pixel rectangle (x, y from the bottom-left, w x h) as a texture; the part
    // outside the picture reads transparent black. Null for an empty size.
    std::shared_ptr<Texture2D> ReadPixels(int x, int y, int w, int h) const;
    std::shared_ptr<Texture2D> ToTexture() const { return ReadPixels(0, 0, width_, height_); }

private:
    void Touch();

    int width_ = 0;
    int height_ = 0;
    std::vector<Color32> pixels_;
    std::uint64_t stamp_ = 0;
};

}  // namespace Engine
