/*
 * Maps between points, character indices and boxes over text that is already laid out. A tap goes
 * from a local point to a line, then along that line's characters to an index. A highlight goes
 * from ranges and a fill amount to one box per covered line, and a drawn position is the mean of a
 * quad's four corners. The functions keep no state between calls, so a result is only as current
 * as the layout passed in. The highlight functions append to the caller's list and do not clear
 * it.
 */
#include "ui/clue/UITextUtilities.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Format.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/text/Text.h"

namespace Brevant::UI::Clue {

// The result holds spans, not copies, so the generator must stay alive and must not be populated
// again while the layout is in use.
TextLayout TextLayout::Of(const Engine::TextGenerator& generator) {
    TextLayout layout;
    layout.lines = generator.lines();
    layout.characters = generator.characters();
    layout.characterCountVisible = generator.characterCountVisible();
    layout.verts = generator.verts();
    return layout;
}

std::string HighlightRange::ToString() const { return Engine::Format("(StartIndex:{0}, Length:{1})", StartIndex, Length); }

namespace UITextUtilities {

// Gives lengths in the unit of the layout's character entries, so they can be compared with
// character indices. A UTF-8 byte count would be too large for text that is not plain ASCII.
int Utf16Length(std::string_view text) {
    int units = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if ((c & 0xC0) == 0x80) continue;  // continuation byte
        units += c >= 0xF0 ? 2 : 1;         // four-byte sequences are surrogate pairs
    }
    return units;
}

int GetUnClampedCharacterLineFromPosition(const TextLayout& layout, float pixelsPerUnit, Engine::Vector2 point) {
    const float y = point.y * pixelsPerUnit;
    float lastBottom = 0;
    for (int i = 0; i < layout.LineCount(); ++i) {
        const Engine::UILineInfo& line = layout.lines[static_cast<std::size_t>(i)];
        const float top = line.topY;
        const float bottom = top - line.height;
        // Reached when the point is above this line but was not inside an earlier one. With a
        // bottom at -50 and the next top at -60 the midpoint is -55, so y = -52 goes back to the
        // upper line and y = -58 stays with this one.
        if (y > top) return y > top - 0.5f * (top - lastBottom) ? i - 1 : i;
        if (y > bottom) return i;
        lastBottom = bottom;
    }
    return layout.LineCount();
}

// The two returns differ in kind: on an inner line the result is the index of its last character,
// on the last line it is one past the last laid-out entry. Callers that loop up to it have to
// allow for both.
int GetLineEndPosition(const TextLayout& layout, int line) {
    line = std::max(line, 0);
    if (line + 1 < layout.LineCount()) return layout.lines[static_cast<std::size_t>(line + 1)].startCharIdx - 1;
    return layout.characterCountVisible;
}

int GetLineStartPosition(const TextLayout& layout, int line) {
    if (layout.LineCount() == 0) return 0;
    line = std::clamp(line, 0, layout.LineCount() - 1);
    return layout.lines[static_cast<std::size_t>(line)].startCharIdx;
}

int DetermineCharacterLine(const TextLayout& layout, int charPos) {
    // Stops one line short because each step reads the next line's start; a position past every
    // start falls through to the last line.
    for (int i = 0; i < layout.LineCount() - 1; ++i) {
        if (charPos < layout.lines[static_cast<std::size_t>(i + 1)].startCharIdx) return i;
    }
    return std::max(0, layout.LineCount() - 1);
}

int GetCharacterIndexFromPosition(const TextLayout& layout, const TextMetrics& metrics, Engine::Vector2 point) {
    if (layout.LineCount() == 0) return 0;
    // The loop below picks the first character whose centre is right of the point. Shifting by
    // half a glyph turns that into the glyph under the finger: with 40 px glyphs, x = 39 becomes
    // 19, left of the centre at 20, and gives character 0, while x = 41 becomes 21 and gives
    // character 1.
    point.x -= 0.5f * metrics.fontSize;
    const int line = GetUnClampedCharacterLineFromPosition(layout, metrics.pixelsPerUnit, point);
    if (line < 0 || line >= layout.LineCount()) return -1;
    const int end = GetLineEndPosition(layout, line);
    // On an inner line the walk leaves out the last character, which the final return supplies.
    // The other two limits keep the index inside the entries that exist.
    const int stop = std::min({end, layout.characterCountVisible, layout.CharacterCount()});
    for (int i = layout.lines[static_cast<std::size_t>(line)].startCharIdx; i < stop; ++i) {
        const Engine::UICharInfo& c = layout.characters[static_cast<std::size_t>(i)];
        const float left = c.cursorPos.x / metrics.pixelsPerUnit;
        const float width = c.charWidth / metrics.pixelsPerUnit;
        if (point.x - left < left + width - point.x) return i;
    }
    // On the last line `end` is the laid-out count. Once the whole string is laid out that equals
    // its length and the tap misses; while only part is laid out, it is the next character's
    // index.
    return end < metrics.stringLength ? end : -1;
}

int GetCharacterIndexFromPosition(const Engine::Text& text, Engine::Vector2 point) {
    TextMetrics metrics;
    metrics.fontSize = static_cast<float>(text.FontSize());
    metrics.pixelsPerUnit = text.PixelsPerUnit();
    metrics.stringLength = Utf16Length(text.LayoutString());
    return GetCharacterIndexFromPosition(TextLayout::Of(text.CachedTextGenerator()), metrics, point);
}

Engine::Vector3 GetQuadCentre(const TextLayout& layout, int stringLength, int charIndex, float pixelsPerUnit) {
    if (charIndex < 1 || charIndex > stringLength) return {};
    const std::size_t v = 4 * static_cast<std::size_t>(charIndex - 1);
    // The vertex list can be shorter than the string, so the quad's fourth vertex is checked
    // before any is read.
    if (v + 3 >= layout.verts.size()) return {};
    Engine::Vector3 sum{};
    for (std::size_t k = 0; k < 4; ++k) sum = sum + layout.verts[v + k].position;
    const float scale = pixelsPerUnit > 0 ? pixelsPerUnit : 1;
    return sum * (0.25f / scale);
}

Engine::Vector3 GetPosAtText(const Engine::Canvas* canvas, const Engine::Text& text, int charIndex) {
    const std::string_view source = text.LayoutString();
    const int length = Utf16Length(source);
    Engine::Vector3 local{};
    // An index out of range skips the layout work and leaves the local origin, so the caller gets
    // the text's own world position.
    if (charIndex >= 1 && charIndex <= length) {
        Engine::TextGenerator fresh;
        const Engine::Rect rect = text.GetRectTransform().GetRect();
        fresh.Populate(source, text.GetGenerationSettings({rect.width, rect.height}));
        local = GetQuadCentre(TextLayout::Of(fresh), length, charIndex, canvas ? canvas->ScaleFactor() : 1);
    }
    return text.GetGameObject().GetTransform().TransformPoint(local);
}

void GenerateHighlight(const TextLayout& layout, float ppu, Engine::Rect textRect, int start, int length, float fraction,
                       std::vector<HighlightBox>& out) {
    const int s = std::max(0, start);
    // The end is kept as a fraction of a character: a range at 5 of length 3, filled by a sixth,
    // ends at 5.5. Rounding up makes character 5 the last one covered, and the lost half is taken
    // off its box later.
    const float endF = static_cast<float>(s) + static_cast<float>(std::max(0, s + length) - s) * fraction;
    const int endC = static_cast<int>(std::ceil(endF));
    const int first = std::min(s, endC);
    const int last = std::max(s, endC) - 1;
    if (layout.LineCount() == 0) return;
    int line = DetermineCharacterLine(layout, first);
    int lineEnd = GetLineEndPosition(layout, line);
    // A length of zero or less, or a fraction of 0, puts `last` before `first` and draws nothing.
    if (last < first) return;
    int segmentStart = first;
    for (int c = first; c < layout.CharacterCount(); ++c) {
        // A box is closed only at the range's last character or at a line's end. If the range runs
        // past the text, the end entry closes the final box with its zero width.
        if (c != last && c != lineEnd) continue;
        const Engine::UICharInfo& from = layout.characters[static_cast<std::size_t>(segmentStart)];
        const Engine::UICharInfo& to = layout.characters[static_cast<std::size_t>(c)];
        // `line` can step past the last line when character entries remain after the laid-out
        // count, hence the clamp.
        const Engine::UILineInfo& info = layout.lines[static_cast<std::size_t>(std::min(line, layout.LineCount() - 1))];
        HighlightBox box;
        box.left = from.cursorPos.x / ppu;
        box.right = (to.cursorPos.x + to.charWidth) / ppu;
        // Takes back the part of the last character not yet reached: with an end of 5.5 rounded to
        // 6, half of its width.
        if (c == last) box.right -= (static_cast<float>(endC) - endF) * to.charWidth / ppu;
        if (box.right > textRect.XMax()) box.right = textRect.XMax();
        if (box.right < textRect.XMin()) box.right = textRect.XMin();
        box.top = info.topY / ppu;
        box.bottom = box.top - info.height / ppu;
        out.push_back(box);
        if (c == last) break;
        ++line;
        lineEnd = GetLineEndPosition(layout, line);
        segmentStart = c + 1;
    }
}

void GenerateMultipleHighlight(const TextLayout& layout, float ppu, Engine::Rect textRect,
                               std::span<const HighlightRange> ranges, float amount, std::vector<HighlightBox>& out) {
    int total = 0;
    for (const HighlightRange& r : ranges) total += r.Length;
    // Progress is measured in characters over the ranges together, so a long range takes
    // proportionally longer to fill. Lengths 2 and 3 at 0.5 give 2.5: the first range is whole and
    // the second gets 0.5 / 3.
    const float target = static_cast<float>(total) * amount;
    int done = 0;
    for (const HighlightRange& r : ranges) {
        // The strict comparison skips a range that starts exactly at the target, and the length
        // test keeps the division below from dividing by zero.
        if (target > static_cast<float>(done) && r.Length > 0) {
            const float fraction =
                target > static_cast<float>(done + r.Length) ? 1.f : (target - static_cast<float>(done)) / static_cast<float>(r.Length);
            GenerateHighlight(layout, ppu, textRect, r.StartIndex, r.Length, fraction, out);
        }
        done += r.Length;
    }
}

}  // namespace UITextUtilities

}  // namespace Brevant::UI::Clue
