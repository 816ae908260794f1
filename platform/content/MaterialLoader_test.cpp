/*
 * Checks material files from JSON text to finished Material, through the asset database and
 * through templates. The fixture sets up a scratch catalogue with two pictures and a text, and the
 * tests add their own material files to it. One test reads each property kind back and follows the
 * life of the main texture, one runs a table of faulty files and compares messages, and one gives
 * an Image its material by key. Holds matter throughout: they decide when a picture or material is
 * unloaded.
 */
#include "platform/content/MaterialLoader.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/app/testing/EngineTest.h"
#include "platform/assets/MaterialAsset.h"
#include "platform/assets/SpriteAsset.h"
#include "platform/assets/TextureAsset.h"
#include "platform/assets/testing/ScratchContent.h"
#include "platform/content/ContentError.h"
#include "platform/content/TemplateLoader.h"
#include "platform/ui/Image.h"

namespace Engine {
namespace {

class MaterialLoaderTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        // The base class goes first because the scratch content is built on the application's
        // loop.
        EngineTest::SetUp();
        content_ = std::make_unique<Testing::ScratchContent>(App().Loop());
        // One picture is a Sprite and the other a plain Texture2D, the two classes a main texture
        // may have. The pixel {9, 8, 7, 255} is looked for again after the picture is unloaded.
        content_->AddPicture("pictures/dot", "Sprite", "pictures/dot.png",
                             *Texture2D::Create(2, 2, {9, 8, 7, 255}));
        content_->AddPicture("pictures/stripe", "Texture2D", "pictures/stripe.png", *Texture2D::Create(4, 1));
        // A valid asset that is no picture, for the case where "mainTexture" names the wrong
        // class.
        content_->Add("texts/note", "Text", "texts/note.txt", "not a picture");
    }
    void TearDown() override {
        // Reverse order of SetUp: the content has to go while the loop it was given still exists.
        content_.reset();
        EngineTest::TearDown();
    }

    AssetDatabase& Db() { return content_->Db(); }

    // The material of `key`, loaded at once, with the hold that keeps it.
    std::shared_ptr<Material> Load(const std::string& key, AssetHold& hold) {
        // The hold goes to the caller, who thereby decides how long the asset stays loaded. A
        // failed load is recorded as a test failure and returns null, so callers assert on the
        // pointer before using it.
        auto held = Db().Acquire(key, TypeOf<MaterialAsset>());
        EXPECT_TRUE(held.Ok()) << held.ErrorText();
        if (!held) return nullptr;
        hold = std::move(*held);
        return static_cast<MaterialAsset*>(hold.Get())->GetMaterial();
    }

    std::unique_ptr<Testing::ScratchContent> content_;
};

TEST_F(MaterialLoaderTest, EveryKindOfPropertyReadsBackAsWritten) {
    // Mixes the accepted spellings: an integer and a negative number as floats, a vector as a list
    // and as an object, a colour as hex text and as three numbers.
    content_->Add("materials/glow", "Material", "materials/Glow.json", R"({"material": 1,
        "shader": "UI/Glow", "name": "发光", "mainTexture": "pictures/dot",
        "floats": {"_Strength": 0.25, "_Steps": 3, "_Bias": -1.5},
        "vectors": {"_Offset": [1, 2, 3, 4], "_Scale": {"x": 0.5, "y": 2, "z": 0, "w": 1}},
        "colors": {"_Color": "#FF800040", "_Edge": [0.5, 0.25, 1]},
        "matrices": {"_TransformModifier": [[1, 2, 3, 4], [5, 6, 7, 8], [9, 10, 11, 12], [13, 14, 15, 16]]}})");
    // No "name" here, so the material has to take "Plain" from its file, and its main texture is
    // the Texture2D picture.
    content_->Add("materials/plain", "Material", "materials/Plain.json",
                  R"({"material": 1, "shader": "UI/Default", "mainTexture": "pictures/stripe"})");

    AssetHold glowHold, plainHold;
    std::shared_ptr<Material> glow = Load("materials/glow", glowHold);
    std::shared_ptr<Material> plain = Load("materials/plain", plainHold);
    ASSERT_TRUE(glow && plain);

    EXPECT_EQ(glow->ShaderName(), "UI/Glow");
    EXPECT_EQ(glow->Name(), "发光");
    EXPECT_EQ(plain->Name(), "Plain") << "named after its file when the file names it not";
    // Exact comparison works because 0.25, 3 and -1.5 have exact float representations.
    EXPECT_EQ(glow->GetFloat("_Strength"), 0.25f);
    EXPECT_EQ(glow->GetFloat("_Steps"), 3.0f);
    EXPECT_EQ(glow->GetFloat("_Bias"), -1.5f);
    EXPECT_EQ(glow->GetVector("_Offset"), (Vector4{1, 2, 3, 4}));
    EXPECT_EQ(glow->GetVector("_Scale"), (Vector4{0.5f, 2, 0, 1}));
    // Compared as bytes, since 128/255 has no exact float value. "#FF800040" is red 255, green
    // 128, blue 0 and alpha 64.
    EXPECT_EQ(Color32::From(glow->GetColor("_Color")), (Color32{255, 128, 0, 64}));
    // Three numbers leave alpha at 1.
    EXPECT_EQ(glow->GetColor("_Edge"), (Color{0.5f, 0.25f, 1, 1}));
    Matrix4x4 m;
    // Rebuilds the numbers 1 to 16 row by row: row 1, column 2 is 1 * 4 + 2 + 1 = 7, the third
    // number of the second row. A transposed read would put 10 there.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) m.Set(r, c, static_cast<float>(r * 4 + c + 1));
    EXPECT_EQ(glow->GetMatrix("_TransformModifier"), m) << "rows as written";
    // A name given as a vector must not show up among the floats.
    EXPECT_FALSE(glow->HasFloat("_Offset"));

    // The main texture is the picture's own, held as long as the material is.
    auto dot = Db().Acquire("pictures/dot", TypeOf<SpriteAsset>());
    auto stripe = Db().Acquire("pictures/stripe", TypeOf<TextureAsset>());
    ASSERT_TRUE(dot.Ok() && stripe.Ok());
    EXPECT_EQ(glow->MainTexture(), static_cast<SpriteAsset*>(dot->Get())->Texture());
    EXPECT_EQ(plain->MainTexture(), static_cast<TextureAsset*>(stripe->Get())->Texture());
    EXPECT_EQ(glow->GetMainColor(), glow->GetColor("_Color"));
    // Drops the test's own hold, so the one that is still counted belongs to the loaded material.
    dot->Reset();
    EXPECT_EQ(Db().HoldCount("pictures/dot"), 1);
    // Letting go of the material asset must also release the picture it depends on. `glow` is a
    // shared pointer of its own, so the Material and its texture outlive both assets.
    glowHold.Reset();
    EXPECT_FALSE(Db().IsLoaded("pictures/dot"));
    EXPECT_EQ(glow->MainTexture()->GetPixel(0, 0), (Color32{9, 8, 7, 255}))
        << "the pixels stay with the material";
}

// Each row pairs a faulty file with a piece of the message it must cause. The first is cut-off
// JSON, for which just the file prefix is expected, as the rest is the parser's wording. The row
// with 1e40 is valid JSON but beyond the largest float, about 3.4e38.
TEST_F(MaterialLoaderTest, EachMistakeFailsTheLoadNamingFileAndMember) {
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {R"({"material": 1, "shader": )", "\"materials/Bad.json\": "},
        {R"([1, 2])", "a material file is a JSON object, found array"},
        {R"({"shader": "UI/Default"})", "\"material\": 1 is missing"},
        {R"({"material": 2, "shader": "UI/Default"})", "\"material\": format 2 is not known"},
        {R"({"material": 1})", "\"shader\": expected the shader's name"},
        {R"({"material": 1, "shader": "UI/Default", "textures": {}})", "unknown member \"textures\""},
        {R"({"material": 1, "shader": "UI/Default", "floats": [1]})",
         "\"floats\": expected an object of properties"},
        {R"({"material": 1, "shader": "UI/Default", "floats": {"_A": "big"}})",
         "floats \"_A\": expected a number, found string"},
        {R"({"material": 1, "shader": "UI/Default", "floats": {"_A": 1e40}})",
         "floats \"_A\": 1e+40 is out of range"},
        {R"({"material": 1, "shader": "UI/Default", "vectors": {"_V": [1, 2, 3]}})",
         "vectors \"_V\": Vector4 takes 4 numbers, found 3"},
        {R"({"material": 1, "shader": "UI/Default", "vectors": {"_V": {"q": 1}}})",
         "vectors \"_V.q\": Vector4 has no field of that name"},
        {R"({"material": 1, "shader": "UI/Default", "colors": {"_C": "#12"}})",
         "colors \"_C\": \"#12\" is no colour"},
        {R"({"material": 1, "shader": "UI/Default", "matrices": {"_M": [[1, 0, 0, 0], [0, 1, 0, 0], [0, 0, 1, 0]]}})",
         "matrices \"_M\": expected four rows of four numbers, found 3 rows"},
        {R"({"material": 1, "shader": "UI/Default", "matrices": {"_M": [[1, 0, 0, 0], [0, 1, 0, 0], [0, 0, 1], [0, 0, 0, 1]]}})",
         "matrices \"_M[2]\": Vector4 takes 4 numbers, found 3"},
        {R"({"material": 1, "shader": "UI/Default", "floats": {"_X": 1}, "colors": {"_X": "#FFFFFF"}})",
         "colors \"_X\": the property is given twice"},
        {R"({"material": 1, "shader": "UI/Default", "mainTexture": "pictures/none"})",
         "\"mainTexture\": no asset with key \"pictures/none\""},
        {R"({"material": 1, "shader": "UI/Default", "mainTexture": "texts/note"})",
         "\"mainTexture\": asset \"texts/note\" is no Sprite or Texture2D"},
        {R"({"material": 1, "shader": "UI/Default", "mainTexture": 3})",
         "\"mainTexture\": expected a picture key"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A fresh key for each case, bad0, bad1 and so on, while the file path stays the same, so
        // one expected prefix fits them all.
        const std::string key = "materials/bad" + std::to_string(n++);
        content_->Add(key, "Material", "materials/Bad.json", c.text);
        auto held = Db().Acquire(key, TypeOf<MaterialAsset>());
        // An ASSERT, because reading the error text below makes sense only for a failed load.
        ASSERT_FALSE(held.Ok());
        const std::string error(held.ErrorText());
        // rfind with position 0 can match only at the start, so this demands that the message
        // begins with the file name.
        EXPECT_EQ(error.rfind("\"materials/Bad.json\": ", 0), 0u) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_FALSE(Db().IsLoaded("pictures/dot")) << "nothing is kept by a failed load";
    }
}

// Graphics take a material by key like pictures; every problem is one template error.
TEST_F(MaterialLoaderTest, TemplatesGiveGraphicsTheirMaterialByKey) {
    // One good material and one that parses as JSON but has a boolean where a number belongs. The
    // second shows an error from inside a material file reaching the template's error list.
    content_->Add("materials/glow", "Material", "materials/Glow.json",
                  R"({"material": 1, "shader": "UI/Glow", "floats": {"_Strength": 2}})");
    content_->Add("materials/broken", "Material", "materials/Broken.json",
                  R"({"material": 1, "shader": "UI/Glow", "floats": {"_Strength": true}})");
    // `value` is pasted in as raw JSON, so a key must bring its own quotes, while "[1]" arrives as
    // an array. The result is a single object "Icon" with one Image.
    const auto build = [&](const std::string& value, std::vector<ContentError>& errors) {
        return TemplateLoader::Build(R"({"template": 1, "root": {"name": "Icon", "components": [
            {"$type": "Image", "fields": {"material": )" +
                                         value + "}}]}}",
                                     "templates/Icon.json", &Db(), &errors);
    };

    std::vector<ContentError> errors;
    auto built = build(R"("materials/glow")", errors);
    ASSERT_TRUE(built.Ok());
    EXPECT_TRUE(errors.empty());
    auto* image = dynamic_cast<GameObject*>(built->Get())->GetComponent<Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetMaterial()->ShaderName(), "UI/Glow");
    EXPECT_EQ(image->GetMaterial()->GetFloat("_Strength"), 2.0f);
    // The built object is not freed by its result here; the test destroys it itself, as it does at
    // the end of each case below.
    built->destroy();

    struct Case {
        const char* value;
        const char* message;
    } cases[] = {
        {R"("materials/none")", "no asset with key \"materials/none\" in the catalogue"},
        {R"("pictures/dot")", "asset \"pictures/dot\" is of class SpriteAsset, not MaterialAsset"},
        {R"("materials/broken")",
         "\"materials/Broken.json\": floats \"_Strength\": expected a number, found boolean"},
        {"[1]", "expected an asset key, found array"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Cleared for each case, so the count at the end covers this build alone.
        log_.Clear();
        auto broken = build(c.value, errors);
        // A bad field does not fail the build: the object still comes out, with the problem listed
        // in `errors`. The same vector serves all cases, so a size of one also requires that
        // earlier errors are gone.
        ASSERT_TRUE(broken.Ok());
        ASSERT_EQ(errors.size(), 1u);
        // The full text is compared: template file, object, component and field, then the cause.
        // For the broken material that cause itself names the material's file and property.
        EXPECT_EQ(errors[0].ToString(),
                  std::string(R"(templates/Icon.json: object "Icon", component "Image", )"
                              R"(field "material": )") +
                      c.message);
        // After the error the Image must be left without a material of its own.
        EXPECT_EQ(dynamic_cast<GameObject*>(broken->Get())->GetComponent<Image>()->HasOwnMaterial(), false);
        EXPECT_EQ(log_.Count(LogLevel::Error), 1u);
        broken->destroy();
    }
}

}  // namespace
}  // namespace Engine
