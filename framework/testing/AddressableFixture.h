#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/assets/AssetDatabase.h"
#include "platform/assets/AssetReference.h"
#include "platform/content/testing/ContentFixture.h"
#include "platform/ui/Image.h"
#include "platform/ui/testing/UiTestScene.h"

namespace TK::Testing {

// Sample pictures of content/samples, by catalogue key.
inline constexpr const char* kWidePicture = "5e1a7c3b9d2f4a6e8c0b1d3f5a7c9e2b";  // 40 x 20
inline constexpr const char* kTallPicture = "6f2b8d4c0e3a4b7f9d1c2e4a6b8d0f3c";  // 30 x 60
// A catalogue text: loading it as a picture fails.
inline constexpr const char* kTextAsset = "3a4b5c6d7e8f40a1b2c3d4e5f6a7b8c9";
// A GUID that no catalogue entry has.
inline constexpr const char* kUnlisted = "0123456789abcdef0123456789abcdef";

// A UI test (canvas on a phone screen) with an asset database over the sample content.
class AddressableTest : public Engine::Testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Engine::AssetDatabaseOptions options;
        options.contentRoot = Engine::Testing::SampleContent();
        db_ = std::make_unique<Engine::AssetDatabase>(App().Loop(), options);
        ASSERT_TRUE(db_->LoadCatalogue().Ok());
    }
    void TearDown() override {
        db_.reset();
        UiTest::TearDown();
    }

    Engine::AssetDatabase& Db() { return *db_; }

    // An image on a new UI object under the canvas, 100 x 100, white.
    Engine::Image& MakeImage(const std::string& name = "Image") {
        return Make(name).GetGameObject().AddComponent<Engine::Image>();
    }

    std::unique_ptr<Engine::AssetDatabase> db_;
};

}  // namespace TK::Testing
