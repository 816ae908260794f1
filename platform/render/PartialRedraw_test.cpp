/*
 * Changes small UI scenes step by step and compares two framebuffers after each step. The
 * fixture's BothWaysAlike does the work: it updates the canvases, lets a long-lived renderer draw
 * into its own frame, then draws the same state with a newly made renderer into a second frame.
 * Steps share the scene and the renderer's memory, so they must run in their listed order. The
 * resampling test works one level lower and calls the rasterizer directly, without a scene.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/WorkerPool.h"
#include "platform/render/Framebuffer.h"
#include "platform/render/Rasterizer.h"
#include "platform/render/Renderer.h"
#include "platform/render/testing/RenderTestScene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Texture2D.h"
#include "platform/ui/text/Font.h"
#include "platform/ui/text/Text.h"

// A renderer that redraws only what changed must leave exactly the picture a full redraw
// makes, after every kind of change a screen goes through; so must the resampled pixels it
// keeps of a large picture. The partial redraws paint their bands of tiles on every worker
// thread, the full ones on the test's thread alone: threads must not change a pixel either.

namespace Engine {
namespace {

constexpr int kScreenWidth = 240;
constexpr int kScreenHeight = 400;

// Red grows with x and green with y, so a sample taken from the wrong place changes the colour: at
// size 16, column 3 has red 3 * 255 / 15 = 51. The corner where x + y is below half the size is
// see-through, which brings blending in. The size must be at least 2, as size - 1 is a divisor.
std::shared_ptr<Texture2D> Gradient(int size, FilterMode filter) {
    auto texture = Texture2D::Create(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            texture->SetPixel(x, y, Color32(static_cast<std::uint8_t>(x * 255 / (size - 1)),
                                            static_cast<std::uint8_t>(y * 255 / (size - 1)), 90,
                                            static_cast<std::uint8_t>(x + y < size / 2 ? 120 : 255)));
        }
    }
    texture->filterMode = filter;
    return texture;
}

// The render fixture's canvas (scale 1, pixels from the centre) on a taller screen.
class PartialRedrawTest : public Testing::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        App().GetScreen().SetSize(kScreenWidth, kScreenHeight);
        // Follows the new screen size, so that the canvas is placed for the taller screen before
        // anything is added to it.
        TheCanvas().UpdatePlacement();
        partialFrame_.Resize(kScreenWidth, kScreenHeight);
        fullFrame_.Resize(kScreenWidth, kScreenHeight);
        font_ = Font::CreateFixedMetric();
    }

    Text& MakeText(const std::string& name, const std::string& text, Vector2 size, Vector2 centre,
                   Transform* parent = nullptr) {
        Text& label = Make(name, size, centre, parent).GetGameObject().AddComponent<Text>();
        label.SetFont(font_);
        label.SetFontSize(14);
        label.SetColor(Color(0.1f, 0.1f, 0.2f));
        label.SetText(text);
        return label;
    }

    // Draws the frame both ways and compares every pixel.
    ::testing::AssertionResult BothWaysAlike() {
        // Applies pending layout and graphic changes once, before either renderer draws, so both
        // see the same scene.
        Canvas::ForceUpdateCanvases();
        partial_.Render(partialFrame_);
        Renderer full;  // nothing kept from earlier frames
        WorkerPool& workers = WorkerPool::Shared();
        // The pool is shared by the process, so the setting is put back right after the full
        // drawing; otherwise later partial redraws would run without workers too.
        workers.SetActive(0);
        full.Render(fullFrame_);
        workers.SetActive(workers.Threads());
        std::size_t differ = 0;
        int firstX = -1, firstY = -1;
        for (int y = 0; y < kScreenHeight; ++y) {
            for (int x = 0; x < kScreenWidth; ++x) {
                if (partialFrame_.GetPixel(x, y) == fullFrame_.GetPixel(x, y)) continue;
                // Keeps only the first difference, scanning from the bottom row up and from left
                // to right.
                if (differ++ == 0) firstX = x, firstY = y;
            }
        }
        if (differ == 0) return ::testing::AssertionSuccess();
        // Reached only when something differs, so firstX and firstY no longer hold -1.
        const Color32 a = partialFrame_.GetPixel(firstX, firstY), b = fullFrame_.GetPixel(firstX, firstY);
        return ::testing::AssertionFailure()
               << differ << " pixels differ, first at " << firstX << "," << firstY << ": partial " << int(a.r) << " "
               << int(a.g) << " " << int(a.b) << " " << int(a.a) << ", full " << int(b.r) << " " << int(b.g) << " "
               << int(b.b) << " " << int(b.a);
    }
    // Adds the boxes up without looking for overlaps, so a pixel lying in two boxes would count
    // twice.
    std::int64_t DamagedPixels() const {
        std::int64_t area = 0;
        for (const PixelBox& box : partial_.LastDamage()) area += box.Area();
        return area;
    }

    std::shared_ptr<Font> font_;
    // Lives as long as the test, as does its frame: what it remembers of one frame is what the
    // next partial redraw builds on.
    Renderer partial_;
    Framebuffer partialFrame_, fullFrame_;
};

TEST_F(PartialRedrawTest, EveryChangeLeavesThePictureOfAFullRedraw) {
    // The row icons and the spinner share this sprite, so the later change of a single texel must
    // be repainted in several places at once. The two sprites between them cover both filter
    // modes.
    const auto picture = Sprite::FromTexture(Gradient(16, FilterMode::Bilinear));
    const auto stripes = Sprite::FromTexture(Gradient(8, FilterMode::Point));
    MakeImage("Backdrop", {kScreenWidth, kScreenHeight}, Color(0.93f, 0.94f, 0.96f), {});
    Text& status = MakeText("Status", "第一步", {200, 24}, {0, 180});

    // A clipped list whose content scrolls.
    Image& viewport = MakeImage("Viewport", {200, 150}, Color(1, 1, 1), {0, 80});
    viewport.GetGameObject().AddComponent<RectMask2D>();
    // The content is 320 high in a viewport of 150. Its centre at -85 puts its top edge at -85 +
    // 160 = 75, the viewport's own top, so the list starts unscrolled.
    RectTransform& content = Make("Content", {200, 8 * 40}, {0, -85}, &viewport.GetRectTransform());
    for (int i = 0; i < 8; ++i) {
        // Rows are 36 high at a spacing of 40. Row 0 is centred at 140 and row 7 at 140 - 280 =
        // -140, which leaves a 2-pixel margin at both ends of the content.
        Image& row = MakeImage("Row", {196, 36}, i % 2 ? Color(0.8f, 0.85f, 1) : Color(1, 0.95f, 0.85f),
                               {0, 140.0f - 40.0f * i}, &content);
        Image& icon = MakeImage("Icon", {30, 30}, Color(1, 1, 1), {-75, 0}, &row.GetRectTransform());
        icon.SetSprite(picture);
        MakeText("Label", "第" + std::to_string(i + 1) + "行", {120, 30}, {20, 0}, &row.GetRectTransform());
    }

    // A window onto fixed stripes: the mask moves, what it shows stays put.
    Image& window = MakeImage("Window", {60, 40}, Color(0, 0, 0, 0), {-70, -40});
    window.GetGameObject().AddComponent<RectMask2D>();
    Image& stripe = MakeImage("Stripe", {220, 30}, Color(1, 1, 1), {70, 0}, &window.GetRectTransform());
    stripe.SetSprite(stripes);

    // Turned and filled pictures: drawn as general triangles.
    Image& spinner = MakeImage("Spinner", {50, 50}, Color(1, 1, 1, 0.8f), {70, -40});
    spinner.SetSprite(picture);
    Image& dial = MakeImage("Dial", {40, 40}, Color(0.2f, 0.6f, 0.3f), {70, -110});
    dial.SetImageType(Image::Type::Filled);
    dial.SetFillMethod(Image::FillMethod::Radial360);
    dial.SetFillAmount(0.3f);

    // A dialog that fades in, and a curtain over everything.
    RectTransform& dialog = Make("Dialog", {160, 100}, {0, -60});
    CanvasGroup& fade = CanvasGroup::GetOrAdd(dialog.GetGameObject());
    // The dialog is active but invisible in the first frame; the fade steps then change only the
    // group's alpha, not the panel or the text.
    fade.alpha = 0;
    MakeImage("Panel", {160, 100}, Color(0.2f, 0.3f, 0.4f, 0.9f), {}, &dialog);
    MakeText("Message", "确定要离开吗？", {140, 24}, {0, 10}, &dialog);
    Image& curtain = MakeImage("Curtain", {kScreenWidth, kScreenHeight}, Color(0, 0, 0, 0.6f), {});
    curtain.GetGameObject().SetActive(false);

    ASSERT_TRUE(BothWaysAlike()) << "first frame";
    // Nothing was kept before the first frame, so it cannot be partial.
    EXPECT_TRUE(partial_.LastWasFull());

    // The scroll steps add to this variable through a reference, so the position runs on from step
    // to step: -85, -71.63, -50.13, -40.88. The fractions place the rows between whole pixels.
    float scroll = -85;
    const struct Step {
        const char* what;
        std::function<void()> change;
        bool wholeScreen;  // expected to damage everything
    } steps[] = {
        {"nothing changed", [] {}, false},
        {"the list scrolls", [&] { content.SetAnchoredPosition({0, scroll += 13.37f}); }, false},
        {"the list scrolls on", [&] { content.SetAnchoredPosition({0, scroll += 21.5f}); }, false},
        {"a text changes", [&] { status.SetText("第二步：更长的一行"); }, false},
        {"the dialog starts fading in", [&] { fade.alpha = 0.25f; }, false},
        {"the dialog fades on", [&] { fade.alpha = 0.6f; }, false},
        {"the dialog is in", [&] { fade.alpha = 1; }, false},
        {"the mask moves", [&] {
             // Mask and child move by opposite amounts: the stripe stood at -70 + 70 = 0 across
             // and now stands at -55 + 55 = 0, and vertically at -37.5 - 2.5 = -40 as before. Only
             // the visible part changes.
             window.GetRectTransform().SetAnchoredPosition({-55, -37.5f});
             stripe.GetRectTransform().SetAnchoredPosition({55, -2.5f});
         }, false},
        {"the picture turns", [&] { spinner.GetRectTransform().SetLocalEulerAngles({0, 0, 33}); }, false},
        {"the dial fills", [&] { dial.SetFillAmount(0.72f); }, false},
        {"a picture's pixels change", [&] { picture->Texture()->SetPixel(3, 3, Color32(255, 0, 255)); }, false},
        {"the curtain comes down", [&] { curtain.GetGameObject().SetActive(true); }, true},
        {"the list scrolls under the curtain", [&] { content.SetAnchoredPosition({0, scroll += 9.25f}); }, false},
        {"the curtain lifts", [&] { curtain.GetGameObject().SetActive(false); }, true},
        {"the dialog goes", [&] { dialog.GetGameObject().SetActive(false); }, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        ASSERT_TRUE(BothWaysAlike());
        // Holds for the curtain steps too: damage that covers the screen is still found by
        // comparing with the kept frame, which differs from having no frame to compare with.
        EXPECT_FALSE(partial_.LastWasFull());
        if (step.wholeScreen) {
            EXPECT_EQ(DamagedPixels(), std::int64_t{kScreenWidth} * kScreenHeight);
        } else {
            // The screen has 96000 pixels, so a partial step must stay below 48000.
            EXPECT_LT(DamagedPixels(), std::int64_t{kScreenWidth} * kScreenHeight / 2) << "only the change is painted";
        }
    }
    for (const Step& step : steps) {
        // The loop above checks this step only against the half-screen limit; here an unchanged
        // scene must paint nothing at all. The step is found by its text, so this string and the
        // one in the table must stay equal.
        if (std::string(step.what) == "nothing changed") {
            step.change();
            ASSERT_TRUE(BothWaysAlike());
            EXPECT_TRUE(partial_.LastDamage().empty());
            EXPECT_EQ(partial_.LastStats().pixels, 0u);
        }
    }
}

// A large picture's kept pixels against sampling it afresh, drawn in tiles: the first drawing,
// the same again, and after every change of what the rows were sampled for.
TEST(ResampledQuadTest, KeptRowsGiveThePixelsOfSamplingAfresh) {
    auto texture = Gradient(24, FilterMode::Bilinear);
    Color tint(1, 1, 1, 1);
    float left = 10.3f;
    // Builds the corners anew for each case, because left and tint are captured by reference and
    // change between cases. The edges lie at fractions of a pixel, so texels and pixels do not
    // line up.
    auto quad = [&](std::vector<RasterVertex>& v) {
        v = {{left, 5.2f, tint, {0, 0}}, {left, 380.9f, tint, {0, 1}}, {230.7f, 380.9f, tint, {1, 1}},
             {230.7f, 5.2f, tint, {1, 0}}};
    };
    // Two triangles that share the diagonal from corner 0 to corner 2.
    const std::uint32_t indices[] = {0, 1, 2, 2, 3, 0};
    // Half the picture opaque, half see-through, as under a faded panel.
    auto backdrop = [](Framebuffer& f) {
        f.Clear({40, 60, 80, 255});
        f.FillRect(0, 0, kScreenWidth / 2, kScreenHeight, {200, 10, 10, 0});
    };
    // Outlives the cases on purpose: rows sampled for one case are still in it when the next
    // begins, and must be used again or replaced as the change demands.
    ResampledQuad keep;
    const struct Case {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"first drawing", [] {}},
        {"drawn again", [] {}},
        {"its texture's pixels change", [&] { texture->SetPixel(5, 7, Color32(255, 0, 255, 200)); }},
        {"its tint fades", [&] { tint = Color(1, 0.8f, 0.6f, 0.5f); }},
        {"it moves a third of a pixel", [&] { left += 0.33f; }},
        {"point sampling", [&] { texture->filterMode = FilterMode::Point; }},
        {"drawn again, point sampled", [] {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        std::vector<RasterVertex> v;
        quad(v);
        // Both frames are new in each case, so the kept rows are the only thing carried over.
        Framebuffer afresh(kScreenWidth, kScreenHeight), kept(kScreenWidth, kScreenHeight);
        backdrop(afresh);
        backdrop(kept);
        Rasterizer::DrawTriangles(afresh, v.data(), v.size(), indices, 6, texture.get(),
                                  {0, 0, kScreenWidth, kScreenHeight});
        // Tiles of 64 by 32 make 4 columns and 13 rows. The last ones reach to x 256 and y 416,
        // past the 240 by 400 picture, so clip boxes that overhang the edge are covered as well.
        for (int y = 0; y < kScreenHeight; y += 32) {
            for (int x = 0; x < kScreenWidth; x += 64) {
                Rasterizer::DrawTriangles(kept, v.data(), v.size(), indices, 6, texture.get(), {x, y, x + 64, y + 32},
                                          nullptr, &keep);
            }
        }
        EXPECT_EQ(kept.Pixels(), afresh.Pixels());
    }
}

// A large picture under changes, a cover over part of it that leaves rows unsampled until it
// moves away.
TEST_F(PartialRedrawTest, ALargePicturesKeptPixelsFollowItsChanges) {
    auto texture = Gradient(32, FilterMode::Bilinear);
    Image& picture = MakeImage("Picture", {kScreenWidth, 320}, Color(1, 1, 1), {0, 20});
    picture.SetSprite(Sprite::FromTexture(texture));
    // The picture spans -140 to 180 from the centre and the cover hides 40 to 160 of it. Moved to
    // -140, the cover reaches from -200 to -80, which bares those rows and hides the picture's
    // lowest 60.
    Image& cover = MakeImage("Cover", {kScreenWidth, 120}, Color(0.1f, 0.2f, 0.3f), {0, 100});
    MakeText("Line", "她说：", {200, 24}, {0, -150});
    ASSERT_TRUE(BothWaysAlike()) << "first frame";
    const struct Step {
        const char* what;
        std::function<void()> change;
    } steps[] = {
        {"the cover moves away", [&] { cover.GetRectTransform().SetAnchoredPosition({0, -140}); }},
        {"the picture's pixels change", [&] { texture->SetPixel(9, 20, Color32(0, 255, 0)); }},
        {"the picture fades", [&] { picture.SetColor(Color(1, 1, 1, 0.4f)); }},
        {"the picture moves", [&] { picture.GetRectTransform().SetAnchoredPosition({3.5f, 12}); }},
        {"it shows another picture", [&] { picture.SetSprite(Sprite::FromTexture(Gradient(20, FilterMode::Point))); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        ASSERT_TRUE(BothWaysAlike());
        // Draws the same state again after dropping the kept frame, so each change is compared on
        // the partial path and on the whole one.
        partial_.Invalidate();
        ASSERT_TRUE(BothWaysAlike()) << "redrawn whole";
    }
}

// Pixels written into the picture by anyone else are not kept: the next frame is whole.
TEST_F(PartialRedrawTest, APictureWrittenByOthersOrResizedIsDrawnWhole) {
    MakeImage("Backdrop", {kScreenWidth, kScreenHeight}, Color(0.5f, 0.5f, 0.5f), {});
    Image& box = MakeImage("Box", {40, 40}, Color(1, 0, 0), {});
    ASSERT_TRUE(BothWaysAlike());
    // The write gives the frame a stamp the renderer did not leave. If the frame were still
    // trusted, this pixel would survive under the unchanged backdrop and differ from the full
    // picture.
    partialFrame_.SetPixel(5, 5, Color32(1, 2, 3));
    ASSERT_TRUE(BothWaysAlike());
    EXPECT_TRUE(partial_.LastWasFull());

    // One whole frame is enough to recover: the next change is drawn partially again.
    box.GetRectTransform().SetAnchoredPosition({30, 0});
    ASSERT_TRUE(BothWaysAlike());
    EXPECT_FALSE(partial_.LastWasFull());

    // Another picture of the same size, drawn into by this renderer for the first time.
    Framebuffer other(kScreenWidth, kScreenHeight);
    partial_.Render(other);
    EXPECT_TRUE(partial_.LastWasFull());
    // The scene has not changed since the last comparison, so fullFrame_ still holds the expected
    // picture.
    EXPECT_EQ(other.Pixels(), fullFrame_.Pixels());

    App().GetScreen().SetSize(kScreenWidth / 2, kScreenHeight);
    partialFrame_.Resize(kScreenWidth / 2, kScreenHeight);
    // Called directly because BothWaysAlike does not fit here: it scans the full width, and
    // fullFrame_ keeps its old size.
    Canvas::ForceUpdateCanvases();
    partial_.Render(partialFrame_);
    EXPECT_TRUE(partial_.LastWasFull());
}

}  // namespace
}  // namespace Engine
