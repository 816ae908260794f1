/*
 * Declares two scene components that get their collaborators through Construct and hold them as
 * plain pointers they do not own. Construct has to run before SwitchScene or a scene-loaded
 * callback, since both use the pointer directly. The switch entry takes its settings from content
 * through DescribeType, while the notifier has no authored fields and works from its lifecycle
 * overrides.
 */
#pragma once

// SwitchSceneEntry: one editor-configured switch through the scene loader.
// SceneSwitchNotifier: survives scene loads and turns every scene load (single or additive)
// into OnSceneSwitchedSignal for that scene.

#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/scene/Component.h"

namespace Engine {
class SignalBus;
class Scene;
}  // namespace Engine
namespace Brevant::BusinessLogic::Scene {
class BrevantSceneLoader;
}

namespace Brevant::UI::Common {

class SwitchSceneEntry : public Engine::Component {
    ENGINE_TYPE(SwitchSceneEntry, Engine::Component)
public:
    std::string sceneToLoad;
    // Unloaded in this order before the destination loads; when empty, the scenes already loaded
    // stay.
    std::vector<std::string> scenesToUnload;
    // Empty means the switch runs without a transition scene.
    std::string sceneToTransition;
    bool hasTransitionScene = false;  // an editor aid; not read
    // Scales how far the smoothed progress may rise per frame: with a fixed step of 0.02, speed 1
    // allows 0.02 a frame and speed 2 allows 0.04.
    float progressBarSpeed = 1;
    static void DescribeType(Engine::TypeBuilder<SwitchSceneEntry>& t) {
        t.Field("sceneToLoad", &SwitchSceneEntry::sceneToLoad)
            .Field("scenesToUnload", &SwitchSceneEntry::scenesToUnload)
            .Field("sceneToTransition", &SwitchSceneEntry::sceneToTransition)
            .Field("hasTransitionScene", &SwitchSceneEntry::hasTransitionScene)
            .Field("progressBarSpeed", &SwitchSceneEntry::progressBarSpeed);
    }
    void Construct(BusinessLogic::Scene::BrevantSceneLoader& sceneLoader) { sceneLoader_ = &sceneLoader; }

    void SwitchScene();

private:
    BusinessLogic::Scene::BrevantSceneLoader* sceneLoader_ = nullptr;
};

}  // namespace Brevant::UI::Common

namespace Brevant::UI::BeginGame {

class SceneSwitchNotifier : public Engine::Component {
    ENGINE_TYPE(SceneSwitchNotifier, Engine::Component)
public:
    void Construct(Engine::SignalBus& signalBus) { signalBus_ = &signalBus; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnSceneLoaded(Engine::Scene& scene);

    Engine::SignalBus* signalBus_ = nullptr;
    // Meaningful only while subscribed_ is true.
    Engine::EventHandlerId subscription_;
    bool subscribed_ = false;
};

}  // namespace Brevant::UI::BeginGame
