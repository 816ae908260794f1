/*
 * Checks PsdDocument by describing small documents in memory, serialising them with the test
 * writer and comparing what the reader returns with the description. Most tests go through
 * ReadWritten; those that need the raw bytes call WritePsd, then patch or shorten the result
 * before giving it to PsdDocument::Read. The tests separate two outcomes: damage to the file
 * structure must fail the whole read, while unusable pixel data must leave the layer in the tree
 * with a warning. Where log output matters, a LogCapture is created before the read, because it
 * has to exist when the warnings are emitted.
 */
#include "platform/io/PsdDocument.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/testing/LogCapture.h"
#include "platform/io/testing/PsdTestWriter.h"

namespace Engine {
namespace {

using Testing::PatternLayer;
using Testing::PatternValue;
using Testing::PsdCompression;
using Testing::PsdTestDocument;
using Testing::PsdTestLayer;
using Testing::ReadWritten;
using Testing::SectionMarker;
using Testing::WritePsd;

// Every pixel of the layer holds the pattern the writer put there, channels interleaved.
void ExpectPattern(const PsdLayer& layer, int channels, int seed) {
    // An ASSERT in a void helper returns from the helper only, so the calling test carries on
    // after a failure here. The size checks must stay ahead of the loops, which index pixels
    // without a bounds check.
    ASSERT_TRUE(layer.HasPixels()) << layer.name;
    ASSERT_EQ(layer.channelCount, channels);
    ASSERT_EQ(layer.pixels.size(), std::size_t(layer.width * layer.height * channels));
    for (int y = 0; y < layer.height; ++y) {
        for (int x = 0; x < layer.width; ++x) {
            for (int k = 0; k < channels; ++k) {
                // The index is row-major with the channels of a pixel side by side. In a
                // 20-pixel-wide RGBA layer, channel 2 of pixel (3, 1) is at (1 * 20 + 3) * 4 + 2 =
                // 94.
                ASSERT_EQ(layer.pixels[std::size_t((y * layer.width + x) * channels + k)],
                          PatternValue(x, y, k, seed))
                    << layer.name << " at " << x << "," << y << " channel " << k;
            }
        }
    }
}

// The three layers differ in compression, alpha and position, and each has its own pattern seed,
// so pixels delivered to the wrong layer would not match.
TEST(PsdDocumentTest, ReadsCanvasLayersAndPixels) {
    PsdTestDocument doc;
    doc.width = 64;
    doc.height = 32;
    doc.layers.push_back(PatternLayer("背景", 0, 0, 64, 32, false, PsdCompression::Raw, 1));
    // The four escaped bytes are one character beyond U+FFFF. PSD stores Unicode names as UTF-16,
    // so it takes a surrogate pair there and has to come back as the same four UTF-8 bytes.
    auto button = PatternLayer("按钮 \xF0\x9F\x98\x80", 10, 5, 20, 6, true, PsdCompression::Rle, 2);
    button.opacity = 128;
    button.hidden = true;
    doc.layers.push_back(button);
    // The box spans x from -4 to 4 and y from -2 to 2, so only its lower right quarter is on the
    // canvas. The reader must not clip it: all 8 * 4 * 3 = 96 bytes are expected.
    doc.layers.push_back(PatternLayer("Outside", -4, -2, 8, 4, false, PsdCompression::Rle, 3));

    PsdDocument psd = ReadWritten(doc);
    EXPECT_EQ(psd.Width(), 64);
    EXPECT_EQ(psd.Height(), 32);
    EXPECT_TRUE(psd.Warnings().empty());
    ASSERT_EQ(psd.Layers().size(), 3u);

    const PsdLayer& background = psd.Layers()[0];
    EXPECT_EQ(background.name, "背景");
    EXPECT_TRUE(background.visible);
    EXPECT_FLOAT_EQ(background.opacity, 1.0f);
    EXPECT_FALSE(background.isGroup);
    ExpectPattern(background, 3, 1);

    const PsdLayer& b = psd.Layers()[1];
    EXPECT_EQ(b.name, "按钮 \xF0\x9F\x98\x80");
    EXPECT_EQ((std::vector<int>{b.left, b.top, b.width, b.height}), (std::vector<int>{10, 5, 20, 6}));
    EXPECT_FALSE(b.visible);
    // The stored byte is scaled by 255, so 128 becomes about 0.502 and not exactly one half.
    EXPECT_NEAR(b.opacity, 128.0f / 255.0f, 1e-6);
    ExpectPattern(b, 4, 2);

    const PsdLayer& outside = psd.Layers()[2];
    EXPECT_EQ((std::vector<int>{outside.left, outside.top, outside.width, outside.height}),
              (std::vector<int>{-4, -2, 8, 4}));
    ExpectPattern(outside, 3, 3);
}

// A PackBits packet covers at most 128 bytes, so a 300-byte row cannot fit in one packet. A run of
// that length needs at least three, for example 128 + 128 + 44, and the decoder must join them
// without a gap.
TEST(PsdDocumentTest, RleRowsWithLongRunsAndLiterals) {
    PsdTestDocument doc;
    doc.width = 300;
    doc.height = 3;
    PsdTestLayer layer = PatternLayer("wide", 0, 0, 300, 3, false, PsdCompression::Rle);
    for (auto& ch : layer.channels) {
        // Adding the channel id gives the planes different run values, so swapped channels would
        // show up.
        std::fill_n(ch.plane.begin(), 300, std::uint8_t(ch.id + 9));  // first row: one 300-byte run
        // The third row starts at 2 * 300 = 600. Neighbouring bytes differ almost everywhere (5,
        // 1, 2, 5, 4, 5, 5, 7, ...), which leaves little to encode as runs. Values of x above 255
        // wrap in the cast. The middle row keeps its pattern.
        for (int x = 0; x < 300; ++x) ch.plane[std::size_t(600 + x)] = std::uint8_t(x % 3 == 0 ? 5 : x);
    }
    doc.layers.push_back(layer);
    PsdDocument psd = ReadWritten(doc);
    ASSERT_EQ(psd.Layers().size(), 1u);
    const PsdLayer& read = psd.Layers()[0];
    ASSERT_TRUE(read.HasPixels());
    for (int k = 0; k < 3; ++k) {
        // The writer's planes are separate and the reader's pixels are interleaved, so byte p of
        // plane k must appear at p * 3 + k. The bound 900 is 300 x 3 pixels.
        for (std::size_t p = 0; p < 900; ++p) {
            ASSERT_EQ(read.pixels[p * 3 + std::size_t(k)], layer.channels[std::size_t(k)].plane[p]) << p;
        }
    }
}

// PSD lists layers from the bottom up, so a folder's end marker (section 3) comes before its
// contents and the folder's own record comes last. Here two markers open two levels, "Inner"
// closes the nearer one around "inner child", and "Group" closes the outer one around "child A",
// "Inner" and "child B". Section types 1 and 2 are open and closed folders, and both must collect
// children.
TEST(PsdDocumentTest, FoldersBecomeLayerTrees) {
    PsdTestDocument doc;
    doc.layers = {
        SectionMarker("</Layer group>", 3), PatternLayer("child A", 0, 0, 2, 2, false, PsdCompression::Raw),
        SectionMarker("</Layer group>", 3), PatternLayer("inner child", 1, 1, 2, 2, true, PsdCompression::Rle),
        SectionMarker("Inner", 1),          PatternLayer("child B", 0, 0, 2, 2, false, PsdCompression::Raw),
        SectionMarker("Group", 2, true),    PatternLayer("Top", 0, 0, 4, 4, false, PsdCompression::Raw),
    };
    PsdDocument psd = ReadWritten(doc);
    EXPECT_TRUE(psd.Warnings().empty());
    ASSERT_EQ(psd.Layers().size(), 2u);
    const PsdLayer& group = psd.Layers()[0];
    EXPECT_EQ(group.name, "Group");
    EXPECT_TRUE(group.isGroup);
    EXPECT_FALSE(group.visible);
    EXPECT_FALSE(group.HasPixels());
    // The end markers must not show up as children themselves: two markers and four other records
    // lie below "Group", yet three children are expected because "inner child" sits one level
    // deeper.
    ASSERT_EQ(group.children.size(), 3u);
    EXPECT_EQ(group.children[0].name, "child A");
    EXPECT_EQ(group.children[1].name, "Inner");
    ASSERT_EQ(group.children[1].children.size(), 1u);
    EXPECT_EQ(group.children[1].children[0].name, "inner child");
    EXPECT_TRUE(group.children[1].children[0].HasPixels());
    EXPECT_EQ(group.children[2].name, "child B");
    EXPECT_EQ(psd.Layers()[1].name, "Top");
}

// Both kinds of imbalance occur once: a folder record with no end marker before it, and an end
// marker that no folder record closes. The first stays as a layer, and the layer after the second
// moves to the top level, giving one warning for each.
TEST(PsdDocumentTest, UnbalancedFoldersKeepEveryLayerWithAWarning) {
    PsdTestDocument doc;
    doc.layers = {SectionMarker("Lonely folder", 1), SectionMarker("</Layer group>", 3),
                  PatternLayer("orphan", 0, 0, 1, 1, false, PsdCompression::Raw)};
    Testing::LogCapture log;
    PsdDocument psd = ReadWritten(doc);
    ASSERT_EQ(psd.Layers().size(), 2u);
    EXPECT_EQ(psd.Layers()[0].name, "Lonely folder");
    EXPECT_EQ(psd.Layers()[1].name, "orphan");
    EXPECT_EQ(psd.Warnings().size(), 2u);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
}

TEST(PsdDocumentTest, ShortNameIsUsedWithoutUnicodeName) {
    PsdTestDocument doc;
    auto plain = PatternLayer("Layer 1", 0, 0, 1, 1, false, PsdCompression::Raw);
    // Without the Unicode name the expected text can come only from the short name.
    plain.unicodeName = false;
    auto latin = PatternLayer("x", 0, 0, 1, 1, false, PsdCompression::Raw);
    latin.unicodeName = false;
    // 0xE9 is a single byte outside ASCII and would not be valid UTF-8 at the end of a name, so
    // copying it unchanged would break the rule that PsdLayer::name is UTF-8.
    latin.shortName = "caf\xE9";
    auto both = PatternLayer("图层 2", 0, 0, 1, 1, false, PsdCompression::Raw);
    // The two names differ on purpose, so the check shows that the Unicode one wins.
    both.shortName = "Layer 2";
    doc.layers = {plain, latin, both};
    PsdDocument psd = ReadWritten(doc);
    ASSERT_EQ(psd.Layers().size(), 3u);
    EXPECT_EQ(psd.Layers()[0].name, "Layer 1");
    EXPECT_EQ(psd.Layers()[1].name, "caf?");  // the short name's encoding is unknown: only ASCII is kept
    EXPECT_EQ(psd.Layers()[2].name, "图层 2");
}

TEST(PsdDocumentTest, LayerWithUnusablePixelDataIsKeptWithoutPixelsAndAWarning) {
    // Builds an RLE channel: a table with a two-byte big-endian length for each row, then the
    // packed bytes. Counts {2, 2} with data {0xFD, 9, 0xFC, 9} give 00 02 00 02 FD 09 FC 09.
    // Counts here stay below 256, since the high byte is fixed at 0.
    auto rleRow = [](std::vector<std::uint8_t> counts, std::vector<std::uint8_t> data) {
        Bytes payload;
        for (auto n : counts) payload.insert(payload.end(), {0, n});
        payload.insert(payload.end(), data.begin(), data.end());
        return payload;
    };
    // The damage step is a plain function pointer, which only a lambda without captures converts
    // to. That is why the payloads below are static: the lambdas can then name them without
    // capturing.
    struct Case {
        const char* what;
        void (*damage)(PsdTestLayer&);
        const char* warning;
    };
    // The damaged layer is 4 x 2 pixels.
    static Bytes shortRaw(7, 1);
    // In PackBits a header byte above 0x80 repeats the next byte 257 - header times, so 0xFD gives
    // 4 bytes and 0xFC gives 5, one more than the layer's width.
    static Bytes longRow = rleRow({2, 2}, {0xFD, 9, 0xFC, 9});  // rows of 4 and 5 bytes
    // The second row claims 40 packed bytes when only 2 are left after the first.
    static Bytes pastEnd = rleRow({2, 40}, {0xFD, 9, 0xFD, 9});
    static Bytes badHeader = rleRow({2, 2}, {0xFD, 9, 0x05, 9});  // literal of 6 bytes, 1 present
    // Two rows need a table of 4 bytes, and this payload ends after 2.
    static Bytes noTable = Bytes{0, 2};
    const Case cases[] = {
        {"raw data one byte short", [](PsdTestLayer& l) { l.channels[1].payload = shortRaw; },
         "pixel data does not match its 4 x 2 size"},
        {"RLE row too long",
         [](PsdTestLayer& l) {
             l.channels[0].compression = PsdCompression::Rle;
             l.channels[0].payload = longRow;
         },
         "pixel data does not match its 4 x 2 size"},
        {"RLE row lengths past the data",
         [](PsdTestLayer& l) {
             l.channels[2].compression = PsdCompression::Rle;
             l.channels[2].payload = pastEnd;
         },
         "pixel data does not match its 4 x 2 size"},
        {"RLE literal past its row",
         [](PsdTestLayer& l) {
             l.channels[2].compression = PsdCompression::Rle;
             l.channels[2].payload = badHeader;
         },
         "pixel data does not match its 4 x 2 size"},
        {"RLE without row table",
         [](PsdTestLayer& l) {
             l.channels[0].compression = PsdCompression::Rle;
             l.channels[0].payload = noTable;
         },
         "pixel data does not match its 4 x 2 size"},
        {"ZIP channel",
         [](PsdTestLayer& l) {
             l.channels[0].compression = PsdCompression::Zip;
             l.channels[0].payload = Bytes{1, 2, 3};
         },
         "ZIP-compressed channels are not supported"},
        {"unknown compression",
         [](PsdTestLayer& l) { l.channels[0].compression = static_cast<PsdCompression>(7); },
         "unknown channel compression 7"},
        {"green channel missing", [](PsdTestLayer& l) { l.channels.erase(l.channels.begin() + 1); },
         "a colour channel is missing"},
    };
    // The damaged layer sits between two good ones. Channel data of successive layers is stored
    // back to back, so "above" reads correctly only if the reader still steps over the damaged
    // channels by their stated lengths.
    for (const auto& c : cases) {
        PsdTestDocument doc;
        doc.layers.push_back(PatternLayer("below", 0, 0, 3, 3, false, PsdCompression::Rle, 4));
        PsdTestLayer damaged = PatternLayer("损坏", 2, 1, 4, 2, false, PsdCompression::Raw);
        c.damage(damaged);
        doc.layers.push_back(damaged);
        doc.layers.push_back(PatternLayer("above", 1, 1, 2, 2, true, PsdCompression::Raw, 5));

        Testing::LogCapture log;
        PsdDocument psd = ReadWritten(doc);
        ASSERT_EQ(psd.Layers().size(), 3u) << c.what;
        const PsdLayer& kept = psd.Layers()[1];
        EXPECT_FALSE(kept.HasPixels()) << c.what;
        EXPECT_EQ(kept.channelCount, 0) << c.what;
        EXPECT_EQ((std::vector<int>{kept.left, kept.top, kept.width, kept.height}),
                  (std::vector<int>{2, 1, 4, 2}))
            << c.what;
        ExpectPattern(psd.Layers()[0], 3, 4);
        ExpectPattern(psd.Layers()[2], 4, 5);
        // One unusable channel must cost the layer all its pixels but produce a single warning,
        // not one per channel.
        ASSERT_EQ(psd.Warnings().size(), 1u) << c.what;
        // The layer number counts from 0 in file order, so the middle layer is 1.
        EXPECT_EQ(psd.Warnings()[0], std::string("PSD layer 1 \"损坏\": ") + c.warning + ", layer skipped")
            << c.what;
        ASSERT_EQ(log.Lines().size(), 1u) << c.what;
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
        EXPECT_EQ(log.Lines()[0].message, psd.Warnings()[0]);
    }
}

TEST(PsdDocumentTest, OtherColourFormatsGiveLayerBoxesWithoutPixels) {
    // The pairs are 16-bit RGB, 8-bit CMYK and 8-bit greyscale. Only the first pair spells out its
    // type, and the element type of the list is deduced from it.
    for (auto [depth, mode] : {std::pair<std::uint16_t, std::uint16_t>{16, 3}, {8, 4}, {8, 1}}) {
        PsdTestDocument doc;
        doc.depth = depth;
        doc.colorMode = mode;
        doc.layers.push_back(PatternLayer("a", 0, 0, 2, 2, false, PsdCompression::Raw));
        doc.layers.push_back(PatternLayer("b", 0, 0, 2, 2, false, PsdCompression::Raw));
        Testing::LogCapture log;
        PsdDocument psd = ReadWritten(doc);
        ASSERT_EQ(psd.Layers().size(), 2u);
        EXPECT_FALSE(psd.Layers()[0].HasPixels());
        EXPECT_EQ(psd.Layers()[1].width, 2);
        // The colour format belongs to the document, so two layers still give one warning.
        EXPECT_EQ(psd.Warnings().size(), 1u) << depth << "/" << mode;
    }
}

TEST(PsdDocumentTest, DamagedFilesAreClearErrors) {
    PsdTestDocument good;
    good.layers.push_back(PatternLayer("a", 0, 0, 4, 4, true, PsdCompression::Rle));
    const Bytes valid = WritePsd(good);
    // The unpatched file must be readable, otherwise the cases below could fail for a reason
    // unrelated to their patch.
    ASSERT_TRUE(PsdDocument::Read(valid).Ok());

    // Overwrites bytes in place and keeps the length, so the offsets of everything else stay
    // valid. The patch must fit inside the file.
    auto patched = [&](std::size_t offset, std::vector<std::uint8_t> bytes) {
        Bytes copy = valid;
        std::copy(bytes.begin(), bytes.end(), copy.begin() + static_cast<std::ptrdiff_t>(offset));
        return copy;
    };
    // Offsets in a file with one layer: header 0-25, three empty-or-sized sections, then
    // the layer info length at 34+4, the layer count at 42 and the first record at 44.
    constexpr std::size_t kRecord = 44;
    // A record starts with a 16-byte box and a 2-byte channel count, followed by 6 bytes for each
    // of the four RGBA channels (id and length): 44 + 16 + 2 + 24 = 86. Giving the layer above
    // another channel count moves this offset.
    constexpr std::size_t kBlendSignature = kRecord + 16 + 2 + 4 * 6;
    struct Case {
        const char* what;
        Bytes file;
        const char* error;  // start of the error text
    };
    // Numbers are big-endian. 0x7531 is 30001, one past the largest side of a version 1 file. The
    // box is stored as top, left, bottom, right, so 0xFFFFFFFF at record offset 12 sets the right
    // edge to -1 and the width to -1. The channel length patch skips the 2-byte id and claims
    // 0x00100000 bytes. With a count of 3, record 0 still parses and record 1 is the first to
    // fail.
    const Case cases[] = {
        {"empty", {}, "PSD file is damaged: signature"},
        {"other format", patched(0, {'G', 'I', 'F', '8'}), "not a PSD file"},
        {"large document", patched(4, {0, 2}), "PSD: large-document (PSB) files are not supported"},
        {"unknown version", patched(4, {0, 3}), "PSD: unknown file version 3"},
        {"no channels", patched(12, {0, 0}), "PSD file is damaged: 0 channels"},
        {"zero height", patched(14, {0, 0, 0, 0}), "PSD file is damaged: canvas of 16 x 0 pixels"},
        {"huge width", patched(18, {0, 0, 0x75, 0x31}), "PSD file is damaged: canvas of 30001 x 8 pixels"},
        {"odd depth", patched(22, {0, 7}), "PSD file is damaged: bit depth 7"},
        {"colour data past the end", patched(26, {0x7F, 0, 0, 0}), "PSD file is damaged: colour mode data"},
        {"more layers than records", patched(42, {0, 3}), "PSD layer record 1: PSD file is damaged"},
        {"inverted layer box", patched(kRecord + 12, {0xFF, 0xFF, 0xFF, 0xFF}),
         "PSD layer record 0: PSD file is damaged: layer box of -1 x 4 pixels"},
        {"channel longer than the data", patched(kRecord + 16 + 2 + 2, {0x00, 0x10, 0, 0}),
         "PSD layer 0: PSD file is damaged: channel image data"},
        {"bad blend signature", patched(kBlendSignature, {'X'}),
         "PSD layer record 0: PSD file is damaged: bad blend mode signature"},
    };
    for (const auto& c : cases) {
        auto read = PsdDocument::Read(c.file);
        ASSERT_FALSE(read.Ok()) << c.what;
        // Only the start is compared, so the reader may add detail after it.
        EXPECT_EQ(read.ErrorText().substr(0, std::string_view(c.error).size()), c.error)
            << c.what << ": " << read.ErrorText();
    }
}

// The document mixes folder records with RLE and raw layers, so the cuts fall inside headers,
// names, row tables and pixel data alike.
TEST(PsdDocumentTest, EveryTruncationBeforeTheImageDataIsAnError) {
    PsdTestDocument doc;
    doc.layers = {SectionMarker("</Layer group>", 3), PatternLayer("a", 0, 0, 5, 3, true, PsdCompression::Rle),
                  SectionMarker("G", 1), PatternLayer("b", 1, 1, 3, 3, false, PsdCompression::Raw)};
    const Bytes valid = WritePsd(doc);
    const std::size_t end = Testing::LayerSectionEnd(doc);
    // Makes sure that something follows the layer section; otherwise the last check would read the
    // complete file and prove nothing.
    ASSERT_LT(end, valid.size());
    for (std::size_t n = 0; n < end; ++n) {
        EXPECT_FALSE(PsdDocument::Read(ByteSpan(valid).first(n)).Ok()) << n;
    }
    // The merged image is not needed.
    EXPECT_TRUE(PsdDocument::Read(ByteSpan(valid).first(end)).Ok());
}

TEST(PsdDocumentTest, NegativeLayerCountAndRelease) {
    PsdTestDocument doc;
    // A negative count in PSD is a flag about the merged image's alpha, and its absolute value is
    // the number of layers. Two layers must therefore be read from -2.
    doc.negativeLayerCount = true;
    doc.layers = {PatternLayer("a", 0, 0, 2, 2, true, PsdCompression::Raw),
                  PatternLayer("b", 0, 0, 2, 2, true, PsdCompression::Raw)};
    PsdDocument psd = ReadWritten(doc);
    EXPECT_EQ(psd.Layers().size(), 2u);
    psd.Release();
    EXPECT_TRUE(psd.Layers().empty());
    // Release drops the layers but leaves the canvas size, here the test document's default width.
    EXPECT_EQ(psd.Width(), 16);
}

TEST(PsdDocumentTest, MissingFileIsAnError) {
    auto read = PsdDocument::ReadFile("/nonexistent/folder/ui.psd");
    ASSERT_FALSE(read.Ok());
    // The message must quote the path as it was passed in.
    EXPECT_EQ(read.ErrorText(), "cannot open PSD file \"/nonexistent/folder/ui.psd\"");
}

}  // namespace
}  // namespace Engine
