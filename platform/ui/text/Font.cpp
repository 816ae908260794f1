/*
 * Loads fonts and rasterises their glyphs on demand into one growing atlas texture. GetCharacter
 * looks in a cache first; on a miss it asks the regular or bold source for coverage, has Place
 * find room, and copies the pixels in. Place packs glyphs into horizontal shelves and calls Grow
 * when none has room, which swaps in a larger texture and raises textureRebuilt. Stored atlas
 * positions count from the top-left, so they survive growth, while uvs from AtlasUv do not.
 */
#include "platform/ui/text/Font.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/ui/text/TrueTypeGlyphSource.h"

namespace Engine {

namespace {
constexpr int kPadding = 1;

// Packs the three values into separate bits: code points fit in 21, and the size, clamped to 1024
// by the caller, stays well below bit 40 where the style begins.
std::uint64_t Key(char32_t cp, int size, FontStyle style) {
    return static_cast<std::uint64_t>(cp) | (static_cast<std::uint64_t>(size) << 21) |
           (static_cast<std::uint64_t>(style) << 40);
}
}  // namespace

Font::Font(std::unique_ptr<IGlyphSource> source, std::string name)
    : source_(std::move(source)), name_(std::move(name)) {
    texture_ = Texture2D::Create(atlasW_, atlasH_, Color32{255, 255, 255, 0}, "FontAtlas:" + name_);
    // Texture row atlasH_ - 1 is the top one, so this fills the top-left corner that WhiteUv
    // samples.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) texture_->SetPixel(x, atlasH_ - 1 - y, Color32{255, 255, 255, 255});
    // The first shelf starts with its pen at x 5, past the white block and its padding, so no
    // glyph overwrites the block.
    shelves_.push_back({0, 4 + kPadding, 4 + kPadding});
    shelfBottom_ = 4 + kPadding;
}

Font::~Font() = default;

std::shared_ptr<Font> Font::CreateFixedMetric(std::string name, float advanceEm) {
    return std::make_shared<Font>(std::make_unique<FixedMetricGlyphSource>(advanceEm), std::move(name));
}

Result<std::shared_ptr<Font>> Font::FromBytes(std::vector<std::uint8_t> bytes, std::string name, int faceIndex) {
    auto source = TrueTypeGlyphSource::FromBytes(std::move(bytes), faceIndex);
    if (!source) return source.GetError().WithContext("loading font " + name);
    return std::make_shared<Font>(std::move(source.Value()), std::move(name));
}

namespace {
// An empty file is no error here; it yields an empty vector, which goes on to the glyph source.
Result<std::vector<std::uint8_t>> ReadFontFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Error("cannot open font file " + path);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return Error("cannot read font file " + path);
    return bytes;
}
}  // namespace

Result<std::shared_ptr<Font>> Font::FromFile(const std::string& path, int faceIndex) {
    ENGINE_TRY(std::vector<std::uint8_t> bytes, ReadFontFile(path));
    return FromBytes(std::move(bytes), path, faceIndex);
}

Result<std::unique_ptr<IGlyphSource>> Font::SourceFromFile(const std::string& path, int faceIndex) {
    ENGINE_TRY(std::vector<std::uint8_t> bytes, ReadFontFile(path));
    auto source = TrueTypeGlyphSource::FromBytes(std::move(bytes), faceIndex);
    if (!source) return source.GetError().WithContext("loading font " + path);
    return std::unique_ptr<IGlyphSource>(std::move(source.Value()));
}

FontMetrics Font::Metrics(int pixelSize) {
    // Clamped before the lookup, so sizes 0 and 1 share one entry. GetCharacter clamps the same
    // way.
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    auto it = metrics_.find(pixelSize);
    if (it != metrics_.end()) return it->second;
    const FontMetrics m = source_->Metrics(pixelSize);
    metrics_.emplace(pixelSize, m);
    return m;
}

const FontCharacter* Font::GetCharacter(char32_t codePoint, int pixelSize, FontStyle style) {
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    const std::uint64_t key = Key(codePoint, pixelSize, style);
    auto it = characters_.find(key);
    if (it != characters_.end()) return &it->second;

    GlyphMetrics gm;
    scratch_.clear();
    // A bold face draws bold glyphs as they are; only the slant is synthesised.
    const bool fromBold = bold_ && IsBold(style);
    IGlyphSource& source = fromBold ? *bold_ : *source_;
    // Bold is removed from the style passed to a bold face, as it would otherwise be emboldened a
    // second time.
    const FontStyle drawn = fromBold ? (IsItalic(style) ? FontStyle::Italic : FontStyle::Normal) : style;
    // A failure is not cached, so the source is asked again on the next request.
    if (!source.Glyph(codePoint, pixelSize, drawn, gm, &scratch_)) return nullptr;
    FontCharacter c;
    c.advance = gm.advance;
    c.left = gm.left;
    c.top = gm.top;
    // Blank glyphs have no area; they skip the atlas and are cached with their advance alone.
    if (gm.width > 0 && gm.height > 0 &&
        scratch_.size() == static_cast<std::size_t>(gm.width) * static_cast<std::size_t>(gm.height)) {
        int x = 0, y = 0;
        // Place may grow the atlas, so texture_ and atlasH_ must be read after it returns, as the
        // copy below does.
        if (Place(gm.width, gm.height, x, y)) {
            c.width = gm.width;
            c.height = gm.height;
            c.atlasX = x;
            c.atlasY = y;
            // Texture rows run bottom to top; atlas positions count from the top.
            for (int row = 0; row < gm.height; ++row)
                for (int col = 0; col < gm.width; ++col)
                    texture_->SetPixel(
                        x + col, atlasH_ - 1 - (y + row),
                        Color32{255, 255, 255, scratch_[static_cast<std::size_t>(row * gm.width + col)]});
        }
        // A glyph that fits nowhere (atlas at its largest) keeps its advance and draws nothing.
    }
    // Entries are not erased and unordered_map keeps element addresses on rehash, so the returned
    // pointer stays valid as more glyphs are added.
    return &characters_.emplace(key, c).first->second;
}

bool Font::Place(int w, int h, int& x, int& y) {
    const int pw = w + kPadding, ph = h + kPadding;
    for (;;) {
        for (Shelf& s : shelves_) {
            // A glyph must fill at least three quarters of the shelf height, to limit waste: a
            // shelf of 20 takes padded heights 15 to 20, and 14 goes elsewhere. Shelves up to 8
            // high skip that test.
            if (ph <= s.height && s.x + pw <= atlasW_ && (ph * 4 >= s.height * 3 || s.height <= 8)) {
                x = s.x, y = s.y;
                s.x += pw;
                return true;
            }
        }
        if (shelfBottom_ + ph <= atlasH_ && pw <= atlasW_) {
            shelves_.push_back({shelfBottom_, ph, pw});
            x = 0, y = shelfBottom_;
            shelfBottom_ += ph;
            return true;
        }
        // Each pass either places the glyph, gives up at the largest size, or doubles one side, so
        // the loop ends.
        if (atlasW_ >= kMaxAtlasSize && atlasH_ >= kMaxAtlasSize) return false;
        Grow();
    }
}

void Font::Grow() {
    // Widen first when the atlas is taller than wide, so that it stays near square.
    const int newW = atlasW_ < atlasH_ ? atlasW_ * 2 : atlasW_;
    // A square atlas grows in height: 256 x 256 becomes 256 x 512, then 512 x 512.
    const int newH = atlasW_ < atlasH_ ? atlasH_ : atlasH_ * 2;
    auto grown = Texture2D::Create(newW, newH, Color32{255, 255, 255, 0}, "FontAtlas:" + name_);
    std::vector<Color32> pixels = grown->Pixels();
    const std::vector<Color32>& old = texture_->Pixels();
    // Rows are aligned at the top, not at index 0, so existing glyphs and shelves keep their
    // top-based coordinates.
    for (int row = 0; row < atlasH_; ++row)  // row counted from the top
        std::copy_n(old.begin() + static_cast<std::ptrdiff_t>(atlasH_ - 1 - row) * atlasW_, atlasW_,
                    pixels.begin() + static_cast<std::ptrdiff_t>(newH - 1 - row) * newW);
    grown->SetPixels(std::move(pixels));
    texture_ = std::move(grown);
    atlasW_ = newW;
    atlasH_ = newH;
    ++atlasVersion_;
    // Raised last, so that handlers see the new texture, size and version.
    textureRebuilt.Invoke();
}

Vector2 Font::AtlasUv(float x, float y) const {
    // The v axis points up while atlas y points down, hence the flip: in a 256-pixel atlas, y 64
    // gives v 0.75.
    return {x / static_cast<float>(atlasW_), 1.0f - y / static_cast<float>(atlasH_)};
}

}  // namespace Engine
