/*
 * Checks the software rasteriser and the renderer by the pixels they leave behind. The first tests
 * hand vertices and indices straight to Rasterizer::DrawTriangles and compare framebuffers; the
 * later ones build scene objects through the Testing::RenderTest fixture, call Render() and read
 * the screen back with At(). The screen is 200 x 100 pixels with y going up, so an image made
 * without an offset is centred on (100, 50). Objects must be in place before Render(), and a test
 * that renders twice changes the scene in between, so its second picture comes from a renderer
 * that already holds a frame.
 */
#include "platform/render/Renderer.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

#include "platform/render/Rasterizer.h"
#include "platform/render/testing/RenderTestScene.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Texture2D.h"
#include "platform/world/SpriteRenderer.h"

namespace Engine {

// Lets a failed expectation print the colour. The casts to int make the channels come out as
// numbers, since a byte-sized value would be streamed as a character.
inline std::ostream& operator<<(std::ostream& os, Color32 c) {
    return os << "rgba(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}

namespace {

// These are opaque, and so is the background: a screen pixel that nothing touched is expected to
// equal kBlack, alpha included.
constexpr Color32 kBlack{0, 0, 0, 255};
constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kGreen{0, 255, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};
constexpr Color32 kWhite{255, 255, 255, 255};

// Compares alpha as well as colour. The subtraction is done in int, so a difference below zero
// does not wrap before std::abs. The tolerance absorbs rounding: half of 255 may come out as 127
// or 128.
bool Near(Color32 a, Color32 b, int tolerance = 2) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

TEST(RasterizerTest, AQuadSplitInTwoBlendsEveryPixelOnceAndCoversExactlyItsArea) {
    Framebuffer fb(20, 20);
    fb.Clear(kBlack);
    // Half-transparent white over black gives 128 when blended once. A second blend would give
    // about 191 and a skipped pixel 0, so either mistake on the diagonal shows.
    const Color half{1, 1, 1, 0.5f};
    // Diagonal through pixel centres: the shared edge must not be blended twice or skipped.
    const RasterVertex v[4] = {{2, 2, half, {}}, {2, 12, half, {}}, {12, 12, half, {}}, {12, 2, half, {}}};
    const std::uint32_t idx[6] = {0, 1, 2, 2, 3, 0};
    Rasterizer::Stats stats;
    Rasterizer::DrawTriangles(fb, v, 4, idx, 6, nullptr, {0, 0, 20, 20}, &stats);
    // The quad spans 2 .. 12 both ways, which is 10 x 10 pixels. Counting the 10 diagonal pixels
    // for both triangles would make it 110.
    EXPECT_EQ(stats.pixels, 100u);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) {
            const bool inside = x >= 2 && x < 12 && y >= 2 && y < 12;
            ASSERT_TRUE(Near(fb.GetPixel(x, y), inside ? Color32{128, 128, 128, 255} : kBlack))
                << x << "," << y;
        }
    }
}

// Colour runs from red at x = 0 to blue at x = 10 and is taken at pixel centres. Pixel 0 lies at
// 0.5, 5% of the way: red about 242, blue about 13. Pixel 7 lies at 7.5: blue about 191, red about
// 64.
TEST(RasterizerTest, InterpolatesColoursClipsAndSkipsBadIndices) {
    Framebuffer fb(10, 1);
    fb.Clear(kBlack);
    const RasterVertex v[4] = {{0, 0, {1, 0, 0, 1}, {}},
                               {0, 1, {1, 0, 0, 1}, {}},
                               {10, 1, {0, 0, 1, 1}, {}},
                               {10, 0, {0, 0, 1, 1}, {}}};
    // The third triangle names vertex 99 while there are only 4. It must be dropped without
    // reading past the array and without spoiling the two good triangles before it.
    const std::uint32_t idx[9] = {0, 1, 2, 2, 3, 0, 0, 1, 99};
    Rasterizer::DrawTriangles(fb, v, 4, idx, 9, nullptr, {0, 0, 8, 1});
    EXPECT_GT(fb.GetPixel(0, 0).r, 230);
    EXPECT_LT(fb.GetPixel(0, 0).b, 25);
    EXPECT_GT(fb.GetPixel(7, 0).b, fb.GetPixel(7, 0).r);
    EXPECT_EQ(fb.GetPixel(8, 0), kBlack);  // clipped
    EXPECT_EQ(fb.GetPixel(9, 0), kBlack);
}

// The renderer's partial redraws rely on this: a pixel comes out the same whether its
// triangle is drawn whole or inside any smaller clip box.
TEST(RasterizerTest, PixelsDoNotDependOnTheClipBox) {
    // Alpha alternates between 255 and 140 like a chessboard, and the colours differ from texel to
    // texel, so a sample shifted by even a little changes the result. The see-through texels also
    // reveal a pixel that was blended twice.
    auto texture = Texture2D::Create(7, 5);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 7; ++x) texture->SetPixel(x, y, Color32(x * 36, y * 60, 200, (x * 5 + y * 9) % 2 ? 255 : 140));
    }
    // Turns a point by 0.4 radians about (50, 40), so that the first quad's edges follow neither
    // axis.
    const float c = std::cos(0.4f), s = std::sin(0.4f);
    auto turned = [&](float x, float y) { return Vector2{50 + (x * c - y * s), 40 + (x * s + y * c)}; };
    const Color tint{1, 0.9f, 0.8f, 0.85f};
    std::vector<RasterVertex> v;
    // Corners go in the order of their texture coordinates: (0, 0), (0, 1), (1, 1), (1, 0). The
    // index loop below relies on four vertices per quad in this order.
    auto quad = [&](Vector2 a, Vector2 b, Vector2 cc, Vector2 d, Color col) {
        v.push_back({a.x, a.y, col, {0, 0}});
        v.push_back({b.x, b.y, col, {0, 1}});
        v.push_back({cc.x, cc.y, col, {1, 1}});
        v.push_back({d.x, d.y, col, {1, 0}});
    };
    quad(turned(-30, -20), turned(-30, 20), turned(30, 20), turned(30, -20), tint);  // general path
    quad({3.3f, 60.2f}, {3.3f, 95.7f}, {71.6f, 95.7f}, {71.6f, 60.2f}, tint);        // magnified quad
    quad({75.1f, 5}, {75.1f, 8.5f}, {79.9f, 8.5f}, {79.9f, 5}, {1, 1, 1, 1});         // minified quad
    v.push_back({10, 5, {1, 0, 0, 1}, {0, 0}});                                      // a gradient
    v.push_back({40, 30, {0, 1, 0, 0.5f}, {1, 0}});
    v.push_back({70, 2, {0, 0, 1, 1}, {0, 1}});
    // The three quads take vertices 0 .. 11, quad q starting at 4 * q, which leaves 12, 13 and 14
    // for the gradient triangle. A quad added above must also raise the loop's limit and these
    // last three indices.
    std::vector<std::uint32_t> idx;
    for (std::uint32_t q = 0; q < 3; ++q) {
        for (std::uint32_t i : {0u, 1u, 2u, 2u, 3u, 0u}) idx.push_back(4 * q + i);
    }
    idx.insert(idx.end(), {12, 13, 14});
    for (FilterMode filter : {FilterMode::Bilinear, FilterMode::Point}) {
        texture->filterMode = filter;
        Framebuffer whole(90, 100), pieces(90, 100);
        whole.Clear(kBlack);
        pieces.Clear(kBlack);
        Rasterizer::DrawTriangles(whole, v.data(), v.size(), idx.data(), idx.size(), texture.get(), {0, 0, 90, 100});
        // The boxes meet without overlapping, because a pixel inside two of them would be blended
        // twice. 13 and 17 do not divide 90 and 100, so the last column reaches x = 91 and the
        // last row y = 102; clip boxes that stick out of the target are thereby covered too.
        for (int y = 0; y < 100; y += 17) {
            for (int x = 0; x < 90; x += 13) {
                Rasterizer::DrawTriangles(pieces, v.data(), v.size(), idx.data(), idx.size(), texture.get(),
                                          {x, y, x + 13, y + 17});
            }
        }
        // Exact equality, with no tolerance: a partial redraw has to leave the same bytes as a
        // full one, or seams would appear at the edges of repainted boxes.
        EXPECT_EQ(whole.Pixels(), pieces.Pixels()) << (filter == FilterMode::Bilinear ? "bilinear" : "nearest");
    }
}

// A rectangle whose samples all read one texel (a sliced picture's plain middle) skips the
// sampling; it must come out as the same two triangles drawn one by one.
TEST(RasterizerTest, AQuadReadingOneTexelDrawsAsItsTrianglesDo) {
    // The outer ring of texels keeps this gradient through all the cases, while the 4 x 4 middle
    // is overwritten for each. A tap that strays onto the ring would bring in a foreign colour.
    auto texture = Texture2D::Create(6, 6);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 6; ++x) texture->SetPixel(x, y, Color32(x * 40, y * 40, 90, 255));
    }
    struct Case {
        const char* what;
        Color32 middle;
        Color tint;
    };
    const Case cases[] = {{"opaque, untinted", {200, 120, 40, 255}, {1, 1, 1, 1}},
                          {"opaque, tinted see-through", {200, 120, 40, 255}, {1, 0.5f, 0.25f, 0.6f}},
                          {"see-through texel", {30, 220, 140, 90}, {0.9f, 1, 1, 1}},
                          {"clear texel", {30, 220, 140, 0}, {1, 1, 1, 1}}};
    for (const Case& c : cases) {
        for (int y = 1; y < 5; ++y) {
            for (int x = 1; x < 5; ++x) texture->SetPixel(x, y, c.middle);
        }
        for (FilterMode filter : {FilterMode::Bilinear, FilterMode::Point}) {
            texture->filterMode = filter;
            // uv inside the 4 x 4 middle, far enough from its edge for bilinear taps.
            const Vector2 uv0{2.1f / 6, 2.1f / 6}, uv1{3.9f / 6, 3.9f / 6};
            // Along each axis the samples run from 2.1 to 3.9 in texels. Bilinear filtering shifts
            // that by half a texel to 1.6 .. 3.4, so its taps read texels 1 to 4, which are
            // exactly the plain middle. The corners lie at fractions of a pixel, so edge coverage
            // is compared as well.
            const RasterVertex v[4] = {{4.3f, 3.6f, c.tint, {uv0.x, uv0.y}},
                                       {4.3f, 41.2f, c.tint, {uv0.x, uv1.y}},
                                       {57.8f, 41.2f, c.tint, {uv1.x, uv1.y}},
                                       {57.8f, 3.6f, c.tint, {uv1.x, uv0.y}}};
            // Both lists describe the same two triangles with the same winding. Only the first
            // follows the 0 1 2 2 3 0 pattern of a quad; the second starts its last triangle at
            // another corner, so the two can be drawn by different routes.
            const std::uint32_t asQuad[6] = {0, 1, 2, 2, 3, 0}, asTriangles[6] = {0, 1, 2, 0, 2, 3};
            Framebuffer quad(64, 48), triangles(64, 48);
            for (Framebuffer* fb : {&quad, &triangles}) {
                for (int y = 0; y < 48; ++y) {
                    // The backdrop changes with x and y, so a wrong blend or a misplaced pixel
                    // shows against it. The largest values, 63 * 4 = 252 and 47 * 5 = 235, still
                    // fit a channel.
                    for (int x = 0; x < 64; ++x) fb->SetPixel(x, y, Color32(x * 4, y * 5, 60, 255));
                }
            }
            Rasterizer::DrawTriangles(quad, v, 4, asQuad, 6, texture.get(), {0, 0, 64, 48});
            Rasterizer::DrawTriangles(triangles, v, 4, asTriangles, 6, texture.get(), {0, 0, 64, 48});
            int differing = 0;
            for (int y = 0; y < 48; ++y) {
                for (int x = 0; x < 64; ++x) differing += Near(quad.GetPixel(x, y), triangles.GetPixel(x, y), 1) ? 0 : 1;
            }
            EXPECT_EQ(differing, 0) << c.what << (filter == FilterMode::Bilinear ? ", bilinear" : ", nearest");
            // Guards against both pictures agreeing merely because neither was drawn. Pixel (30,
            // 20) is well inside the quad and starts as (120, 100, 60), which must survive only
            // when the texel's alpha is 0.
            const bool untouched = quad.GetPixel(30, 20) == Color32(30 * 4, 20 * 5, 60, 255);
            EXPECT_EQ(untouched, c.middle.a == 0) << c.what << ": only a clear texel leaves the picture as it was";
        }
    }
}

// Colours are stored without being multiplied by alpha. After the second quad alpha is 0.5 + 0.5 *
// 0.5 = 0.75, or 191; red keeps 0.25 / 0.75 of its strength, 85, and blue has 0.5 / 0.75, 170.
TEST(RasterizerTest, BlendsStraightAlphaOverATransparentTarget) {
    Framebuffer fb(1, 1);
    fb.Clear({0, 0, 0, 0});
    const std::uint32_t idx[6] = {0, 1, 2, 2, 3, 0};
    auto quad = [&](Color c) {
        const RasterVertex v[4] = {{0, 0, c, {}}, {0, 1, c, {}}, {1, 1, c, {}}, {1, 0, c, {}}};
        Rasterizer::DrawTriangles(fb, v, 4, idx, 6, nullptr, {0, 0, 1, 1});
    };
    quad({1, 0, 0, 0.5f});
    EXPECT_TRUE(Near(fb.GetPixel(0, 0), {255, 0, 0, 128}));  // colour kept, not darkened
    quad({0, 0, 1, 0.5f});
    EXPECT_TRUE(Near(fb.GetPixel(0, 0), {85, 0, 170, 191}));
}

using RendererTest = Testing::RenderTest;

// Green is moved 20 to the right and covers 100 .. 139, so x = 100 is its first pixel and lies
// within red's 80 .. 119 too.
TEST_F(RendererTest, ImagesDrawInChildOrderOverTheClearedScreen) {
    MakeImage("Red", {40, 40}, Color(1, 0, 0));
    MakeImage("Green", {40, 40}, Color(0, 1, 0), {20, 0});
    Render();
    EXPECT_EQ(At(100, 50), kGreen);  // later sibling on top
    EXPECT_EQ(At(85, 50), kRed);
    EXPECT_EQ(At(10, 10), kBlack);
    // The quad covers exactly its 40 x 40 pixels: 80 .. 119 across.
    EXPECT_EQ(At(80, 50), kRed);
    EXPECT_EQ(At(79, 50), kBlack);
    EXPECT_EQ(At(90, 30), kRed);
    EXPECT_EQ(At(90, 29), kBlack);
}

TEST_F(RendererTest, CanvasesDrawBySortingOrderAndHiddenOrDisabledThingsDoNot) {
    Canvas& top = GameObject::Create("Top").AddComponent<Canvas>();
    top.SetSortingOrder(5);
    top.UpdatePlacement();
    MakeImage("OnTop", {20, 20}, Color(0, 0, 1), {}, &top.GetRectTransform());
    MakeImage("Below", {60, 60}, Color(1, 0, 0));  // default canvas, order 0, made first
    // This image and the next would each cover the whole screen in green, over "Below". One is
    // switched off by its component and the other by its game object, so both ways are tested, and
    // (5, 5) stays black only if both work.
    Image& off = MakeImage("Off", {200, 100}, Color(0, 1, 0));
    off.SetEnabled(false);
    Image& inactive = MakeImage("Inactive", {200, 100}, Color(0, 1, 0));
    inactive.GetGameObject().SetActive(false);
    Render();
    EXPECT_EQ(At(100, 50), kBlue);
    EXPECT_EQ(At(75, 50), kRed);
    EXPECT_EQ(At(5, 5), kBlack);

    // The list runs back to front, so the canvas with sorting order 5 comes last. The size is
    // asserted first because the lines after it index the vector.
    const std::vector<DrawnCanvas> order = Renderer::CanvasesInDrawOrder();
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0].canvas.Get(), &TheCanvas());
    EXPECT_EQ(order[1].canvas.Get(), &top);
}

TEST_F(RendererTest, SlicedImageKeepsItsBorderPixelsAndStretchesTheCentre) {
    // 8 x 8 picture: a 2-pixel blue frame round a green centre.
    auto texture = Texture2D::Create(8, 8, kBlue);
    for (int y = 2; y < 6; ++y)
        for (int x = 2; x < 6; ++x) texture->SetPixel(x, y, kGreen);
    texture->filterMode = FilterMode::Point;
    Image& img = MakeImage("Sliced", {80, 60}, Color::White());
    img.SetSprite(Sprite::FromTexture(texture, 100, {2, 2, 2, 2}));
    img.SetImageType(Image::Type::Sliced);
    Render();
    // Rect 60 .. 140 across, 20 .. 80 up; borders 2 pixels wide.
    EXPECT_EQ(At(100, 50), kGreen);
    // Tells slicing from plain stretching: stretched, each texel would be 10 pixels wide and the
    // blue frame would reach x = 79, whereas the sliced frame ends after x = 61.
    EXPECT_EQ(At(63, 50), kGreen);
    EXPECT_EQ(At(61, 50), kBlue);
    EXPECT_EQ(At(100, 21), kBlue);
    EXPECT_EQ(At(100, 78), kBlue);
    EXPECT_EQ(At(100, 77), kGreen);
    EXPECT_EQ(At(59, 50), kBlack);
}

TEST_F(RendererTest, TexturesSampleNearestOrBilinearAndTintMultiplies) {
    auto texture = Texture2D::Create(2, 1, kRed);
    texture->SetPixel(1, 0, kBlue);
    texture->filterMode = FilterMode::Point;
    Image& img = MakeImage("Tex", {100, 10}, Color(1, 1, 1));
    img.SetSprite(Sprite::FromTexture(texture));
    Render();
    EXPECT_EQ(At(55, 50), kRed);
    EXPECT_EQ(At(145, 50), kBlue);

    texture->filterMode = FilterMode::Bilinear;
    img.SetColor(Color(0.5f, 1, 1));
    Render();
    // The centre of pixel 100 is at 50.5 of 100, just past the middle between the two texel
    // centres: about 49% red, halved to 62, and 51% blue, 130. The tolerance of 3 allows for that
    // half-pixel offset.
    const Color32 mid = At(100, 50);  // halfway: an even mix, red halved by the tint
    EXPECT_NEAR(mid.r, 64, 3);
    EXPECT_NEAR(mid.b, 128, 3);
    EXPECT_TRUE(Near(At(52, 50), {128, 0, 0, 255}));
}

TEST_F(RendererTest, RectMaskClipsAndCanvasGroupsFadeTheirSubtree) {
    // The mask is centred on x = 50 and the group on x = 150, so they cannot affect each other.
    // Children made with a parent argument are placed relative to that parent's centre.
    RectTransform& mask = Make("Mask", {40, 40}, {-50, 0});
    mask.GetGameObject().AddComponent<RectMask2D>();
    MakeImage("Clipped", {100, 100}, Color::White(), {}, &mask);

    RectTransform& group = Make("Group", {40, 40}, {50, 0});
    group.GetGameObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
    MakeImage("Faded", {40, 40}, Color::White(), {}, &group);
    RectTransform& inner = Make("Inner", {10, 10}, {}, &group);
    CanvasGroup& innerGroup = inner.GetGameObject().AddComponent<CanvasGroup>();
    innerGroup.SetAlpha(0.5f);
    MakeImage("Quarter", {10, 10}, Color::White(), {}, &inner);
    Render();

    EXPECT_EQ(At(50, 50), kWhite);  // inside the mask (30 .. 69)
    EXPECT_EQ(At(31, 69), kWhite);
    EXPECT_EQ(At(29, 50), kBlack);  // inside the image, outside the mask
    EXPECT_EQ(At(50, 75), kBlack);
    EXPECT_TRUE(Near(At(140, 60), {128, 128, 128, 255}));
    // 0.5 over black, then 0.25 white over that.
    EXPECT_TRUE(Near(At(150, 50), {159, 159, 159, 255}));

    // Without the parent group the inner alpha is 0.5 instead of 0.5 * 0.5. White at 0.5 over the
    // grey 128 already there gives 191, where 0.25 gave 159.
    innerGroup.SetIgnoreParentGroups(true);
    Render();
    EXPECT_TRUE(Near(At(150, 50), {191, 191, 191, 255}));
}

// The mask covers 80 .. 119 by 30 .. 69 and the child 50 .. 149 by 40 .. 59. So (75, 50) is in the
// child but clipped, and (100, 65) shows the mask's own graphic. Hiding that graphic must leave
// the clipping and the child as they were.
TEST_F(RendererTest, StencilMaskClipsToItsRectAndCanHideItsGraphic) {
    Image& maskImage = MakeImage("Mask", {40, 40}, Color(1, 0, 0));
    Mask& mask = maskImage.GetGameObject().AddComponent<Mask>();
    MakeImage("Child", {100, 20}, Color(0, 0, 1), {}, &maskImage.GetRectTransform());
    Render();
    EXPECT_EQ(At(100, 50), kBlue);
    EXPECT_EQ(At(100, 65), kRed);
    EXPECT_EQ(At(75, 50), kBlack);
    mask.SetShowMaskGraphic(false);
    Render();
    EXPECT_EQ(At(100, 65), kBlack);
    EXPECT_EQ(At(100, 50), kBlue);
}

// The image's white, the material's green and the renderer's alpha of 0.5 multiply into
// half-transparent green, which over black gives 128.
TEST_F(RendererTest, MaterialColourTintsAndRendererTintMultiplies) {
    Image& img = MakeImage("Img", {40, 40}, Color::White());
    auto material = std::make_shared<Material>("UI/Blink");
    material->SetMainColor(Color(0, 1, 0));
    img.SetMaterial(material);
    img.SetRendererColor(Color(1, 1, 1, 0.5f));
    Render();
    EXPECT_TRUE(Near(At(100, 50), {0, 128, 0, 255}));
}

// Eye lids: the picture shows through a centred band "_X" wide and "_Y" high; the rest of its
// rect is black, whatever lies behind it.
TEST_F(RendererTest, EyeLidMaterialShowsTheImageOnlyInsideItsBand) {
    // Fills the screen with green so that lids which merely left a gap would show green inside the
    // eye's rect instead of black.
    MakeImage("Behind", {200, 100}, Color(0, 1, 0));
    Image& eye = MakeImage("Eye", {100, 60}, Color(1, 0, 0));  // x 50..150, y 20..80
    auto lids = std::make_shared<Material>(Material::kEyeLidsShader);
    eye.SetMaterial(lids);
    struct Case {
        float x, y;
        Color32 centre, inBandRow, lid, outside;
    };
    const Case cases[] = {
        {0.5f, 0.5f, kRed, kBlack, kBlack, kGreen},  // band x 75..125, y 35..65
        {0, 0, kBlack, kBlack, kBlack, kGreen},      // shut
        {1, 1, kRed, kRed, kRed, kGreen},            // wide open
    };
    for (const Case& c : cases) {
        // The image keeps the same material object and only its values change, so the renderer has
        // to read them afresh at each Render().
        lids->SetFloat("_X", c.x);
        lids->SetFloat("_Y", c.y);
        Render();  // a partial redraw: the band's change is what it paints again
        SCOPED_TRACE(c.y);
        EXPECT_EQ(At(100, 50), c.centre);
        EXPECT_EQ(At(60, 50), c.inBandRow);  // left of the band, inside the rect
        EXPECT_EQ(At(100, 72), c.lid);       // above the band
        EXPECT_EQ(At(100, 90), c.outside);   // outside the rect
    }
}

// Adds a world seen through a camera to the UI fixture. World x lands on pixel 100 + 10 * x and
// world y on 50 + 10 * y. The makers return references to components that live on in the scene, so
// a test may ignore the result.
class WorldRenderTest : public Testing::RenderTest {
protected:
    // A camera at (0, 0, -10) showing 10 units of height: 10 pixels per unit on this screen.
    Camera& MakeCamera(Color background = {0.2f, 0.2f, 0.2f, 1}) {
        GameObject& go = GameObject::Create("Main Camera");
        // Stands back along z so that sprites at z = 0 are in front of the camera. With an
        // orthographic view the distance does not change their size.
        go.GetTransform().SetPosition({0, 0, -10});
        Camera& camera = go.AddComponent<Camera>();
        camera.SetOrthographicSize(5);
        camera.backgroundColor = background;
        return camera;
    }
    SpriteRenderer& MakeSprite(const std::string& name, Color32 fill, Vector3 position, int order = 0) {
        GameObject& go = GameObject::Create(name);
        go.GetTransform().SetPosition(position);
        SpriteRenderer& r = go.AddComponent<SpriteRenderer>();
        r.SetSprite(Sprite::FromTexture(Texture2D::Create(100, 100, fill), 100));  // one unit square
        r.sortingOrder = order;
        return r;
    }
};

TEST_F(WorldRenderTest, CameraClearsAndDrawsSpritesBySortingOrderUnderTheOverlayUi) {
    MakeCamera();
    // Made before "Back", so creation order alone would put it underneath. The two overlap at
    // pixels 100 .. 104, and red at x = 100 shows that the sorting order decides.
    MakeSprite("Front", kRed, {0, 0, 0}, 2);
    MakeSprite("Back", kBlue, {0.5f, 0, 0}, 1);
    SpriteRenderer& far = MakeSprite("Left", kGreen, {-5, 0, 0});
    // Mirroring a plain square must leave it in place, at pixels 45 .. 54, and must not make it
    // vanish.
    far.flipX = true;
    MakeImage("Hud", {10, 10}, Color::White(), {-90, -40});
    Render();
    EXPECT_EQ(At(100, 50), kRed);   // unit square at the origin: pixels 95 .. 104
    EXPECT_EQ(At(107, 50), kBlue);  // the lower order shows beside it
    EXPECT_EQ(At(50, 50), kGreen);
    EXPECT_EQ(At(150, 80), (Color32{51, 51, 51, 255}));  // camera background
    EXPECT_EQ(At(10, 10), kWhite);                       // overlay UI above the world
}

TEST_F(WorldRenderTest, SpritePropertyBlockClipRectClipsToTheWorldRectangle) {
    MakeCamera();
    SpriteRenderer& sprite = MakeSprite("Effect", kRed, {0, 0, 0});
    MaterialPropertyBlock block;
    // World x 0 .. 1 leaves pixels 100 .. 104 of a sprite that spans 95 .. 104; the y range is
    // taller than the sprite and cuts nothing.
    block.SetVector("_ClipRect", {0, -1, 1, 1});  // the right half of the unit square
    sprite.SetPropertyBlock(block);
    Render();
    EXPECT_EQ(At(97, 50), (Color32{51, 51, 51, 255}));
    EXPECT_EQ(At(102, 50), kRed);

    // A clip that misses the sprite must mean that nothing is drawn, not that there is no clip.
    block.SetVector("_ClipRect", {3, 3, 4, 4});  // wholly outside: nothing drawn
    sprite.SetPropertyBlock(block);
    Render();
    EXPECT_EQ(At(102, 50), (Color32{51, 51, 51, 255}));
}

TEST_F(WorldRenderTest, ASceneLoadedAlongsideDrawsOverTheFirst) {
    MakeImage("MainUi", {200, 100}, Color(1, 0, 0));
    Scene& game = Scenes().CreateScene("MiniGame");
    // Has to come before the makers below, so that the camera and the sprite belong to the new
    // scene. Within one scene overlay UI is drawn over the cameras; here the later scene's camera
    // still covers the first scene's UI.
    ASSERT_TRUE(Scenes().SetActiveScene(game));
    MakeCamera(Color(0, 0, 1, 1));
    MakeSprite("Mole", kGreen, {0, 0, 0});
    Render();
    EXPECT_EQ(At(100, 50), kGreen);
    EXPECT_EQ(At(10, 10), kBlue);  // the mini-game camera cleared over the main UI

    // The new scene has no canvas, so only the first scene's is listed, even though the camera's
    // clear has painted over it.
    const std::vector<DrawnCanvas> order = Renderer::CanvasesInDrawOrder();
    ASSERT_EQ(order.size(), 1u);
    EXPECT_EQ(order[0].canvas.Get(), &TheCanvas());
}

TEST_F(WorldRenderTest, ScreenSpaceCameraCanvasDrawsThroughItsCamera) {
    Camera& camera = MakeCamera();
    // With this mode the canvas is drawn as part of its camera's pass, after the camera's clear;
    // were it drawn earlier, the background would wipe out the red image.
    TheCanvas().SetRenderMode(RenderMode::ScreenSpaceCamera);
    TheCanvas().SetWorldCamera(&camera);
    MakeImage("Centre", {20, 20}, Color(1, 0, 0));
    Render();
    EXPECT_EQ(At(100, 50), kRed);
    EXPECT_EQ(At(150, 80), (Color32{51, 51, 51, 255}));
}

}  // namespace
}  // namespace Engine

#include "platform/ui/text/Font.h"
#include "platform/ui/text/Text.h"

namespace Engine {
namespace {

TEST_F(RendererTest, TextGlyphsDrawFromTheFontAtlas) {
    Text& text = Make("Label", {200, 40}).GetGameObject().AddComponent<Text>();
    text.SetFont(Font::CreateFixedMetric());
    text.SetFontSize(20);
    text.SetColor(Color(1, 1, 1));
    text.SetText("WW");
    Render();
    // Counts bright pixels over the label's whole rect, rows 30 .. 69, so the test depends neither
    // on the text's alignment nor on the exact shape of the glyphs.
    int lit = 0;
    for (int y = 30; y < 70; ++y) {
        for (int x = 0; x < kWidth; ++x) lit += At(x, y).r > 128 ? 1 : 0;
    }
    EXPECT_GT(lit, 50);  // the glyphs reached the screen
    EXPECT_EQ(At(5, 5), kBlack);
}

}  // namespace
}  // namespace Engine
