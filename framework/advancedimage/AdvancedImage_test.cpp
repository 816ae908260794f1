/*
 * Checks the image components through the meshes they build and the points they accept as hits.
 * Most cases create an image with Make, change its settings, and read positions and uvs from
 * Build; the hit cases call IsRaycastLocationValid directly with a null camera, so screen points
 * serve as world points. Expected values depend on the vertex order of the mesh helpers, so
 * reordering vertices there breaks cases here even if the picture looks the same.
 */
#include "framework/advancedimage/AdvancedImage.h"

#include <gtest/gtest.h>

#include "framework/advancedimage/ShaderOutLine.h"
#include "framework/advancedimage/TightImage.h"
#include "framework/advancedimage/UIPolygon.h"
#include "platform/app/testing/EngineTest.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace {

using namespace Engine;
using UGUIExtend::AdvancedImage;

class AdvancedImageTest : public Testing::EngineTest {
protected:
    // Adds an image of type T with a fresh sprite to a new object. The rectangle is centred on the
    // origin, so a width of 200 runs from x = -100 to 100. The border is given as left, bottom,
    // right, top in pixels.
    template <class T = AdvancedImage>
    T& Make(Vector2 size, Vector2 spritePixels = {100, 50}, Vector4 border = {}) {
        RectTransform& rt = RectTransform::CreateObject("Image");
        rt.SetSizeDelta(size);
        T& image = rt.GetGameObject().AddComponent<T>();
        image.SetSprite(Sprite::Create(Texture2D::Create(static_cast<int>(spritePixels.x), static_cast<int>(spritePixels.y)),
                                       Rect(0, 0, spritePixels.x, spritePixels.y), {0.5f, 0.5f}, 100, border));
        return image;
    }
    // Marks the graphic itself, so a rebuild happens whether or not a setter asked for one. A case
    // about marking therefore has to check IsVerticesDirty before calling this. The returned mesh
    // belongs to the graphic.
    static const Mesh& Build(Graphic& g) {
        g.SetVerticesDirty();
        g.Rebuild();
        return g.GetMesh();
    }
};

TEST_F(AdvancedImageTest, BothMirrorsDrawTheWholeSpriteInTheTopLeftQuarter) {
    AdvancedImage& image = Make({200, 100});
    image.setHorizontalMirror(true);
    image.setVerticalMirror(true);
    const Mesh& m = Build(image);
    // The four quarters share their seam vertices, which leaves a 3 x 3 grid with two triangles
    // per quarter.
    ASSERT_EQ(m.positions.size(), 9u);
    EXPECT_EQ(m.indices.size(), 8u * 3);
    // Vertices 0-3 are the top-left quarter: (x0, my) (x0, y1) (mx, y1) (mx, my).
    const Vector3 pos[4] = {{-100, 0, 0}, {-100, 50, 0}, {0, 50, 0}, {0, 0, 0}};
    const Vector2 uv[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(m.positions[static_cast<std::size_t>(i)], pos[i]) << i;
        EXPECT_EQ(m.uv0[static_cast<std::size_t>(i)], uv[i]) << i;
    }
}

TEST_F(AdvancedImageTest, BorderBandReplacesAnUnfilledCentre) {
    AdvancedImage& image = Make({200, 100});
    image.SetFillCenter(false);
    EXPECT_TRUE(Build(image).positions.empty()) << "no band, no centre";
    // Only the left fraction is set, so one strip is drawn at full height: 0.25 of 200 moves the
    // inner edge from -100 to -50. Vertex 2 is the strip's top-right corner.
    image.setFillBorders({0.25f, 0, 0, 0});
    const Mesh& m = Build(image);
    ASSERT_EQ(m.positions.size(), 4u);
    EXPECT_EQ(m.positions[0], Vector3(-100, -50, 0));
    EXPECT_EQ(m.positions[2], Vector3(-50, 50, 0));
    EXPECT_EQ(m.uv0[0], Vector2(0, 0));
    EXPECT_EQ(m.uv0[2], Vector2(0.25f, 1));
}

TEST_F(AdvancedImageTest, SlicedHorizontalMirrorGivesTheRightBorderTheLeftOne) {
    // The left and right borders differ on purpose: without the mirror the right one would start
    // at x = 70 and not at 90.
    AdvancedImage& image = Make({200, 100}, {100, 50}, {10, 0, 30, 0});
    image.SetImageType(Image::Type::Sliced);
    image.setHorizontalMirror(true);
    const Mesh& m = Build(image);
    // Rows 0 and 2 have no height: the middle row is a quad, a mirrored quad and the right quad.
    float rightMin = 1e9f, rightMax = -1e9f, uMin = 1e9f, uMax = -1e9f;
    for (std::size_t v = 0; v < m.positions.size(); ++v) {
        // Keeps the vertices at or beyond the inner edge of the right border, with a small
        // tolerance for rounding. This includes the right end of the folded middle cell, whose u
        // is also 0.1, so the texture meets at the seam.
        if (m.positions[v].x < 90 - 1e-3f) continue;
        rightMin = std::min(rightMin, m.positions[v].x);
        rightMax = std::max(rightMax, m.positions[v].x);
        uMin = std::min(uMin, m.uv0[v].x);
        uMax = std::max(uMax, m.uv0[v].x);
    }
    EXPECT_FLOAT_EQ(rightMin, 90);
    EXPECT_FLOAT_EQ(rightMax, 100) << "the right border is as wide as the left one";
    EXPECT_FLOAT_EQ(uMin, 0);
    EXPECT_FLOAT_EQ(uMax, 0.1f) << "textured with the left border";
    // Cells are emitted column by column, so the right border's quad comes last and its four
    // vertices end the list. The first of them is on the inner edge.
    const std::size_t firstRight = m.positions.size() - 4;
    EXPECT_FLOAT_EQ(m.uv0[firstRight].x, 0.1f) << "mirrored: the inner edge maps to the outer";
}

TEST_F(AdvancedImageTest, NativeSizeDoublesAlongEachMirror) {
    const struct Case {
        bool h, v;
        Vector2 size;
    } cases[] = {{false, false, {100, 50}}, {true, false, {200, 50}}, {false, true, {100, 100}}, {true, true, {200, 100}}};
    for (const Case& c : cases) {
        AdvancedImage& image = Make({10, 10});
        image.setHorizontalMirror(c.h);
        image.setVerticalMirror(c.v);
        image.SetNativeSize();
        EXPECT_EQ(image.GetRectTransform().Size(), c.size) << c.h << c.v;
        DestroyImmediate(image.GetGameObject());
    }
}

TEST_F(AdvancedImageTest, SettersMarkTheMeshOnlyForARealChange) {
    AdvancedImage& image = Make({10, 10});
    Build(image);
    image.setHorizontalMirror(false);
    // The squared difference of 1e-12 is below the setter's threshold, so this counts as no
    // change.
    image.setFillBorders({0, 0, 0, 1e-6f});
    EXPECT_FALSE(image.IsVerticesDirty());
    image.setHorizontalMirror(true);
    EXPECT_TRUE(image.IsVerticesDirty());
    Build(image);
    image.setEnabledPopulateMesh(false);
    // Build forces a rebuild, so the empty result comes from the disabled flag and not from a
    // skipped update.
    EXPECT_TRUE(Build(image).positions.empty());
    image.setVisible(false);
    EXPECT_TRUE(image.Cull());
}

TEST_F(AdvancedImageTest, HitAreaScalesAboutTheObjectAndFollowsTheSpritePolygon) {
    AdvancedImage& image = Make({100, 100});
    EXPECT_TRUE(image.IsRaycastLocationValid({75, 0}, nullptr)) << "the base test: anywhere";
    image.hitScale = {2, 2};
    // The scale of 2 halves the distance from the origin before the rectangle test: 75 becomes
    // 37.5, inside the half-width of 50, and 110 becomes 55, outside.
    EXPECT_TRUE(image.IsRaycastLocationValid({75, 0}, nullptr)) << "1.5 half-widths out";
    EXPECT_FALSE(image.IsRaycastLocationValid({110, 0}, nullptr));

    // The lower-left half of the picture is opaque.
    AdvancedImage& shaped = Make({100, 100}, {100, 100});
    // The triangle covers the points where x + y is at most 100 in sprite pixels. Local (-30, -30)
    // maps to (20, 20) and hits; (40, 40) maps to (90, 90) and misses.
    ASSERT_TRUE(std::const_pointer_cast<Sprite>(shaped.GetSprite())->SetPolygon({{0, 0}, {0, 100}, {100, 0}}, {0, 1, 2}));
    shaped.useSpriteHitArea = true;
    EXPECT_TRUE(shaped.IsRaycastLocationValid({-30, -30}, nullptr));
    EXPECT_FALSE(shaped.IsRaycastLocationValid({40, 40}, nullptr)) << "a transparent corner inside the rect";
}

TEST_F(AdvancedImageTest, PointInTriangleCountsEdges) {
    const struct Case {
        Vector2 p;
        // (0, 0) is a corner and (0.5, 0.5) lies on the long edge, where the two weights add up to
        // exactly 1. These inputs are exact in binary, so rounding does not blur the edge cases.
        bool inside;
    } cases[] = {{{0.25f, 0.25f}, true}, {{0, 0}, true}, {{0.5f, 0.5f}, true}, {{0.6f, 0.6f}, false}, {{-0.1f, 0.2f}, false}};
    for (const Case& c : cases)
        EXPECT_EQ(AdvancedImage::PointinTriangle({0, 0}, {0, 1}, {1, 0}, c.p), c.inside) << c.p.x << "," << c.p.y;
    // The three corners lie on one line, so even a point equal to a corner is rejected.
    EXPECT_FALSE(AdvancedImage::PointinTriangle({0, 0}, {1, 1}, {2, 2}, {1, 1})) << "degenerate";
}

TEST_F(AdvancedImageTest, UIPolygonTakesHitsInsideItsColliderPath) {
    RectTransform& rt = RectTransform::CreateObject("Poly");
    rt.SetSizeDelta({10, 10});
    auto& open = rt.GetGameObject().AddComponent<UIPolygon>();
    EXPECT_TRUE(open.IsRaycastLocationValid({100, 100}, nullptr)) << "no collider: every hit";
    DestroyImmediate(open);

    auto& collider = rt.GetGameObject().AddComponent<PolygonCollider2D>();
    collider.points = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    // Added after the collider because UIPolygon looks it up once, in Awake.
    auto& poly = rt.GetGameObject().AddComponent<UIPolygon>();
    EXPECT_TRUE(poly.IsRaycastLocationValid({0, 0}, nullptr));
    EXPECT_FALSE(poly.IsRaycastLocationValid({2, 0}, nullptr));
    EXPECT_TRUE(collider.OverlapPoint({0.5f, 0.5f}));
    EXPECT_FALSE(PolygonCollider2D::ContainsPoint({}, {0, 0}));
}

TEST_F(AdvancedImageTest, ShaderOutLineWritesEachQuadsUvRectangle) {
    RectTransform& rt = RectTransform::CreateObject("Outlined");
    rt.SetSizeDelta({10, 10});
    auto& image = rt.GetGameObject().AddComponent<Image>();
    rt.GetGameObject().AddComponent<ShaderOutLine>();
    VertexHelper vh;
    // The quad runs from right to left in the texture, which makes ModifyMesh swap the two
    // corners: (0.5, 0.5) and (0.25, 0.75) end up with the smaller x first.
    const Vector2 uv[4] = {{0.5f, 0.5f}, {0.5f, 0.75f}, {0.25f, 0.75f}, {0.25f, 0.5f}};
    for (const Vector2& p : uv) vh.AddVert({p.x, p.y, 0}, {255, 255, 255, 255}, p);
    vh.AddTriangle(0, 1, 2);
    vh.AddTriangle(2, 3, 0);
    rt.GetGameObject().GetComponent<ShaderOutLine>()->ModifyMesh(vh);
    // The mesh comes back as a triangle stream, so the two corners shared by the triangles are
    // stored twice: four vertices become six.
    ASSERT_EQ(vh.CurrentVertCount(), 6);
    for (const UIVertex& v : vh.Vertices()) EXPECT_EQ(v.tangent, Vector4(0.25f, 0.75f, 0.5f, 0.5f));
    EXPECT_FALSE(Build(image).positions.empty());
}

TEST_F(AdvancedImageTest, TightImageHitsOnlyInsideTheDrawnPolygon) {
    TightImage& image = Make<TightImage>({100, 100}, {100, 100});
    ASSERT_TRUE(std::const_pointer_cast<Sprite>(image.GetSprite())->SetPolygon({{0, 0}, {0, 100}, {100, 0}}, {0, 1, 2}));
    // The hit test reads the vertices kept by the last mesh build, so it rejects everything before
    // the first one.
    EXPECT_FALSE(image.IsRaycastLocationValid({-30, -30}, nullptr)) << "nothing drawn yet";
    const Mesh& m = Build(image);
    EXPECT_EQ(m.positions.size(), 3u);
    EXPECT_EQ(image.AllScaledVertices().size(), 3u);
    EXPECT_TRUE(image.IsRaycastLocationValid({-30, -30}, nullptr));
    EXPECT_FALSE(image.IsRaycastLocationValid({40, 40}, nullptr));
}

}  // namespace
