/*
 * Decodes PNG bytes into tightly packed RGBA rows through SDL_image. DecodePng reads the size
 * straight from the header and refuses empty or oversized pictures before SDL gets the bytes; the
 * loaded surface is then converted to one pixel format and copied out.
 */
#include "platform/assets/ImageDecoder.h"

#include <cstring>
#include <string>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

namespace Engine {

namespace {

constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

std::uint32_t Be32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 |
           std::uint32_t(p[3]);
}

}  // namespace

Result<DecodedImage> DecodePng(ByteSpan bytes) {
    // The signature, then the IHDR chunk: its size is known before the decoder allocates.
    if (bytes.size() < 33 || std::memcmp(bytes.data(), kPngSignature, 8) != 0) return Error("not a PNG file");
    // The 33-byte minimum covers the signature (8) and the whole header chunk (4 length, 4 type,
    // 13 data, 4 checksum), so the reads at 12, 16 and 20 stay inside the input.
    if (std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) return Error("PNG file has no header chunk");
    const std::uint32_t width = Be32(bytes.data() + 16);
    const std::uint32_t height = Be32(bytes.data() + 20);
    if (width == 0 || height == 0) return Error("PNG picture is empty");
    if (width > kMaxImageSide || height > kMaxImageSide) {
        return Error("PNG picture of " + std::to_string(width) + "x" + std::to_string(height) +
                     " is larger than " + std::to_string(kMaxImageSide) + " per side");
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return Error(std::string("PNG cannot be read: ") + SDL_GetError());
    // The argument 1 makes SDL_image close rw, also when the load fails, so it must not be closed
    // again here.
    SDL_Surface* loaded = IMG_LoadTyped_RW(rw, 1, "PNG");
    if (!loaded) return Error(std::string("PNG is damaged: ") + IMG_GetError());
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return Error(std::string("PNG cannot be converted: ") + SDL_GetError());

    DecodedImage image;
    image.width = rgba->w;
    image.height = rgba->h;
    const std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
    image.pixels.resize(row * static_cast<std::size_t>(rgba->h));
    if (SDL_LockSurface(rgba) == 0) {
        // Rows are copied one at a time because a surface's pitch can be larger than width * 4.
        for (int y = 0; y < rgba->h; ++y) {
            std::memcpy(
                image.pixels.data() + row * static_cast<std::size_t>(y),
                static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(rgba->pitch) * y,
                row);
        }
        SDL_UnlockSurface(rgba);
    }
    SDL_FreeSurface(rgba);
    return image;
}

}  // namespace Engine
