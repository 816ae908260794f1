#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Result.h"
#include "platform/ui/text/GlyphSource.h"

struct _TTF_Font;

namespace Engine {

// Glyphs of a TrueType/OpenType file (collections: the face of the given index) through
// FreeType, by way of SDL2_ttf. The file's bytes stay in memory; one face is opened per pixel size in use.
// Bold and italic are synthesised when the face has no such style. Main thread only.
class TrueTypeGlyphSource : public IGlyphSource {
public:
    // Refuses bytes FreeType cannot read as a font.
    static Result<std::unique_ptr<TrueTypeGlyphSource>> FromBytes(std::vector<std::uint8_t> bytes, int faceIndex = 0);
    ~TrueTypeGlyphSource() override;
    TrueTypeGlyphSource(const TrueTypeGlyphSource&) = delete;
    TrueTypeGlyphSource& operator=(const TrueTypeGlyphSource&) = delete;

    FontMetrics Metrics(int pixelSize) override;
    bool Glyph(char32_t codePoint, int pixelSize, FontStyle style, GlyphMetrics& metrics,
               std::vector<std::uint8_t>* coverage) override;
    bool HasGlyph(char32_t codePoint) override;

private:
    TrueTypeGlyphSource(std::vector<std::uint8_t> bytes, int faceIndex) : bytes_(std::move(bytes)), faceIndex_(faceIndex) {}
    _TTF_Font* FaceAt(int pixelSize);

    std::vector<std::uint8_t> bytes_;
    int faceIndex_ = 0;
    std::map<int, _TTF_Font*> faces_;
    bool ttfInit_ = false;
};

}  // namespace Engine
