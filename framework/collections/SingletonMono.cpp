/*
 * Supplies the logging helpers for scene singletons and a component that keeps one object
 * hierarchy alive across scene loads, destroying later rivals as they wake.
 */
#include "framework/collections/SingletonMono.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

#include "framework/logging/TKLog.h"

namespace TK::GameBase {

namespace Detail {

std::string FullTypeName(const std::type_info& type) {
    int status = 0;
    // The demangler returns memory from malloc, so the pointer is released with free rather than
    // delete. If demangling fails, the mangled name is returned instead.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

// Only logs; the duplicates themselves are left as they are.
void ReportSingletonDuplicates() {
    TKLog::LogError(
        "[Singleton] Something went really wrong - there should never be more than 1 singleton! "
        "Reopening the scene might fix it.");
}

void ReportSingletonCreated(const std::string& typeName, const Engine::GameObject& object) {
    TKLog::LogInfo("[Singleton] An instance of " + typeName + " is needed in the scene, so '" +
                   object.ToString() + "' was created with DontDestroyOnLoad.");
}

}  // namespace Detail

Engine::Ref<DontDestroyOnLoad>& DontDestroyOnLoad::Kept() {
    static Engine::Ref<DontDestroyOnLoad> kept;
    return kept;
}

void DontDestroyOnLoad::Awake() {
    DontDestroyOnLoad* kept = Kept().Get();
    Engine::SceneManager& scenes = Engine::SceneManager::Current();
    if (!kept) {
        // The first component to wake claims the slot. The root is what gets kept, so its whole
        // hierarchy survives with it.
        Kept() = this;
        scenes.DontDestroyOnLoad(GetGameObject().GetRoot());
        return;
    }
    // A second component on the kept object itself must not destroy it, hence the comparison of
    // objects rather than components. Otherwise only the newcomer's own object is destroyed, not
    // its root.
    if (&kept->GetGameObject() != &GetGameObject()) scenes.Destroy(GetGameObject());
}

}  // namespace TK::GameBase

ENGINE_REGISTER_TYPE(TK::GameBase::DontDestroyOnLoad);
