#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Event.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutInterfaces.h"
#include "platform/ui/text/Font.h"
#include "platform/ui/text/TextGenerator.h"

namespace Engine {

// The UI text graphic. Lays its string out with TextGenerator for its rect and draws one quad
// per character entry (collapsed for entries that draw nothing: markup, blanks, line breaks,
// <quad/> boxes, characters past maxVisibleCharacters), so that a mesh modifier finds the quad
// of character c at vertices 4c..4c+3 (six per character as a triangle stream); strike-through
// and underline bars follow the character quads. Every quad samples the font's atlas
// (MainTexture()). Without a font nothing is drawn.
//
// Units: the layout (CachedTextGenerator()) is in pixels, local units times PixelsPerUnit()
// (the canvas scale factor), as the game's layout readers expect; the mesh is in local units.
// The font is an asset reference, not a described field: templates set it with SetFont.
// Best fit is not offered (the game does not use it).
class Text : public Graphic, public ILayoutElement {
    ENGINE_TYPE(Text, Graphic)

public:
    Text();
    ~Text() override;
    static void DescribeType(TypeBuilder<Text>& t);

    const std::string& GetText() const { return text_; }
    void SetText(std::string value);
    // The string that is laid out and measured: the text itself, or what a subclass makes of it
    // (inline pictures swapped for <quad/> boxes).
    virtual std::string_view LayoutString() const { return text_; }
    const std::shared_ptr<Font>& GetFont() const { return font_; }
    void SetFont(std::shared_ptr<Font> font);
    // The face a text without one of its own takes when it is enabled (the game sets its UI
    // font); null: none. Returns the previous one.
    static std::shared_ptr<Font> SetDefaultFont(std::shared_ptr<Font> font);
    static const std::shared_ptr<Font>& DefaultFont();
    int FontSize() const { return fontSize_; }
    void SetFontSize(int size);
    FontStyle GetFontStyle() const { return fontStyle_; }
    void SetFontStyle(FontStyle style);
    float LineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing);
    bool SupportRichText() const { return richText_; }
    void SetSupportRichText(bool value);
    TextAnchor Alignment() const { return alignment_; }
    void SetAlignment(TextAnchor anchor);
    HorizontalWrapMode HorizontalOverflow() const { return horizontalOverflow_; }
    void SetHorizontalOverflow(HorizontalWrapMode mode);
    VerticalWrapMode VerticalOverflow() const { return verticalOverflow_; }
    void SetVerticalOverflow(VerticalWrapMode mode);
    // Visible characters beyond this many are not drawn (layout unchanged); -1: all.
    int MaxVisibleCharacters() const { return maxVisibleCharacters_; }
    void SetMaxVisibleCharacters(int count);
    // Visible characters of the current string (not markup or line breaks): a typewriter's length.
    int VisibleLength() const;

    // The canvas scale factor (1 outside a canvas).
    float PixelsPerUnit() const;
    TextGenerationSettings GetGenerationSettings(Vector2 extents) const;
    // The layout of the last mesh build (or ForceLayout).
    const TextGenerator& CachedTextGenerator() const { return cached_; }
    // Lays the text out now for its current rect and settings, without waiting for the UI update.
    const TextGenerator& ForceLayout();

    // Link under a point of the rect's local space (empty when none), from the current layout.
    std::string_view GetLinkAt(Vector2 localPoint) const;
    // The same for a screen point (the event camera, null for overlay canvases).
    std::string GetLinkAtScreenPoint(Vector2 screenPoint, const Camera* camera) const;
    // Links of the current layout with their boxes in local units.
    std::vector<TextLinkInfo> GetLinks() const;
    // Character entry under a local point by the caret rule (nearest gap): used by input fields.
    int GetCaretIndexAt(Vector2 localPoint) const;

    std::shared_ptr<Texture2D> MainTexture() const override;

    // ILayoutElement: preferred width is the unwrapped widest line, preferred height the
    // height wrapped at the current width (local units).
    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float MinWidth() const override { return 0; }
    float PreferredWidth() const override;
    float FlexibleWidth() const override { return -1; }
    float MinHeight() const override { return 0; }
    float PreferredHeight() const override;
    float FlexibleHeight() const override { return -1; }
    int LayoutPriority() const override { return 0; }

protected:
    void OnPopulateMesh(VertexHelper& vh) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnAfterCopy(const Component& source) override;

private:
    void Changed();
    void ConnectFont();

    std::string text_;
    std::shared_ptr<Font> font_;
    int fontSize_ = 14;
    FontStyle fontStyle_ = FontStyle::Normal;
    float lineSpacing_ = 1;
    bool richText_ = true;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
    int maxVisibleCharacters_ = -1;

    TextGenerator cached_;
    EventConnection fontConnection_;
    bool listening_ = false;
};

}  // namespace Engine
