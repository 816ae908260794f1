/*
 * Sets up the project container in a fixed order: bind the loader, run the installers, inject the
 * object, wake it, start.
 */
#include "platform/di/ProjectContext.h"

#include "platform/di/ComponentInstaller.h"
#include "platform/scene/GameObject.h"

namespace Engine {

ProjectContext::ProjectContext() : loader_(container_) {}

void ProjectContext::Run(GameObject* projectObject) {
    container_.Bind<SceneLoader>().FromInstance(&loader_);
    for (Installer* installer : added_) container_.Install(*installer);
    const Ref<GameObject> object(projectObject);
    if (projectObject) {
        for (ComponentInstaller* installer : projectObject->GetComponents<ComponentInstaller>()) {
            container_.Install(*installer);
        }
    }
    container_.FinishInstalling();
    // Asked again through the Ref, because installer code has run since the pointer was passed in.
    if (GameObject* o = object.Get()) {
        container_.InjectGameObject(*o);
        o->SetActive(true);
    }
    container_.Start();
}

}  // namespace Engine
