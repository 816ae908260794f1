#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Rect.h"
#include "platform/ui/TextAnchor.h"
#include "platform/ui/UIVertex.h"
#include "platform/ui/text/Font.h"
#include "platform/ui/text/RichText.h"

namespace Engine {

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

// Everything a layout depends on. Sizes are in the text's local units; the generator works in
// pixels: local units times scaleFactor (the text's pixels per unit).
struct TextGenerationSettings {
    std::shared_ptr<Font> font;
    Color color = Color::White();
    int fontSize = 14;
    float lineSpacing = 1;
    bool richText = true;
    float scaleFactor = 1;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor textAnchor = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    Vector2 generationExtents{};  // the rect's size in local units
    Vector2 pivot{0.5f, 0.5f};    // positions are relative to this point of the rect
    // Visible characters past this many are laid out but not drawn (typewriter); -1: no limit.
    int maxVisibleCharacters = -1;
};

// A line: its first character index, height and top in pixels, and the gap below it
// (leading: height * (lineSpacing - 1)).
struct UILineInfo {
    int startCharIdx = 0;
    float height = 0;
    float topY = 0;
    float leading = 0;
};

// A character entry (one per UTF-16 unit of the source, markup included): the pen position at
// its left edge (y: its line's top) and its advance, in pixels.
struct UICharInfo {
    Vector2 cursorPos{};
    float charWidth = 0;
};

// A drawn glyph: its character index, its box in pixels (pivot-relative, y up), its atlas uv
// box and vertex colour.
struct TextGlyphQuad {
    int charIndex = 0;
    Rect box{};
    Vector2 uvMin{}, uvMax{};
    Color32 color{};
};

// The box a <quad/> reserves (pixels), by its character index; the game puts a picture there.
struct TextQuadBox {
    int charIndex = 0;
    Rect box{};
};

// A link (<link=id> / <a href=id>): its id, its character range and one box per line it
// spans (pixels), each from the first to the last laid-out character of the link on that line
// and as tall as the line.
struct TextLinkInfo {
    std::string id;
    int firstCharIdx = 0;
    int lastCharIdx = -1;
    std::vector<Rect> rects;
};

// Lays text out for a rectangle and settings, usable without a component.
//
// Index model: `characters` holds one entry per UTF-16 unit of the source string (markup
// entries have zero width at the next visible character's cursor; the second unit of a
// surrogate pair has zero width after its glyph; '\n' has zero width at the end of its line)
// plus one entry for the end of the text. `verts` holds one quad per character entry in the same
// order (top-left, top-right, bottom-right, bottom-left), collapsed to a point for entries that
// draw nothing, plus the trailing end quad; a <quad/> entry's quad is its reserved box (no
// texture). `glyphQuads` lists only the drawn glyphs. Characters on lines cut by vertical
// truncation are left out of all three.
//
// Line breaking: '\n' always; with Wrap, before a character that would pass the right edge, at
// the last break opportunity of the line: after a blank (blanks at a line end hang and do not
// count), or between two characters when either is CJK, except before a closing mark
// (，。！？；：、）》」』】〉… and , . ! ? ; : ) ] } ” ’) and after an opening one ((《「『【〈 ( [ { “ ‘).
// A word longer than a line breaks inside it. Markup moves with the character after it.
class TextGenerator {
public:
    // Lays `text` out; false (and empty results) without a font.
    bool Populate(std::string_view text, const TextGenerationSettings& settings);
    void Invalidate();

    // Natural width of the widest line with no wrapping, and height when wrapped at the
    // settings' width; both in local units (pixels / scaleFactor).
    static float GetPreferredWidth(std::string_view text, const TextGenerationSettings& settings);
    static float GetPreferredHeight(std::string_view text, const TextGenerationSettings& settings);

    const std::vector<UIVertex>& verts() const { return verts_; }
    const std::vector<UICharInfo>& characters() const { return characters_; }
    const std::vector<UILineInfo>& lines() const { return lines_; }
    const std::vector<TextGlyphQuad>& glyphQuads() const { return glyphQuads_; }
    const std::vector<TextLinkInfo>& links() const { return links_; }
    const std::vector<TextQuadBox>& quadBoxes() const { return quadBoxes_; }
    // Strike-through and underline bars (pixels) with their colours, drawn with the white uv.
    struct Bar {
        Rect box;
        Color32 color;
    };
    const std::vector<Bar>& bars() const { return bars_; }

    int characterCount() const { return static_cast<int>(characters_.size()); }
    // Character entries laid out (without the end entry).
    int characterCountVisible() const { return std::max(0, characterCount() - 1); }
    int lineCount() const { return static_cast<int>(lines_.size()); }
    // Visible characters of the source (not markup, not line breaks; a quad counts as one),
    // laid out or not: what a typewriter reveals.
    int visibleLength() const { return visibleLength_; }
    // The box of all drawn glyphs and quads (pixels).
    Rect rectExtents() const { return extents_; }
    // Natural sizes of this layout in pixels: widest line, and all lines with their gaps.
    float contentWidth() const { return contentWidth_; }
    float contentHeight() const { return contentHeight_; }
    // The id of the link whose box holds the point (pixels), empty when none.
    std::string_view LinkAt(Vector2 point) const;
    // The font atlas uv values refer to (the font given last).
    const std::shared_ptr<Font>& font() const { return font_; }
    std::uint64_t atlasVersion() const { return atlasVersion_; }

private:
    std::vector<UIVertex> verts_;
    std::vector<UICharInfo> characters_;
    std::vector<UILineInfo> lines_;
    std::vector<TextGlyphQuad> glyphQuads_;
    std::vector<TextLinkInfo> links_;
    std::vector<TextQuadBox> quadBoxes_;
    std::vector<Bar> bars_;
    int visibleLength_ = 0;
    Rect extents_{};
    float contentWidth_ = 0, contentHeight_ = 0;
    std::shared_ptr<Font> font_;
    std::uint64_t atlasVersion_ = 0;
};

// Kinsoku classes, exposed for tests and for the input field.
bool IsClosingPunctuation(char32_t c);
bool IsOpeningPunctuation(char32_t c);
bool IsCjk(char32_t c);

}  // namespace Engine

ENGINE_ENUM(Engine::HorizontalWrapMode, Wrap, Overflow);
ENGINE_ENUM(Engine::VerticalWrapMode, Truncate, Overflow);
