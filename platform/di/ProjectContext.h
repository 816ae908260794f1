#pragma once

#include <vector>

#include "platform/di/Container.h"
#include "platform/di/SceneLoader.h"

namespace Engine {

class GameObject;

// The project container, which lives for the whole run and is the parent of every
// scene's container, with the scene loader bound in it. Made by the game's start-up
// before the first scene; keep it alive until the scene graph is gone (ending it first
// ends the scene containers first).
//
//   Engine::ProjectContext project;
//   project.AddInstaller(gameDefaultSettings);       // settings installers
//   project.Run(&projectObject);                      // ProjectInstaller on the object
//   project.Scenes().AddSceneToBuild("StartScene", ...);
//   project.Scenes().LoadSceneAsync("StartScene");
class ProjectContext {
public:
    ProjectContext();
    ProjectContext(const ProjectContext&) = delete;
    ProjectContext& operator=(const ProjectContext&) = delete;

    Container& GetContainer() { return container_; }
    SceneLoader& Scenes() { return loader_; }

    // Not owned; installed before the project object's installers. Only before Run.
    void AddInstaller(Installer& installer) { added_.push_back(&installer); }

    // Installs: the scene loader (as Engine::SceneLoader), the added installers, then the
    // component installers on `projectObject` (may be null) in component order; injects
    // every component of the object's tree; activates the object (make it inactive so
    // that its components wake up injected); starts the container.
    void Run(GameObject* projectObject);

private:
    Container container_;
    SceneLoader loader_;
    std::vector<Installer*> added_;
};

}  // namespace Engine
