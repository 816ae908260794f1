#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace Engine {

// One UTF-16 unit of a source string after markup parsing. Indices into the parsed list are
// the game's character indices.
struct RichTextEntry {
    enum class Kind : std::uint8_t {
        Glyph,         // a drawn code point (its first UTF-16 unit)
        Markup,        // part of a recognised tag: zero width, at the next visible character's cursor
        LowSurrogate,  // second unit of a code point above U+FFFF: zero width, after its glyph
        Quad,          // first unit of a <quad/> tag: an empty box of quadWidth x quadHeight
        LineBreak,     // '\n': ends its line, zero width
    };
    char32_t codePoint = 0;
    Kind kind = Kind::Glyph;
    bool bold = false, italic = false, strike = false, underline = false, hasColor = false;
    Color32 color{255, 255, 255, 255};
    float size = 0;                       // font size in points (tag size or the base size)
    float quadWidth = 0, quadHeight = 0;  // points
    int link = -1;                        // index into RichTextParse::links

    bool IsVisible() const { return kind == Kind::Glyph || kind == Kind::Quad; }
};

struct RichTextParse {
    std::vector<RichTextEntry> entries;  // one per UTF-16 unit of the source
    std::vector<std::string> links;      // link ids in order of their opening tags
};

// Tags (only with rich text on; anything else, including a closing tag with nothing open,
// stays text): <color=#RRGGBB>, <color=#RRGGBBAA>, <color=#RGB>, <color=name> (red, green,
// blue, white, black, yellow, cyan, magenta, grey/gray, orange, purple, brown, lime, clear), quoted
// values too, </color>; <size=N></size>; <b></b>; <i></i>; <s></s>; <u></u>;
// <link=id> / <link="id"> and <a href="id"> with </link> / </a>; <quad size=N width=W height=H/>
// (width and height default to size; other attributes are ignored).
// `baseSize` and `baseStyle` start every entry; tags nest. A tag colour replaces the text
// colour (alphas multiply); <size=N> is in points, scaled like the base size; a tag left open
// applies to the end. <quad/> reserves an empty box on the baseline and draws nothing.
RichTextParse ParseRichText(std::string_view text, bool richText, float baseSize, bool baseBold,
                            bool baseItalic);

// Parses a colour as the tags take it: "#RRGGBB", "#RRGGBBAA", "#RGB", "#RGBA" or a name.
bool ParseHtmlColor(std::string_view value, Color32& out);

}  // namespace Engine
