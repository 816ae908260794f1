/*
 * Stores a picture as one flat array, pixel (x, y) at index y * width + x, and samples it. Both
 * ways of sampling end in GetPixel, whose clamp keeps the index inside the array. SetPixel and
 * SetPixels raise the version only when they really write, so a refused call leaves it unchanged.
 */
#include "platform/ui/Texture2D.h"

#include <algorithm>
#include <cmath>

namespace Engine {

// Sizes below 1 become 1, so the array has at least one pixel and the clamps in GetPixel have a
// valid range. pixels_ is sized from width_ and height_, which must stay declared before it.
Texture2D::Texture2D(int width, int height, std::string name)
    : width_(std::max(1, width)), height_(std::max(1, height)), name_(std::move(name)),
      pixels_(static_cast<std::size_t>(width_) * height_, Color32{255, 255, 255, 255}) {}

std::shared_ptr<Texture2D> Texture2D::Create(int width, int height, Color32 fill, std::string name) {
    auto t = std::make_shared<Texture2D>(width, height, std::move(name));
    std::fill(t->pixels_.begin(), t->pixels_.end(), fill);
    return t;
}

const std::shared_ptr<Texture2D>& Texture2D::WhiteTexture() {
    static const std::shared_ptr<Texture2D> white = Create(4, 4, {255, 255, 255, 255}, "white");
    return white;
}

Color32 Texture2D::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

void Texture2D::SetPixel(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<std::size_t>(y) * width_ + x] = c;
    ++version_;
}

bool Texture2D::SetPixels(std::vector<Color32> pixels) {
    if (pixels.size() != pixels_.size()) return false;
    pixels_ = std::move(pixels);
    ++version_;
    return true;
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
    // In C++ -1 % 4 is -1, so Repeat adds n and takes the remainder again: column -1 of 4 becomes
    // 3.
    auto wrap = [this](int i, int n) {
        if (wrapMode == TextureWrapMode::Repeat) return ((i % n) + n) % n;
        return std::clamp(i, 0, n - 1);
    };
    // Pixel centres lie at half steps: with width 4, u = 0.5 gives fx = 1.5, so columns 1 and 2
    // blend equally, while Point undoes the shift and picks column 2.
    const float fx = u * width_ - 0.5f, fy = v * height_ - 0.5f;
    if (filterMode == FilterMode::Point) {
        return GetPixel(wrap(static_cast<int>(std::floor(fx + 0.5f)), width_),
                        wrap(static_cast<int>(std::floor(fy + 0.5f)), height_))
            .ToColor();
    }
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - x0, ty = fy - y0;
    const Color c00 = GetPixel(wrap(x0, width_), wrap(y0, height_)).ToColor();
    const Color c10 = GetPixel(wrap(x0 + 1, width_), wrap(y0, height_)).ToColor();
    const Color c01 = GetPixel(wrap(x0, width_), wrap(y0 + 1, height_)).ToColor();
    const Color c11 = GetPixel(wrap(x0 + 1, width_), wrap(y0 + 1, height_)).ToColor();
    return LerpUnclamped(LerpUnclamped(c00, c10, tx), LerpUnclamped(c01, c11, tx), ty);
}

}  // namespace Engine
