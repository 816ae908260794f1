#pragma once

#include "platform/di/Installer.h"
#include "platform/scene/Component.h"

namespace Engine {

// An installer that lives on a scene object: the scene's (or a screen's) ContainerContext
// installs it. Its editor-set fields are the components and values it binds:
//
//   class GameSceneInstaller : public Engine::ComponentInstaller {
//       ENGINE_TYPE(GameSceneInstaller, Engine::ComponentInstaller)
//   public:
//       Engine::Ref<UiManager> uiManager;
//       void InstallBindings() override {
//       GetContainer().Bind<UiManager>().FromInstance(uiManager.Get()).AsCached(); }
//   };
class ComponentInstaller : public Component, public Installer {
    ENGINE_TYPE(ComponentInstaller, Component)
};

}  // namespace Engine
