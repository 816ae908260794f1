#pragma once

// The one way the game switches scenes: one switch at a time (a request during a switch is
// refused with a warning, not queued); the destination is loaded alongside the scenes that
// stay, its container built with the project container as parent and the caller's extra
// bindings installed before the scene's own installers; the listed scenes are unloaded
// first; an optional transition scene is shown meanwhile; the destination becomes the
// active scene.
//
// The sequence, a routine on the main-thread scheduler (each wait lets a frame pass):
//   transition scene loaded (if named) -> each listed scene unloaded, in order ->
//   destination loaded (skipped when already loaded), the smoothed progress moving toward
//   the engine's by at most fixed time step x progressBarSpeed a frame -> transition scene
//   unloaded on the real-time segment -> idle, destination active.
// A step that fails (a scene unknown, or failing to load or unload) logs an error naming
// the scene and ends the switch: IsLoading is false again, so later switches are accepted.
// The smoothed progress keeps its last value at the end; it is not pushed to 1.

#include <functional>
#include <string>
#include <vector>

#include "platform/content/SceneFileLoader.h"
#include "platform/reflection/Type.h"
#include "platform/routines/Routine.h"

namespace Engine {
class Container;
}

namespace Brevant::BusinessLogic::Scene {

class BrevantSceneLoader {
    ENGINE_TYPE(BrevantSceneLoader)
public:
    using ExtraBindings = std::function<void(Engine::Container&)>;

    virtual ~BrevantSceneLoader() = default;

    // The scene-file loader (the current one when none is bound).
    void Construct(Engine::SceneFileLoader* sceneLoader) { sceneLoader_ = sceneLoader; }

    void LoadScene(const std::string& sceneToLoad, ExtraBindings extraBindingsLate = {},
                   std::vector<std::string> scenesToUnload = {}, const std::string& loadingSceneName = {},
                   float progressBarSpeed = 1);

    bool IsLoading() const { return isLoading_; }
    float InterpolatedLoadProgress() const { return interpolatedLoadProgress_; }
    float LoadProgress() const { return loadProgress_; }

private:
    static Engine::Routine LoadSequence(BrevantSceneLoader* self, ExtraBindings extra);
    static Engine::Routine UnloadTransition(BrevantSceneLoader* self, bool* ok);
    Engine::SceneFileLoader* Files() const;
    void Fail(const std::string& what, const std::string& scene, const std::string& reason);
    void Complete();

    Engine::SceneFileLoader* sceneLoader_ = nullptr;
    bool isLoading_ = false;
    std::string sceneToLoad_;
    std::vector<std::string> scenesToUnload_;
    std::string sceneToTransition_;
    float loadProgress_ = 0;
    float interpolatedLoadProgress_ = 0;
    float progressBarSpeed_ = 1;
};

}  // namespace Brevant::BusinessLogic::Scene
