/*
 * Builds Photoshop files in memory from a plain description, so that the reader can be tested
 * without stored samples. WritePsd emits the header, two empty sections, the layer section and a
 * zeroed merged image; LayerSection assembles the layers from ChannelData and PackBitsRow. Lengths
 * precede their content in the format, so nested parts are built in their own buffers first and
 * measured afterwards. PatternLayer and SectionMarker make typical layers, and ReadWritten feeds
 * the result to PsdDocument.
 */
#include "platform/io/testing/PsdTestWriter.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace Engine::Testing {

namespace {

// Keeps just the low byte, which lets U16 and U32 pass shifted values unmasked. Together they
// write big-endian, as PSD requires: U16 of 0x1234 gives 12 34.
void U8(Bytes& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
}
void U16(Bytes& out, std::uint32_t v) {
    U8(out, v >> 8);
    U8(out, v);
}
void U32(Bytes& out, std::uint32_t v) {
    U16(out, v >> 16);
    U16(out, v);
}
void Text(Bytes& out, std::string_view s) {
    for (char c : s) out.push_back(static_cast<std::uint8_t>(c));  // insert() trips a false g++ 12 warning
}
void Append(Bytes& out, const Bytes& more) {
    out.insert(out.end(), more.begin(), more.end());
}

// Expects valid UTF-8 and does not check it; the bound in the inner loop only keeps a cut-off last
// sequence from being read past the end.
std::u16string Utf8ToUtf16(std::string_view s) {
    std::u16string out;
    for (std::size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        char32_t cp;
        int extra;
        if (c < 0x80)
            cp = c, extra = 0;
        else if (c < 0xE0)
            cp = c & 0x1F, extra = 1;
        else if (c < 0xF0)
            cp = c & 0x0F, extra = 2;
        else
            cp = c & 0x07, extra = 3;
        for (int k = 1; k <= extra && i + k < s.size(); ++k) cp = (cp << 6) | (s[i + k] & 0x3F);
        i += extra + 1;
        if (cp >= 0x10000) {
            // Code points above 0xFFFF become a surrogate pair: U+1F600 leaves 0xF600, giving D83D
            // and DE00.
            cp -= 0x10000;
            out += char16_t(0xD800 + (cp >> 10));
            out += char16_t(0xDC00 + (cp & 0x3FF));
        } else {
            out += char16_t(cp);
        }
    }
    return out;
}

Bytes ChannelData(const PsdTestLayer& layer, const PsdTestChannel& ch) {
    Bytes out;
    U16(out, static_cast<std::uint16_t>(ch.compression));
    // A given payload replaces the encoded plane and is written as is after the compression code,
    // so a test can supply data that does not match the layer's size.
    if (ch.payload) {
        Append(out, *ch.payload);
        return out;
    }
    const std::size_t w = std::size_t(layer.right - layer.left);
    const std::size_t h = std::size_t(layer.bottom - layer.top);
    if (ch.compression == PsdCompression::Rle) {
        // The format puts the 16-bit lengths of the rows before the first row, so the rows must be
        // packed before anything is written.
        std::vector<Bytes> rows;
        for (std::size_t y = 0; y < h; ++y) rows.push_back(PackBitsRow(ByteSpan(ch.plane).subspan(y * w, w)));
        for (const auto& row : rows) U16(out, static_cast<std::uint32_t>(row.size()));
        for (const auto& row : rows) Append(out, row);
    } else {
        Append(out, ch.plane);
    }
    return out;
}

Bytes LayerSection(const PsdTestDocument& doc) {
    // Layer records come before the channel images in the file, but are filled in the same pass,
    // so the two grow in separate buffers. Both follow the same layer and channel order, which is
    // how a reader matches them.
    Bytes records;
    Bytes images;
    for (const auto& layer : doc.layers) {
        U32(records, static_cast<std::uint32_t>(layer.top));
        U32(records, static_cast<std::uint32_t>(layer.left));
        U32(records, static_cast<std::uint32_t>(layer.bottom));
        U32(records, static_cast<std::uint32_t>(layer.right));
        U16(records, static_cast<std::uint32_t>(layer.channels.size()));
        for (const auto& ch : layer.channels) {
            Bytes data = ChannelData(layer, ch);
            U16(records, static_cast<std::uint16_t>(ch.id));
            // The size includes the two-byte compression code that ChannelData puts first.
            U32(records, static_cast<std::uint32_t>(data.size()));
            Append(images, data);
        }
        Text(records, "8BIMnorm");
        U8(records, layer.opacity);
        U8(records, 0);
        // Bit 0x02 of the layer flags means hidden.
        U8(records, layer.hidden ? 0x02 : 0x00);
        U8(records, 0);

        Bytes extra;
        U32(extra, 0);  // no mask
        U32(extra, 0);  // no blending ranges
        std::string shortName = layer.shortName.empty() ? layer.name : layer.shortName;
        // The name is a Pascal string whose length is a single byte, hence the cut at 255. The 8
        // bytes before it keep the padding aligned: "Layer" takes 1 + 5 bytes and gets 2 zeros.
        shortName.resize(std::min<std::size_t>(shortName.size(), 255));
        U8(extra, static_cast<std::uint32_t>(shortName.size()));
        Text(extra, shortName);
        while (extra.size() % 4 != 0) U8(extra, 0);
        if (layer.unicodeName) {
            std::u16string units = Utf8ToUtf16(layer.name);
            Bytes block;
            // Counts UTF-16 units, not characters, so an emoji outside the basic plane counts as
            // two. Three units make 4 + 6 = 10 bytes, padded to 12.
            U32(block, static_cast<std::uint32_t>(units.size()));
            for (char16_t u : units) U16(block, u);
            while (block.size() % 4 != 0) U8(block, 0);
            Text(extra, "8BIMluni");
            U32(extra, static_cast<std::uint32_t>(block.size()));
            Append(extra, block);
        }
        if (layer.section != 0) {
            Text(extra, "8BIMlsct");
            U32(extra, 4);
            U32(extra, layer.section);
        }
        U32(records, static_cast<std::uint32_t>(extra.size()));
        Append(records, extra);
    }
    Bytes info;
    const auto count = static_cast<std::int16_t>(doc.layers.size());
    // A negative count tells readers that the first alpha channel holds the merged image's
    // transparency; two layers are then stored as 0xFFFE.
    U16(info, static_cast<std::uint16_t>(doc.negativeLayerCount ? -count : count));
    Append(info, records);
    Append(info, images);
    // Padding to an even size comes before the length is written below, so the length includes it.
    if (info.size() % 2 != 0) U8(info, 0);

    Bytes section;
    U32(section, static_cast<std::uint32_t>(info.size()));
    Append(section, info);
    U32(section, 0);  // no global layer mask
    return section;
}

}  // namespace

// A test can recompute an expected sample from its position: x 1, y 2, channel 1, seed 0 gives 7 +
// 26 + 50 = 83. Horizontal neighbours differ by 7 modulo 256, so pattern rows contain no repeated
// runs.
std::uint8_t PatternValue(int x, int y, int channel, int seed) {
    return static_cast<std::uint8_t>((x * 7 + y * 13 + channel * 50 + seed) & 0xFF);
}

PsdTestLayer PatternLayer(std::string name, std::int32_t left, std::int32_t top, std::int32_t width,
                          std::int32_t height, bool alpha, PsdCompression compression, int seed) {
    PsdTestLayer layer;
    layer.name = std::move(name);
    layer.left = left;
    layer.top = top;
    layer.right = left + width;
    layer.bottom = top + height;
    const int count = alpha ? 4 : 3;
    for (int k = 0; k < count; ++k) {
        PsdTestChannel ch;
        // Ids 0 to 2 are the colour channels and -1 is the transparency channel.
        ch.id = static_cast<std::int16_t>(k == 3 ? -1 : k);
        ch.compression = compression;
        ch.plane.resize(std::size_t(width) * std::size_t(height));
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x)
                ch.plane[std::size_t(y * width + x)] = PatternValue(x, y, k, seed);
        }
        layer.channels.push_back(std::move(ch));
    }
    return layer;
}

// Runs of three or more equal bytes are repeated, the rest copied literally.
Bytes PackBitsRow(ByteSpan row) {
    // Example: 5 5 5 1 2 becomes FE 05 for the run, then 01 01 02 for the two literals.
    Bytes out;
    std::size_t i = 0;
    while (i < row.size()) {
        std::size_t run = 1;
        while (i + run < row.size() && run < 128 && row[i + run] == row[i]) ++run;
        if (run >= 3) {
            // The header is 1 - run as a signed byte: 3 gives 0xFE and 128 gives 0x81, so the
            // no-op value 0x80 does not occur.
            U8(out, static_cast<std::uint8_t>(1 - int(run)));
            U8(out, row[i]);
            i += run;
            continue;
        }
        std::size_t start = i;
        std::size_t n = 0;
        while (i < row.size() && n < 128) {
            // Stops the literal where three equal bytes begin. This cannot happen on the first
            // step, because the run test above just failed there, so n is at least 1 and n - 1
            // does not wrap.
            if (i + 2 < row.size() && row[i] == row[i + 1] && row[i] == row[i + 2]) break;
            ++i, ++n;
        }
        U8(out, static_cast<std::uint32_t>(n - 1));
        out.insert(out.end(), row.begin() + static_cast<std::ptrdiff_t>(start),
                   row.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return out;
}

std::size_t LayerSectionEnd(const PsdTestDocument& doc) {
    // The 26-byte header, two empty section lengths and the layer section's own length field. It
    // must stay in step with WritePsd, where the merged image starts at this offset.
    return 26 + 4 + 4 + 4 + LayerSection(doc).size();
}

Bytes WritePsd(const PsdTestDocument& doc) {
    Bytes out;
    Text(out, "8BPS");
    U16(out, doc.version);
    // Reserved header bytes, which must be zero.
    for (int i = 0; i < 6; ++i) U8(out, 0);
    U16(out, doc.channels);
    U32(out, doc.height);
    U32(out, doc.width);
    U16(out, doc.depth);
    U16(out, doc.colorMode);
    U32(out, 0);  // colour mode data
    U32(out, 0);  // image resources
    Bytes section = LayerSection(doc);
    U32(out, static_cast<std::uint32_t>(section.size()));
    Append(out, section);
    // Merged image: raw, all zero.
    U16(out, 0);
    // A depth of 1 would divide to 0, so at least one byte is used; a depth of 16 gives 2.
    const std::size_t bytesPerSample = std::max<std::size_t>(1, doc.depth / 8);
    out.resize(out.size() + std::size_t(doc.width) * doc.height * doc.channels * bytesPerSample, 0);
    return out;
}

PsdTestLayer SectionMarker(std::string name, std::uint32_t section, bool hidden) {
    PsdTestLayer layer;
    layer.name = std::move(name);
    layer.section = section;
    layer.hidden = hidden;
    return layer;
}

PsdDocument ReadWritten(const PsdTestDocument& doc) {
    auto read = PsdDocument::Read(WritePsd(doc));
    EXPECT_TRUE(read.Ok()) << read.ErrorText();
    // The expectation above records a failure without stopping the test, so an empty document is
    // returned instead of reading a missing value.
    return read.Ok() ? std::move(read).Value() : PsdDocument();
}

}  // namespace Engine::Testing
