#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

// One layer of a PSD document, as PsdDocument reads it.
struct PsdLayer {
    std::string name;  // UTF-8: the Unicode name when the file has one, else the short name
    // Box in document pixels: top-left origin, y downwards. May reach outside the canvas.
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    bool visible = true;
    float opacity = 1.0f;  // 0 to 1
    bool isGroup = false;  // a layer folder; its layers are in `children`
    // Pixels of an 8-bit RGB document's layer: `channelCount` (3 = R,G,B or
    // 4 = R,G,B,A) bytes per pixel, rows from top to bottom. Empty when the layer
    // has none (groups, empty layers, or data that could not be used).
    int channelCount = 0;
    std::vector<std::uint8_t> pixels;
    std::vector<PsdLayer> children;  // bottom-most first, as in the file

    bool HasPixels() const { return !pixels.empty(); }
};

}  // namespace Engine
