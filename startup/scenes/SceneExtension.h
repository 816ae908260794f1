#pragma once

// Queries over scenes: those of the build (by file name, in build order) and those loaded.

#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Scene;
}

namespace Brevant::BusinessLogic::Scene {

struct SceneExtension {
    // The build list's scene names, in build order (empty without a scene-file loader).
    static std::vector<std::string> GetScenesInBuild();
    // The loaded scenes, in the engine's order.
    static std::vector<Engine::Scene*> GetLoadedScenes();
    // Whether a loaded scene has exactly this name.
    static bool HasLoadScene(std::string_view name);
};

}  // namespace Brevant::BusinessLogic::Scene
