/*
 * Supplies a synthetic face whose glyphs are solid boxes computed from the pixel size alone, so
 * text measures predictably.
 */
#include "platform/ui/text/GlyphSource.h"

#include <cmath>

namespace Engine {

namespace {
bool IsBlank(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r' || c == 0x3000 || c == 0xA0;
}
}  // namespace

FontMetrics FixedMetricGlyphSource::Metrics(int pixelSize) {
    const float s = static_cast<float>(pixelSize);
    return {0.8f * s, 0.2f * s, s};
}

bool FixedMetricGlyphSource::Glyph(char32_t codePoint, int pixelSize, FontStyle, GlyphMetrics& metrics,
                                   std::vector<std::uint8_t>* coverage) {
    const float s = static_cast<float>(pixelSize);
    metrics.advance = advanceEm_ * s;
    if (IsBlank(codePoint)) {
        metrics.left = metrics.top = metrics.width = metrics.height = 0;
    } else {
        // At size 20 with an advance of 1 em the box is 20 x 20 with its top at 16, reaching 4
        // below the baseline, which matches the 0.8 and 0.2 in Metrics.
        metrics.left = 0;
        metrics.top = static_cast<int>(std::lround(0.8f * s));
        metrics.width = static_cast<int>(std::lround(metrics.advance));
        metrics.height = pixelSize;
    }
    if (coverage) coverage->assign(static_cast<std::size_t>(metrics.width * metrics.height), 255);
    return true;
}

}  // namespace Engine
