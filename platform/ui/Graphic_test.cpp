/*
 * Exercises Graphic in small UI scenes: rebuild counts, hit tests, group alpha, clip rects and
 * copies. Small helper types supply a graphic that counts its fills, a mesh modifier and a custom
 * hit filter. Checks on meshes and clip rects call Frame() first, because the UI update refreshes
 * those; checks on padding, groups and filters need no frame, as HitTest and InheritedAlpha read
 * the current state.
 */
#include "platform/ui/Graphic.h"

#include <gtest/gtest.h>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/testing/UiTestScene.h"

namespace Engine {
namespace {

// A graphic with its own mesh: one triangle over the rect.
class TriangleGraphic : public Graphic {
    ENGINE_TYPE(TriangleGraphic, Graphic)
public:
    static void DescribeType(TypeBuilder<TriangleGraphic>&) {}
    // Counts the fills, which matches the number of mesh rebuilds while the rect has no negative
    // side.
    int populated = 0;

protected:
    void OnPopulateMesh(VertexHelper& vh) override {
        ++populated;
        const Rect r = GetPixelAdjustedRect();
        vh.Clear();
        vh.AddVert({r.XMin(), r.YMin(), 0}, GetColor32(), {0, 0});
        vh.AddVert({r.Center().x, r.YMax(), 0}, GetColor32(), {0.5f, 1});
        vh.AddVert({r.XMax(), r.YMin(), 0}, GetColor32(), {1, 0});
        vh.AddTriangle(0, 1, 2);
    }
};

// Writes each vertex's index into its tangent.
class IndexTangents : public Component, public IMeshModifier {
    ENGINE_TYPE(IndexTangents, Component)
public:
    static void DescribeType(TypeBuilder<IndexTangents>&) {}
    void ModifyMesh(VertexHelper& vh) override {
        for (int i = 0; i < vh.CurrentVertCount(); ++i) {
            // The vertex is a copy; the change reaches the mesh only through SetUIVertex.
            UIVertex v = vh.GetVertex(i);
            v.tangent = {static_cast<float>(i), 0, 0, 0};
            vh.SetUIVertex(v, i);
        }
    }
};

// Takes hits only on the right half of its rect.
class RightHalfOnly : public Image {
    ENGINE_TYPE(RightHalfOnly, Image)
public:
    static void DescribeType(TypeBuilder<RightHalfOnly>&) {}
    bool IsRaycastLocationValid(Vector2 screenPoint, const Camera*) const override {
        // Compares pixels with a world position, which works here because the overlay canvas
        // places its world coordinates on screen pixels and the position is the middle of the
        // rect.
        return screenPoint.x >= GetRectTransform().Position().x;
    }
};

class GraphicTest : public Testing::UiTest {
protected:
    template <class G = Image>
    G& MakeGraphic(const std::string& name, Vector2 size = {100, 100}, Transform* parent = nullptr) {
        return Make(name, size, parent).GetGameObject().template AddComponent<G>();
    }
};

TEST_F(GraphicTest, MeshIsRebuiltOncePerRealChangeWithItsModifiers) {
    TriangleGraphic& g = MakeGraphic<TriangleGraphic>("Tri", {60, 40});
    g.GetGameObject().AddComponent<IndexTangents>();
    Frame();
    ASSERT_EQ(g.populated, 1);
    const Mesh& m = g.GetMesh();
    ASSERT_EQ(m.VertexCount(), 3u);
    // A 60 x 40 rect around its pivot spans -30..30 by -20..20, so the apex sits at (0, 20).
    EXPECT_EQ(m.positions[1], (Vector3{0, 20, 0}));
    // The third vertex carries index 2, which shows that the modifier ran after the fill and
    // before the mesh was stored.
    EXPECT_EQ(m.tangents[2], (Vector4{2, 0, 0, 0}));

    g.SetColor(g.GetColor());  // same value: nothing to do
    // The same size again: the rect equals the one noted at the last rebuild, so nothing is
    // marked.
    g.GetRectTransform().SetSizeDelta({60, 40});
    Frame();
    EXPECT_EQ(g.populated, 1);

    g.GetRectTransform().SetSizeDelta({80, 40});  // a rect change is found by the update itself
    Frame();
    EXPECT_EQ(g.populated, 2);
    // At a width of 80 the right edge moves from 30 to 40.
    EXPECT_EQ(g.GetMesh().positions[2], (Vector3{40, -20, 0}));
    g.SetColor32({1, 2, 3, 4});
    Frame();
    EXPECT_EQ(g.populated, 3);
    // The bytes pass through the float colour and must come back unchanged.
    EXPECT_EQ(g.GetMesh().colors[0], (Color32{1, 2, 3, 4}));
}

TEST_F(GraphicTest, HitTestFollowsRectTargetsGroupsAndFilters) {
    // Overlay canvas: the box is centred on the screen at (540, 1170), 150 pixels wide.
    Image& img = MakeGraphic("Box");
    const Vector2 centre{540, 1170};
    EXPECT_TRUE(img.HitTest(centre, nullptr));
    // The half width is 75 pixels, so 80 is just outside.
    EXPECT_FALSE(img.HitTest(centre + Vector2{80, 0}, nullptr));
    img.SetRaycastPadding({0, 0, 20, 0});  // 20 units = 30 pixels off the right edge
    // The padded right edge lies 75 - 30 = 45 pixels from the centre: 60 misses and 40 hits.
    EXPECT_FALSE(img.HitTest(centre + Vector2{60, 0}, nullptr));
    EXPECT_TRUE(img.HitTest(centre + Vector2{40, 0}, nullptr));
    img.SetRaycastTarget(false);
    EXPECT_FALSE(img.HitTest(centre, nullptr));
    img.SetRaycastTarget(true);

    CanvasGroup& outer = CanvasGroup::GetOrAdd(CanvasRect().GetGameObject());
    outer.SetBlocksRaycasts(false);
    EXPECT_FALSE(img.HitTest(centre, nullptr));
    CanvasGroup& own = CanvasGroup::GetOrAdd(img.GetGameObject());
    // The walk meets this group first and from then on skips the one on the canvas, which still
    // blocks.
    own.SetIgnoreParentGroups(true);
    EXPECT_TRUE(img.HitTest(centre, nullptr));
    // Restored because the graphics made next have no group of their own to shield them from the
    // canvas group.
    outer.SetBlocksRaycasts(true);

    RightHalfOnly& half = MakeGraphic<RightHalfOnly>("Half");
    EXPECT_TRUE(half.HitTest(centre + Vector2{10, 0}, nullptr));
    EXPECT_FALSE(half.HitTest(centre - Vector2{10, 0}, nullptr));
    // A parent's filter applies to what lies below it.
    Image& child = MakeGraphic("Child", {100, 100}, &half.GetRectTransform());
    // Child is a plain Image that accepts the whole rect, so the refusal comes from Half.
    EXPECT_FALSE(child.HitTest(centre - Vector2{10, 0}, nullptr));
}

TEST_F(GraphicTest, CanvasGroupsCombineUpToOneThatIgnoresItsParents) {
    RectTransform& a = Make("A");
    RectTransform& b = Make("B", {}, &a);
    RectTransform& c = Make("C", {}, &b);
    Image& img = MakeGraphic("Img", {}, &c);
    CanvasGroup& ga = CanvasGroup::GetOrAdd(a.GetGameObject());
    CanvasGroup& gb = CanvasGroup::GetOrAdd(b.GetGameObject());
    ga.SetAlpha(0.5f);
    gb.SetAlpha(0.4f);
    // 0.5 * 0.4; C has no group and changes nothing.
    EXPECT_FLOAT_EQ(img.InheritedAlpha(), 0.2f);
    ga.SetInteractable(false);
    EXPECT_FALSE(CanvasGroup::EffectiveInteractable(img.GetGameObject()));
    gb.SetIgnoreParentGroups(true);
    // The walk stops counting at B, so the 0.5 of A drops out, and so does its interactable flag
    // below.
    EXPECT_FLOAT_EQ(img.InheritedAlpha(), 0.4f);
    EXPECT_TRUE(CanvasGroup::EffectiveInteractable(img.GetGameObject()));
    gb.SetEnabled(false);  // a disabled group counts for nothing
    // With B disabled its ignore flag is gone too, and the 0.5 of A counts again.
    EXPECT_FLOAT_EQ(img.InheritedAlpha(), 0.5f);
    ga.SetAlpha(3);
    // Alpha is clamped to 1.
    EXPECT_FLOAT_EQ(ga.Alpha(), 1.0f);
    EXPECT_EQ(&CanvasGroup::GetOrAdd(a.GetGameObject()), &ga);
}

TEST_F(GraphicTest, MasksHandClipRectsToTheGraphicsBelow) {
    // Canvas scale 1.5, centre (540, 1170): a 200 x 200 mask covers 390..690 x 1020..1320.
    RectTransform& maskRect = Make("Mask", {200, 200});
    maskRect.GetGameObject().AddComponent<RectMask2D>();
    Image& own = maskRect.GetGameObject().AddComponent<Image>();
    Image& inside = MakeGraphic("Inside", {50, 50}, &maskRect);
    Image& partly = MakeGraphic("Partly", {100, 100}, &maskRect);
    // 100 units are 150 pixels: the box spans 615..765 in x and sticks out of the mask beyond 690.
    partly.GetRectTransform().SetAnchoredPosition({100, 0});
    Image& outside = MakeGraphic("Outside", {50, 50}, &maskRect);
    // 300 units put the centre at x = 990, far right of the mask edge at 690.
    outside.GetRectTransform().SetAnchoredPosition({300, 0});
    Frame();
    EXPECT_FALSE(own.HasClipRect());  // a mask clips what is below it, not its own object
    ASSERT_TRUE(inside.HasClipRect());
    EXPECT_TRUE(Approximately(inside.ClipRect(), Rect(390, 1020, 300, 300)));
    EXPECT_FALSE(partly.IsCulledByClipping());
    EXPECT_TRUE(outside.IsCulledByClipping());
    EXPECT_FALSE(outside.IsDrawn());
    // Outside the mask the pointer does not reach what is below it.
    EXPECT_FALSE(partly.HitTest({700, 1170}, nullptr));
    // Both points lie inside the box itself; only 680 is also inside the mask.
    EXPECT_TRUE(partly.HitTest({680, 1170}, nullptr));

    // A nested stencil-style mask intersects with the outer clip.
    RectTransform& inner = Make("Inner", {100, 100}, &maskRect);
    inner.SetAnchoredPosition({-100, 0});
    inner.GetGameObject().AddComponent<Image>();
    Mask& mask = inner.GetGameObject().AddComponent<Mask>();
    mask.SetShowMaskGraphic(false);
    Image& deep = MakeGraphic("Deep", {10, 10}, &inner);
    Frame();
    // Inner spans 315..465 by 1095..1245; the outer clip cuts its left side at 390, which leaves
    // 75 by 150.
    EXPECT_TRUE(Approximately(deep.ClipRect(), Rect(390, 1095, 75, 150)));
    // The image overlaps the outer clip, so it is the mask's hidden graphic setting that keeps it
    // undrawn.
    EXPECT_FALSE(inner.GetGameObject().GetComponent<Image>()->IsDrawn());

    maskRect.GetGameObject().GetComponent<RectMask2D>()->SetEnabled(false);
    // Clip rects change only with the next update, which passes over the disabled mask.
    Frame();
    EXPECT_FALSE(inside.HasClipRect());
    EXPECT_FALSE(outside.IsCulledByClipping());
}

TEST_F(GraphicTest, MaterialPropertiesAreStoredAndCopiesShareTheSprite) {
    Image& img = MakeGraphic("Img");
    EXPECT_EQ(img.GetMaterial(), Material::DefaultUI());
    auto m = std::make_shared<Material>("UI/3DModifier");
    m->SetVector("_ClipRect", {1, 2, 3, 4});
    m->SetMatrix("_TransformModifier", Matrix4x4::Translate({0, 0, 100}));
    img.SetMaterial(m);
    EXPECT_EQ(img.GetMaterial()->GetVector("_ClipRect"), (Vector4{1, 2, 3, 4}));
    // Row 2, column 3 holds the z translation.
    EXPECT_EQ(img.GetMaterial()->GetMatrix("_TransformModifier").Get(2, 3), 100.0f);
    // A name that was never set reads as the identity.
    EXPECT_TRUE(img.GetMaterial()->GetMatrix("_Other").IsIdentity());
    img.SetSprite(Sprite::FromTexture(Texture2D::Create(8, 8, {1, 2, 3, 255}, "dot")));
    img.SetColor({0.5f, 0.5f, 0.5f, 1});

    GameObject* copy = Instantiate(img.GetGameObject(), &CanvasRect().GetGameObject());
    Image* copied = copy->GetComponent<Image>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->GetSprite(), img.GetSprite());
    // Compares pointers: the copy uses the very same Material object.
    EXPECT_EQ(copied->GetMaterial(), m);
    EXPECT_EQ(copied->GetColor(), img.GetColor());
    // The name comes from the sprite's texture, not from the material.
    EXPECT_EQ(copied->MainTexture()->Name(), "dot");
}

}  // namespace
}  // namespace Engine
