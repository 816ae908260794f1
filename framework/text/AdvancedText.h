#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/text/Text.h"

namespace UGUIExtend {

// A text graphic that also draws small pictures inside the text (<image src=path width=W
// height=H/>, both numbers optional, in that order), shadows or outlines of every glyph in the
// same mesh, a vertical two-colour gradient, per-glyph offsets, and can hide itself and its
// pictures without being disabled. Placed and configured in templates.
//
// Pictures come from the content's resource folder (below imagePathRoot). Tag paths come from
// displayed text, which may be server text, so a path that is absolute, has "..", a backslash or
// a scheme is refused with a warning and the tag shows nothing; a missing file likewise. A
// sprite is kept under its tag's path, so one path is loaded once.
//
// Filtering runs from the vertices-dirty hook when the string or the rich-text switch changed:
// tag k takes picture slot k (a child "InlineImage{k+1}" whose Image takes no hits, reused by
// position, hidden and emptied when a later text has fewer tags, destroyed only by
// ClearUnUsedInLineImage) and is replaced by a <quad size=H width=W height=H/> box (a missing
// number follows the picture's aspect; both missing: the font size). LayoutString() is the
// filtered string, so preferred sizes and typewriter lengths count the boxes.
//
// Mesh: each picture sits at its box (centre x, 60% down) and the box collapses; per drawn
// glyph c (boxes and blanks do not count) the charOffests[c] scale, rotation and move, then the
// vertical gradient (text colour at the top, m_GradientColor at the bottom), then the effect:
// SHADOW one copy, OUTLINE4 four diagonal copies, OUTLINE8 four more on the axes, all before the
// glyph; MATERIAL writes the glyph's atlas rectangle into the tangent. Bars come last.
// `visible` false culls the text and every picture; shown again, only the slots not hidden
// themselves reappear.
class AdvancedText : public Engine::Text {
    ENGINE_TYPE(AdvancedText, Engine::Text)

public:
    enum class TextEffectType : std::int32_t { NONE = 0, SHADOW = 1, OUTLINE4 = 2, OUTLINE8 = 3, MATERIAL = 4 };

    // Offset of one drawn glyph: moved, turned counter-clockwise (radians) and scaled about its centre.
    class CharOffest {
        ENGINE_TYPE(CharOffest)

    public:
        virtual ~CharOffest() = default;
        static void DescribeType(Engine::TypeBuilder<CharOffest>& t);
        Engine::Vector2 position{0, 0};
        float rotation = 0;
        Engine::Vector2 scale{1, 1};
    };

    // Picture slot k belongs to the k-th image tag of the text.
    struct InLineImage {
        ENGINE_STRUCT(InLineImage)
        static void DescribeType(Engine::TypeBuilder<InLineImage>& t);
        bool cull = false;
        Engine::Ref<Engine::Image> image;
    };

    AdvancedText();
    ~AdvancedText() override;
    static void DescribeType(Engine::TypeBuilder<AdvancedText>& t);

    bool visible() const { return m_Visible; }
    void setVisible(bool value);
    TextEffectType effectType() const { return m_EffectType; }
    void setEffectType(TextEffectType value);
    Engine::Color32 effectColor() const { return m_EffectColor; }
    void setEffectColor(Engine::Color32 value);
    Engine::Vector2 effectDistance() const { return m_EffectDistance; }
    void setEffectDistance(Engine::Vector2 value);
    bool useGraphicAlpha() const { return m_UseGraphicAlpha; }
    void setUseGraphicAlpha(bool value);
    bool enabledGradient() const { return m_EnabledGradient; }
    void setEnabledGradient(bool value);
    Engine::Color gradientColor() const { return m_GradientColor; }
    void setGradientColor(Engine::Color value);

    // Index counts drawn glyphs (collapsed quads such as blanks and pictures are not counted).
    void SetCharOffest(int index, Engine::Vector3 position);
    void SetCharOffest(int index, Engine::Vector3 position, float rotation);
    void SetCharOffest(int index, Engine::Vector3 position, float rotation, Engine::Vector3 scale);

    // Destroys picture objects beyond the current text's tags (slot 0 is always kept).
    void ClearUnUsedInLineImage();

    // Gives `image` the picture imagePathRoot + path from the resource folder (none when the path
    // is unsafe or names nothing); a picture already showing that path is kept.
    virtual void LoadSprite(Engine::Image& image, const std::string& path);
    virtual void UpdateVisible();
    virtual void OnPopulateVertsPosition(Engine::VertexHelper& toFill);

    void SetVerticesDirty() override;
    std::string_view LayoutString() const override { return m_FilterText; }

    // For tests and screens that read the result.
    const std::vector<InLineImage>& InlineImages() const { return inlineImages; }
    const std::vector<std::int32_t>& InlineCharIndex() const { return inlineCharIndex; }
    const std::string& FilterText() const { return m_FilterText; }

    // The image tag: "<image src=" PATH [" width=" NUMBER] [" height=" NUMBER] "/>", PATH the
    // shortest run of non-blank characters that lets the rest match, NUMBER digits with an
    // optional fraction ("12", "12.5", ".5"). The first tag at or after byte `from`.
    struct ImageTag {
        std::size_t position = 0;  // bytes
        std::size_t length = 0;
        std::string src;
        std::optional<float> width, height;
    };
    static std::optional<ImageTag> FindImageTag(std::string_view text, std::size_t from = 0);

    bool m_Visible = true;
    std::string imagePathRoot;
    TextEffectType m_EffectType = TextEffectType::NONE;
    Engine::Color32 m_EffectColor{0, 0, 0, 255};
    Engine::Vector2 m_EffectDistance{1, -1};
    bool m_UseGraphicAlpha = false;
    bool m_EnabledGradient = false;
    Engine::Color m_GradientColor{1, 1, 1, 1};
    std::vector<std::unique_ptr<CharOffest>> charOffests;

protected:
    void OnPopulateMesh(Engine::VertexHelper& vh) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string FilterRichText(const std::string& text);
    void SetInLineImageCull(std::size_t index, bool cull);
    CharOffest& SeekToCharOffestIndex(int index);
    // Null (and logged) for a negative index.
    CharOffest* WritableCharOffest(int index);
    void ApplyGradientColor(Engine::UIVertex (&quad)[4], float topY, float bottomY) const;

    std::string m_OldNoFilterText;
    std::string m_FilterText;
    bool m_OldSupportRichText = false;
    bool filtered_ = false;
    std::vector<InLineImage> inlineImages;
    std::vector<std::int32_t> inlineCharIndex;
    std::vector<bool> hasPlaceholder_;  // per tag: a picture was found and a <quad/> stands for it
    std::vector<Engine::UIVertex> work_;
    Engine::UIVertex m_TempVerts[4];
    Engine::UIVertex m_TempEffectVerts[4];
};

}  // namespace UGUIExtend

ENGINE_ENUM(UGUIExtend::AdvancedText::TextEffectType, NONE, SHADOW, OUTLINE4, OUTLINE8, MATERIAL);
