#include "platform/ui/text/Text.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/Utf16.h"
#include "platform/ui/testing/UiTestScene.h"
#include "platform/ui/text/SystemFonts.h"

namespace Engine {
namespace {

class TextTest : public Testing::UiTest {
protected:
    std::shared_ptr<Font> font_ = Font::CreateFixedMetric();

    // A 200 x 100 text (canvas scale factor 1.5) with the fixed face at size 10.
    Text& MakeText(const std::string& value, Vector2 size = {200, 100}) {
        RectTransform& rt = Make("Text", size);
        Text& text = rt.GetGameObject().AddComponent<Text>();
        text.SetFont(font_);
        text.SetFontSize(10);
        text.SetText(value);
        return text;
    }
};

TEST_F(TextTest, MeshHasOneQuadPerCharacterInLocalUnitsWithTheAtlas) {
    Text& text = MakeText("a <b>b</b>\n你");
    UpdateUi();
    const Mesh& mesh = text.GetMesh();
    const int length = static_cast<int>(Utf16::Length(text.GetText()));
    ASSERT_EQ(mesh.VertexCount(), static_cast<std::size_t>(length) * 4);
    EXPECT_EQ(mesh.TriangleCount(), static_cast<std::size_t>(length) * 2);
    EXPECT_EQ(text.MainTexture(), font_->AtlasTexture());
    // Layout in pixels (x 1.5), mesh in local units: the rect is -100..100 x -50..50.
    const TextGenerator& g = text.CachedTextGenerator();
    EXPECT_FLOAT_EQ(text.PixelsPerUnit(), 1.5f);
    EXPECT_FLOAT_EQ(g.lines()[0].topY, 75);
    EXPECT_FLOAT_EQ(mesh.positions[0].x, -100);  // a: top-left corner
    EXPECT_FLOAT_EQ(mesh.positions[0].y, 50);    // the fixed face fills its 15 px line box
    EXPECT_FLOAT_EQ(mesh.positions[1].x, -90);
    // Drawn glyphs sample opaque atlas texels.
    const Vector2 uv = mesh.uv0[0];
    EXPECT_GT(font_->AtlasTexture()
                  ->GetPixel(static_cast<int>(uv.x * font_->AtlasTexture()->Width()) + 1,
                             static_cast<int>(uv.y * font_->AtlasTexture()->Height()) - 2)
                  .a,
              200);
    // A second line starts after the line feed.
    ASSERT_EQ(g.lineCount(), 2);
    EXPECT_EQ(g.lines()[1].startCharIdx, length - 1);
}

TEST_F(TextTest, PreferredSizesFollowTheTextInLocalUnits) {
    Text& text = MakeText("ab cd efgh", {40, 100});
    EXPECT_FLOAT_EQ(text.PreferredWidth(), 100);
    EXPECT_FLOAT_EQ(text.PreferredHeight(), 30);  // "ab ", "cd ", "efgh" at 40 wide
    text.SetText("ab");
    EXPECT_FLOAT_EQ(text.PreferredWidth(), 20);
    EXPECT_FLOAT_EQ(text.PreferredHeight(), 10);
}

TEST_F(TextTest, LinksHitTestInLocalAndScreenSpace) {
    Text& text = MakeText("看<link=agreement>协议</link>");
    text.SetAlignment(TextAnchor::UpperLeft);
    UpdateUi();
    EXPECT_EQ(text.GetLinkAt({-85, 45}), "agreement");
    EXPECT_EQ(text.GetLinkAt({-95, 45}), "");
    ASSERT_EQ(text.GetLinks().size(), 1u);
    EXPECT_TRUE(Approximately(text.GetLinks()[0].rects[0], Rect(-90, 40, 20, 10)));
    // The canvas maps 720 x 1280 onto 1080 x 2340 by width: the rect's centre is the screen centre.
    const Vector2 centre{540, 1170};
    EXPECT_EQ(text.GetLinkAtScreenPoint(centre + Vector2{-85, 45} * 1.5f, nullptr), "agreement");
    EXPECT_EQ(text.GetLinkAtScreenPoint(centre, nullptr), "");
}

TEST_F(TextTest, QuadBoxDrawsNothingAndVisibleLimitCollapsesGlyphs) {
    Text& text = MakeText("a<quad size=20/>bc");
    UpdateUi();
    const Mesh& mesh = text.GetMesh();
    EXPECT_EQ(mesh.positions[4], mesh.positions[6]);  // the box of character 1 is collapsed
    EXPECT_EQ(text.VisibleLength(), 4);
    text.SetMaxVisibleCharacters(2);
    UpdateUi();
    const std::size_t c = 1 + Utf16::Length("<quad size=20/>");  // b
    EXPECT_EQ(text.GetMesh().positions[c * 4], text.GetMesh().positions[c * 4 + 2]);
    EXPECT_NE(text.GetMesh().positions[0], text.GetMesh().positions[2]);
}

// What a typewriter counts and reveals: visible characters, never markup or line breaks.
TEST_F(TextTest, VisibleLengthCountsCharactersNotMarkupAndTheLimitRevealsThemInOrder) {
    struct Case {
        const char* text;
        int length;
    };
    const Case cases[] = {{"", 0}, {"你好", 2}, {"<color=#F0443A>好感</color>变了", 4}, {"a\nb", 2}};
    for (const Case& c : cases) EXPECT_EQ(MakeText(c.text).VisibleLength(), c.length) << c.text;

    Text& text = MakeText("<b>你</b>好吗");
    text.SetMaxVisibleCharacters(2);
    UpdateUi();
    const Mesh& mesh = text.GetMesh();
    const std::size_t third = 1 + Utf16::Length("<b>你</b>");  // the quad of 吗
    const std::size_t second = third - 1;
    EXPECT_NE(mesh.positions[second * 4], mesh.positions[second * 4 + 2]) << "好 drawn";
    EXPECT_EQ(mesh.positions[third * 4], mesh.positions[third * 4 + 2]) << "吗 not yet";
    text.SetMaxVisibleCharacters(-1);
    UpdateUi();
    EXPECT_NE(text.GetMesh().positions[third * 4], text.GetMesh().positions[third * 4 + 2]);
}

TEST_F(TextTest, NoFontDrawsNothingAndAtlasGrowthRebuildsTheMesh) {
    Text& text = MakeText("x");
    text.SetFont(nullptr);
    UpdateUi();
    EXPECT_TRUE(text.GetMesh().Empty());
    EXPECT_EQ(text.CachedTextGenerator().characterCount(), 0);

    text.SetFont(font_);
    UpdateUi();
    EXPECT_FALSE(text.IsVerticesDirty());
    const std::uint64_t version = font_->AtlasVersion();
    int raised = 0;
    EventConnection watch = font_->textureRebuilt.Connect([&raised] { ++raised; });
    for (char32_t c = U'一'; font_->AtlasVersion() == version; ++c)
        font_->GetCharacter(c, 100, FontStyle::Normal);
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(text.IsVerticesDirty());  // its uvs were for the smaller atlas
}

TEST(TextRealFontTest, LaysOutChineseWithTheSystemFont) {
    auto font = SystemFonts::LoadDefaultCjk();
    if (!font) GTEST_SKIP() << font.GetError().Message();
    TextGenerationSettings s;
    s.font = font.Value();
    s.fontSize = 32;
    s.generationExtents = {1000, 200};
    TextGenerator g;
    ASSERT_TRUE(g.Populate("你好，世界。", s));
    ASSERT_EQ(g.glyphQuads().size(), 6u);
    for (const TextGlyphQuad& q : g.glyphQuads()) {
        EXPECT_GT(q.box.width, 0);
        EXPECT_GT(q.box.height, 0);
        EXPECT_GT(q.uvMax.x, q.uvMin.x);
    }
    EXPECT_GT(g.characters()[1].charWidth, 20);
    EXPECT_GT(g.lines()[0].height, 30);
    // Coverage reached the atlas.
    const auto& tex = s.font->AtlasTexture();
    const TextGlyphQuad& q = g.glyphQuads()[0];
    int inked = 0;
    for (int y = static_cast<int>(q.uvMin.y * tex->Height()); y < static_cast<int>(q.uvMax.y * tex->Height());
         ++y)
        for (int x = static_cast<int>(q.uvMin.x * tex->Width());
             x < static_cast<int>(q.uvMax.x * tex->Width()); ++x)
            inked += tex->GetPixel(x, y).a > 128;
    EXPECT_GT(inked, 20);
}

TEST(TextFontTest, DamagedFontDataIsAnError) {
    EXPECT_FALSE(Font::FromBytes({1, 2, 3, 4}, "junk"));
    EXPECT_FALSE(Font::FromBytes({}, "empty"));
    EXPECT_FALSE(Font::FromFile("/nonexistent/font.ttf"));
}

}  // namespace
}  // namespace Engine

namespace Engine {
namespace {

// Bold text comes from the bold face when the font has one, drawn as it is.
TEST(TextFontTest, BoldGlyphsComeFromTheBoldFace) {
    auto font = Font::CreateFixedMetric("Pair", 1.0f);
    font->SetBoldSource(std::make_unique<FixedMetricGlyphSource>(2.0f));
    const FontCharacter* regular = font->GetCharacter(U'字', 20, FontStyle::Normal);
    const FontCharacter* bold = font->GetCharacter(U'字', 20, FontStyle::Bold);
    const FontCharacter* boldItalic = font->GetCharacter(U'字', 20, FontStyle::BoldAndItalic);
    ASSERT_TRUE(regular && bold && boldItalic);
    EXPECT_FLOAT_EQ(regular->advance, 20);
    EXPECT_FLOAT_EQ(bold->advance, 40);
    EXPECT_FLOAT_EQ(boldItalic->advance, 40);
}

// The UI face is Noto Sans CJK SC with its own bold face when it is installed, else the
// fallback face; either draws Chinese. A text without a font takes the default when enabled.
TEST_F(TextTest, TheUiFontIsTheHouseFaceOrTheFallbackAndTextsTakeItByDefault) {
    auto font = SystemFonts::LoadUiFont();
    if (!font) GTEST_SKIP() << font.GetError().Message();
    EXPECT_TRUE(font.Value()->HasCharacter(U'你'));
    const auto face = SystemFonts::FindFace(std::string(SystemFonts::kUiFamily) + ":style=Bold");
    if (face && face->family.find(SystemFonts::kUiFamily) != std::string::npos) {
        EXPECT_NE(font.Value()->Name().find("NotoSansCJK"), std::string::npos) << font.Value()->Name();
    }
    const std::shared_ptr<Font> previous = Text::SetDefaultFont(font.Value());
    Text& text = Make("Label").GetGameObject().AddComponent<Text>();
    EXPECT_EQ(text.GetFont(), font.Value());
    Text::SetDefaultFont(previous);
}

}  // namespace
}  // namespace Engine
