/*
 * Checks the alpha, one-time click, image fitting and sprite sizing helpers on live UI objects.
 * The tests build their images and buttons through the fixture, call a helper, then read the
 * result back from the component or its rectangle. Where several inputs share one body they sit in
 * a table, and the case name goes into the failure text.
 */
#include "framework/extensions/GraphicExtensions.h"

#include <memory>

#include <gtest/gtest.h>

#include "framework/extensions/RectTransformExtensions.h"
#include "platform/ui/Texture2D.h"
#include "platform/ui/testing/UiTestScene.h"

namespace TK::Extensions {
namespace {

using Engine::Image;
using Engine::Vector2;
using R = RectTransformExtensions;

class GraphicExtensionsTest : public Engine::Testing::UiTest {
protected:
    // The rectangle gets its size from Make before the Image joins the same object, so
    // GetRectTransform() on the result is already the sized one.
    Image& MakeImage(Vector2 size, Engine::Transform* parent = nullptr) {
        return Make("Image", size, parent).GetGameObject().AddComponent<Image>();
    }
    static std::shared_ptr<Engine::Sprite> SpriteOf(int w, int h) {
        return Engine::Sprite::FromTexture(Engine::Texture2D::Create(w, h));
    }
};

TEST_F(GraphicExtensionsTest, SetAlphaCapsAtOneAndKeepsTheColour) {
    struct Case {
        const char* name;
        // Lambdas without captures convert to a plain function pointer, which lets each row use a
        // different argument type: int, double or float.
        void (*set)(Image*);
        float alpha;
    } cases[] = {
        {"whole 255", [](Image* i) { ColorExtensions::SetAlpha(i, 255); }, 1},
        {"whole 0", [](Image* i) { ColorExtensions::SetAlpha(i, 0); }, 0},
        {"1.7", [](Image* i) { ColorExtensions::SetAlpha(i, 1.7); }, 1},
        {"0.4f", [](Image* i) { ColorExtensions::SetAlpha(i, 0.4f); }, 0.4f},
        {"as a graphic", [](Image* i) { ColorExtensions::SetAlpha(static_cast<Engine::Graphic*>(i), 0.25f); },
         0.25f},
    };
    for (const Case& c : cases) {
        Image& image = MakeImage({10, 10});
        // The starting alpha of 0.5 matches no expected value, so a setter that did nothing would
        // fail in each case.
        image.SetColor({0.2f, 0.4f, 0.6f, 0.5f});
        c.set(&image);
        EXPECT_FLOAT_EQ(ColorExtensions::GetAlpha(&image), c.alpha) << c.name;
        // Forcing alpha to 1 leaves only red, green and blue to compare.
        EXPECT_EQ(image.GetColor().WithAlpha(1), Engine::Color(0.2f, 0.4f, 0.6f, 1)) << c.name;
    }
    EXPECT_FLOAT_EQ(ColorExtensions::GetAlpha(nullptr), 0);
    ColorExtensions::SetAlpha(static_cast<Image*>(nullptr), 255);  // ignored

    auto& renderer = Engine::GameObject::Create("World").AddComponent<Engine::SpriteRenderer>();
    // Starts fully transparent, so the 1 read back can only come from the call; 255 is capped to
    // 1, not divided.
    renderer.SetColor({1, 0, 0, 0});
    ColorExtensions::SetAlpha(&renderer, 255);
    EXPECT_EQ(renderer.GetColor(), Engine::Color(1, 0, 0, 1));
}

TEST_F(GraphicExtensionsTest, OneTimeClickListenerFiresOnce) {
    auto& button = Make("Button").GetGameObject().AddComponent<Engine::Button>();
    int calls = 0;
    ButtonExtensions::AddOneTimeClickListener(button, [&] { ++calls; });
    button.onClick.Invoke();
    // The first Invoke has already taken the listener off, so this one reaches nothing and the
    // count stays at 1.
    button.onClick.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(button.onClick.ListenerCount(), 0u);

    const auto id = ButtonExtensions::AddOneTimeClickListener(button, [&] { ++calls; });
    EXPECT_TRUE(button.onClick.RemoveListener(id)) << "the caller can take it off first";
    button.onClick.Invoke();
    EXPECT_EQ(calls, 1);

    ButtonExtensions::AddOneTimeClickListener(button, nullptr);
    button.onClick.Invoke();  // no action: only removes itself
    EXPECT_EQ(button.onClick.ListenerCount(), 0u);
}

TEST_F(GraphicExtensionsTest, FitIntoParentShrinksOnlyWhatDoesNotFit) {
    struct Case {
        const char* name;
        Vector2 size;
        // The expected scale is the smaller of 100 / width and 100 / height, but at most 1. For
        // 200 x 100 that is min(0.5, 1) = 0.5, for 50 x 400 it is min(2, 0.25) = 0.25, and 50 x 50
        // stays at 1 rather than growing to 2.
        float scale;
        bool centred;
    } cases[] = {
        {"wider than the parent", {200, 100}, 0.5f, true},
        {"taller than the parent", {50, 400}, 0.25f, true},
        {"smaller: left alone", {50, 50}, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::RectTransform& parent = Make("Parent", {100, 100});
        Image& image = MakeImage(c.size, &parent);
        // A corner pivot and an offset make the centring check strict: putting the pivot on the
        // parent's centre would not centre the rectangle.
        image.GetRectTransform().SetPivot({0, 0});
        image.GetRectTransform().SetAnchoredPosition({7, 3});
        const Engine::Vector3 before = image.GetRectTransform().LocalPosition();
        ImageExtensions::FitIntoParent(image);
        EXPECT_FLOAT_EQ(image.GetRectTransform().LocalScale().x, c.scale);
        EXPECT_FLOAT_EQ(image.GetRectTransform().LocalScale().y, c.scale);
        if (c.centred) {
            // Corners 0 and 2 lie diagonally opposite, so their average is the rectangle's centre
            // whatever its pivot or scale.
            const auto corners = image.GetRectTransform().GetWorldCorners();
            const auto parentCorners = parent.GetWorldCorners();
            EXPECT_TRUE(Engine::Approximately((corners[0] + corners[2]) * 0.5f,
                                              (parentCorners[0] + parentCorners[2]) * 0.5f, 1e-3f));
        } else {
            EXPECT_TRUE(Engine::Approximately(image.GetRectTransform().LocalPosition(), before));
        }
    }
}

TEST_F(GraphicExtensionsTest, FitParentCentresAndTakesTheParentsSize) {
    Engine::RectTransform& parent = Make("Parent", {300, 120});
    Image& image = MakeImage({10, 10}, &parent);
    image.GetRectTransform().SetAnchoredPosition({80, -40});
    ImageExtensions::FitParent(image);
    EXPECT_TRUE(Engine::Approximately(image.GetRectTransform().Size(), Vector2{300, 120}, 1e-3f));
    // Parent positions count from the parent's lower-left corner, so with equal sizes a zero means
    // both rectangles cover the same area.
    EXPECT_TRUE(Engine::Approximately(R::GetPosition(image.GetRectTransform(), CoordinateSystem::Parent),
                                      {0, 0, 0}, 1e-3f));
}

TEST_F(GraphicExtensionsTest, SpriteSizing) {
    Image& image = MakeImage({300, 50});
    ImageExtensions::SetSpriteAndFit(image, SpriteOf(600, 400));
    EXPECT_TRUE(Engine::Approximately(image.GetRectTransform().Size(), Vector2{600, 400}));

    struct Case {
        const char* name;
        float maxWidth;
        bool aspect;
        // With aspect, the height comes from the 600 x 400 sprite: 400 * 200 / 600 is about 133.3.
        // A limit of 1000 leaves the width at 300 and gives the sprite's full height of 400, not
        // the 200 that a width of 300 would suggest.
        Vector2 expected;
    } cases[] = {
        {"narrower, with aspect", 200, true, {200, 400.0f * 200 / 600}},
        {"narrower, without aspect", 200, false, {200, 50}},
        {"wide enough, with aspect", 1000, true, {300, 400}},
    };
    for (const Case& c : cases) {
        // SetMaxWidth changes the rectangle, so each case starts again from 300 x 50; otherwise
        // the second would inherit the height of the first.
        R::SetSize(image.GetRectTransform(), {300, 50});
        ImageExtensions::SetMaxWidth(image, c.maxWidth, c.aspect);
        EXPECT_TRUE(Engine::Approximately(image.GetRectTransform().Size(), c.expected, 1e-3f)) << c.name;
    }
}

}  // namespace
}  // namespace TK::Extensions
