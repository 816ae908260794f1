/*
 * Tests the clipping of world sprites to a mask, both by the pixels drawn and by the property
 * block the renderer received. The fixture leaves the clip component out, so a test decides when
 * it is added and what it finds at that moment. A frame must run before a new rectangle reaches
 * the renderers, so Frame comes before Render after a change of the mask.
 */
#include "framework/mesh/UIClipAble.h"

#include <gtest/gtest.h>

#include "platform/render/testing/RenderTestScene.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Texture2D.h"

namespace UGUIExtend {
namespace {

constexpr Engine::Color32 kRed{255, 0, 0, 255};
// The camera's background of 0.2 in bytes: 0.2 * 255 = 51.
constexpr Engine::Color32 kBackground{51, 51, 51, 255};

// A world camera showing 10 units of height (10 pixels per unit on the 200 x 100 screen),
// an effect sprite one unit square at (0.5, 0) and a 1 x 2 unit mask at the origin, so the
// mask keeps the sprite's left half: pixels 100 .. 104.
class ClipTest : public Engine::Testing::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        Engine::GameObject& cam = Engine::GameObject::Create("Main Camera");
        cam.GetTransform().SetPosition({0, 0, -10});
        Engine::Camera& camera = cam.AddComponent<Engine::Camera>();
        camera.SetOrthographicSize(5);
        camera.backgroundColor = {0.2f, 0.2f, 0.2f, 1};

        maskRect = &Engine::RectTransform::CreateObject("Mask");
        maskRect->SetSizeDelta({1, 2});

        effects = &Engine::GameObject::Create("Effects");
        Engine::GameObject& sprite = Engine::GameObject::Create("Sprite", *effects);
        sprite.GetTransform().SetPosition({0.5f, 0, 0});
        renderer = &sprite.AddComponent<Engine::SpriteRenderer>();
        // 100 pixels at 100 per unit make one unit, or 10 screen pixels: centred at 0.5, the
        // sprite covers pixels 100 to 110.
        renderer->SetSprite(Engine::Sprite::FromTexture(Engine::Texture2D::Create(100, 100, kRed), 100));
    }

    UIClipAble& AddClip() {
        UIClipAble& clip = effects->AddComponent<UIClipAble>();
        // Set after the component is added, which is early enough because the mask is read in
        // LateUpdate and not on enable.
        clip.mask = maskRect;
        return clip;
    }

    Engine::RectTransform* maskRect = nullptr;
    Engine::GameObject* effects = nullptr;
    Engine::SpriteRenderer* renderer = nullptr;
};

TEST_F(ClipTest, RenderersBelowAreClippedToTheMasksWorldRectangle) {
    Render();
    EXPECT_EQ(At(107, 50), kRed);  // unclipped at first
    UIClipAble& clip = AddClip();
    EXPECT_EQ(clip.RendererCount(), 1u);
    Frame();
    EXPECT_EQ(clip.ClipRect(), (Engine::Vector4{-0.5f, -1, 0.5f, 1}));
    Render();
    EXPECT_EQ(At(102, 50), kRed);
    EXPECT_EQ(At(107, 50), kBackground);

    // Three units wide reach from -1.5 to 1.5, pixels 85 to 115, so pixel 107 shows the sprite
    // again.
    maskRect->SetSizeDelta({3, 2});  // the mask grows: sent again
    Frame();
    Render();
    EXPECT_EQ(At(107, 50), kRed);
}

TEST_F(ClipTest, AnUnchangedRectangleIsSentOnceAlsoAcrossReEnabling) {
    UIClipAble& clip = AddClip();
    Frame();
    ASSERT_TRUE(renderer->PropertyBlock().HasVector("_ClipRect"));
    renderer->SetPropertyBlock({});  // would be refilled by any further send
    Frames(3);
    clip.SetEnabled(false);
    clip.SetEnabled(true);
    Frames(2);
    // Still empty, so neither the idle frames nor the new enable sent the same rectangle again.
    EXPECT_FALSE(renderer->PropertyBlock().HasVector("_ClipRect"));
}

TEST_F(ClipTest, WithoutAMaskNothingIsSentAndLaterRenderersWaitForTheNextEnable) {
    UIClipAble& clip = effects->AddComponent<UIClipAble>();
    Frame();
    EXPECT_FALSE(renderer->PropertyBlock().HasVector("_ClipRect"));

    Engine::GameObject& late = Engine::GameObject::Create("Late", *effects);
    Engine::SpriteRenderer& lateRenderer = late.AddComponent<Engine::SpriteRenderer>();
    // The mask may arrive after enabling and still takes effect, while the late renderer is
    // missing from the list made then.
    clip.mask = maskRect;
    Frame();
    EXPECT_TRUE(renderer->PropertyBlock().HasVector("_ClipRect"));
    EXPECT_FALSE(lateRenderer.PropertyBlock().HasVector("_ClipRect"));
}

}  // namespace
}  // namespace UGUIExtend
