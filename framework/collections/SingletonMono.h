#pragma once

// Scene-object singletons. SingletonMono<T> finds (or makes) the one T of the loaded
// scenes; DontDestroyOnLoad keeps at most one object carrying it across scene loads.

#include <mutex>
#include <string>

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"

namespace TK::GameBase {

namespace Detail {
// "TK::GameBase::Foo" for the class T (demangled).
std::string FullTypeName(const std::type_info& type);
void ReportSingletonDuplicates();
void ReportSingletonCreated(const std::string& typeName, const Engine::GameObject& object);
}  // namespace Detail

// Base of a component type T that has one instance: `class AudioRoot : public
// SingletonMono<AudioRoot>`. Every read of Instance takes the type's lock.
template <class T>
class SingletonMono : public Engine::Component {
public:
    // The held instance while it lives; otherwise the first loaded T (an error is logged
    // when there are several); otherwise a new object "(singleton) <type>" that survives
    // scene loads.
    static T& Instance() {
        std::lock_guard lock(Mutex());
        if (T* held = Held().Get()) return *held;
        Engine::SceneManager& scenes = Engine::SceneManager::Current();
        std::vector<T*> found = scenes.template FindObjectsOfType<T>(true);
        if (!found.empty()) {
            if (found.size() > 1) Detail::ReportSingletonDuplicates();
            Held() = found.front();
            return *found.front();
        }
        const std::string typeName = Detail::FullTypeName(typeid(T));
        Engine::GameObject& object = Engine::GameObject::Create("(singleton) " + typeName);
        T& made = object.AddComponent<T>();
        scenes.DontDestroyOnLoad(object);
        Held() = &made;
        Detail::ReportSingletonCreated(typeName, object);
        return made;
    }

protected:
    SingletonMono() = default;

private:
    static std::recursive_mutex& Mutex() {
        static std::recursive_mutex m;
        return m;
    }
    static Engine::Ref<T>& Held() {
        static Engine::Ref<T> instance;
        return instance;
    }
};

// The first object carrying it is kept across scene loads; a later one is destroyed when
// it is created.
class DontDestroyOnLoad final : public Engine::Component {
    ENGINE_TYPE(DontDestroyOnLoad, Engine::Component)

protected:
    void Awake() override;

private:
    static Engine::Ref<DontDestroyOnLoad>& Kept();
};

}  // namespace TK::GameBase

namespace TK {
using GameBase::DontDestroyOnLoad;
}
