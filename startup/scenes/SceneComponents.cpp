/*
 * Starts the scene switches configured in content and announces finished scene loads on the signal
 * bus. An authored event reaches SwitchScene through its registered name, and the component's
 * fields go to the scene loader as they stand. Apart from that, the notifier detaches its tree
 * from its scene in Awake, listens to the scene-file loader from Start until OnDestroy, and fires
 * one signal for each load it hears.
 */
#include "startup/scenes/SceneComponents.h"

#include "logic/signals/ShellSignals.h"
#include "platform/di/Container.h"
#include "platform/content/SceneFileLoader.h"
#include "platform/di/SignalBus.h"
#include "platform/scene/AuthoredEvent.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"
#include "startup/scenes/BrevantSceneLoader.h"

namespace Brevant::UI::Common {

void SwitchSceneEntry::SwitchScene() {
    sceneLoader_->LoadScene(sceneToLoad, {}, scenesToUnload, sceneToTransition, progressBarSpeed);
}

}  // namespace Brevant::UI::Common

namespace Brevant::UI::BeginGame {

void SceneSwitchNotifier::Awake() {
    // Climbs to the topmost parent, so the whole tree around this component is kept, not just its
    // own object.
    Engine::GameObject* root = &GetGameObject();
    while (Engine::GameObject* parent = root->GetParent()) root = parent;
    Engine::DontDestroyOnLoad(*root);
}

void SceneSwitchNotifier::Start() {
    if (Engine::SceneFileLoader* loader = Engine::SceneFileLoader::TryCurrent()) {
        // The handler captures this, so the id is kept for OnDestroy to remove it. Loads that
        // finish before Start are not heard.
        subscription_ = loader->SceneLoaded.Add([this](Engine::Scene& scene, Engine::LoadSceneMode) { OnSceneLoaded(scene); });
        subscribed_ = true;
    }
}

void SceneSwitchNotifier::OnDestroy() {
    if (!subscribed_) return;
    // The loader is looked up again because the one found in Start may be gone by now.
    if (Engine::SceneFileLoader* loader = Engine::SceneFileLoader::TryCurrent()) loader->SceneLoaded.Remove(subscription_);
    subscribed_ = false;
}

void SceneSwitchNotifier::OnSceneLoaded(Engine::Scene& scene) {
    signalBus_->Fire(BusinessLogic::Signals::OnSceneSwitchedSignal(Engine::Ref<Engine::Scene>(&scene)));
}

}  // namespace Brevant::UI::BeginGame

ENGINE_REGISTER_TYPE(Brevant::UI::Common::SwitchSceneEntry);
ENGINE_INJECTABLE(Brevant::UI::Common::SwitchSceneEntry);
ENGINE_REGISTER_TYPE(Brevant::UI::BeginGame::SceneSwitchNotifier);
ENGINE_INJECTABLE(Brevant::UI::BeginGame::SceneSwitchNotifier);

namespace {
// Initializing this constant runs the registration before any scene is loaded; its value carries
// nothing.
const bool kInvokables = [] {
    Engine::RegisterInvokable<Brevant::UI::Common::SwitchSceneEntry>("SwitchScene",
                                                                     &Brevant::UI::Common::SwitchSceneEntry::SwitchScene);
    return true;
}();
}  // namespace
