#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Result.h"
#include "platform/ui/Texture2D.h"
#include "platform/ui/text/GlyphSource.h"

namespace Engine {

// A glyph placed in its font's atlas. Boxes are in pixels relative to the pen on the baseline.
struct FontCharacter {
    float advance = 0;
    int left = 0, top = 0, width = 0, height = 0;
    int atlasX = 0, atlasY = 0;  // top-left corner in the atlas, rows counted from the top
    bool HasBitmap() const { return width > 0 && height > 0; }
};

// A font: a glyph source plus one glyph atlas shared by every size and style in use.
//
// The atlas is one RGBA Texture2D (white, coverage in alpha) that every text using the font
// draws with (Text::MainTexture()). Glyphs are added on first use; when the atlas is full it
// doubles, which changes every uv: `textureRebuilt` is raised and texts rebuild their meshes
// (the UI update does that before rendering). A 4 x 4 white block at the top-left corner
// serves strike-through and underline quads. Main thread only; shared by std::shared_ptr.
class Font {
public:
    Font(std::unique_ptr<IGlyphSource> source, std::string name);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The test face: fixed advance and height, no file needed (see FixedMetricGlyphSource).
    static std::shared_ptr<Font> CreateFixedMetric(std::string name = "FixedMetric", float advanceEm = 1.0f);
    // A font file's bytes (the asset system hands them over) or path.
    // `faceIndex` picks the face of a collection (.ttc).
    static Result<std::shared_ptr<Font>> FromBytes(std::vector<std::uint8_t> bytes, std::string name, int faceIndex = 0);
    static Result<std::shared_ptr<Font>> FromFile(const std::string& path, int faceIndex = 0);

    // Bold (and bold italic) glyphs come from this face, drawn as they are, instead of being
    // synthesised from the regular one. Set before the first glyph is made.
    void SetBoldSource(std::unique_ptr<IGlyphSource> bold) { bold_ = std::move(bold); }
    // The face file of a collection, as a glyph source (for SetBoldSource).
    static Result<std::unique_ptr<IGlyphSource>> SourceFromFile(const std::string& path, int faceIndex = 0);

    const std::string& Name() const { return name_; }
    FontMetrics Metrics(int pixelSize);
    bool HasCharacter(char32_t codePoint) { return source_->HasGlyph(codePoint); }
    // The glyph at that size and style, rasterised into the atlas on first use. Null only
    // when the source cannot make it (then callers draw nothing and advance nothing).
    const FontCharacter* GetCharacter(char32_t codePoint, int pixelSize, FontStyle style);

    const std::shared_ptr<Texture2D>& AtlasTexture() const { return texture_; }
    // Bumped whenever the atlas is replaced by a larger one.
    std::uint64_t AtlasVersion() const { return atlasVersion_; }
    // uv of an atlas pixel position (x right, y down from the top-left corner).
    Vector2 AtlasUv(float x, float y) const;
    // The middle of the white block.
    Vector2 WhiteUv() const { return AtlasUv(2, 2); }

    // Raised after the atlas grew (old uvs are stale).
    Event<> textureRebuilt;

    static constexpr int kInitialAtlasSize = 256;
    static constexpr int kMaxAtlasSize = 4096;
    static constexpr int kMaxPixelSize = 1024;

private:
    bool Place(int w, int h, int& x, int& y);
    void Grow();

    std::unique_ptr<IGlyphSource> source_;
    std::unique_ptr<IGlyphSource> bold_;
    std::string name_;
    std::unordered_map<std::uint64_t, FontCharacter> characters_;
    std::unordered_map<int, FontMetrics> metrics_;
    int atlasW_ = kInitialAtlasSize, atlasH_ = kInitialAtlasSize;
    struct Shelf {
        int y, height, x;
    };
    std::vector<Shelf> shelves_;
    int shelfBottom_ = 0;
    std::shared_ptr<Texture2D> texture_;
    std::uint64_t atlasVersion_ = 1;
    std::vector<std::uint8_t> scratch_;
};

}  // namespace Engine
