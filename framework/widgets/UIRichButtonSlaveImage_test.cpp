/*
 * Builds a button from a JSON template, instantiates it and checks that each state shows the
 * material authored under its key. The fixture supplies the materials as scratch content, so the
 * test covers the path from an asset key through the registered properties and the copy to the
 * image.
 */
#include "framework/widgets/UIRichButtonSlaveImage.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/widgets/UIRichButtonMaster.h"
#include "platform/assets/testing/ScratchContent.h"
#include "platform/content/ContentError.h"
#include "platform/content/TemplateLoader.h"
#include "platform/ui/Image.h"
#include "platform/ui/testing/UiTestScene.h"

namespace TK::UIRichButton {
namespace {

class SlaveImageTemplateTest : public Engine::Testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        content_ = std::make_unique<Engine::Testing::ScratchContent>(App().Loop());
        // Each material is named after its state, so the name read from the image tells which
        // state is shown: the key materials/Pressed gives the material named Pressed.
        for (const char* state : {"Normal", "Pressed", "Highlighted", "Disabled"}) {
            content_->Add(
                std::string("materials/") + state, "Material", std::string("materials/") + state + ".json",
                R"({"material": 1, "shader": "UI/Default", "name": ")" + std::string(state) + "\"}");
        }
    }
    void TearDown() override {
        // Undoes SetUp in reverse: the content was made with the app's loop, so it goes before the
        // base fixture is torn down.
        content_.reset();
        UiTest::TearDown();
    }

    std::unique_ptr<Engine::Testing::ScratchContent> content_;
};

// The four state materials are authored by key; each state shows its own.
TEST_F(SlaveImageTemplateTest, EachStateShowsTheMaterialAuthoredForIt) {
    // Both fallbacks are off; otherwise Highlighted would show the Normal material and Disabled
    // the Pressed one. The slave list is authored, so it does not depend on the search.
    constexpr const char* kButton = R"({"template": 1, "root": {"name": "Button",
      "components": [{"$type": "Image"}, {"$type": "UIRichButtonMaster", "fields": {"slaveList": ["Icon:UIRichButtonSlaveImage"]}}],
      "children": [{"name": "Icon", "components": [{"$type": "Image"}, {"$type": "UIRichButtonSlaveImage", "fields": {
        "img": "Icon:Image", "sameAsNormal": false, "sameAsPressed": false,
        "itNormal": "Material", "itPressed": "Material", "itHighlighted": "Material", "itDisabled": "Material",
        "mtNormal": "materials/Normal", "mtPressed": "materials/Pressed",
        "mtHighlighted": "materials/Highlighted", "mtDisabled": "materials/Disabled"}}]}]}})";
    std::vector<Engine::ContentError> errors;
    auto built = Engine::TemplateLoader::Build(kButton, "templates/Button.json", &content_->Db(), &errors);
    ASSERT_TRUE(built.Ok());
    // A successful build and an empty error list are checked separately, and each content error
    // becomes a failure with its own text.
    for (const auto& e : errors) ADD_FAILURE() << e.ToString();
    auto* prototype = dynamic_cast<Engine::GameObject*>(built->Get());
    // The checks run on an instance, not on the prototype, so they also need the materials to
    // survive copying, although these are not described fields.
    Engine::GameObject* copy = Engine::InstantiateTemplate(*prototype, &CanvasRect().GetGameObject());
    ASSERT_NE(copy, nullptr);
    Frame();

    auto* master = copy->GetComponent<UIRichButtonMaster>();
    auto* icon = copy->FindByPath("Icon")->GetComponent<Engine::Image>();
    ASSERT_TRUE(master && icon);
    ASSERT_TRUE(icon->HasOwnMaterial());
    EXPECT_EQ(icon->GetMaterial()->Name(), "Normal") << "shown as the button is enabled";

    // Normal comes last because the icon already shows it at the start; after Disabled it is a
    // real change.
    for (const char* state : {"Pressed", "Highlighted", "Disabled", "Normal"}) {
        master->ChangeSlavesToState(state);
        EXPECT_EQ(icon->GetMaterial()->Name(), state);
    }
    // The loop left Normal showing, so Disabled can appear here only through the button's own
    // state transition.
    master->SetInteractable(false);
    EXPECT_EQ(icon->GetMaterial()->Name(), "Disabled");

    // Copies share the materials the assets hold.
    auto* slave = copy->FindByPath("Icon")->GetComponent<UIRichButtonSlaveImage>();
    auto* authored = prototype->FindByPath("Icon")->GetComponent<UIRichButtonSlaveImage>();
    EXPECT_EQ(slave->mtPressed, authored->mtPressed);
    // Rules out an empty match above: if no material had been loaded, both fields would be null
    // and equal.
    EXPECT_NE(slave->mtPressed, slave->mtNormal);

    // Both trees are destroyed by hand, the copy first, while the fixture's content still exists.
    Engine::DestroyImmediate(*copy);
    built->destroy();
}

}  // namespace
}  // namespace TK::UIRichButton
