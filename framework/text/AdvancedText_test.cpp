/*
 * Checks how a text with picture tags is filtered, measured and drawn, on a fixture that adds two
 * pictures of known size. Make leaves the filtered string, the picture slots and the character
 * indices ready to read, so cases call Build only when they need the mesh, picture positions or
 * layout lines. Geometry is compared by quad: four vertices per drawn glyph, in the order
 * top-left, top-right, bottom-right, bottom-left. Loops that make a text destroy it at the end of
 * the turn.
 */
#include "framework/text/AdvancedText.h"

#include <cmath>

#include <gtest/gtest.h>

#include "framework/text/testing/AdvTextContent.h"
#include "platform/core/Utf16.h"
#include "platform/reflection/Type.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace {

using namespace Engine;
using UGUIExtend::AdvancedText;
using Effect = AdvancedText::TextEffectType;

// The box expected for icons/star without numbers at font size 40: the height is the font size and
// the width follows the picture's aspect, 64 / 32 = 2, so 40 * 2 = 80.
const std::string kStarQuad = "<quad size=40 width=80 height=40/>";

class AdvancedTextTest : public TK::Testing::AdvTextContentTest {
protected:
    // The star has aspect 2 and the wide picture aspect 3; the expected widths and heights in the
    // cases rest on these ratios, so a size changed here changes them too.
    void SetUp() override {
        AdvTextContentTest::SetUp();
        AddPicture("icons/star", 64, 32);
        AddPicture("icons/wide", 60, 20);
    }

    // The font size is set before the text because a tag without numbers takes its height from it
    // during filtering, and filtering runs again only when the string or the rich-text switch
    // changes. Size 40 is the base of the numbers expected in the cases.
    AdvancedText& Make(const std::string& text, Vector2 size = {1000, 200}) {
        RectTransform& rt = RectTransform::CreateObject("Text");
        rt.SetSizeDelta(size);
        rt.SetPivot({0, 1});
        auto& t = rt.GetGameObject().AddComponent<AdvancedText>();
        t.SetFont(font_);
        t.SetFontSize(40);
        t.SetText(text);
        return t;
    }

    // Marks the text dirty first, so the mesh is rebuilt even when nothing changed since the last
    // build. The result is a reference to the text's own mesh: a case that compares two builds
    // must copy the first into a Mesh value.
    static const Mesh& Build(AdvancedText& t) {
        t.SetVerticesDirty();
        t.Rebuild();
        return t.GetMesh();
    }
    // The first vertex (top-left) of quad q of the mesh.
    static Vector3 QuadOrigin(const Mesh& m, std::size_t q) { return m.positions.at(q * 4); }
};

// With one number the other follows the aspect 3 of icons/wide: width 30 gives height 30 / 3 = 10,
// height 30 gives width 30 * 3 = 90. With both numbers the aspect is ignored, as 12.5 x 0.5 shows,
// and ".5" is written back as "0.5". The quad's size always repeats the height.
TEST_F(AdvancedTextTest, ImageTagsBecomeQuadPlaceholdersSizedFromThePicture) {
    const struct Case {
        const char* text;
        std::string filtered;
        Vector2 size;
    } cases[] = {
        {"a<image src=icons/star/>b", "a" + kStarQuad + "b", {80, 40}},
        {"<image src=icons/wide width=30/>", "<quad size=10 width=30 height=10/>", {30, 10}},
        {"<image src=icons/wide height=30/>", "<quad size=30 width=90 height=30/>", {90, 30}},
        {"<image src=icons/wide width=12.5 height=.5/>", "<quad size=0.5 width=12.5 height=0.5/>", {12.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        AdvancedText& t = Make(c.text);
        EXPECT_EQ(t.FilterText(), c.filtered) << c.text;
        ASSERT_EQ(t.InlineImages().size(), 1u) << c.text;
        const Image* image = t.InlineImages()[0].image.Get();
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->GetGameObject().GetName(), "InlineImage1");
        EXPECT_EQ(image->GetGameObject().GetParent(), &t.GetGameObject());
        EXPECT_FALSE(image->RaycastTarget());
        EXPECT_EQ(image->GetRectTransform().Size(), c.size) << c.text;
        DestroyImmediate(t.GetGameObject());
    }
}

// Each string breaks one rule of the tag: height before width, a sign, a double blank, an empty
// path, an exponent, a second decimal point. The last has a well-formed number of 60 nines, about
// 1e60, which is beyond the float limit of about 3.4e38. A rejected tag must stay in the string
// unchanged and take neither a slot nor an index.
TEST_F(AdvancedTextTest, WhatIsNotATagStaysText) {
    const std::string huge = "<image src=icons/wide width=" + std::string(60, '9') + "/>";
    for (const std::string& text : {std::string("<image src=icons/wide height=30 width=20/>"),
                                    std::string("<image src=icons/wide width=-3/>"),
                                    std::string("<image src=icons/wide  width=3/>"), std::string("<image src= />"),
                                    std::string("<image src=icons/wide width=1e2/>"),
                                    std::string("<image src=icons/wide width=1.2.3/>"), huge}) {
        AdvancedText& t = Make(text);
        EXPECT_EQ(t.FilterText(), text);
        EXPECT_TRUE(t.InlineCharIndex().empty()) << text;
        EXPECT_TRUE(t.InlineImages().empty()) << text;
        DestroyImmediate(t.GetGameObject());
    }
}

// In the first case "a/>b" would also match as a path, but the shorter "a" wins and the tag ends
// after 11 + 1 + 2 = 14 bytes. In the last case the path from byte 0 cannot cross the blank after
// "y<image", so that start fails and the search goes on to the tag at byte 12.
TEST(AdvancedTextTagTest, PathIsTheShortestRunThatLetsTheRestMatch) {
    const struct Case {
        const char* text;
        std::size_t position, length;
        const char* src;
        // -1 can stand for an absent number because the tag's grammar has no sign, so no parsed
        // value can equal it.
        float width, height;  // -1: absent
    } cases[] = {
        {"<image src=a/>b/>", 0, 14, "a", -1, -1},
        {"x<image src=p/q.png width=3 height=.5/>", 1, 38, "p/q.png", 3, 0.5f},
        {"<image src=a/b height=2/>", 0, 25, "a/b", -1, 2},
        {"<image src=y<image src=z/>", 12, 14, "z", -1, -1},
    };
    for (const Case& c : cases) {
        const auto tag = AdvancedText::FindImageTag(c.text);
        ASSERT_TRUE(tag.has_value()) << c.text;
        EXPECT_EQ(tag->position, c.position) << c.text;
        EXPECT_EQ(tag->length, c.length) << c.text;
        EXPECT_EQ(tag->src, c.src) << c.text;
        EXPECT_EQ(tag->width.value_or(-1), c.width) << c.text;
        EXPECT_EQ(tag->height.value_or(-1), c.height) << c.text;
    }
}

TEST_F(AdvancedTextTest, TagsTakeSlotsLeftToRightAtTheirFinalPositions) {
    AdvancedText& t = Make("a<image src=icons/star/>b<image src=icons/wide/>");
    ASSERT_EQ(t.InlineImages().size(), 2u);
    EXPECT_EQ(t.InlineImages()[1].image.Get()->GetGameObject().GetName(), "InlineImage2");
    // Indices refer to the filtered string, not the source: "a" is 1 character, the star's box 34
    // and "b" 1, so the second box starts at 36, whereas its tag starts at 25 in the source text.
    const int second = static_cast<int>(1 + kStarQuad.size() + 1);
    EXPECT_EQ(t.InlineCharIndex(), (std::vector<std::int32_t>{1, second}));
    EXPECT_EQ(t.FilterText().substr(static_cast<std::size_t>(second), 6), "<quad ");

    // A later text reuses the slots by position; a slot with no tag loses its picture and hides.
    Image* first = t.InlineImages()[0].image.Get();
    // The string changes from two tags to one. Slot 0 must keep the same Image object and only
    // swap its sprite from star to wide, while slot 1 stays in the list as an empty, hidden spare.
    t.SetText("<image src=icons/wide/>");
    ASSERT_EQ(t.InlineImages().size(), 2u);
    EXPECT_EQ(t.InlineImages()[0].image.Get(), first);
    EXPECT_EQ(t.InlineImages()[0].image.Get()->GetSprite()->Name(), "icons/wide");
    const Image* spare = t.InlineImages()[1].image.Get();
    EXPECT_EQ(spare->GetSprite(), nullptr);
    EXPECT_TRUE(spare->Cull());

    // Rich text off: tags are text and every picture is hidden.
    t.SetSupportRichText(false);
    EXPECT_EQ(t.FilterText(), "<image src=icons/wide/>");
    for (const auto& slot : t.InlineImages()) EXPECT_TRUE(slot.image.Get()->Cull());
}

// A refused path and a missing file end alike: the tag vanishes from the string but still takes
// its slot, which stays empty and hidden. Only the log tells them apart.
TEST_F(AdvancedTextTest, PicturePathsStayInsideTheResourceFolder) {
    const struct Case {
        const char* src;
        bool refusedHere;  // by the text itself, before any file is looked at
    } cases[] = {
        {"../outside", true},   {"icons/../../x", true}, {"/etc/passwd", true}, {"icons\\star", true},
        {"http://host/a.png", true}, {"file:icons/star", true}, {"icons/none", false},
    };
    for (const Case& c : cases) {
        // Cleared on each turn, since a warning left by an earlier case would satisfy the checks
        // below.
        log_.Clear();
        AdvancedText& t = Make(std::string("a<image src=") + c.src + "/>b");
        EXPECT_EQ(t.FilterText(), "ab") << c.src << ": the tag shows nothing";
        ASSERT_EQ(t.InlineImages().size(), 1u);
        const Image* image = t.InlineImages()[0].image.Get();
        EXPECT_EQ(image->GetSprite(), nullptr) << c.src;
        EXPECT_TRUE(image->Cull()) << c.src;
        bool warned = false;
        for (const auto& line : log_.Lines())
            warned |= line.level == LogLevel::Warning && line.message.find("[AdvancedText]") != std::string::npos;
        // The "[AdvancedText]" mark appears only when the path check itself refuses. icons/none
        // passes that check and fails at loading, so its warning comes without the mark; the count
        // below still requires at least one warning in both situations.
        EXPECT_EQ(warned, c.refusedHere) << c.src;
        EXPECT_GE(log_.Count(LogLevel::Warning), 1u) << c.src;
        // The character after the tag is drawn normally.
        EXPECT_EQ(Build(t).positions.size(), 8u) << c.src;
        // Checked again after the build because the mesh pass places pictures over their boxes; a
        // slot without a box must not be shown by it.
        EXPECT_TRUE(image->Cull()) << c.src;
        DestroyImmediate(t.GetGameObject());
    }
}

// The y axis points up, so 60% down is YMax minus 0.6 of the height: for a box 40 high, 24 below
// its top.
TEST_F(AdvancedTextTest, PictureSitsOverItsCollapsedPlaceholder) {
    AdvancedText& t = Make("a<image src=icons/star/>b");
    const Mesh& mesh = Build(t);
    EXPECT_EQ(mesh.positions.size(), 8u) << "a and b only; the placeholder is not drawn";
    const auto& boxes = t.CachedTextGenerator().quadBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    const Rect box = boxes[0].box;
    const Image* image = t.InlineImages()[0].image.Get();
    EXPECT_FALSE(image->Cull());
    const Vector3 at = image->GetRectTransform().LocalPosition();
    EXPECT_FLOAT_EQ(at.x, box.x + box.width / 2);
    EXPECT_FLOAT_EQ(at.y, box.YMax() - box.height * 0.6f);
    // Quad 1 is b, not the placeholder, because the collapsed box adds no vertices to the mesh.
    EXPECT_FLOAT_EQ(QuadOrigin(mesh, 1).x, box.XMax()) << "b follows the picture's box";
}

TEST_F(AdvancedTextTest, EffectCopiesAreDrawnBeforeTheGlyph) {
    // The axis copies of OUTLINE8 lie as far from the glyph as the diagonal ones: for the default
    // distance (1, -1) that is sqrt(1 + 1), about 1.414214.
    const float r = 1.414214f;
    const struct Case {
        Effect type;
        std::vector<Vector2> offsets;
    } cases[] = {
        {Effect::NONE, {}},
        {Effect::SHADOW, {{1, -1}}},
        {Effect::OUTLINE4, {{1, -1}, {1, 1}, {-1, 1}, {-1, -1}}},
        {Effect::OUTLINE8, {{1, -1}, {1, 1}, {-1, 1}, {-1, -1}, {0, -r}, {0, r}, {r, 0}, {-r, 0}}},
    };
    for (const Case& c : cases) {
        AdvancedText& t = Make("a");
        t.setEffectColor({10, 20, 30, 200});
        t.setEffectType(c.type);
        const Mesh& mesh = Build(t);
        ASSERT_EQ(mesh.positions.size(), 4 * (c.offsets.size() + 1));
        // The copies come first, so the glyph is the quad right after them: index 0 for NONE, 8
        // for OUTLINE8, whose mesh has 4 * 9 = 36 vertices.
        const Vector3 glyph = QuadOrigin(mesh, c.offsets.size());
        for (std::size_t k = 0; k < c.offsets.size(); ++k) {
            const Vector3 at = QuadOrigin(mesh, k);
            EXPECT_NEAR(at.x - glyph.x, c.offsets[k].x, 1e-4) << k;
            EXPECT_NEAR(at.y - glyph.y, c.offsets[k].y, 1e-4) << k;
            EXPECT_EQ(mesh.colors.at(k * 4), Color32(10, 20, 30, 200));
        }
        EXPECT_EQ(mesh.colors.back(), Color32(255, 255, 255, 255)) << "the glyph keeps its colour";
        DestroyImmediate(t.GetGameObject());
    }
}

// MATERIAL adds no copies, so the mesh keeps four vertices, and all four carry the same rectangle.
TEST_F(AdvancedTextTest, MaterialEffectWritesTheAtlasRectangleToTheTangent) {
    AdvancedText& t = Make("a");
    t.setEffectType(Effect::MATERIAL);
    const Mesh& mesh = Build(t);
    ASSERT_EQ(mesh.positions.size(), 4u);
    const Vector2 a = mesh.uv0[0], b = mesh.uv0[2];
    // The corners are swapped as whole points, decided by x alone: top-left (0.5, 0.9) with
    // bottom-right (0.2, 0.1) gives (0.2, 0.1, 0.5, 0.9). The y values are not ordered separately.
    const Vector4 expected = a.x > b.x ? Vector4{b.x, b.y, a.x, a.y} : Vector4{a.x, a.y, b.x, b.y};
    for (const Vector4& tangent : mesh.tangents) EXPECT_EQ(tangent, expected);
}

TEST_F(AdvancedTextTest, GlyphOffsetsCountDrawnGlyphsOnly) {
    AdvancedText& t = Make("a<image src=icons/star/>bc");
    const Mesh plain = Build(t);
    // Writing entry 5 grows the list to six and leaves the skipped entries null, so code that
    // walks charOffests must expect null pointers.
    t.SetCharOffest(5, {1, 1, 0});
    ASSERT_EQ(t.charOffests.size(), 6u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(t.charOffests[static_cast<std::size_t>(i)], nullptr);
    EXPECT_EQ(Build(t).positions, plain.positions) << "entries 0 to 4 empty, no glyph 5";

    t.SetCharOffest(1, {10, 0, 0});  // b: the collapsed placeholder takes no entry
    const Mesh moved = Build(t);
    for (std::size_t v = 0; v < moved.positions.size(); ++v) {
        // Vertices 4 to 7 belong to quad 1, which is b; a and c must stay where they were.
        const float dx = (v / 4 == 1) ? 10.0f : 0.0f;
        EXPECT_FLOAT_EQ(moved.positions[v].x, plain.positions[v].x + dx) << v;
    }

    // A quarter turn counter-clockwise about the middle of the top-left and bottom-right corners.
    t.SetCharOffest(1, {0, 0, 0}, 1.5707964f);
    // The call replaced the earlier shift of 10, so only the turn is left. A quarter turn maps (x,
    // y) to (-y, x): a corner at (-10, 20) from the centre lands at (-20, -10).
    const Mesh turned = Build(t);
    const Vector3 tl = plain.positions[4], br = plain.positions[6];
    const Vector2 m{(tl.x + br.x) / 2, (tl.y + br.y) / 2};
    for (std::size_t v = 4; v < 8; ++v) {
        const Vector2 rel{plain.positions[v].x - m.x, plain.positions[v].y - m.y};
        EXPECT_NEAR(turned.positions[v].x, m.x - rel.y, 1e-3) << v;
        EXPECT_NEAR(turned.positions[v].y, m.y + rel.x, 1e-3) << v;
    }
    t.SetCharOffest(1, {0, 0, 0}, 0, {2, 2, 1});
    const Mesh scaled = Build(t);
    EXPECT_NEAR(scaled.positions[5].x - scaled.positions[4].x, 2 * (plain.positions[5].x - plain.positions[4].x), 1e-3);
}

// Vertices 0 and 1 of a quad are its top edge and take the text colour unmixed; 2 and 3 are the
// bottom edge and take the gradient colour.
TEST_F(AdvancedTextTest, GradientRunsFromTheTextColourAtTheTopToTheGradientColourAtTheBottom) {
    AdvancedText& t = Make("ab");
    t.SetColor({1, 0, 0, 1});
    t.setGradientColor({0, 0, 1, 1});
    t.setEnabledGradient(true);
    const Mesh& mesh = Build(t);
    ASSERT_EQ(mesh.colors.size(), 8u);
    for (std::size_t q = 0; q < 2; ++q) {
        EXPECT_EQ(mesh.colors[q * 4 + 0], Color32(255, 0, 0, 255));
        EXPECT_EQ(mesh.colors[q * 4 + 1], Color32(255, 0, 0, 255));
        EXPECT_EQ(mesh.colors[q * 4 + 2], Color32(0, 0, 255, 255));
        EXPECT_EQ(mesh.colors[q * 4 + 3], Color32(0, 0, 255, 255));
    }
}

// The second picture does not exist, so its slot is hidden for its own reason. Showing the text
// again must bring back the first picture only, which a plain "unhide all" would get wrong.
TEST_F(AdvancedTextTest, HidingTheTextHidesItsPicturesAndShowingRestoresTheirOwnState) {
    AdvancedText& t = Make("<image src=icons/star/><image src=icons/none/>");
    Build(t);
    const Image* shown = t.InlineImages()[0].image.Get();
    const Image* missing = t.InlineImages()[1].image.Get();
    ASSERT_FALSE(shown->Cull());
    ASSERT_TRUE(missing->Cull());

    t.setVisible(false);
    EXPECT_TRUE(t.Cull());
    EXPECT_TRUE(shown->Cull());
    Build(t);
    EXPECT_TRUE(shown->Cull()) << "a rebuild of a hidden text keeps its pictures hidden";

    t.setVisible(true);
    EXPECT_FALSE(t.Cull());
    EXPECT_FALSE(shown->Cull());
    EXPECT_TRUE(missing->Cull());
    EXPECT_TRUE(t.IsVerticesDirty());
}

TEST_F(AdvancedTextTest, SettersCompareFirst) {
    AdvancedText& t = Make("a");
    // Building clears the dirty mark, without which the checks below could not tell what a setter
    // did.
    Build(t);
    // -1.000001f is a different float from -1, so the setter must compare with a tolerance; an
    // exact comparison would mark the text dirty.
    t.setEffectDistance({1, -1.000001f});
    t.setEffectType(Effect::NONE);
    t.setVisible(true);
    EXPECT_FALSE(t.IsVerticesDirty());
    t.setEffectDistance({2, -1});
    EXPECT_TRUE(t.IsVerticesDirty());
}

TEST_F(AdvancedTextTest, ClearUnusedKeepsTheFirstSlotAndDestroysTheRest) {
    AdvancedText& t = Make("<image src=icons/star/><image src=icons/star/><image src=icons/star/>");
    // Held as a Ref, which reads as false once the object is gone, and taken before the slot list
    // shrinks.
    Ref<GameObject> second = &t.InlineImages()[1].image.Get()->GetGameObject();
    t.SetText("none");
    t.ClearUnUsedInLineImage();
    Frame();
    ASSERT_EQ(t.InlineImages().size(), 1u);
    EXPECT_NE(t.InlineImages()[0].image.Get(), nullptr) << "slot 0 is never visited";
    EXPECT_FALSE(second) << "surplus picture objects are destroyed";
}

// Line starts and picture indices count UTF-16 units: the three characters before the picture take
// three units but nine UTF-8 bytes, so the picture is at 3.
TEST_F(AdvancedTextTest, ClosingPunctuationAfterAPictureNeverStartsALine) {
    // 啊啊啊 (3 x 40) and the 80-wide picture fill 200; the comma would pass the edge at 220.
    AdvancedText& t = Make("啊啊啊<image src=icons/star/>，啊", {220, 400});
    Build(t);
    const auto& lines = t.CachedTextGenerator().lines();
    ASSERT_GE(lines.size(), 2u);
    for (const auto& line : lines) {
        const auto at = static_cast<std::size_t>(line.startCharIdx);
        // A line may start at the very end of the text, where there is no unit to read.
        if (at < Utf16::Length(t.FilterText())) {
            EXPECT_NE(Utf16::UnitAt(t.FilterText(), at), u'，');
        }
    }
    EXPECT_EQ(lines[1].startCharIdx, t.InlineCharIndex()[0]) << "the picture goes down with the comma";
}

// At font size 40 the letter advances 40 and the star's box 80; no mesh build is needed to measure
// them.
TEST_F(AdvancedTextTest, PreferredWidthMeasuresThePlaceholderNotTheTag) {
    AdvancedText& t = Make("a<image src=icons/star/>");
    EXPECT_FLOAT_EQ(t.PreferredWidth(), 40 + 80);
}

TEST_F(AdvancedTextTest, TemplatesAuthorEverySetting) {
    // Templates refer to these settings by registered name, so renaming or dropping one breaks the
    // templates that set it.
    const TypeInfo& type = TypeOf<AdvancedText>();
    for (const char* name : {"m_Visible", "imagePathRoot", "m_EffectType", "m_EffectColor", "m_EffectDistance",
                             "m_UseGraphicAlpha", "m_EnabledGradient", "m_GradientColor", "charOffests", "text"})
        EXPECT_NE(type.FindField(name), nullptr) << name;
    AdvancedText& t = Make("");
    EXPECT_TRUE(t.visible());
    EXPECT_EQ(t.effectColor(), Color32(0, 0, 0, 255));
    EXPECT_EQ(t.effectDistance(), Vector2(1, -1));
    EXPECT_EQ(t.gradientColor(), Color(1, 1, 1, 1));
}

}  // namespace
