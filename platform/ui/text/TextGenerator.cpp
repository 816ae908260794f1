/*
 * Turns a marked-up string and its settings into character cells, lines, glyph quads, link areas
 * and bars, all in pixels around the rect's pivot with y upwards. Populate does this in four
 * passes: measure the entries, split them into lines, size and truncate the lines, then place
 * everything. The passes share one index, the parsed entry, so position i means the same in the
 * entries, the measurements and the published characters. The punctuation and script tests steer
 * the line breaks. The preferred-size functions run the same passes in a temporary generator and
 * keep only its content size.
 */
#include "platform/ui/text/TextGenerator.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {

namespace {

// Blanks never force a wrap and do not count towards a line's width when they end it.
bool IsBlank(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}

struct EntryLayout {
    float advance = 0;
    float ascent = 0, descent = 0, lineHeight = 0;  // 0 when the entry has no say in its line
    // Stays null for tabs, boxes and zero-width entries; those get a collapsed quad or a box
    // instead of a bitmap.
    const FontCharacter* glyph = nullptr;
    int pixelSize = 0;
};

int PixelSize(float size, float scale) {
    // Rounds to whole pixels and never below 1: 14 points at scale 1.5 give 21, and size 0 still
    // gives 1.
    return std::clamp(static_cast<int>(std::lround(size * scale)), 1, Font::kMaxPixelSize);
}

Color32 EntryColor(const RichTextEntry& e, Color32 base) {
    if (!e.hasColor) return base;
    // Adding 127 before the division rounds to nearest: alphas 128 and 128 give (16384 + 127) /
    // 255 = 64.
    return {e.color.r, e.color.g, e.color.b, static_cast<std::uint8_t>((e.color.a * base.a + 127) / 255)};
}

UIVertex Vertex(float x, float y, Color32 c, Vector2 uv) {
    return UIVertex::Simple({x, y, 0}, c, uv);
}

// Corners run top left, top right, bottom right, bottom left; the mesh builder's triangles depend
// on this order. uvMin belongs to the bottom left corner.
void AddQuad(std::vector<UIVertex>& out, Rect box, Color32 c, Vector2 uvMin, Vector2 uvMax) {
    out.push_back(Vertex(box.XMin(), box.YMax(), c, {uvMin.x, uvMax.y}));
    out.push_back(Vertex(box.XMax(), box.YMax(), c, {uvMax.x, uvMax.y}));
    out.push_back(Vertex(box.XMax(), box.YMin(), c, {uvMax.x, uvMin.y}));
    out.push_back(Vertex(box.XMin(), box.YMin(), c, {uvMin.x, uvMin.y}));
}

// Four vertices on one spot draw nothing but hold the entry's place, so vertex 4i still belongs to
// entry i.
void AddPoint(std::vector<UIVertex>& out, float x, float y, Color32 c) {
    for (int k = 0; k < 4; ++k) out.push_back(Vertex(x, y, c, {}));
}

// The order of the tests matters. Punctuation comes first, so a closing mark stays on its line
// even after a blank. Blanks come next: a break is allowed after one but not before it, which
// leaves it at the line's end. Only then do boxes and CJK characters allow a break on either side,
// while two Latin letters stay together.
bool CanBreakBetween(char32_t prev, bool prevIsQuad, char32_t cur, bool curIsQuad) {
    if (!prevIsQuad && IsOpeningPunctuation(prev)) return false;
    if (!curIsQuad && IsClosingPunctuation(cur)) return false;
    if (!prevIsQuad && IsBlank(prev)) return true;
    if (!curIsQuad && IsBlank(cur)) return false;
    return prevIsQuad || curIsQuad || IsCjk(prev) || IsCjk(cur);
}

// Half-open range of entries. Consecutive spans meet without gaps and together cover the whole
// string.
struct LineSpan {
    int start = 0, end = 0;
};

}  // namespace

// Marks that may not begin a line: no break is offered before them, and Populate may pull the
// preceding character down to go with them.
bool IsClosingPunctuation(char32_t c) {
    switch (c) {
        case U'，':
        case U'。':
        case U'！':
        case U'？':
        case U'；':
        case U'：':
        case U'、':
        case U'）':
        case U'》':
        case U'」':
        case U'』':
        case U'】':
        case U'〉':
        case U'…':
        case U'〕':
        case U'］':
        case U'｝':
        case U'”':
        case U'’':
        case U'．':
        case U'〗':
        case U'～':
        case U'·':
        case U',':
        case U'.':
        case U'!':
        case U'?':
        case U';':
        case U':':
        case U')':
        case U']':
        case U'}':
            return true;
        default:
            return false;
    }
}

// Marks that may not end a line; no break is offered after them.
bool IsOpeningPunctuation(char32_t c) {
    switch (c) {
        case U'（':
        case U'《':
        case U'「':
        case U'『':
        case U'【':
        case U'〈':
        case U'〔':
        case U'［':
        case U'｛':
        case U'“':
        case U'‘':
        case U'〖':
        case U'(':
        case U'[':
        case U'{':
            return true;
        default:
            return false;
    }
}

bool IsCjk(char32_t c) {
    // This range also holds the ideographic space 0x3000, which is why CanBreakBetween tests for
    // blanks before it asks for CJK.
    return (c >= 0x2E80 && c <= 0x9FFF) ||    // radicals, punctuation, kana, ideographs
           (c >= 0xAC00 && c <= 0xD7AF) ||    // hangul
           (c >= 0xF900 && c <= 0xFAFF) ||    // compatibility ideographs
           (c >= 0xFE30 && c <= 0xFE4F) ||    // compatibility forms
           (c >= 0xFF00 && c <= 0xFFEF) ||    // full-width forms
           (c >= 0x1F000 && c <= 0x1FAFF) ||  // emoji break like ideographs
           (c >= 0x20000 && c <= 0x3FFFF) || c == U'…' || c == U'“' || c == U'”' || c == U'‘' || c == U'’';
}

// Empties the results but leaves the font reference and the recorded atlas version alone.
void TextGenerator::Invalidate() {
    verts_.clear();
    characters_.clear();
    lines_.clear();
    glyphQuads_.clear();
    links_.clear();
    quadBoxes_.clear();
    bars_.clear();
    visibleLength_ = 0;
    extents_ = {};
    contentWidth_ = contentHeight_ = 0;
}

// Without a font it returns false with empty results. Otherwise there is at least the end entry
// with its four vertices, even for an empty string, and callers count on that.
bool TextGenerator::Populate(std::string_view text, const TextGenerationSettings& s) {
    Invalidate();
    font_ = s.font;
    if (!s.font) return false;
    Font& font = *s.font;
    const float scale = s.scaleFactor > 0 ? s.scaleFactor : 1.0f;
    const RichTextParse parse = ParseRichText(text, s.richText, static_cast<float>(s.fontSize),
                                              IsBold(s.fontStyle), IsItalic(s.fontStyle));
    const std::vector<RichTextEntry>& entries = parse.entries;
    const int n = static_cast<int>(entries.size());

    // Pass 1: advances and vertical metrics; glyphs are rasterised here, before any uv is read.
    std::vector<EntryLayout> layout(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const RichTextEntry& e = entries[static_cast<std::size_t>(i)];
        EntryLayout& l = layout[static_cast<std::size_t>(i)];
        l.pixelSize = PixelSize(e.size, scale);
        switch (e.kind) {
            case RichTextEntry::Kind::Glyph: {
                if (e.IsVisible()) ++visibleLength_;
                const FontMetrics m = font.Metrics(l.pixelSize);
                l.ascent = m.ascent, l.descent = m.descent, l.lineHeight = m.lineHeight;
                // A carriage return has neither width nor height, so it cannot influence its line.
                if (e.codePoint == U'\r') {
                    l.ascent = l.descent = l.lineHeight = 0;
                    break;
                }
                const FontStyle style = CombineFontStyle(e.bold, e.italic);
                if (e.codePoint == U'\t') {
                    const FontCharacter* space = font.GetCharacter(U' ', l.pixelSize, style);
                    // A tab is four spaces wide wherever it stands; there are no tab stops.
                    l.advance = space ? space->advance * 4 : 0;
                    break;
                }
                l.glyph = font.GetCharacter(e.codePoint, l.pixelSize, style);
                l.advance = l.glyph ? l.glyph->advance : 0;
                break;
            }
            case RichTextEntry::Kind::Quad:
                ++visibleLength_;
                l.advance = e.quadWidth * scale;
                // The box stands on the baseline, so its whole height is ascent and its descent
                // stays 0.
                l.ascent = l.lineHeight = e.quadHeight * scale;
                break;
            case RichTextEntry::Kind::LineBreak: {
                const FontMetrics m = font.Metrics(l.pixelSize);
                // A line break has metrics of its own size, so an empty line is as tall as the
                // text size in force there.
                l.ascent = m.ascent, l.descent = m.descent, l.lineHeight = m.lineHeight;
                break;
            }
            case RichTextEntry::Kind::Markup:
            case RichTextEntry::Kind::LowSurrogate:
                break;
        }
    }

    // Pass 2: line breaks.
    const Vector2 extentsPx = s.generationExtents * scale;
    const bool wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap;
    const float maxWidth = wrap ? extentsPx.x : std::numeric_limits<float>::infinity();
    // Greedy line filling: x is the width used so far, and lastBreak the latest entry at which the
    // line may be cut, or -1.
    std::vector<LineSpan> spans;
    {
        int lineStart = 0;
        float x = 0;
        int lastBreak = -1;
        int groupStart = 0;  // first entry of the markup run before the current character
        int prevVisible = -1;
        for (int i = 0; i < n; ++i) {
            const RichTextEntry& e = entries[static_cast<std::size_t>(i)];
            if (e.kind == RichTextEntry::Kind::LineBreak) {
                // The break belongs to the line it ends. "a" plus a break therefore gives spans
                // 0-2 and 2-2, the second being an empty line.
                spans.push_back({lineStart, i + 1});
                lineStart = groupStart = i + 1;
                x = 0, lastBreak = -1, prevVisible = -1;
                continue;
            }
            // Does not move groupStart, so a cut before the next character also takes the tags in
            // front of it to the new line.
            if (e.kind == RichTextEntry::Kind::Markup) continue;
            if (e.kind == RichTextEntry::Kind::LowSurrogate) {
                // Moves the possible cut past the second unit, so a surrogate pair is never split.
                groupStart = i + 1;
                continue;
            }
            const int g = groupStart;
            const bool isQuad = e.kind == RichTextEntry::Kind::Quad;
            const float adv = layout[static_cast<std::size_t>(i)].advance;
            // Notes the cut before testing the width, so that the gap right before an overflowing
            // character can be used.
            if (prevVisible >= 0 && g > lineStart) {
                const RichTextEntry& p = entries[static_cast<std::size_t>(prevVisible)];
                if (CanBreakBetween(p.codePoint, p.kind == RichTextEntry::Kind::Quad, e.codePoint, isQuad))
                    lastBreak = g;
            }
            // Requiring x > 0 lets the first character stay on its line however wide it is;
            // without that, a narrow rect would loop forever. Blanks may hang over the edge, and
            // the small tolerance absorbs float error.
            if (wrap && x > 0 && x + adv > maxWidth + 0.001f && (isQuad || !IsBlank(e.codePoint))) {
                // At width 30 with advances of 10, "ab cd" overflows at c with a cut noted at 3,
                // giving "ab " and "cd". "abcd" has no cut, so it splits right before d.
                int newStart = lastBreak > lineStart ? lastBreak : g;
                if (lastBreak <= lineStart && !isQuad && IsClosingPunctuation(e.codePoint) &&
                    prevVisible >= 0) {
                    // A word with a closing mark that fits nowhere: take its last character along.
                    int back = prevVisible;
                    // Tags directly before the carried character move with it.
                    while (back > lineStart &&
                           entries[static_cast<std::size_t>(back - 1)].kind == RichTextEntry::Kind::Markup)
                        --back;
                    // When the carried character is the line's only one, nothing would remain, so
                    // the mark goes down by itself.
                    if (back > lineStart) newStart = back;
                }
                spans.push_back({lineStart, newStart});
                lineStart = newStart;
                lastBreak = -1, prevVisible = -1, x = 0;
                groupStart = newStart;
                // The loop's increment lands on newStart. The state is reset above because the
                // carried entries are measured again from x = 0.
                i = newStart - 1;  // lay the carried characters out again on the new line
                continue;
            }
            x += adv;
            prevVisible = i;
            groupStart = i + 1;
        }
        // Pushed without a condition, so there is at least one span, even for an empty string.
        spans.push_back({lineStart, n});
    }

    // Pass 3: line metrics and vertical truncation.
    const FontMetrics base = font.Metrics(PixelSize(static_cast<float>(s.fontSize), scale));
    struct LineMetrics {
        float ascent, descent, height, width;
    };
    std::vector<LineMetrics> metrics;
    metrics.reserve(spans.size());
    // The tallest entry sets the line's measures, so one large word raises its whole line.
    for (const LineSpan& span : spans) {
        float asc = 0, desc = 0, lh = 0;
        bool any = false;
        float x = 0, width = 0;
        for (int i = span.start; i < span.end; ++i) {
            const EntryLayout& l = layout[static_cast<std::size_t>(i)];
            const RichTextEntry& e = entries[static_cast<std::size_t>(i)];
            if (l.lineHeight > 0 || l.ascent > 0) {
                any = true;
                asc = std::max(asc, l.ascent), desc = std::max(desc, l.descent),
                lh = std::max(lh, l.lineHeight);
            }
            x += l.advance;
            if (e.kind == RichTextEntry::Kind::Quad ||
                (e.kind == RichTextEntry::Kind::Glyph && !IsBlank(e.codePoint)))
                width = x;
        }
        // A line with only tags, or none at all, takes the height of the base font size.
        if (!any) asc = base.ascent, desc = base.descent, lh = base.lineHeight;
        metrics.push_back({asc, desc, std::max(lh, asc + desc), width});
    }
    const float spacing = s.lineSpacing;
    std::size_t kept = spans.size();
    float blockHeight = 0;
    {
        float y = 0;
        for (std::size_t j = 0; j < spans.size(); ++j) {
            const float bottom = y + metrics[j].height;
            // Whole lines are dropped, from the first that does not fit. With height 20, spacing 1
            // and a rect of 50, the bottoms are 20, 40 and 60, so two lines remain.
            if (s.verticalOverflow == VerticalWrapMode::Truncate && bottom > extentsPx.y + 0.01f) {
                kept = j;
                break;
            }
            // Excludes the spacing after the last kept line, which would otherwise push aligned
            // text off its place.
            blockHeight = bottom;
            y = bottom + metrics[j].height * (spacing - 1);
        }
    }

    // Pass 4: positions, quads, links.
    const float ax = AlignmentOnAxis(s.textAnchor, 0), ay = AlignmentOnAxis(s.textAnchor, 1);
    // The pivot is the origin: a 200 by 100 rect with pivot 0.5, 0.5 has its left edge at -100 and
    // its top at 50.
    const float rectLeft = -s.pivot.x * extentsPx.x;
    const float rectTop = (1 - s.pivot.y) * extentsPx.y;
    const Color32 baseColor = Color32::From(s.color);
    // Entries of dropped lines get no character and no vertices; the text ends where the first
    // dropped line would begin.
    const int entryCount = kept < spans.size() ? spans[kept].start : n;
    characters_.resize(static_cast<std::size_t>(entryCount) + 1);
    verts_.reserve((static_cast<std::size_t>(entryCount) + 1) * 4);
    links_.resize(parse.links.size());
    // Every parsed link gets a slot, since entries refer to links by index, even if its characters
    // were truncated.
    for (std::size_t k = 0; k < parse.links.size(); ++k) links_[k].id = parse.links[k];

    bool anyBox = false;
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    auto grow = [&](const Rect& r) {
        if (!anyBox) {
            minX = r.XMin(), minY = r.YMin(), maxX = r.XMax(), maxY = r.YMax();
            anyBox = true;
        } else {
            minX = std::min(minX, r.XMin()), minY = std::min(minY, r.YMin());
            maxX = std::max(maxX, r.XMax()), maxY = std::max(maxY, r.YMax());
        }
    };

    int visibleOrdinal = 0;
    // The free height is shared out by ay: 100 pixels with a block of 40 and ay 0.5 lower the top
    // by 30. A block taller than the rect makes the term negative and spills over the top.
    float top = rectTop - (extentsPx.y - blockHeight) * ay;
    // These values place the end entry when no line was kept.
    float endX = rectLeft, endTop = top, endBaseline = top - base.ascent;
    for (std::size_t j = 0; j < kept; ++j) {
        const LineSpan& span = spans[j];
        const LineMetrics& m = metrics[j];
        const float leading = m.height * (spacing - 1);
        lines_.push_back({span.start, m.height, top, leading});
        contentWidth_ = std::max(contentWidth_, m.width);
        // Height beyond ascent plus descent is split evenly above and below. Height 24, ascent 16
        // and descent 4 put the baseline 18 under the top.
        const float baseline = top - (m.height - m.ascent - m.descent) * 0.5f - m.ascent;
        float x = rectLeft + (extentsPx.x - m.width) * ax;
        int openBar[2] = {-1, -1};  // strike and underline runs open on this line
        for (int i = span.start; i < span.end; ++i) {
            const RichTextEntry& e = entries[static_cast<std::size_t>(i)];
            const EntryLayout& l = layout[static_cast<std::size_t>(i)];
            // The cursor is stored at the top of the line, not at the baseline; caret placement
            // uses its x.
            characters_[static_cast<std::size_t>(i)] = {{x, top}, l.advance};
            const Color32 color = EntryColor(e, baseColor);
            bool shown = false;
            if (e.IsVisible()) {
                // Hidden characters still take their width, so a typewriter effect never moves the
                // text already shown.
                shown = s.maxVisibleCharacters < 0 || visibleOrdinal < s.maxVisibleCharacters;
                ++visibleOrdinal;
            }
            if (e.kind == RichTextEntry::Kind::Quad) {
                const Rect box(x, baseline, l.advance, l.ascent);
                if (shown) {
                    AddQuad(verts_, box, color, {}, {});
                    quadBoxes_.push_back({i, box});
                    grow(box);
                } else {
                    AddPoint(verts_, x, baseline, color);
                }
            } else if (shown && l.glyph && l.glyph->HasBitmap()) {
                const FontCharacter& g = *l.glyph;
                // The bitmap's top is measured up from the baseline: top 12 and height 15 leave 3
                // pixels below it, as for a descender.
                const Rect box(x + static_cast<float>(g.left),
                               baseline + static_cast<float>(g.top - g.height), static_cast<float>(g.width),
                               static_cast<float>(g.height));
                // The quad's bottom maps to the larger atlas row, since the atlas counts rows
                // downwards while the layout's y goes up.
                const Vector2 uvMin =
                    font.AtlasUv(static_cast<float>(g.atlasX), static_cast<float>(g.atlasY + g.height));
                const Vector2 uvMax =
                    font.AtlasUv(static_cast<float>(g.atlasX + g.width), static_cast<float>(g.atlasY));
                AddQuad(verts_, box, color, uvMin, uvMax);
                glyphQuads_.push_back({i, box, uvMin, uvMax, color});
                grow(box);
            } else {
                AddPoint(verts_, x, baseline, color);
            }
            // Bars run under every shown glyph of a struck or underlined stretch, blanks included.
            const bool barred = shown && e.kind == RichTextEntry::Kind::Glyph && l.advance > 0;
            for (int b = 0; b < 2; ++b) {
                const bool on = barred && (b == 0 ? e.strike : e.underline);
                if (!on) {
                    // Tags and second surrogate units have no width, so they leave a bar open;
                    // other entries without a bar end it.
                    if (e.kind != RichTextEntry::Kind::Markup && e.kind != RichTextEntry::Kind::LowSurrogate)
                        openBar[b] = -1;
                    continue;
                }
                // Bars are kept by index because push_back may move the vector; the pointer is
                // used only within this step.
                Bar* open = openBar[b] >= 0 ? &bars_[static_cast<std::size_t>(openBar[b])] : nullptr;
                // A bar grows while the colour matches and the edges touch. A change of size alone
                // keeps the thickness and height it started with.
                if (open && open->color == color && Mathf::Approximately(open->box.XMax(), x)) {
                    open->box.width += l.advance;
                } else {
                    // About a sixteenth of the size, at least one pixel: 14 gives 1 and 32 gives
                    // 2.
                    const float thickness =
                        std::max(1.0f, std::round(static_cast<float>(l.pixelSize) / 16.0f));
                    const float asc = font.Metrics(l.pixelSize).ascent;
                    // A strike sits at 30% of the ascent. An underline leaves half its thickness
                    // free beneath the baseline.
                    const float y = b == 0 ? baseline + asc * 0.3f : baseline - thickness * 1.5f;
                    bars_.push_back({Rect(x, y, l.advance, thickness), color});
                    openBar[b] = static_cast<int>(bars_.size()) - 1;
                }
            }
            if (e.link >= 0 && e.IsVisible()) {
                TextLinkInfo& link = links_[static_cast<std::size_t>(e.link)];
                // A last index below the first marks a link that has had no character yet.
                if (link.lastCharIdx < link.firstCharIdx) link.firstCharIdx = i;
                link.lastCharIdx = i;
                const Rect cell(x, top - m.height, l.advance, m.height);
                // A rect whose top equals this line's top belongs to the same line and is widened;
                // a link that wraps thus gets one rect per line.
                if (!link.rects.empty() && Mathf::Approximately(link.rects.back().YMax(), top)) {
                    Rect& r = link.rects.back();
                    r = Rect::MinMaxRect(std::min(r.XMin(), cell.XMin()), r.YMin(),
                                         std::max(r.XMax(), cell.XMax()), r.YMax());
                } else {
                    link.rects.push_back(cell);
                }
            }
            x += l.advance;
        }
        endX = x, endTop = top, endBaseline = baseline;
        top -= m.height + leading;
    }
    // The end entry gives the caret a place after the last character, with zero width.
    characters_[static_cast<std::size_t>(entryCount)] = {{endX, endTop}, 0};
    AddPoint(verts_, endX, endBaseline, baseColor);
    contentHeight_ = blockHeight;
    // Covers glyphs and boxes but not bars, and keeps its reset value when none were drawn.
    if (anyBox) extents_ = Rect::MinMaxRect(minX, minY, maxX, maxY);
    // Read after all glyphs were requested, so it names the atlas state that these uvs belong to.
    atlasVersion_ = font.AtlasVersion();
    return true;
}

std::string_view TextGenerator::LinkAt(Vector2 point) const {
    // Links are tried in the order of their opening tags, and the first rect that contains the
    // point decides.
    for (const TextLinkInfo& link : links_)
        for (const Rect& r : link.rects)
            if (r.Contains(point)) return link.id;
    return {};
}

float TextGenerator::GetPreferredWidth(std::string_view text, const TextGenerationSettings& settings) {
    TextGenerationSettings s = settings;
    // Without wrapping, only explicit line breaks end a line. Vertical overflow is needed too, as
    // truncation could drop the widest line.
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    s.verticalOverflow = VerticalWrapMode::Overflow;
    s.maxVisibleCharacters = -1;
    TextGenerator g;
    if (!g.Populate(text, s)) return 0;
    // Goes back to local units with the same guard for the scale that Populate uses: 150 pixels at
    // 1.5 are 100.
    return g.contentWidth() / (s.scaleFactor > 0 ? s.scaleFactor : 1.0f);
}

float TextGenerator::GetPreferredHeight(std::string_view text, const TextGenerationSettings& settings) {
    TextGenerationSettings s = settings;
    // The horizontal mode stays as given, so wrapped text is measured at the width in the extents,
    // while their height has no effect.
    s.verticalOverflow = VerticalWrapMode::Overflow;
    s.maxVisibleCharacters = -1;
    TextGenerator g;
    if (!g.Populate(text, s)) return 0;
    return g.contentHeight() / (s.scaleFactor > 0 ? s.scaleFactor : 1.0f);
}

}  // namespace Engine
