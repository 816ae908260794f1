/*
 * Answers scene queries from the current scene-file loader or scene manager, with an empty list
 * when there is none.
 */
#include "startup/scenes/SceneExtension.h"

#include "platform/content/SceneFileLoader.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace Brevant::BusinessLogic::Scene {

std::vector<std::string> SceneExtension::GetScenesInBuild() {
    Engine::SceneFileLoader* loader = Engine::SceneFileLoader::TryCurrent();
    return loader ? loader->GetScenesInBuild() : std::vector<std::string>{};
}

std::vector<Engine::Scene*> SceneExtension::GetLoadedScenes() {
    Engine::SceneManager* scenes = Engine::SceneManager::TryCurrent();
    return scenes ? scenes->GetLoadedScenes() : std::vector<Engine::Scene*>{};
}

bool SceneExtension::HasLoadScene(std::string_view name) {
    // Without a scene manager the list is empty and the answer is false. Case counts: with "A"
    // loaded, "a" is not found.
    for (Engine::Scene* scene : GetLoadedScenes()) {
        if (scene->GetName() == name) return true;
    }
    return false;
}

}  // namespace Brevant::BusinessLogic::Scene
