/*
 * Tests how a modifier swaps the materials of the images below it: images on the default material
 * share one modifier material, images on the same custom material share one copy of it, and an
 * image under a nested modifier belongs to that one. The fixture builds a small tree and attaches
 * both modifiers last. The tests then check who got which material, the matrix sent on a frame,
 * and what disabling puts back.
 */
#include "framework/mesh/UI3DModifier.h"

#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "platform/ui/Image.h"
#include "platform/ui/testing/UiTestScene.h"

namespace UGUIExtend {
namespace {

// Outer (modifier, image on the default material)
//   A (image, custom material M)   B (image, the same M)   C (image, default)
//   Inner (its own modifier) > D (image)
class ModifierTest : public Engine::Testing::UiTest {
protected:
    // The custom material is assigned before either modifier is added. The first test reads the
    // result without running a frame, so the swap must be complete by the end of SetUp.
    void SetUp() override {
        UiTest::SetUp();
        custom = std::make_shared<Engine::Material>("UI/Custom", "M");
        outerRect = &Make("Outer");
        outerImage = &Add("", outerRect);
        a = &Add("A", outerRect);
        a->SetMaterial(custom);
        b = &Add("B", outerRect);
        b->SetMaterial(custom);
        c = &Add("C", outerRect);
        Engine::RectTransform& innerRect = Make("Inner", {50, 50}, outerRect);
        d = &Add("D", &innerRect);
        inner = &innerRect.GetGameObject().AddComponent<UI3DModifier>();
        outer = &outerRect->GetGameObject().AddComponent<UI3DModifier>();
    }
    // An empty name puts the image on the parent itself, which must then not be null; that is how
    // Outer gets its own image.
    Engine::Image& Add(const char* name, Engine::RectTransform* parent) {
        Engine::GameObject& go = *name ? Make(name, {10, 10}, parent).GetGameObject() : parent->GetGameObject();
        return go.AddComponent<Engine::Image>();
    }

    std::shared_ptr<Engine::Material> custom;
    Engine::RectTransform* outerRect = nullptr;
    Engine::Image *outerImage = nullptr, *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr;
    UI3DModifier *outer = nullptr, *inner = nullptr;
};

TEST_F(ModifierTest, SharesOneMaterialForDefaultsOneCopyPerCustomAndLeavesNestedModifiersAlone) {
    EXPECT_EQ(outer->Graphics(), (std::vector<Engine::Graphic*>{outerImage, a, b, c}));
    const auto& shared = outer->ModifierMaterial();
    ASSERT_TRUE(shared);
    EXPECT_EQ(shared->ShaderName(), "UI/3DModifier");
    EXPECT_EQ(outerImage->GetMaterial(), shared);
    EXPECT_EQ(c->GetMaterial(), shared);
    EXPECT_NE(a->GetMaterial(), custom);
    EXPECT_EQ(a->GetMaterial(), b->GetMaterial());
    EXPECT_EQ(a->GetMaterial()->ShaderName(), "UI/Custom");
    EXPECT_EQ(d->GetMaterial(), inner->ModifierMaterial());
    // Two for four images: the shared one for outerImage and c, and the copy of M for a and b.
    EXPECT_EQ(outer->ModifierMaterials().size(), 2u);

    outer->RefreshGraphics();  // again: the copy is reused, not copied once more
    EXPECT_EQ(outer->ModifierMaterials().size(), 2u);
    EXPECT_EQ(a->GetMaterial(), b->GetMaterial());
}

TEST_F(ModifierTest, SendsTheTranslationAndRotationEveryFrame) {
    outer->position = {0, 0, 100};
    outer->rotation = {0, 30, 0};
    Frame();
    for (const auto& m : outer->ModifierMaterials()) {
        ASSERT_TRUE(m->HasMatrix("_TransformModifier"));
        const Engine::Matrix4x4 sent = m->GetMatrix("_TransformModifier");
        // 30 degrees about the vertical axis (x towards -z), then 100 along z.
        const Engine::Vector3 x = sent.MultiplyPoint3x4({1, 0, 0});
        // The x axis turns to (cos 30, 0, -sin 30) = (0.866, 0, -0.5), and the translation then
        // brings z to 99.5.
        EXPECT_NEAR(x.x, std::cos(30 * 3.14159265f / 180), 1e-5f);
        EXPECT_NEAR(x.y, 0, 1e-5f);
        EXPECT_NEAR(x.z, 100 - 0.5f, 1e-5f);
        const Engine::Vector3 up = sent.MultiplyPoint3x4({0, 1, 0});
        EXPECT_NEAR(up.y, 1, 1e-5f);
    }
    outer->position = {5, 0, 0};
    outer->rotation = {};
    Frame();
    EXPECT_EQ(a->GetMaterial()->GetMatrix("_TransformModifier").MultiplyPoint3x4({0, 0, 0}),
              (Engine::Vector3{5, 0, 0}));
}

TEST_F(ModifierTest, DisablingPutsEveryGraphicBackAndTheNextEnableStartsAfresh) {
    // Held by value, so the first material stays alive; otherwise a new one could take its address
    // and the inequality below would fail by chance.
    const auto first = outer->ModifierMaterial();
    outer->SetEnabled(false);
    // These two had no material of their own before, so they go back to none, while a and b get M
    // itself.
    EXPECT_FALSE(outerImage->HasOwnMaterial());
    EXPECT_FALSE(c->HasOwnMaterial());
    EXPECT_EQ(a->GetMaterial(), custom);
    EXPECT_EQ(b->GetMaterial(), custom);
    EXPECT_EQ(d->GetMaterial(), inner->ModifierMaterial());  // the inner one's stay
    EXPECT_TRUE(outer->ModifierMaterials().empty());

    outer->SetEnabled(true);
    EXPECT_NE(outer->ModifierMaterial(), first);
    EXPECT_EQ(c->GetMaterial(), outer->ModifierMaterial());
}

}  // namespace
}  // namespace UGUIExtend
