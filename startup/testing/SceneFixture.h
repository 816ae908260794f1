/*
 * Gives each test the pieces that load and wire scenes, without playing a whole game. SetUp builds
 * them in dependency order: the prefs feed the project, the asset database feeds the scene-file
 * loader, and the project's container becomes the parent of the scene containers. TearDown shuts
 * the app down first and then releases them in reverse. LoadFirst drives the loader frame by
 * frame, and LoadedNames reads the result back from the scene manager.
 */
#pragma once

// A running engine with the game's project container, the content folder's asset database
// and a scene-file loader whose build list the test chooses, and scene containers built
// under the project container.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/testing/EngineTest.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/content/SceneFileLoader.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "startup/scenes/SceneContainers.h"
#include "startup/testing/GameProject.h"

namespace Brevant::Installers::Testing {

inline std::filesystem::path ContentFolder() { return std::filesystem::path(GAME_SOURCE_DIR) / "content"; }

class SceneFixture : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        prefs_ = std::make_unique<Engine::Prefs>(std::filesystem::temp_directory_path() /
                                                 "startup-scene-tests-prefs-never-written.json");
        project_ = std::make_unique<GameProject>(*prefs_);
        assets_ = std::make_unique<Engine::AssetDatabase>(App().Loop(),
                                                          Engine::AssetDatabaseOptions{.contentRoot = ContentFolder()});
        (void)assets_->LoadCatalogue();
        files_ = std::make_unique<Engine::SceneFileLoader>(App().Loop(), Scenes(), assets_.get(),
                                                           Engine::SceneFileLoaderOptions{.contentRoot = ContentFolder()});
        containers_ = std::make_unique<SceneContainers>(project_->composition.GetContainer());
    }
    void TearDown() override {
        // Shut down while the containers, loader and assets still exist, so whatever the shutdown
        // tears down can still reach them.
        App().Shutdown();
        containers_.reset();
        files_.reset();
        assets_.reset();
        project_.reset();
        EngineTest::TearDown();
    }

    // Loads a scene alone and steps until it is in.
    void LoadFirst(const std::string& name) {
        Engine::SceneOperation op = files_->LoadSceneAsync(name);
        // Gives up after ten frames without failing the test; a scene that did not get in shows
        // only as missing from LoadedNames.
        for (int i = 0; i < 10 && !op.IsDone(); ++i) Frame();
    }
    std::vector<std::string> LoadedNames() const {
        std::vector<std::string> names;
        for (Engine::Scene* s : Engine::SceneManager::Current().GetLoadedScenes()) names.push_back(s->GetName());
        return names;
    }

    // The project is built on this object, so it is declared first and TearDown leaves it to the
    // fixture's own destruction.
    std::unique_ptr<Engine::Prefs> prefs_;
    std::unique_ptr<GameProject> project_;
    std::unique_ptr<Engine::AssetDatabase> assets_;
    std::unique_ptr<Engine::SceneFileLoader> files_;
    std::unique_ptr<SceneContainers> containers_;
};

}  // namespace Brevant::Installers::Testing
