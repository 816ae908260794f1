/*
 * Gives each test its own temporary content folder with a database over it, and removes the folder
 * afterwards. The engine has to be up before the database is made, because the database runs on
 * the application's loop, and teardown goes in the reverse order.
 */
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "platform/app/testing/EngineTest.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/render/PngCodec.h"
#include "platform/ui/Texture2D.h"
#include "platform/ui/text/Font.h"

namespace TK::Testing {

// An engine with an asset database over a scratch content folder whose resource folder holds
// plain pictures of chosen sizes (resources/<path>.png), and the fixed-metric font.
class AdvTextContentTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The process id and the test name keep test processes running side by side out of each
        // other's folders.
        root_ = std::filesystem::temp_directory_path() /
                ("advtext_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(root_ / "resources");
        Engine::AssetDatabaseOptions options;
        options.contentRoot = root_;
        db_ = std::make_unique<Engine::AssetDatabase>(App().Loop(), options);
        font_ = Engine::Font::CreateFixedMetric();
    }
    void TearDown() override {
        db_.reset();
        EngineTest::TearDown();
        // With an error code, a failed delete doesn't throw out of the teardown.
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

    // The path may hold subfolders: "a/b" is written to resources/a/b.png. A failed save ends this
    // helper but not the calling test.
    void AddPicture(const std::string& path, int width, int height) {
        const auto file = root_ / "resources" / (path + ".png");
        std::filesystem::create_directories(file.parent_path());
        auto texture = Engine::Texture2D::Create(width, height, {200, 100, 50, 255});
        ASSERT_TRUE(Engine::Png::Save(*texture, file).Ok());
    }

    std::filesystem::path root_;
    std::unique_ptr<Engine::AssetDatabase> db_;
    std::shared_ptr<Engine::Font> font_;
};

}  // namespace TK::Testing
