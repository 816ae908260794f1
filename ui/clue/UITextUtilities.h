#pragma once

// The geometry of clue words over a laid-out text: which character a touch is on, where a
// character is drawn, and the boxes behind character ranges.
//
// Everything reads a TextLayout: a view of the lines, characters and vertices a layout made
// (TextGenerator's results, or hand-built ones in tests), in layout pixels with y up from the
// rect's pivot. Indices are UTF-16 units of the source string, markup included (the engine's
// index model: one character entry and one quad per unit, plus the end entry). A text's pixels
// per unit turn layout pixels into its local units. No function lays the text out again except
// GetPosAtText, and no index is read before it is checked against the layout.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Rect.h"
#include "platform/ui/UIVertex.h"
#include "platform/ui/text/TextGenerator.h"

namespace Engine {
class Canvas;
class Text;
}  // namespace Engine

namespace Brevant::UI::Clue {

struct TextLayout {
    std::span<const Engine::UILineInfo> lines;
    std::span<const Engine::UICharInfo> characters;  // with the end entry
    int characterCountVisible = 0;                    // entries laid out, the end entry excluded
    std::span<const Engine::UIVertex> verts;          // four per character entry

    static TextLayout Of(const Engine::TextGenerator& generator);
    int LineCount() const { return static_cast<int>(lines.size()); }
    int CharacterCount() const { return static_cast<int>(characters.size()); }
};

// What the tap rule needs of the text besides its layout.
struct TextMetrics {
    float fontSize = 14;
    float pixelsPerUnit = 1;
    int stringLength = 0;  // UTF-16 units of the laid-out string
};

// One box behind characters of one line, in the text's local units.
struct HighlightBox {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool operator==(const HighlightBox&) const = default;
};

struct HighlightRange {
    int StartIndex = 0;
    int Length = 0;
    bool Contain(int index) const { return StartIndex <= index && index < StartIndex + Length; }
    bool operator==(const HighlightRange&) const = default;
    std::string ToString() const;  // "(StartIndex:{0}, Length:{1})"
};

namespace UITextUtilities {

// UTF-16 units of a UTF-8 string (the index model's length of a string).
int Utf16Length(std::string_view text);

// The character under a local point (not the caret gap nearest to it): the point moves left by
// half a font size, goes to the nearer line, and the first character whose right half it is
// left of wins; past a line's characters its end index when that is inside the string. -1 for
// a point above or below every line or past the string's end; 0 for a layout without lines.
int GetCharacterIndexFromPosition(const TextLayout& layout, const TextMetrics& metrics, Engine::Vector2 point);
// The same over a text's current layout.
int GetCharacterIndexFromPosition(const Engine::Text& text, Engine::Vector2 point);

// The line of a local point; -1 above the first line, the line count below the last. Between
// two lines the point goes to the nearer one.
int GetUnClampedCharacterLineFromPosition(const TextLayout& layout, float pixelsPerUnit, Engine::Vector2 point);
// The index of a line's last character: the next line's first minus one, or the laid-out count
// on the last line. A negative line reads as 0.
int GetLineEndPosition(const TextLayout& layout, int line);
// The first character of a line clamped to the lines; 0 without lines.
int GetLineStartPosition(const TextLayout& layout, int line);
// The line holding a character: the first whose successor starts after it, else the last.
int DetermineCharacterLine(const TextLayout& layout, int charPos);

// The centre of character charIndex - 1's quad (charIndex counts from 1) in the layout's units,
// divided by pixelsPerUnit; the origin for an index outside 1 .. stringLength or a quad the
// vertex list lacks. The vertex list holds one quad per unit, line feeds included.
Engine::Vector3 GetQuadCentre(const TextLayout& layout, int stringLength, int charIndex, float pixelsPerUnit);
// The world position of a character: the text laid out afresh for its rect, the quad's centre
// divided by the canvas's scale factor, taken from the text's local space to world space.
Engine::Vector3 GetPosAtText(const Engine::Canvas* canvas, const Engine::Text& text, int charIndex);

// The boxes of one range, `fraction` of it from its start: one box per line it covers, the last
// character covered only by the fraction reached, right edges clamped into textRect.
void GenerateHighlight(const TextLayout& layout, float pixelsPerUnit, Engine::Rect textRect, int start, int length,
                       float fraction, std::vector<HighlightBox>& out);
// The boxes of every range at an amount of 0..1 of their total length: ranges fill one after
// the other in list order.
void GenerateMultipleHighlight(const TextLayout& layout, float pixelsPerUnit, Engine::Rect textRect,
                               std::span<const HighlightRange> ranges, float amount, std::vector<HighlightBox>& out);

}  // namespace UITextUtilities

}  // namespace Brevant::UI::Clue
