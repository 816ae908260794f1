#pragma once

#include <cstdint>

#include "platform/core/Result.h"
#include "platform/io/Bytes.h"

namespace Engine {

// Pixels of a decoded picture: RGBA, 8 bits per channel, rows from the top, no padding.
struct DecodedImage {
    int width = 0;
    int height = 0;
    Bytes pixels;  // width * height * 4 bytes
};

// The largest picture accepted, per side; checked in the header before anything is decoded.
inline constexpr int kMaxImageSide = 8192;

// Decodes a PNG file (any colour type and depth; palette, grey and alpha become RGBA8).
// Anything else, a damaged file or a picture larger than kMaxImageSide is an Error.
Result<DecodedImage> DecodePng(ByteSpan bytes);

}  // namespace Engine
