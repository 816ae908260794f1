#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/reflection/Type.h"

namespace Engine {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

inline FontStyle CombineFontStyle(bool bold, bool italic) {
    return bold ? (italic ? FontStyle::BoldAndItalic : FontStyle::Bold)
                : (italic ? FontStyle::Italic : FontStyle::Normal);
}
inline bool IsBold(FontStyle s) {
    return s == FontStyle::Bold || s == FontStyle::BoldAndItalic;
}
inline bool IsItalic(FontStyle s) {
    return s == FontStyle::Italic || s == FontStyle::BoldAndItalic;
}

// Vertical metrics of a face at one pixel size. Descent is positive below the baseline;
// lineHeight is the distance between two baselines at line spacing 1.
struct FontMetrics {
    float ascent = 0;
    float descent = 0;
    float lineHeight = 0;
};

// One glyph at one pixel size: its advance and the box of its bitmap relative to the pen
// on the baseline (left: to the bitmap's left edge; top: up to its top row).
struct GlyphMetrics {
    float advance = 0;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// Where glyph shapes come from: a font file through FreeType, or the fixed-metric test face.
class IGlyphSource {
public:
    virtual ~IGlyphSource() = default;
    virtual FontMetrics Metrics(int pixelSize) = 0;
    // Fills `metrics`; when `coverage` is given, also the bitmap's coverage (0-255), rows top
    // to bottom, width * height bytes. False when the glyph cannot be made at all.
    virtual bool Glyph(char32_t codePoint, int pixelSize, FontStyle style, GlyphMetrics& metrics,
                       std::vector<std::uint8_t>* coverage) = 0;
    virtual bool HasGlyph(char32_t codePoint) = 0;
};

// Every glyph advances `advanceEm` font sizes and fills a box from the baseline's descent
// (0.2 em) to its ascent (0.8 em); white space draws nothing. Gives exact, file-free layouts.
class FixedMetricGlyphSource : public IGlyphSource {
public:
    explicit FixedMetricGlyphSource(float advanceEm = 1.0f) : advanceEm_(advanceEm) {}
    FontMetrics Metrics(int pixelSize) override;
    bool Glyph(char32_t codePoint, int pixelSize, FontStyle style, GlyphMetrics& metrics,
               std::vector<std::uint8_t>* coverage) override;
    bool HasGlyph(char32_t) override { return true; }

private:
    float advanceEm_;
};

}  // namespace Engine

ENGINE_ENUM(Engine::FontStyle, Normal, Bold, Italic, BoldAndItalic);
