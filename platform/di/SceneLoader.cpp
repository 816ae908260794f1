/*
 * Keeps the list of scenes that can be loaded, and loads, unloads and looks them up by name.
 * Despite its name, LoadSceneAsync does all its work before it returns: it builds the scene under
 * one inactive root holding a ContainerContext, then wakes it and starts the container.
 * SceneContainer later finds the container through that same context.
 */
#include "platform/di/SceneLoader.h"

#include "platform/core/EngineLog.h"
#include "platform/di/Container.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"

namespace Engine {

namespace {

// Looks at root objects only, which is where LoadSceneAsync puts the context; null when no root
// has one.
ContainerContext* ContextOf(const Scene& scene) {
    for (GameObject* root : scene.GetRootGameObjects()) {
        if (auto* context = root->GetComponent<ContainerContext>()) return context;
    }
    return nullptr;
}

}  // namespace

// A repeated name keeps its place in the list and takes the new builder, so each name has one
// entry.
void SceneLoader::AddSceneToBuild(std::string name, SceneBuilder builder) {
    for (Entry& e : build_) {
        if (e.name == name) {
            e.builder = std::move(builder);
            return;
        }
    }
    build_.push_back(Entry{std::move(name), std::move(builder)});
}

std::vector<std::string> SceneLoader::ScenesInBuild() const {
    std::vector<std::string> names;
    names.reserve(build_.size());
    for (const Entry& e : build_) names.push_back(e.name);
    return names;
}

SceneLoader::Operation SceneLoader::LoadSceneAsync(std::string_view name,
                                                   const ContainerContext::Bindings& extraBindings) {
    const Entry* entry = nullptr;
    for (const Entry& e : build_) {
        if (e.name == name) entry = &e;
    }
    if (!entry) {
        LogError("[SceneLoader]The scene '" + std::string(name) + "' is not in the build");
        return Operation{true, 0, {}};
    }
    Scene& scene = SceneManager::Current().CreateScene(entry->name);
    const Ref<Scene> sceneRef(&scene);
    GameObject& root = GameObject::Create("SceneContext", scene);
    root.SetActive(false);  // nothing wakes up before it is injected
    ContainerContext& context = root.AddComponent<ContainerContext>();
    if (entry->builder) entry->builder(context);
    Container& container = context.Build(*parent_, extraBindings);
    root.SetActive(true);
    // Waking runs component code, which may unload the scene and its container with it. So the
    // scene is tested before the container reference is touched, and again below because Start may
    // run such code too.
    if (sceneRef.Get() && !container.HasEnded()) container.Start();
    if (Scene* loaded = sceneRef.Get()) sceneLoaded_.Invoke(*loaded);
    return Operation{true, 1, sceneRef};
}

bool SceneLoader::UnloadScene(std::string_view name) {
    Scene* scene = SceneManager::Current().FindScene(name);
    if (!scene) {
        LogWarning("[SceneLoader]The scene '" + std::string(name) + "' is not loaded");
        return false;
    }
    // The context component owns the container: it ends when the objects are released,
    // after every OnDestroy of the scene.
    return SceneManager::Current().UnloadScene(*scene);
}

// Gives null at whichever step fails: no scene manager, no such scene, or no context in it.
Container* SceneLoader::SceneContainer(std::string_view name) const {
    SceneManager* scenes = SceneManager::TryCurrent();
    Scene* scene = scenes ? scenes->FindScene(name) : nullptr;
    ContainerContext* context = scene ? ContextOf(*scene) : nullptr;
    return context ? context->GetContainer() : nullptr;
}

}  // namespace Engine
