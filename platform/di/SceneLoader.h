#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/app/HookList.h"
#include "platform/core/Ref.h"
#include "platform/di/ContainerContext.h"
#include "platform/scene/Scene.h"

namespace Engine {

class Container;

// Loads scenes alongside the loaded ones and builds each one's container, whose parent is
// the project container given here (also for a scene loaded by a switch from another scene).
// The scenes of the build are registered in build order with a builder that fills the
// scene's context object.
//
// A load, in order: a new scene named after the entry; an inactive root object
// "SceneContext" carrying a ContainerContext; the builder fills it (objects made under
// it, installers listed); the container is built (extra bindings, then the scene's
// installers) and injects every component; the context object is activated (Awake,
// OnEnable of every object); the container starts; the scene-loaded listeners run.
// Loads finish inside the call: the answer is already done.
class SceneLoader {
public:
    using SceneBuilder = std::function<void(ContainerContext& context)>;

    struct Operation {
        bool isDone = false;
        float progress = 0;
        Ref<Scene> scene;  // empty when the load failed
    };

    explicit SceneLoader(Container& parent) : parent_(&parent) {}
    SceneLoader(const SceneLoader&) = delete;
    SceneLoader& operator=(const SceneLoader&) = delete;

    void AddSceneToBuild(std::string name, SceneBuilder builder);
    // Names in build order.
    std::vector<std::string> ScenesInBuild() const;

    // An unknown name is a caller's mistake: logged, and the answer has no scene.
    Operation LoadSceneAsync(std::string_view name, const ContainerContext::Bindings& extraBindings = {});
    // Destroys the scene's objects (their callbacks can still use the container's
    // services), then the scene's container ends. False (logged) when not loaded or the
    // scene manager refuses (the last loaded scene).
    bool UnloadScene(std::string_view name);

    // The scene's container; null when that scene is not loaded.
    Container* SceneContainer(std::string_view name) const;

    // After every load, the loaded scene.
    HookConnection AddSceneLoadedListener(std::function<void(Scene&)> listener) {
        return sceneLoaded_.Add(std::move(listener));
    }

private:
    struct Entry {
        std::string name;
        SceneBuilder builder;
    };
    Container* parent_;  // the project container; outlives the loader's scenes
    std::vector<Entry> build_;
    HookList<Scene&> sceneLoaded_;
};

}  // namespace Engine
