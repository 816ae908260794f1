/*
 * Keeps a string with its style settings and turns them into a UI mesh. Setters ignore unchanged
 * values and otherwise mark the mesh, and where sizes may change the layout too, as dirty. The
 * mesh build lays the text out into one cached generator, in pixels, and scales the result back to
 * local units. Link and caret queries read that same cached layout, so they answer for the last
 * build or forced layout and not for a setter called since. Between enable and disable the
 * component also listens for its font's atlas being rebuilt.
 */
#include "platform/ui/text/Text.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace Engine {

ENGINE_REGISTER_TYPE(Text);

Text::Text() = default;
Text::~Text() = default;

void Text::DescribeType(TypeBuilder<Text>& t) {
    t.Field("text", &Text::text_)
        .Field("fontSize", &Text::fontSize_)
        .Field("fontStyle", &Text::fontStyle_)
        .Field("lineSpacing", &Text::lineSpacing_)
        .Field("richText", &Text::richText_)
        .Field("alignment", &Text::alignment_)
        .Field("horizontalOverflow", &Text::horizontalOverflow_)
        .Field("verticalOverflow", &Text::verticalOverflow_)
        .Field("maxVisibleCharacters", &Text::maxVisibleCharacters_);
}

void Text::Changed() {
    SetVerticesDirty();
    SetLayoutDirty();
}

void Text::SetText(std::string value) {
    if (value == text_) return;
    text_ = std::move(value);
    Changed();
}

// The material is marked as well because the main texture comes from the font's atlas. The
// listener moves to the new font before the redraw is requested.
void Text::SetFont(std::shared_ptr<Font> font) {
    if (font == font_) return;
    font_ = std::move(font);
    ConnectFont();
    SetMaterialDirty();
    Changed();
}

void Text::SetFontSize(int size) {
    // Clamping comes before the comparison, so repeating an out-of-range size counts as no change.
    size = std::clamp(size, 0, Font::kMaxPixelSize);
    if (size == fontSize_) return;
    fontSize_ = size;
    Changed();
}

void Text::SetFontStyle(FontStyle style) {
    if (style == fontStyle_) return;
    fontStyle_ = style;
    Changed();
}

void Text::SetLineSpacing(float spacing) {
    if (spacing == lineSpacing_) return;
    lineSpacing_ = spacing;
    Changed();
}

void Text::SetSupportRichText(bool value) {
    if (value == richText_) return;
    richText_ = value;
    Changed();
}

void Text::SetAlignment(TextAnchor anchor) {
    if (anchor == alignment_) return;
    alignment_ = anchor;
    // Only the vertices are dirty: the anchor moves lines inside the rect but does not enter the
    // preferred width or height.
    SetVerticesDirty();
}

void Text::SetHorizontalOverflow(HorizontalWrapMode mode) {
    if (mode == horizontalOverflow_) return;
    horizontalOverflow_ = mode;
    Changed();
}

void Text::SetVerticalOverflow(VerticalWrapMode mode) {
    if (mode == verticalOverflow_) return;
    verticalOverflow_ = mode;
    Changed();
}

void Text::SetMaxVisibleCharacters(int count) {
    // Every negative count becomes -1, so all the ways to say "no limit" compare equal.
    count = std::max(count, -1);
    if (count == maxVisibleCharacters_) return;
    maxVisibleCharacters_ = count;
    SetVerticesDirty();
}

int Text::VisibleLength() const {
    // Parses the string afresh instead of reading the cached layout, so the count is current right
    // after SetText and needs no font. "a<b>b</b>" followed by a line break gives 2.
    const RichTextParse parse = ParseRichText(LayoutString(), richText_, static_cast<float>(fontSize_), false, false);
    return static_cast<int>(
        std::count_if(parse.entries.begin(), parse.entries.end(),
                      [](const RichTextEntry& e) { return e.IsVisible() && e.codePoint != U'\r'; }));
}

float Text::PixelsPerUnit() const {
    const Canvas* canvas = GetCanvas();
    const float f = canvas ? canvas->ScaleFactor() : 1.0f;
    // The result is positive even for a zero scale factor, which lets callers divide by it.
    return f > 0 ? f : 1.0f;
}

// Extents are passed in local units and the font size in points; the generator multiplies both by
// the scale factor.
TextGenerationSettings Text::GetGenerationSettings(Vector2 extents) const {
    TextGenerationSettings s;
    s.font = font_;
    s.color = GetColor();
    s.fontSize = fontSize_;
    s.lineSpacing = lineSpacing_;
    s.richText = richText_;
    s.scaleFactor = PixelsPerUnit();
    s.fontStyle = fontStyle_;
    s.textAnchor = alignment_;
    s.horizontalOverflow = horizontalOverflow_;
    s.verticalOverflow = verticalOverflow_;
    s.generationExtents = extents;
    s.pivot = GetRectTransform().Pivot();
    s.maxVisibleCharacters = maxVisibleCharacters_;
    return s;
}

// Refreshes the cached layout only; the mesh on screen changes at its next rebuild. The returned
// reference is to the cache, so a later layout overwrites what it shows.
const TextGenerator& Text::ForceLayout() {
    cached_.Populate(LayoutString(), GetGenerationSettings(GetRectTransform().GetRect().Size()));
    return cached_;
}

void Text::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    if (!font_) {
        // Drops the old layout too, so that link and caret queries do not answer for text that is
        // no longer drawn.
        cached_.Invalidate();
        return;
    }
    const TextGenerator& g = ForceLayout();
    const float inv = 1.0f / PixelsPerUnit();
    const std::vector<UIVertex>& verts = g.verts();
    // With a font set, the generator emits four vertices per entry plus four for the end, so the
    // subtraction cannot go below zero. "ab" gives 12 vertices: three quads, two of them drawn.
    const std::size_t quads = verts.size() / 4 - 1;  // the end-of-text quad is never drawn
    auto addQuad = [&vh](const UIVertex* q) {
        const int base = vh.CurrentVertCount();
        for (int k = 0; k < 4; ++k) vh.AddVert(q[k]);
        vh.AddTriangle(base, base + 1, base + 2);
        vh.AddTriangle(base + 2, base + 3, base);
    };
    std::size_t nextBox = 0;
    const auto& boxes = g.quadBoxes();
    for (std::size_t q = 0; q < quads; ++q) {
        UIVertex v[4];
        for (int k = 0; k < 4; ++k) {
            v[k] = verts[q * 4 + static_cast<std::size_t>(k)];
            v[k].position = v[k].position * inv;
        }
        // A <quad/> box draws nothing here: the game places its picture over the box.
        if (nextBox < boxes.size() && static_cast<std::size_t>(boxes[nextBox].charIndex) == q) {
            ++nextBox;
            // Collapsing the quad instead of skipping it keeps character c at vertices 4c to 4c+3.
            for (int k = 1; k < 4; ++k) v[k].position = v[0].position;
        }
        addQuad(v);
    }
    // Bars sample the atlas's white spot, so they take their plain colour while sharing the
    // glyphs' texture.
    const Vector2 white = font_->WhiteUv();
    for (const TextGenerator::Bar& bar : g.bars()) {
        const Rect r(bar.box.x * inv, bar.box.y * inv, bar.box.width * inv, bar.box.height * inv);
        UIVertex v[4] = {UIVertex::Simple({r.XMin(), r.YMax(), 0}, bar.color, white),
                         UIVertex::Simple({r.XMax(), r.YMax(), 0}, bar.color, white),
                         UIVertex::Simple({r.XMax(), r.YMin(), 0}, bar.color, white),
                         UIVertex::Simple({r.XMin(), r.YMin(), 0}, bar.color, white)};
        addQuad(v);
    }
}

std::string_view Text::GetLinkAt(Vector2 localPoint) const {
    // The layout is in pixels, so the local point is scaled up before the test.
    return cached_.LinkAt(localPoint * PixelsPerUnit());
}

std::string Text::GetLinkAtScreenPoint(Vector2 screenPoint, const Camera* camera) const {
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(GetRectTransform(), screenPoint, camera,
                                                                  local))
        return {};
    // Returns a copy, which stays usable after the next layout replaces the cached links.
    return std::string(GetLinkAt(local));
}

std::vector<TextLinkInfo> Text::GetLinks() const {
    // Works on a copy, leaving the cached pixel rects as they are. Links whose characters were
    // truncated away are listed with no rects.
    std::vector<TextLinkInfo> links = cached_.links();
    const float inv = 1.0f / PixelsPerUnit();
    for (TextLinkInfo& link : links)
        for (Rect& r : link.rects) r = Rect(r.x * inv, r.y * inv, r.width * inv, r.height * inv);
    return links;
}

int Text::GetCaretIndexAt(Vector2 localPoint) const {
    const auto& lines = cached_.lines();
    const auto& chars = cached_.characters();
    if (lines.empty() || chars.empty()) return 0;
    const Vector2 p = localPoint * PixelsPerUnit();
    std::size_t line = lines.size() - 1;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (p.y > lines[i].topY - lines[i].height - lines[i].leading * 0.5f) {
            line = i;
            break;
        }
    const int start = lines[line].startCharIdx;
    const int end =
        line + 1 < lines.size() ? lines[line + 1].startCharIdx : static_cast<int>(chars.size()) - 1;
    for (int i = start; i < end; ++i) {
        const UICharInfo& c = chars[static_cast<std::size_t>(i)];
        // The caret goes before a character when the point is left of its middle: for a cursor at
        // 100 and width 20, left of 110. Zero-width entries are passed over.
        if (c.charWidth > 0 && p.x < c.cursorPos.x + c.charWidth * 0.5f) return i;
    }
    // Past the last character: the gap after it (before a line break that ends the line).
    if (line + 1 < lines.size() && end > start) {
        const UICharInfo& last = chars[static_cast<std::size_t>(end - 1)];
        // In "ab", a line break and "cd", a point far right on the first line has end 3; entry 2
        // is the break with no width, so the caret is 2. Returning 3 would put it on the second
        // line.
        if (last.charWidth == 0) return end - 1;
    }
    return end;
}

std::shared_ptr<Texture2D> Text::MainTexture() const {
    if (font_) return font_->AtlasTexture();
    return Graphic::MainTexture();
}

float Text::PreferredWidth() const {
    if (!font_) return 0;
    // Zero extents do no harm, since the width is measured without wrapping or truncation.
    return TextGenerator::GetPreferredWidth(LayoutString(), GetGenerationSettings(Vector2{}));
}

float Text::PreferredHeight() const {
    if (!font_) return 0;
    // Wraps at the rect's present width, so that width has to be settled before this height means
    // anything.
    return TextGenerator::GetPreferredHeight(LayoutString(),
                                             GetGenerationSettings(GetRectTransform().GetRect().Size()));
}

void Text::ConnectFont() {
    // Disconnecting first keeps a replaced font from still dirtying this text.
    fontConnection_.Disconnect();
    if (!font_ || !listening_) return;
    // Old uvs are stale once the atlas grows.
    fontConnection_ = font_->textureRebuilt.Connect([this] { SetVerticesDirty(); });
}

namespace {
// A static inside a function is built on first use, so the slot is ready even if another file's
// static initialiser asks for it.
std::shared_ptr<Font>& DefaultFontSlot() {
    static std::shared_ptr<Font> font;
    return font;
}
}  // namespace

std::shared_ptr<Font> Text::SetDefaultFont(std::shared_ptr<Font> font) {
    // Changes no existing text by itself: the default is picked up only when a text without a font
    // is enabled.
    return std::exchange(DefaultFontSlot(), std::move(font));
}

const std::shared_ptr<Font>& Text::DefaultFont() { return DefaultFontSlot(); }

void Text::OnEnable() {
    Graphic::OnEnable();
    // Must be set before SetFont, because ConnectFont does nothing while this flag is false.
    listening_ = true;
    if (!font_ && DefaultFontSlot()) {
        SetFont(DefaultFontSlot());
        return;  // SetFont connected it
    }
    ConnectFont();
}

void Text::OnDisable() {
    listening_ = false;
    fontConnection_.Disconnect();
    Graphic::OnDisable();
}

void Text::OnAfterCopy(const Component& source) {
    Graphic::OnAfterCopy(source);
    // The font is not among the described fields, so it is carried over here. The subscription is
    // not: enabling the copy makes its own.
    if (const auto* text = dynamic_cast<const Text*>(&source)) font_ = text->font_;
}

}  // namespace Engine
