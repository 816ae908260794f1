#pragma once

#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "platform/app/testing/EngineTest.h"
#include "platform/assets/AssetDatabase.h"

namespace Engine::Testing {

// The sample content folder the content tests load (content/samples).
inline std::filesystem::path SampleContent() {
    return std::filesystem::path(GAME_SOURCE_DIR) / "content" / "samples";
}

// An engine with an asset database over the sample content, its catalogue read.
class ContentTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AssetDatabaseOptions options;
        options.contentRoot = ContentRoot();
        db_ = std::make_unique<AssetDatabase>(App().Loop(), options);
        ASSERT_TRUE(db_->LoadCatalogue().Ok());
    }
    void TearDown() override {
        db_.reset();
        EngineTest::TearDown();
    }

    AssetDatabase& Db() { return *db_; }
    virtual std::filesystem::path ContentRoot() const { return SampleContent(); }

    std::unique_ptr<AssetDatabase> db_;
};

}  // namespace Engine::Testing
