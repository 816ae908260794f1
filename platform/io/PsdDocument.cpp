#include "platform/io/PsdDocument.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>

#include <fmt/format.h>

#include "platform/core/EngineLog.h"
#include "platform/core/Utf16.h"

namespace Engine {

namespace {

constexpr std::int64_t kMaxSide = 30000;  // largest width or height a version 1 file may have
constexpr int kMaxChannels = 56;
constexpr std::uint8_t kHiddenFlag = 0x02;

enum class Section : std::uint32_t { None = 0, OpenFolder = 1, ClosedFolder = 2, Divider = 3 };

// Big-endian reads with bounds checks; every failure names what was being read.
class Cursor {
public:
    explicit Cursor(ByteSpan data, std::size_t base = 0) : data_(data), base_(base) {}

    std::size_t Remaining() const { return data_.size() - pos_; }
    std::size_t Offset() const { return base_ + pos_; }

    Result<std::uint8_t> U8(const char* what) {
        ENGINE_TRY(ByteSpan b, Take(1, what));
        return b[0];
    }
    Result<std::uint16_t> U16(const char* what) {
        ENGINE_TRY(ByteSpan b, Take(2, what));
        return static_cast<std::uint16_t>((b[0] << 8) | b[1]);
    }
    Result<std::uint32_t> U32(const char* what) {
        ENGINE_TRY(ByteSpan b, Take(4, what));
        return (std::uint32_t(b[0]) << 24) | (std::uint32_t(b[1]) << 16) | (std::uint32_t(b[2]) << 8) | b[3];
    }
    Result<std::int32_t> I32(const char* what) {
        ENGINE_TRY(std::uint32_t v, U32(what));
        return static_cast<std::int32_t>(v);
    }
    Result<std::int16_t> I16(const char* what) {
        ENGINE_TRY(std::uint16_t v, U16(what));
        return static_cast<std::int16_t>(v);
    }
    Result<ByteSpan> Take(std::size_t n, const char* what) {
        if (n > Remaining()) {
            return Error(fmt::format("PSD file is damaged: {} at offset {} needs {} bytes, {} left", what,
                                     Offset(), n, Remaining()));
        }
        ByteSpan out = data_.subspan(pos_, n);
        pos_ += n;
        return out;
    }
    // A block of `n` bytes as its own cursor.
    Result<Cursor> Sub(std::size_t n, const char* what) {
        std::size_t at = Offset();
        ENGINE_TRY(ByteSpan b, Take(n, what));
        return Cursor(b, at);
    }
    // A block preceded by its 32-bit length.
    Result<Cursor> LengthBlock(const char* what) {
        ENGINE_TRY(std::uint32_t n, U32(what));
        return Sub(n, what);
    }

private:
    ByteSpan data_;
    std::size_t base_ = 0;
    std::size_t pos_ = 0;
};

struct ChannelInfo {
    std::int16_t id = 0;
    std::uint32_t length = 0;
    ByteSpan data;  // compression tag + image data, filled when the data section is read
};

struct LayerRecord {
    PsdLayer layer;
    std::int64_t right = 0;
    std::int64_t bottom = 0;
    std::vector<ChannelInfo> channels;
    Section section = Section::None;
};

std::string Utf16BeToUtf8(ByteSpan bytes, std::size_t units) {
    std::u16string text(units, u'\0');
    for (std::size_t i = 0; i < units; ++i) text[i] = char16_t((bytes[2 * i] << 8) | bytes[2 * i + 1]);
    if (!text.empty() && text.back() == u'\0') text.pop_back();  // some writers end the name with a NUL
    return Utf16::FromUtf16(text);                               // a lone surrogate becomes U+FFFD
}

// The short name's encoding is the authoring system's; only ASCII is certain.
std::string PascalName(ByteSpan bytes) {
    std::string out;
    for (auto b : bytes) out += b < 0x80 ? static_cast<char>(b) : '?';
    return out;
}

// PackBits rows: a header n in 0..127 copies n+1 bytes, -127..-1 repeats the next
// byte 1-n times, -128 is skipped. Each row must give exactly `width` bytes.
bool DecodeRle(Cursor& data, std::size_t width, std::size_t height, std::uint8_t* out) {
    std::vector<std::uint16_t> rowLengths(height);
    for (auto& n : rowLengths) {
        auto v = data.U16("RLE row length");
        if (!v) return false;
        n = *v;
    }
    for (std::size_t row = 0; row < height; ++row) {
        auto packed = data.Take(rowLengths[row], "RLE row");
        if (!packed) return false;
        std::size_t in = 0;
        std::size_t written = 0;
        std::uint8_t* dst = out + row * width;
        while (in < packed->size()) {
            auto header = static_cast<std::int8_t>((*packed)[in++]);
            if (header >= 0) {
                std::size_t n = std::size_t(header) + 1;
                if (in + n > packed->size() || written + n > width) return false;
                std::copy_n(packed->begin() + static_cast<std::ptrdiff_t>(in), n, dst + written);
                in += n;
                written += n;
            } else if (header != -128) {
                std::size_t n = std::size_t(1 - header);
                if (in >= packed->size() || written + n > width) return false;
                std::fill_n(dst + written, n, (*packed)[in++]);
                written += n;
            }
        }
        if (written != width) return false;
    }
    return true;
}

}  // namespace

class PsdParser {
public:
    explicit PsdParser(ByteSpan file) : file_(file) {}

    Result<PsdDocument> Parse() {
        Cursor c(file_);
        ENGINE_TRY(ByteSpan signature, c.Take(4, "signature"));
        if (AsText(signature) != "8BPS") return Error("not a PSD file (no \"8BPS\" signature)");
        ENGINE_TRY(std::uint16_t version, c.U16("version"));
        if (version == 2) return Error("PSD: large-document (PSB) files are not supported");
        if (version != 1) return Error(fmt::format("PSD: unknown file version {}", version));
        ENGINE_TRY([[maybe_unused]] ByteSpan reserved, c.Take(6, "reserved bytes"));
        ENGINE_TRY(std::uint16_t channels, c.U16("channel count"));
        ENGINE_TRY(std::uint32_t height, c.U32("height"));
        ENGINE_TRY(std::uint32_t width, c.U32("width"));
        ENGINE_TRY(depth_, c.U16("bit depth"));
        ENGINE_TRY(colorMode_, c.U16("colour mode"));
        if (channels < 1 || channels > kMaxChannels) {
            return Error(fmt::format("PSD file is damaged: {} channels", channels));
        }
        if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
            return Error(fmt::format("PSD file is damaged: canvas of {} x {} pixels", width, height));
        }
        if (depth_ != 1 && depth_ != 8 && depth_ != 16 && depth_ != 32) {
            return Error(fmt::format("PSD file is damaged: bit depth {}", depth_));
        }
        doc_.width_ = static_cast<int>(width);
        doc_.height_ = static_cast<int>(height);

        ENGINE_TRY([[maybe_unused]] Cursor colorData, c.LengthBlock("colour mode data"));
        ENGINE_TRY([[maybe_unused]] Cursor resources, c.LengthBlock("image resources"));
        ENGINE_TRY(Cursor layerAndMask, c.LengthBlock("layer and mask information"));
        if (layerAndMask.Remaining() > 0) {
            ENGINE_TRY(Cursor layerInfo, layerAndMask.LengthBlock("layer information"));
            if (layerInfo.Remaining() > 0) ENGINE_TRY_STATUS(ReadLayers(layerInfo));
        }
        return std::move(doc_);
    }

private:
    Status ReadLayers(Cursor& c) {
        ENGINE_TRY(std::int16_t count, c.I16("layer count"));
        // A negative count only says that the first alpha channel holds the merged transparency.
        const int layers = count < 0 ? -int(count) : int(count);
        // Grown record by record: a damaged count must not allocate ahead of the data.
        std::vector<LayerRecord> records;
        for (int i = 0; i < layers; ++i) {
            auto read = ReadRecord(c, records.emplace_back());
            if (!read) return read.GetError().WithContext(fmt::format("PSD layer record {}", i));
        }
        for (int i = 0; i < layers; ++i) {
            for (auto& channel : records[static_cast<std::size_t>(i)].channels) {
                auto data = c.Take(channel.length, "channel image data");
                if (!data) return data.GetError().WithContext(fmt::format("PSD layer {}", i));
                channel.data = *data;
            }
        }
        for (int i = 0; i < layers; ++i) DecodePixels(records[static_cast<std::size_t>(i)], i);
        BuildTree(records);
        return {};
    }

    Status ReadRecord(Cursor& c, LayerRecord& r) {
        ENGINE_TRY(std::int32_t top, c.I32("top"));
        ENGINE_TRY(std::int32_t left, c.I32("left"));
        ENGINE_TRY(std::int32_t bottom, c.I32("bottom"));
        ENGINE_TRY(std::int32_t right, c.I32("right"));
        const std::int64_t w = std::int64_t(right) - left;
        const std::int64_t h = std::int64_t(bottom) - top;
        if (w < 0 || h < 0 || w > kMaxSide || h > kMaxSide) {
            return Error(fmt::format("PSD file is damaged: layer box of {} x {} pixels", w, h));
        }
        r.layer.left = left;
        r.layer.top = top;
        r.layer.width = static_cast<std::int32_t>(w);
        r.layer.height = static_cast<std::int32_t>(h);

        ENGINE_TRY(std::uint16_t channels, c.U16("layer channel count"));
        if (channels > kMaxChannels)
            return Error(fmt::format("PSD file is damaged: {} layer channels", channels));
        r.channels.resize(channels);
        for (auto& ch : r.channels) {
            ENGINE_TRY(ch.id, c.I16("channel id"));
            ENGINE_TRY(ch.length, c.U32("channel length"));
        }
        ENGINE_TRY(ByteSpan blendSignature, c.Take(4, "blend mode signature"));
        if (AsText(blendSignature) != "8BIM") return Error("PSD file is damaged: bad blend mode signature");
        ENGINE_TRY([[maybe_unused]] ByteSpan blendKey, c.Take(4, "blend mode"));
        ENGINE_TRY(std::uint8_t opacity, c.U8("opacity"));
        ENGINE_TRY([[maybe_unused]] std::uint8_t clipping, c.U8("clipping"));
        ENGINE_TRY(std::uint8_t flags, c.U8("flags"));
        ENGINE_TRY([[maybe_unused]] std::uint8_t filler, c.U8("filler"));
        r.layer.opacity = float(opacity) / 255.0f;
        r.layer.visible = (flags & kHiddenFlag) == 0;

        ENGINE_TRY(Cursor extra, c.LengthBlock("layer extra data"));
        ENGINE_TRY([[maybe_unused]] Cursor mask, extra.LengthBlock("layer mask data"));
        ENGINE_TRY([[maybe_unused]] Cursor ranges, extra.LengthBlock("blending ranges"));
        ENGINE_TRY(std::uint8_t nameLength, extra.U8("layer name length"));
        ENGINE_TRY(ByteSpan name, extra.Take(nameLength, "layer name"));
        r.layer.name = PascalName(name);
        const std::size_t namePadding = (4 - (1 + nameLength) % 4) % 4;
        ENGINE_TRY([[maybe_unused]] ByteSpan pad,
                   extra.Take(std::min(namePadding, extra.Remaining()), "padding"));

        // Additional layer information blocks: the Unicode name and the folder marker.
        while (extra.Remaining() >= 12) {
            ENGINE_TRY(ByteSpan signature, extra.Take(4, "additional info signature"));
            if (AsText(signature) != "8BIM" && AsText(signature) != "8B64") {
                return Error("PSD file is damaged: bad additional layer information signature");
            }
            ENGINE_TRY(ByteSpan key, extra.Take(4, "additional info key"));
            ENGINE_TRY(Cursor block, extra.LengthBlock("additional layer information"));
            if (AsText(key) == "luni") {
                ENGINE_TRY(std::uint32_t units, block.U32("Unicode name length"));
                if (std::uint64_t(units) * 2 > block.Remaining()) {
                    return Error("PSD file is damaged: Unicode layer name runs past its block");
                }
                ENGINE_TRY(ByteSpan text, block.Take(std::size_t(units) * 2, "Unicode layer name"));
                r.layer.name = Utf16BeToUtf8(text, units);
            } else if (AsText(key) == "lsct" || AsText(key) == "lsdk") {
                ENGINE_TRY(std::uint32_t type, block.U32("section type"));
                if (type <= 3) r.section = static_cast<Section>(type);
            }
        }
        r.layer.isGroup = r.section == Section::OpenFolder || r.section == Section::ClosedFolder;
        return {};
    }

    // Kept for the caller and written to the engine log.
    void Warn(std::string text) {
        LogWarning(text);
        doc_.warnings_.push_back(std::move(text));
    }
    void Warn(const LayerRecord& r, int index, std::string_view why) {
        Warn(fmt::format("PSD layer {} \"{}\": {}", index, r.layer.name, why));
    }

    void DecodePixels(LayerRecord& r, int index) {
        PsdLayer& layer = r.layer;
        if (layer.width == 0 || layer.height == 0 || r.section != Section::None) return;
        if (depth_ != 8 || colorMode_ != 3) {
            if (!warnedFormat_) {
                Warn(
                    fmt::format("PSD: layer pixels are read from 8-bit RGB documents only (this one: {}-bit, "
                                "colour mode {})",
                                depth_, colorMode_));
                warnedFormat_ = true;
            }
            return;
        }
        const ChannelInfo* planes[4] = {nullptr, nullptr, nullptr, nullptr};  // R, G, B, A
        for (const auto& ch : r.channels) {
            if (ch.id >= 0 && ch.id <= 2)
                planes[ch.id] = &ch;
            else if (ch.id == -1)
                planes[3] = &ch;
            // Masks (-2, -3) have boxes of their own and are not layer pixels.
        }
        if (!planes[0] || !planes[1] || !planes[2]) {
            Warn(r, index, "a colour channel is missing, layer skipped");
            return;
        }
        const int count = planes[3] ? 4 : 3;
        const std::size_t w = std::size_t(layer.width);
        const std::size_t h = std::size_t(layer.height);
        // Sizes are checked against the data before anything is allocated.
        for (int k = 0; k < count; ++k) {
            if (auto why = CheckPlane(*planes[k], w, h)) {
                Warn(r, index, fmt::format("{}, layer skipped", *why));
                return;
            }
        }
        std::vector<std::uint8_t> plane(w * h);
        std::vector<std::uint8_t> pixels(w * h * std::size_t(count));
        for (int k = 0; k < count; ++k) {
            if (!DecodePlane(*planes[k], w, h, plane.data())) {
                Warn(r, index, fmt::format("{}, layer skipped", Mismatch(w, h)));
                return;
            }
            for (std::size_t p = 0; p < w * h; ++p)
                pixels[p * std::size_t(count) + std::size_t(k)] = plane[p];
        }
        layer.channelCount = count;
        layer.pixels = std::move(pixels);
    }

    static std::string Mismatch(std::size_t w, std::size_t h) {
        return fmt::format("pixel data does not match its {} x {} size", w, h);
    }

    // Nothing when the channel can hold a w x h plane, else why not.
    static std::optional<std::string> CheckPlane(const ChannelInfo& ch, std::size_t w, std::size_t h) {
        Cursor c(ch.data);
        auto compression = c.U16("compression");
        if (!compression) return Mismatch(w, h);
        switch (*compression) {
            case 0:
                if (c.Remaining() != w * h) return Mismatch(w, h);
                return std::nullopt;
            case 1:
                // A packed row of n bytes unpacks to at most 64 n bytes.
                if (c.Remaining() < 2 * h || w * h > 64 * (c.Remaining() - 2 * h)) return Mismatch(w, h);
                return std::nullopt;
            case 2:
            case 3:
                return std::string("ZIP-compressed channels are not supported");
            default:
                return fmt::format("unknown channel compression {}", *compression);
        }
    }

    static bool DecodePlane(const ChannelInfo& ch, std::size_t w, std::size_t h, std::uint8_t* out) {
        Cursor c(ch.data);
        auto compression = c.U16("compression");
        if (!compression) return false;
        if (*compression == 0) {
            auto raw = c.Take(w * h, "raw channel");
            if (!raw) return false;
            std::copy(raw->begin(), raw->end(), out);
            return true;
        }
        return DecodeRle(c, w, h, out);
    }

    // Records run bottom to top; a divider opens a folder, the folder's own record
    // closes it and names it.
    void BuildTree(std::vector<LayerRecord>& records) {
        std::vector<std::vector<PsdLayer>> open(1);
        for (auto& r : records) {
            if (r.section == Section::Divider) {
                open.emplace_back();
            } else if (r.layer.isGroup) {
                if (open.size() > 1) {
                    r.layer.children = std::move(open.back());
                    open.pop_back();
                } else {
                    Warn(fmt::format("PSD: folder \"{}\" has no start marker", r.layer.name));
                }
                open.back().push_back(std::move(r.layer));
            } else {
                open.back().push_back(std::move(r.layer));
            }
        }
        while (open.size() > 1) {
            Warn("PSD: a layer folder is not closed; its layers are kept one level up");
            auto orphans = std::move(open.back());
            open.pop_back();
            std::move(orphans.begin(), orphans.end(), std::back_inserter(open.back()));
        }
        doc_.layers_ = std::move(open.front());
    }

    ByteSpan file_;
    PsdDocument doc_;
    std::uint16_t depth_ = 0;
    std::uint16_t colorMode_ = 0;
    bool warnedFormat_ = false;
};

Result<PsdDocument> PsdDocument::Read(ByteSpan file) {
    return PsdParser(file).Parse();
}

Result<PsdDocument> PsdDocument::ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Error(fmt::format("cannot open PSD file \"{}\"", path));
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return Error(fmt::format("cannot read PSD file \"{}\"", path));
    auto doc = Read(bytes);
    if (!doc) return doc.GetError().WithContext(path);
    return doc;
}

void PsdDocument::Release() {
    layers_.clear();
    layers_.shrink_to_fit();
    warnings_.clear();
}

}  // namespace Engine
