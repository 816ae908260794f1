#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace Engine {

enum class FilterMode { Point, Bilinear };
enum class TextureWrapMode { Clamp, Repeat };

// An RGBA8 picture in memory: rows bottom to top (row 0 is the bottom, as UV v = 0), straight
// alpha. Shared by sprites and graphics through std::shared_ptr; loading files is the asset
// system's. `Name()` is its asset key (or any label).
class Texture2D {
public:
    Texture2D(int width, int height, std::string name = {});

    // A width x height picture filled with one colour.
    static std::shared_ptr<Texture2D> Create(int width, int height, Color32 fill = {255, 255, 255, 255},
                                             std::string name = {});
    // The shared 4 x 4 white picture drawn when a graphic has no texture.
    static const std::shared_ptr<Texture2D>& WhiteTexture();

    int Width() const { return width_; }
    int Height() const { return height_; }
    Vector2 Size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Out-of-range coordinates are clamped (reads) or ignored (writes).
    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 c);
    // Bilinear (or nearest with Point) sample at normalised uv, wrapping per TextureWrapMode.
    Color GetPixelBilinear(float u, float v) const;
    // Replaces every pixel; refused (false) when the count does not match.
    bool SetPixels(std::vector<Color32> pixels);
    const std::vector<Color32>& Pixels() const { return pixels_; }
    // Rows bottom to top, 4 bytes per pixel.
    const std::uint8_t* Data() const { return reinterpret_cast<const std::uint8_t*>(pixels_.data()); }
    // Bumped whenever pixels are written (the renderer redraws what samples a changed picture).
    std::uint64_t Version() const { return version_; }

    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Clamp;

private:
    int width_;
    int height_;
    std::string name_;
    std::vector<Color32> pixels_;
    std::uint64_t version_ = 0;
};

static_assert(sizeof(Color32) == 4, "pixels are packed RGBA8");

}  // namespace Engine
