#pragma once

// Gives every scene loaded from a scene file its container: while one of these lives, the
// scene-file loader's context hook finds the scene's root object carrying an
// Engine::ContainerContext ("SceneContext" by convention), builds its container with the
// project container as parent, the caller's extra bindings (a ContainerContext::Bindings
// passed as the load's context) first, then the context's installers, injects the scene's
// objects (those of its other roots too) and starts the container, all before any object of
// the scene wakes. The container
// ends with the scene (the context component owns it). A scene without a context object is
// left alone. Made by the game's composition after the project container started.

#include "platform/content/SceneFileLoader.h"

namespace Engine {
class Container;
}

namespace Brevant::Installers {

class SceneContainers {
public:
    explicit SceneContainers(Engine::Container& project);
    ~SceneContainers();
    SceneContainers(const SceneContainers&) = delete;
    SceneContainers& operator=(const SceneContainers&) = delete;

private:
    Engine::SceneContextHook previous_;
};

}  // namespace Brevant::Installers
