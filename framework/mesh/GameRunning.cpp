/*
 * Tells live components from prototypes, and answers false when there is no application or scene
 * manager, or the application has shut down.
 */
#include "framework/mesh/GameRunning.h"

#include "platform/app/Application.h"
#include "platform/scene/SceneManager.h"

namespace UGUIExtend {

bool IsGameRunning(const Engine::Component& component) {
    const Engine::Application* app = Engine::Application::TryCurrent();
    if (!app || app->IsShutDown()) return false;
    const Engine::SceneManager* scenes = Engine::SceneManager::TryCurrent();
    // Scenes are compared by address.
    return scenes && &component.GetGameObject().GetScene() != &scenes->GetPrototypeScene();
}

}  // namespace UGUIExtend
