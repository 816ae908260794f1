#pragma once

#include <any>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/app/HookList.h"
#include "platform/assets/AssetKind.h"
#include "platform/content/SceneOperation.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Result.h"

namespace Engine {

class AssetDatabase;
class FrameLoop;
class Scene;
class SceneManager;

enum class LoadSceneMode { Single, Additive };

struct SceneLoadOptions {
    // Single: the other loaded scenes are unloaded when this one activates (objects marked
    // DontDestroyOnLoad stay). Additive: it joins them.
    LoadSceneMode mode = LoadSceneMode::Single;
    bool allowSceneActivation = true;
    // Handed to the scene-context hook as it is (the caller's extra container bindings).
    std::any context{};
};

// Builds the scene's container and injects its objects: called once per loaded scene,
// after its objects exist and before any of them wakes (Awake). The DI layer sets it.
// Copies of nested templates inside a scene are not passed to the instantiate hook: the
// context injects the whole scene.
using SceneContextHook = std::function<void(Scene& scene, const std::any& context)>;

struct SceneFileLoaderOptions {
    // The content folder; empty: the asset database's, else DataFolders::DataPath().
    std::filesystem::path contentRoot;
    // The scenes in the build, relative to the content folder.
    std::string buildListFile = "build.json";
};

// Loads scene files by name, over frames, and unloads scenes. One at a time (Current()),
// main thread only; its frame hook runs in EarlyUpdate.
//
// The build list (content/build.json) names the scene files in build order:
//   {"build": 1, "scenes": ["scenes/Start.json", "scenes/Game.json"]}
// A scene's name is its file name without folder and extension ("Game").
//
// A load: the next frame reads and parses the file (0.45), the one after loads the
// templates it uses (0.9); it then waits until activation is allowed and no earlier load is
// still waiting. Activation: the scene is created (Single: made active, the other loaded
// scenes unloaded), its objects are built asleep, the scene-context hook runs, the roots
// take their authored active flags (Awake, OnEnable), the operation completes and
// SceneLoaded is raised. A scene's holds on templates and assets are given back when it
// unloads. Scene files ({"scene": 1, "roots": [node, ...]}) use template nodes; paths in a
// scene start with a root's name ("Canvas/Dialog/Panel/Close"). The container's SceneLoader
// (platform/di/) is a different thing: it builds scenes from code.
class SceneFileLoader {
public:
    SceneFileLoader(FrameLoop& loop, SceneManager& scenes, AssetDatabase* database,
                    SceneFileLoaderOptions options = {});
    ~SceneFileLoader();
    SceneFileLoader(const SceneFileLoader&) = delete;
    SceneFileLoader& operator=(const SceneFileLoader&) = delete;

    static SceneFileLoader& Current();
    static SceneFileLoader* TryCurrent();

    Status LoadBuildList();
    // Files relative to the content folder, in build order; unsafe paths are refused.
    Status SetBuildList(std::vector<std::string> files);
    // Names of the scenes in the build, in build order.
    std::vector<std::string> GetScenesInBuild() const;
    bool IsInBuild(std::string_view name) const;

    // A scene of the build by name; an unknown name fails (logged) at the next frame.
    SceneOperation LoadSceneAsync(std::string_view name, SceneLoadOptions options = {});
    // The first loaded scene of that name; done at the next frame. The last loaded scene
    // cannot be unloaded (the operation fails).
    SceneOperation UnloadSceneAsync(std::string_view name);
    SceneOperation UnloadSceneAsync(Scene& scene);

    // After a scene was activated: the scene and how it was loaded.
    Event<Scene&, LoadSceneMode> SceneLoaded;
    // After a scene was unloaded (by a Single load or an unload): its name.
    Event<const std::string&> SceneUnloaded;

    // Process-wide; returns the previous hook.
    static SceneContextHook SetSceneContextHook(SceneContextHook hook);

    // The frame hook; public for tests.
    void Tick();

private:
    using StatePtr = std::shared_ptr<Detail::SceneOperationState>;
    void Advance(const StatePtr& op);
    void Activate(const StatePtr& op);
    void RunUnload(const StatePtr& op);
    void Finish(const StatePtr& op, bool ok, std::string error);
    void PruneScenes();

    SceneManager& scenes_;
    AssetDatabase* database_;
    SceneFileLoaderOptions options_;
    std::filesystem::path root_;
    std::vector<std::string> buildFiles_;
    std::vector<StatePtr> queue_;
    struct LoadedScene {
        Ref<Scene> scene;
        std::vector<AssetHold> holds;
    };
    std::vector<LoadedScene> loaded_;
    HookConnection hook_;
};

}  // namespace Engine
