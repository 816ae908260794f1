/*
 * Turns the bytes of a font file into glyph metrics and 8-bit coverage bitmaps through SDL_ttf.
 * FromBytes starts the library and opens one face as proof that the bytes parse; later calls get
 * their face from FaceAt, which opens one per pixel size on first use and keeps it until
 * destruction. The open faces read straight from bytes_, so that buffer must not change or move
 * while they exist. Faces are shared between styles, so Glyph sets the style it needs before
 * measuring.
 */
#include "platform/ui/text/TrueTypeGlyphSource.h"

#include <algorithm>

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

namespace Engine {

Result<std::unique_ptr<TrueTypeGlyphSource>> TrueTypeGlyphSource::FromBytes(std::vector<std::uint8_t> bytes,
                                                                          int faceIndex) {
    if (bytes.empty()) return Error("font data is empty");
    // SDL_RWFromConstMem takes its length as an int; a larger size would not survive the cast in
    // FaceAt.
    if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) return Error("font data is too large");
    if (faceIndex < 0) return Error("a font face index is not negative");
    std::unique_ptr<TrueTypeGlyphSource> source(new TrueTypeGlyphSource(std::move(bytes), faceIndex));
    if (TTF_Init() != 0) return Error(std::string("font engine failed to start: ") + TTF_GetError());
    // Set only after TTF_Init succeeds, because each successful start needs one matching TTF_Quit.
    // A source dropped by the return above must not call it.
    source->ttfInit_ = true;
    // The size is arbitrary for this probe, but HasGlyph uses 16 too and so finds this face
    // already open.
    if (!source->FaceAt(16)) return Error(std::string("not a readable font: ") + TTF_GetError());
    return source;
}

TrueTypeGlyphSource::~TrueTypeGlyphSource() {
    // Faces have to be closed before TTF_Quit. bytes_ outlives this loop, since members are
    // destroyed after the destructor body.
    for (auto& [size, face] : faces_) TTF_CloseFont(face);
    if (ttfInit_) TTF_Quit();
}

TTF_Font* TrueTypeGlyphSource::FaceAt(int pixelSize) {
    // Clamping before the lookup makes sizes 0 and 1 share one entry, and 5000 gives the face for
    // 1024. A failed open is not cached, so the next call tries again.
    pixelSize = std::clamp(pixelSize, 1, 1024);
    auto it = faces_.find(pixelSize);
    if (it != faces_.end()) return it->second;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size()));
    if (!rw) return nullptr;
    TTF_Font* face = TTF_OpenFontIndexRW(rw, 1, pixelSize, faceIndex_);  // closes rw, also on failure
    if (!face) return nullptr;
    TTF_SetFontHinting(face, TTF_HINTING_LIGHT);
    faces_.emplace(pixelSize, face);
    return face;
}

FontMetrics TrueTypeGlyphSource::Metrics(int pixelSize) {
    TTF_Font* face = FaceAt(pixelSize);
    if (!face) return {};
    const float ascent = static_cast<float>(TTF_FontAscent(face));
    // SDL_ttf reports the descent as a negative number. With ascent 15, descent -4 and line skip
    // 18, the result is 15, 4 and a line height of 19, so that lines never overlap.
    const float descent = static_cast<float>(-TTF_FontDescent(face));
    return {ascent, descent, std::max(static_cast<float>(TTF_FontLineSkip(face)), ascent + descent)};
}

bool TrueTypeGlyphSource::HasGlyph(char32_t codePoint) {
    TTF_Font* face = FaceAt(16);
    return face && TTF_GlyphIsProvided32(face, static_cast<Uint32>(codePoint)) != 0;
}

// Coverage may be null when the caller wants metrics alone; the glyph is still rendered, because
// the inked box is found from its pixels. When rendering fails, metrics already holds the advance
// although the result is false.
bool TrueTypeGlyphSource::Glyph(char32_t codePoint, int pixelSize, FontStyle style, GlyphMetrics& metrics,
                                std::vector<std::uint8_t>* coverage) {
    TTF_Font* face = FaceAt(pixelSize);
    if (!face) return false;
    int styleBits = TTF_STYLE_NORMAL;
    if (IsBold(style)) styleBits |= TTF_STYLE_BOLD;
    if (IsItalic(style)) styleBits |= TTF_STYLE_ITALIC;
    // Setting a style flushes the face's cache of rendered glyphs, even when the style is
    // unchanged, hence the check.
    if (TTF_GetFontStyle(face) != styleBits) TTF_SetFontStyle(face, styleBits);

    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(face, static_cast<Uint32>(codePoint), &minx, &maxx, &miny, &maxy, &advance) != 0)
        return false;
    metrics = {};
    metrics.advance = static_cast<float>(advance);
    if (maxx <= minx || maxy <= miny) {
        if (coverage) coverage->clear();
        return true;  // blank glyph: advance only
    }
    // The rendered cell starts at the pen with its top row on the ascent line; crop it to
    // the inked box so that the atlas holds only coverage.
    SDL_Surface* cell =
        TTF_RenderGlyph32_Blended(face, static_cast<Uint32>(codePoint), SDL_Color{255, 255, 255, 255});
    if (!cell) return false;
    // A fixed format puts alpha in the top 8 bits of each 32-bit pixel, where alphaAt reads it.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(cell, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(cell);
    if (!argb) return false;
    SDL_LockSurface(argb);
    const int w = argb->w, h = argb->h;
    auto alphaAt = [&](int x, int y) {
        // Rows are stepped by pitch, in bytes, as a surface row may be padded beyond its pixels.
        const auto* row =
            static_cast<const std::uint8_t*>(argb->pixels) + static_cast<std::ptrdiff_t>(y) * argb->pitch;
        return static_cast<std::uint8_t>(reinterpret_cast<const Uint32*>(row)[x] >> 24);
    };
    // The box starts inside out. If no pixel has ink, x1 stays -1, below x0, and the glyph is
    // treated as blank.
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (alphaAt(x, y) != 0) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    if (x1 >= x0) {
        metrics.left = x0;
        // Height of the first inked row above the baseline: ascent 15 and y0 4 give 11.
        metrics.top = TTF_FontAscent(face) - y0;
        // Both ends are inclusive: x0 2 and x1 9 make a width of 8.
        metrics.width = x1 - x0 + 1;
        metrics.height = y1 - y0 + 1;
        if (coverage) {
            // Packed row by row without padding, so the row stride equals metrics.width.
            coverage->resize(static_cast<std::size_t>(metrics.width * metrics.height));
            for (int y = 0; y < metrics.height; ++y)
                for (int x = 0; x < metrics.width; ++x)
                    (*coverage)[static_cast<std::size_t>(y * metrics.width + x)] = alphaAt(x0 + x, y0 + y);
        }
    } else if (coverage) {
        coverage->clear();
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return true;
}

}  // namespace Engine
