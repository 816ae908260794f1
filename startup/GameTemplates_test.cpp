// Every template the game's catalogue lists loads without a complaint, with every class of the
// game known and its records resolvable (the platform's own test loads the other asset kinds).

#include <filesystem>
#include <string>
#include <memory>

#include <gtest/gtest.h>

#include "definitions/content/ContentLoader.h"
#include "definitions/content/RecordResolver.h"
#include "framework/config/ConfigContainer.h"
#include "platform/app/testing/EngineTest.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/content/ContentValueReader.h"

namespace Brevant::Installers {
namespace {

// Fills a config container from the content directory, installs a record resolver over it, then
// loads the catalogue's templates one at a time, checking status and log after each. The resolver
// is shared state outside the test, so the previous one is kept and put back at the end. The
// fixture adds nothing to the engine's own.
class GameTemplatesTest : public Engine::Testing::EngineTest {};

TEST_F(GameTemplatesTest, EveryCatalogueTemplateLoadsCleanly) {
    const std::filesystem::path content = std::filesystem::path(GAME_SOURCE_DIR) / "content";
    TK::GameBase::ConfigContainer configs;
    Content::SettingsStore settings;
    ASSERT_FALSE(Content::ContentLoader::LoadDirectory(content, configs, settings).HasErrors());
    const TK::GameBase::ConfigGetter getter(configs);
    Engine::RecordResolver previous = Engine::SetRecordResolver(Content::MakeRecordResolver(getter));
    {
        // The inner block destroys the database while the resolver and its configs are still in
        // place.
        Engine::AssetDatabase db(App().Loop(), Engine::AssetDatabaseOptions{.contentRoot = content});
        ASSERT_TRUE(db.LoadCatalogue().Ok());
        int templates = 0;
        for (const Engine::AssetCatalogueEntry& entry : db.Catalogue().Entries()) {
            if (entry.type != "Template") continue;
#ifndef GAME_DEVELOPER_BUILD
            // rfind limited to position 0 is a test for the prefix.
            if (entry.file.rfind("ui/debug/", 0) == 0) continue;  // their components are compiled out
#endif
            SCOPED_TRACE(entry.file);
            ++templates;
            // Leaves only this template's complaints to be counted.
            log_.Clear();
            auto handle = db.LoadAssetAsync(entry.key, Engine::TypeOf<Engine::Object>());
            // One frame must be enough to finish the load, as the status is read right after it.
            Frame();
            EXPECT_EQ(handle.Status(), Engine::LoadStatus::Succeeded) << handle.ErrorText();
            EXPECT_EQ(log_.Count(Engine::LogLevel::Error) + log_.Count(Engine::LogLevel::Warning), 0u) << [&] {
                std::string text;
                for (const auto& line : log_.Lines()) text += line.message + "\n";
                return text;
            }();
            handle.Release();
        }
        // With no template found the loop would check nothing and still pass.
        EXPECT_GT(templates, 0);
    }
    Engine::SetRecordResolver(std::move(previous));
}

}  // namespace
}  // namespace Brevant::Installers
