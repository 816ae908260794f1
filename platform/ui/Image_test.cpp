/*
 * Builds small UI objects, gives them an Image, and compares the generated mesh with coordinates
 * worked out by hand. Each test sets the sprite and options first and reads the mesh after
 * Rebuild(), or in one place after UpdateUi(). The expected numbers rely on rects centred on the
 * local origin and on sprites that mostly cover one layout unit per pixel. Positions are gathered
 * into sets, so vertices shared in place by neighbouring quads count once and vertex order does
 * not matter; the vertex counts are checked separately.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include "platform/ui/testing/UiTestScene.h"

namespace Engine {
namespace {

class ImageTest : public Testing::UiTest {
protected:
    // A 100 x 60 image (local rect -50, -30 .. 50, 30) showing a 32 x 32 sprite.
    Image& MakeImage(Image::Type type, Vector4 border = {}, Vector2 size = {100, 60}) {
        RectTransform& rt = Make("Image", size);
        Image& img = rt.GetGameObject().AddComponent<Image>();
        // At 100 pixels per unit a sprite pixel is one layout unit here, so a border of 8 is 8
        // units wide on the rect and 8 / 32 = 0.25 of the texture.
        img.SetSprite(Sprite::FromTexture(Texture2D::Create(32, 32), 100, border));
        img.SetImageType(type);
        return img;
    }
    static std::set<std::pair<float, float>> Positions(const Mesh& m) {
        std::set<std::pair<float, float>> out;
        // Rounds to thousandths so that small float errors in computed fill corners do not break
        // the exact set comparison. Xs and Ys do not round, so they suit edges that come out
        // exact.
        for (const Vector3& p : m.positions) out.insert({std::round(p.x * 1000) / 1000, std::round(p.y * 1000) / 1000});
        return out;
    }
    static std::set<float> Xs(const Mesh& m) {
        std::set<float> out;
        for (const Vector3& p : m.positions) out.insert(p.x);
        return out;
    }
    static std::set<float> Ys(const Mesh& m) {
        std::set<float> out;
        for (const Vector3& p : m.positions) out.insert(p.y);
        return out;
    }
};

// Each of the nine cells has its own four vertices and two triangles, giving 36 and 18. Without
// the centre one quad goes, which leaves 32.
TEST_F(ImageTest, SlicedMakesNineQuadsAlongTheBorders) {
    Image& img = MakeImage(Image::Type::Sliced, {8, 8, 8, 8});
    img.Rebuild();
    const Mesh& m = img.GetMesh();
    EXPECT_EQ(m.VertexCount(), 36u);
    EXPECT_EQ(m.TriangleCount(), 18u);
    EXPECT_EQ(Xs(m), (std::set<float>{-50, -42, 42, 50}));
    EXPECT_EQ(Ys(m), (std::set<float>{-30, -22, 22, 30}));
    std::set<float> us;
    for (Vector2 uv : m.uv0) us.insert(uv.x);
    EXPECT_EQ(us, (std::set<float>{0, 0.25f, 0.75f, 1}));

    img.SetFillCenter(false);
    img.Rebuild();
    EXPECT_EQ(img.GetMesh().VertexCount(), 32u);

    // Borders wider than the rect shrink together.
    img.GetRectTransform().SetSizeDelta({10, 60});
    img.SetFillCenter(true);
    // The left and right borders want 8 + 8 = 16 units but the rect has 10, so each is scaled by
    // 10 / 16 to 5. They meet at x = 0 and the centre column has no width.
    UpdateUi();
    EXPECT_EQ(Xs(img.GetMesh()), (std::set<float>{-5, 0, 5}));
}

// Every row sets all four fill properties because the rows share one image. In the radial rows the
// sweep follows the rect's proportions, not true degrees: an eighth of a full turn from the top
// ends exactly at the corner (50, 30), although the rect is 100 x 60.
TEST_F(ImageTest, FilledClipsHorizontallyAndRadially) {
    struct Row {
        Image::FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        std::set<std::pair<float, float>> positions;
    };
    const Row rows[] = {
        {Image::FillMethod::Horizontal, 0, true, 0.5f, {{-50, -30}, {-50, 30}, {0, 30}, {0, -30}}},
        {Image::FillMethod::Horizontal, 1, true, 0.5f, {{0, -30}, {0, 30}, {50, 30}, {50, -30}}},
        {Image::FillMethod::Vertical, 1, true, 0.25f, {{-50, 15}, {-50, 30}, {50, 30}, {50, 15}}},
        // From the bottom, clockwise: the bottom-left quarter.
        {Image::FillMethod::Radial360, 0, true, 0.25f, {{0, 0}, {0, -30}, {-50, -30}, {-50, 0}}},
        {Image::FillMethod::Radial360, 0, false, 0.25f, {{0, 0}, {0, -30}, {50, -30}, {50, 0}}},
        // From the top, clockwise, an eighth: to the top-right corner.
        {Image::FillMethod::Radial360, 2, true, 0.125f, {{0, 0}, {0, 30}, {50, 30}}},
        // Corner at the bottom-left, half of the quarter turn from the top edge.
        {Image::FillMethod::Radial90, 0, true, 0.5f, {{-50, -30}, {-50, 30}, {50, 30}}},
        {Image::FillMethod::Radial180, 0, false, 0.5f, {{0, -30}, {50, -30}, {50, 30}, {0, 30}}},
    };
    Image& img = MakeImage(Image::Type::Filled);
    int i = 0;
    for (const Row& r : rows) {
        img.SetFillMethod(r.method);
        img.SetFillOrigin(r.origin);
        img.SetFillClockwise(r.clockwise);
        img.SetFillAmount(r.amount);
        img.Rebuild();
        EXPECT_EQ(Positions(img.GetMesh()), r.positions) << "row " << i;
        ++i;
    }
    // The horizontal half samples the left half of the sprite.
    img.SetFillMethod(Image::FillMethod::Horizontal);
    // The last row left fillOrigin at 0, which means Left for a horizontal fill, so u runs from 0
    // to 0.5.
    img.SetFillAmount(0.5f);
    img.Rebuild();
    float maxU = 0;
    for (Vector2 uv : img.GetMesh().uv0) maxU = std::max(maxU, uv.x);
    EXPECT_FLOAT_EQ(maxU, 0.5f);
    img.SetFillAmount(0);
    img.Rebuild();
    EXPECT_TRUE(img.GetMesh().Empty());
}

// Tiles of 20 units start at the bottom-left, so the columns begin at -25, -5 and 15, and the
// third is cut at 25 after 10 units. The second row is cut to 10 units in the same way.
TEST_F(ImageTest, TiledRepeatsTheSpriteAndCutsTheLastTiles) {
    RectTransform& rt = Make("Tiled", {50, 30});
    Image& img = rt.GetGameObject().AddComponent<Image>();
    img.SetSprite(Sprite::FromTexture(Texture2D::Create(20, 20)));
    img.SetImageType(Image::Type::Tiled);
    img.Rebuild();
    const Mesh& m = img.GetMesh();
    EXPECT_EQ(m.VertexCount(), 6u * 4u);  // 3 columns x 2 rows
    EXPECT_EQ(Xs(m), (std::set<float>{-25, -5, 15, 25}));
    float maxU = 0;
    for (std::size_t v = 0; v < m.VertexCount(); ++v) {
        if (m.positions[v].x == 25) maxU = std::max(maxU, m.uv0[v].x);
    }
    EXPECT_FLOAT_EQ(maxU, 0.5f);  // the last column is half a tile

    // A tiny sprite in a huge rect stays bounded.
    rt.SetSizeDelta({100000, 100000});
    img.SetSprite(Sprite::FromTexture(Texture2D::Create(1, 1)));
    img.Rebuild();
    // One tile per pixel would take 100,000 x 100,000 quads. The limit allows four vertices for
    // each of 16,384 tiles, plus eight.
    EXPECT_LE(img.GetMesh().VertexCount(), 4u * 16384u + 8u);
}

TEST_F(ImageTest, NativeSizeAndPreservedAspectFollowTheSprite) {
    RectTransform& rt = Make("Native", {100, 100});
    // Stretched anchors make the collapse visible: SetNativeSize() has to bring anchorMax back to
    // anchorMin before a size delta can stand for the whole size.
    rt.SetAnchors({0, 0}, {1, 1});
    Image& img = rt.GetGameObject().AddComponent<Image>();
    img.SetSprite(Sprite::Create(Texture2D::Create(64, 32), {0, 0, 64, 32}, {0.5f, 0.5f}, 200));
    EXPECT_FLOAT_EQ(img.PixelsPerUnit(), 2.0f);
    img.SetNativeSize();
    EXPECT_EQ(rt.AnchorMax(), rt.AnchorMin());
    // 200 pixels per unit gives a ratio of 2, so 64 x 32 pixels become 32 x 16 units.
    EXPECT_EQ(rt.Size(), (Vector2{32, 16}));
    EXPECT_FLOAT_EQ(img.PreferredWidth(), 32.0f);

    rt.SetSizeDelta({100, 100});
    img.SetPreserveAspect(true);
    img.Rebuild();
    // A 2:1 sprite in a 100 x 100 rect keeps the full width and gets a height of 50, centred on
    // the pivot.
    EXPECT_EQ(Ys(img.GetMesh()), (std::set<float>{-25, 25}));
    EXPECT_EQ(Xs(img.GetMesh()), (std::set<float>{-50, 50}));
}

TEST_F(ImageTest, WithoutSpriteDrawsAPlainQuadInItsColour) {
    RectTransform& rt = Make("Plain", {40, 20});
    Image& img = rt.GetGameObject().AddComponent<Image>();
    img.SetColor32({255, 0, 0, 128});
    img.Rebuild();
    const Mesh& m = img.GetMesh();
    // Stops the test here on a wrong count, since the next check indexes the first vertex.
    ASSERT_EQ(m.VertexCount(), 4u);
    EXPECT_EQ(m.colors[0], (Color32{255, 0, 0, 128}));
    EXPECT_EQ(Positions(m), (std::set<std::pair<float, float>>{{-20, -10}, {-20, 10}, {20, 10}, {20, -10}}));
    EXPECT_EQ(img.MainTexture(), Texture2D::WhiteTexture());
}

}  // namespace
}  // namespace Engine
