/*
 * Builds a single template with three image components and checks that authored references and
 * flags reach their fields. The children differ on purpose: one sets the reset flag, one omits it,
 * and one points its target at another child's image.
 */
#include "framework/images/UIAddressableImage.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/images/UIAddressableImageV1.h"
#include "framework/images/UIAddressableImageV2.h"
#include "framework/images/UIAddressableImageV3.h"
#include "framework/testing/AddressableFixture.h"
#include "platform/content/TemplateLoader.h"

namespace TK::Addressable {
namespace {

using namespace TK::Testing;

class UIAddressableImageAuthoringTest : public AddressableTest {};

// Templates carry every editor-set field; unset ones keep their defaults.
TEST_F(UIAddressableImageAuthoringTest, TemplatesAuthorTargetsAndResetFlags) {
    std::vector<Engine::ContentError> errors;
    // V3 names the Image on V1 although it has one of its own, so the target check fails if the
    // reference is resolved to the component's own object.
    auto built = Engine::TemplateLoader::Build(R"({"template": 1, "root": {"name": "Row", "children": [
        {"name": "V1", "components": [{"$type": "RectTransform"}, {"$type": "Image"},
            {"$type": "UIAddressableImageV1", "fields": {"target": "V1:Image", "resetTargetOnLoad": false}}]},
        {"name": "V2", "components": [{"$type": "RectTransform"}, {"$type": "Image"},
            {"$type": "UIAddressableImageV2", "fields": {"target": "V2:Image"}}]},
        {"name": "V3", "components": [{"$type": "RectTransform"}, {"$type": "Image"},
            {"$type": "UIAddressableImageV3", "fields": {"target": "V1:Image"}}]}]}})",
                                               "templates/Row.json", &Db(), &errors);
    ASSERT_TRUE(built.Ok()) << built.ErrorText();
    // Joins the recorded errors into one text, so a failure prints them all and not just that the
    // list was not empty.
    std::string all;
    for (const auto& e : errors) {
        all += '\n';
        all += e.ToString();
    }
    EXPECT_TRUE(errors.empty()) << all;

    auto* root = dynamic_cast<Engine::GameObject*>(built->Get());
    // Stops the test here on a null root, which the lookups below would dereference.
    ASSERT_NE(root, nullptr);
    const Engine::GameObject* v1 = root->FindChild("V1");
    const Engine::GameObject* v2 = root->FindChild("V2");
    const auto* a1 = v1->GetComponent<UIAddressableImageV1>();
    const auto* a2 = v2->GetComponent<UIAddressableImageV2>();
    const auto* a3 = root->FindChild("V3")->GetComponent<UIAddressableImageV3>();
    EXPECT_EQ(a1->Target(), v1->GetComponent<Engine::Image>());
    EXPECT_FALSE(a1->resetTargetOnLoad);
    EXPECT_EQ(a2->Target(), v2->GetComponent<Engine::Image>());
    EXPECT_TRUE(a2->resetTargetOnLoad) << "the default";
    EXPECT_EQ(a3->target.Get(), v1->GetComponent<Engine::Image>());
    // Comes last because the pointers taken above lead into the built tree.
    built->destroy();
}

}  // namespace
}  // namespace TK::Addressable
