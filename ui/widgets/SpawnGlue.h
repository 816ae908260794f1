#pragma once

// The game's glue around the platform's spawn pool: copies made through the container
// (SpawnPoolInjector) or taken from copies prepared in the template (SpawnPoolPreloader), and
// a component that spawns a typed component (SpawnHelper).

#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/spawn/SpawnPool.h"

namespace Engine {
class Container;
}

namespace Brevant::UI {

// Copies of `pool` are made by the injecting container (so they are injected before they wake)
// or, without one, plainly copied; they start at the position and rotation asked for, active.
// Letting one go destroys it. An unset pool is the one on the same object (a warning when there
// is none); the hooks are installed when the component is created.
class SpawnPoolInjector : public Engine::Component {
    ENGINE_TYPE(SpawnPoolInjector, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<SpawnPoolInjector>& t) { t.Field("pool", &SpawnPoolInjector::pool); }
    void Construct(Engine::Container& container) { instantiator_ = &container; }

    Engine::Ref<Engine::SpawnPool> pool;

    // Takes the pool on the same object.
    void Setup();

protected:
    void Awake() override;

private:
    Engine::Container* instantiator_ = nullptr;
};

// Copies prepared in the template, handed out before any new one is made: for a template, the
// first setting that serves it and still has a prepared copy gives its last one; taken back, a
// copy a setting handed out returns to that setting's prepared list (and waits, inactive, under
// PreloadedParent), so it is the next one handed out. A copy no setting handed out is destroyed.
// New copies are made by the injecting container as the injector makes them. Amount and
// PreloadedParent only serve the preparation of the copies in the template.
class SpawnPoolPreloader : public Engine::Component {
    ENGINE_TYPE(SpawnPoolPreloader, Engine::Component)
public:
    struct PreloadSetting {
        ENGINE_STRUCT(PreloadSetting)
        Engine::Ref<Engine::GameObject> Prefab;
        std::int32_t Amount = 1;
        std::vector<Engine::Ref<Engine::GameObject>> Preloaded;
        std::vector<Engine::Ref<Engine::GameObject>> Spawned;
        static void DescribeType(Engine::TypeBuilder<PreloadSetting>& t) {
            t.Field("Prefab", &PreloadSetting::Prefab)
                .Field("Amount", &PreloadSetting::Amount)
                .Field("Preloaded", &PreloadSetting::Preloaded)
                .Field("Spawned", &PreloadSetting::Spawned);
        }
    };

    static void DescribeType(Engine::TypeBuilder<SpawnPoolPreloader>& t) {
        t.Field("settings", &SpawnPoolPreloader::settings)
            .Field("pool", &SpawnPoolPreloader::pool)
            .Field("PreloadedParent", &SpawnPoolPreloader::PreloadedParent);
    }
    void Construct(Engine::Container& container) { instantiator_ = &container; }

    std::vector<PreloadSetting> settings;
    Engine::Ref<Engine::SpawnPool> pool;
    Engine::Ref<Engine::Transform> PreloadedParent;

protected:
    void Awake() override;

private:
    Engine::GameObject* Make(const Engine::GameObject& prefab, Engine::Vector3 position, Engine::Quaternion rotation);
    void TakeBack(Engine::GameObject& copy);

    Engine::Container* instantiator_ = nullptr;
};

// Spawns copies of a template from `pool` under `parent`, each made the last child.
class SpawnHelper : public Engine::Component {
    ENGINE_TYPE(SpawnHelper, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<SpawnHelper>& t) {
        t.Field("parent", &SpawnHelper::parent).Field("prefab", &SpawnHelper::prefab).Field("pool", &SpawnHelper::pool);
    }

    Engine::Ref<Engine::Transform> parent;
    Engine::Ref<Engine::GameObject> prefab;  // the default template
    Engine::Ref<Engine::SpawnPool> pool;

    // A copy of `from` (null: the default template) at the local position and rotation; its T,
    // or null when the copy could not be made or has no T.
    template <class T>
    T* Spawn(const Engine::GameObject* from = nullptr, Engine::Vector3 position = {},
             Engine::Quaternion rotation = Engine::Quaternion::Identity()) {
        Engine::GameObject* copy = SpawnObject(from, position, rotation);
        return copy ? copy->GetComponent<T>() : nullptr;
    }
    Engine::GameObject* SpawnObject(const Engine::GameObject* from, Engine::Vector3 position, Engine::Quaternion rotation);
    // Takes every copy back into the pool.
    void Clear();
};

}  // namespace Brevant::UI
