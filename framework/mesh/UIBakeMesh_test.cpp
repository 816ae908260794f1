/*
 * Tests the way from source images or a stored JSON bake to pixels on the screen. The rendering
 * tests fill an asset, let a UIBakeMesh draw it and read single pixels of a 200 x 100 screen whose
 * centre is local (0, 0). The graphic keeps its own copy of the mesh, so SetVerticesDirty comes
 * before Render where a bake is expected on screen. Other tests cover the texture fallback, a
 * missing asset, and which JSON meshes are accepted.
 */
#include "framework/mesh/UIBakeMesh.h"

#include <memory>

#include <gtest/gtest.h>

#include "framework/mesh/UIBakeMeshCreater.h"
#include "platform/assets/testing/ScratchContent.h"
#include "platform/render/testing/RenderTestScene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Texture2D.h"

namespace UGUIExtend {
namespace {

constexpr Engine::Color32 kBlack{0, 0, 0, 255};
constexpr Engine::Color32 kRed{255, 0, 0, 255};
constexpr Engine::Color32 kGreen{0, 255, 0, 255};

// An atlas whose left half is red and right half green, and a blue one.
class BakeTest : public Engine::Testing::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        atlasA = Engine::Texture2D::Create(2, 1);
        atlasA->SetPixel(0, 0, kRed);
        atlasA->SetPixel(1, 0, kGreen);
        atlasA->filterMode = Engine::FilterMode::Point;  // exact colours at the sprite edges
        // One pixel each of the same atlas: two different sprites with one texture, which is what
        // lets them be baked together.
        redA = Engine::Sprite::Create(atlasA, {0, 0, 1, 1});
        greenA = Engine::Sprite::Create(atlasA, {1, 0, 1, 1});
        blueB = Engine::Sprite::FromTexture(Engine::Texture2D::Create(1, 1, {0, 0, 255, 255}));
        asset = std::make_unique<UIBakeMeshAsset>();
    }
    void TearDown() override {
        asset.reset();
        RenderTest::TearDown();
    }

    // x is the offset from the parent's centre: -60 puts a 20 wide picture on pixels 30 to 50, so
    // a test reads it at 40.
    Engine::Image& Picture(const char* name, const std::shared_ptr<Engine::Sprite>& sprite, float x,
                           Engine::Transform* parent) {
        Engine::Image& image = MakeImage(name, {20, 20}, Engine::Color::White(), {x, 0}, parent);
        image.SetSprite(sprite);
        return image;
    }

    std::shared_ptr<Engine::Texture2D> atlasA;
    std::shared_ptr<Engine::Sprite> redA, greenA, blueB;
    std::unique_ptr<UIBakeMeshAsset> asset;
};

TEST_F(BakeTest, BakesTheImagesOfTheFirstPicturesTextureAndDrawsThemAsOneMesh) {
    Engine::RectTransform& source = Make("Source", {200, 100});
    Picture("A1", redA, -60, &source);
    Picture("B", blueB, 0, &source);
    Engine::Image& lastA = Picture("A2", greenA, 60, &source);
    lastA.GetGameObject().SetActive(false);  // inactive pictures are baked too
    UIBakeMeshCreater& creator = source.GetGameObject().AddComponent<UIBakeMeshCreater>();
    creator.asset = asset.get();
    // The asset was assigned after AddComponent, so an enable at that point had no target;
    // switching off and on gives a bake that has one.
    creator.SetEnabled(false);
    creator.SetEnabled(true);  // bakes on every enable

    EXPECT_EQ(asset->sprite, redA);
    // Two quads of four vertices: A1 and A2 share the atlas, while B is on another texture and
    // takes no entry.
    EXPECT_EQ(asset->mesh->VertexCount(), 8u);
    EXPECT_EQ(creator.TempCombines().size(), 2u);

    source.GetGameObject().SetActive(false);  // only the baked copy draws now
    Engine::RectTransform& shown = Make("Shown", {200, 100});
    UIBakeMesh& baked = shown.GetGameObject().AddComponent<UIBakeMesh>();
    baked.asset = asset.get();
    baked.SetVerticesDirty();
    Render();
    EXPECT_EQ(baked.MainTexture(), atlasA);
    // The centres of the three source pictures, at -60, 60 and 0 from the middle of the screen.
    EXPECT_EQ(At(40, 50), kRed);
    EXPECT_EQ(At(160, 50), kGreen);
    EXPECT_EQ(At(100, 50), kBlack);  // the other texture's picture is left out

    // Baking again with fewer pictures shortens the entries and the mesh.
    Engine::DestroyImmediate(lastA.GetGameObject());
    // Activating the object enables the creator again, and that bakes. A1 and B are left and B is
    // skipped, which makes one entry and four vertices.
    source.GetGameObject().SetActive(true);
    EXPECT_EQ(creator.TempCombines().size(), 1u);
    EXPECT_EQ(asset->mesh->VertexCount(), 4u);
    source.GetGameObject().SetActive(false);
    // Without this the graphic would go on drawing its copy of the first bake, and pixel 160 would
    // stay green.
    baked.SetVerticesDirty();
    Render();
    EXPECT_EQ(At(40, 50), kRed);
    EXPECT_EQ(At(160, 50), kBlack);
}

TEST_F(BakeTest, WithoutAnAssetNothingHappensAndTheGraphicKeepsItsMesh) {
    Engine::RectTransform& source = Make("Source", {200, 100});
    Picture("A1", redA, 0, &source);
    UIBakeMeshCreater& creator = source.GetGameObject().AddComponent<UIBakeMeshCreater>();
    // Called directly, since enabling has the same early return: without an asset no entry is
    // made.
    creator.BatchAll();
    EXPECT_TRUE(creator.TempCombines().empty());
    source.GetGameObject().SetActive(false);

    UIBakeMesh& baked = Make("Shown", {200, 100}).GetGameObject().AddComponent<UIBakeMesh>();
    Render();
    EXPECT_TRUE(baked.GetMesh().Empty());
    EXPECT_EQ(At(100, 50), kBlack);
}

TEST_F(BakeTest, MainTextureFallsBackToTheMaterialThenWhiteAndIsWhiteOutsideTheGame) {
    UIBakeMesh& baked = Make("Shown", {10, 10}).GetGameObject().AddComponent<UIBakeMesh>();
    const auto& white = Engine::Texture2D::WhiteTexture();
    EXPECT_EQ(baked.MainTexture(), white);  // no asset

    baked.asset = asset.get();
    // The default material has no texture of its own here, so the last fallback answers.
    EXPECT_EQ(baked.MainTexture(), white);  // an asset without a picture
    auto material = std::make_shared<Engine::Material>();
    auto materialTexture = Engine::Texture2D::Create(4, 4);
    material->SetMainTexture(materialTexture);
    baked.SetMaterial(material);
    EXPECT_EQ(baked.MainTexture(), materialTexture);
    asset->sprite = redA;
    // The material still has its texture, so this shows that the asset's picture comes first.
    EXPECT_EQ(baked.MainTexture(), atlasA);

    // A sleeping template prototype is the authored form, not the running game.
    Engine::GameObject& prototype = Engine::GameObject::Create("Prototype", Scenes().GetPrototypeScene());
    UIBakeMesh& authored = prototype.AddComponent<UIBakeMesh>();
    authored.asset = asset.get();
    // The asset has a picture by now, so white here comes from the check for the running game and
    // not from a fallback.
    EXPECT_EQ(authored.MainTexture(), white);
}

// A bake stored in the content folder names its picture and draws with it.
TEST_F(BakeTest, AStoredBakeDrawsWithThePictureItNames) {
    constexpr Engine::Color32 kTeal{40, 160, 220, 255};
    Engine::Testing::ScratchContent content(App().Loop());
    content.AddPicture("pictures/teal", "Sprite", "pictures/teal.png",
                       *Engine::Texture2D::Create(2, 2, kTeal));
    content.Add("texts/note", "Text", "texts/note.txt", "not a picture");
    // A quad of 100 x 50 around the centre, covering pixels 50 to 150 across and 25 to 75 down. So
    // (60, 30) lies just inside it and (20, 50) outside.
    const std::string quad =
        R"("mesh": {"positions": [[-50, -25, 0], [-50, 25, 0], [50, 25, 0], [50, -25, 0]],
        "uv0": [[0, 0], [0, 1], [1, 1], [1, 0]],
        "colors": [[1, 1, 1, 1], [1, 1, 1, 1], [1, 1, 1, 1], [1, 1, 1, 1]], "indices": [0, 1, 2, 2, 3, 0]})";
    content.Add("bakes/panel", "UIBakeMeshAsset", "bakes/panel.json",
                R"({"sprite": "pictures/teal", )" + quad + "}");

    auto held = content.Db().Acquire("bakes/panel", Engine::TypeOf<UIBakeMeshAsset>());
    ASSERT_TRUE(held.Ok()) << held.ErrorText();
    // The cast needs no check, as Acquire was asked for this very type and reported success.
    auto* stored = static_cast<UIBakeMeshAsset*>(held->Get());
    ASSERT_NE(stored->sprite, nullptr);
    EXPECT_EQ(content.Db().HoldCount("pictures/teal"), 1) << "the bake holds its picture";

    UIBakeMesh& baked = Make("Shown", {200, 100}).GetGameObject().AddComponent<UIBakeMesh>();
    baked.asset = stored;
    baked.SetVerticesDirty();
    Render();
    EXPECT_EQ(At(100, 50), kTeal);
    EXPECT_EQ(At(60, 30), kTeal);
    EXPECT_EQ(At(20, 50), kBlack) << "only the stored quad is drawn";
    // Giving up the only hold on the bake also ends the bake's hold on its picture, which unloads
    // with it.
    held->Reset();
    EXPECT_FALSE(content.Db().IsLoaded("pictures/teal"));

    // `sprite` is raw JSON pasted into the file, so string keys carry their own quotes and 7 is a
    // number. The cases are a missing key, a key of another class, and a value that is no string.
    struct Case {
        const char* sprite;
        const char* message;
    } cases[] = {
        {R"("pictures/none")", R"("sprite": no asset with key "pictures/none")"},
        {R"("texts/note")", R"("sprite": asset "texts/note" is of class TextAsset, not SpriteAsset)"},
        {"7", R"("sprite": expected the picture's sprite key, found)"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sprite);
        // A new key for each case over the same file name, so no case meets the entry of an
        // earlier one.
        const std::string key = "bakes/bad" + std::to_string(n++);
        content.Add(key, "UIBakeMeshAsset", "bakes/bad.json",
                    std::string(R"({"sprite": )") + c.sprite + ", " + quad + "}");
        auto bad = content.Db().Acquire(key, Engine::TypeOf<UIBakeMeshAsset>());
        ASSERT_FALSE(bad.Ok());
        // Searched as a part of the text, so whatever the database puts around the message does
        // not matter.
        EXPECT_NE(std::string(bad.ErrorText()).find(std::string("\"bakes/bad.json\": ") + c.message),
                  std::string::npos)
            << bad.ErrorText();
    }
}

TEST(UIBakeMeshAssetTest, StoredBakesAreReadAndMalformedOnesRefused) {
    struct Case {
        const char* json;
        bool ok;
        std::size_t vertices;
    };
    // The refused meshes expect 0 vertices only as a filler, because the count is compared for
    // accepted ones alone.
    const Case cases[] = {
        {R"({})", true, 0},
        {R"({"mesh": {"positions": [[0,0,0],[0,1,0],[1,1,0]], "uv0": [[0,0],[0,1],[1,1]],
                      "colors": [[1,1,1,1],[1,1,1,1],[1,1,1,1]], "indices": [0,1,2]}})",
         true, 3},
        {R"({"mesh": {"positions": [[0,0,0]], "indices": [0,0,1]}})", false, 0},   // index past the vertices
        {R"({"mesh": {"positions": [[0,0,0]], "indices": [0,0]}})", false, 0},     // not whole triangles
        {R"({"mesh": {"positions": [[0,0]]}})", false, 0},                         // a position of two
        {R"({"mesh": {"positions": [[0,0,0]], "uv0": []}})", true, 1},             // no uv at all
        {R"({"mesh": {"positions": [[0,0,0],[1,0,0]], "uv0": [[0,0]]}})", false, 0},
        {R"([1, 2])", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        auto root = Engine::JsonValue::Parse(c.json);
        // All the cases are well-formed JSON, so a refusal below comes from ReadMesh and not from
        // the parser.
        ASSERT_TRUE(root.Ok());
        auto mesh = UIBakeMeshAsset::ReadMesh(*root);
        EXPECT_EQ(mesh.Ok(), c.ok);
        if (mesh.Ok()) {
            EXPECT_EQ(mesh->VertexCount(), c.vertices);
        }
    }
}

}  // namespace
}  // namespace UGUIExtend
