#pragma once

// A small PSD (version 1) writer for tests: builds documents in memory, with
// hooks to damage them.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/io/Bytes.h"
#include "platform/io/PsdDocument.h"

namespace Engine::Testing {

enum class PsdCompression : std::uint16_t { Raw = 0, Rle = 1, Zip = 2 };

struct PsdTestChannel {
    std::int16_t id = 0;  // 0 red, 1 green, 2 blue, -1 transparency, -2 mask
    Bytes plane;          // width x height bytes, rows top to bottom
    PsdCompression compression = PsdCompression::Raw;
    std::optional<Bytes> payload;  // written instead of the encoded plane (after the compression tag)
};

struct PsdTestLayer {
    std::string name;  // written as the Unicode name (UTF-8 in, UTF-16 out)
    bool unicodeName = true;
    std::string shortName;  // the Pascal name; `name` when empty
    std::int32_t top = 0, left = 0, bottom = 0, right = 0;
    std::uint8_t opacity = 255;
    bool hidden = false;
    std::uint32_t section = 0;  // 1 open folder, 2 closed folder, 3 folder end marker
    std::vector<PsdTestChannel> channels;
};

struct PsdTestDocument {
    std::uint32_t width = 16;
    std::uint32_t height = 8;
    std::uint16_t depth = 8;
    std::uint16_t colorMode = 3;  // RGB
    std::uint16_t channels = 3;
    std::uint16_t version = 1;
    bool negativeLayerCount = false;
    std::vector<PsdTestLayer> layers;  // bottom-most first
};

// A layer with R, G, B (and A when `alpha`) planes filled by a pattern that tells
// every pixel and channel apart: value = (x * 7 + y * 13 + channel * 50 + seed) & 0xFF.
PsdTestLayer PatternLayer(std::string name, std::int32_t left, std::int32_t top, std::int32_t width,
                          std::int32_t height, bool alpha, PsdCompression compression, int seed = 0);
std::uint8_t PatternValue(int x, int y, int channel, int seed);

// A pixel-less folder marker layer (section 1 open, 2 closed, 3 end of folder).
PsdTestLayer SectionMarker(std::string name, std::uint32_t section, bool hidden = false);

Bytes PackBitsRow(ByteSpan row);
Bytes WritePsd(const PsdTestDocument& doc);

// Offset where the layer and mask information section ends (for truncation tests).
std::size_t LayerSectionEnd(const PsdTestDocument& doc);

// Writes and reads the document back; a read failure fails the test and gives an empty document.
PsdDocument ReadWritten(const PsdTestDocument& doc);

}  // namespace Engine::Testing
