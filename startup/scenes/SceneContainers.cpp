/*
 * Hooks into the scene-file loader to build and start a container for each loaded scene that has a
 * context object, and puts the former hook back on destruction. The hook keeps a bare pointer to
 * the project container, which must therefore outlive this object. Nested instances have to end in
 * reverse order, or an older hook would replace a newer one.
 */
#include "startup/scenes/SceneContainers.h"

#include <any>

#include "platform/di/Container.h"
#include "platform/di/ContainerContext.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace Brevant::Installers {

SceneContainers::SceneContainers(Engine::Container& project) {
    Engine::Container* parent = &project;
    previous_ = Engine::SceneFileLoader::SetSceneContextHook([parent](Engine::Scene& scene, const std::any& context) {
        Engine::ContainerContext* sceneContext = nullptr;
        for (Engine::GameObject* root : scene.GetRootGameObjects()) {
            // The first root with a context wins; later ones are not looked at.
            if ((sceneContext = root->GetComponent<Engine::ContainerContext>())) break;
        }
        if (!sceneContext) return;
        // The pointer form of any_cast gives null instead of throwing, so a load without extra
        // bindings builds with an empty set.
        const auto* extra = std::any_cast<Engine::ContainerContext::Bindings>(&context);
        Engine::Container& container = sceneContext->Build(*parent, extra ? *extra : Engine::ContainerContext::Bindings{});
        // The scene's other roots are served by the same container.
        for (Engine::GameObject* root : scene.GetRootGameObjects()) {
            if (root != &sceneContext->GetGameObject()) container.InjectGameObject(*root);
        }
        // Started last, once the other roots have been injected.
        container.Start();
    });
}

SceneContainers::~SceneContainers() { Engine::SceneFileLoader::SetSceneContextHook(std::move(previous_)); }

}  // namespace Brevant::Installers
