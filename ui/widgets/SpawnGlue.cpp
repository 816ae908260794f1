/*
 * Connects components to an Engine::SpawnPool by installing two hooks on it, one that makes a copy
 * and one that lets it go. The hooks are installed in Awake and run later, whenever the pool needs
 * a copy or gives one up. They capture an Engine::Ref instead of a plain pointer, because the pool
 * may outlive the component that installed them. SpawnHelper sits on the calling side: it only
 * asks a pool for copies and installs nothing.
 */
#include "ui/widgets/SpawnGlue.h"

#include <algorithm>

#include "framework/logging/TKLog.h"
#include "platform/di/Container.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/SceneManager.h"

ENGINE_REGISTER_TYPE(Brevant::UI::SpawnPoolInjector);
ENGINE_INJECTABLE(Brevant::UI::SpawnPoolInjector);
ENGINE_REGISTER_TYPE(Brevant::UI::SpawnPoolPreloader);
ENGINE_INJECTABLE(Brevant::UI::SpawnPoolPreloader);
ENGINE_REGISTER_TYPE(Brevant::UI::SpawnHelper);

namespace Brevant::UI {
namespace {

// A new active copy at the local position and rotation: through the container when there is one.
Engine::GameObject* NewCopy(Engine::Container* instantiator, const Engine::GameObject& prefab, Engine::Vector3 position,
                            Engine::Quaternion rotation) {
    Engine::GameObject* copy =
        instantiator ? instantiator->InstantiateTemplate(prefab) : Engine::Instantiate(prefab);
    if (!copy) return nullptr;
    // Placed before activation, so code that runs when the copy wakes already sees its final
    // position.
    copy->GetTransform().SetLocalPositionAndRotation(position, rotation);
    // The template may itself be inactive, so the copy is switched on explicitly.
    copy->SetActive(true);
    return copy;
}

}  // namespace

// ---- injector ----

void SpawnPoolInjector::Setup() {
    pool = Engine::Ref<Engine::SpawnPool>(GetGameObject().GetComponent<Engine::SpawnPool>());
    if (!pool.Get()) TK::TKLog::LogWarning("[SpawnPoolInjector]{0}上没有找到SpawnPool", GetGameObject().GetName());
}

void SpawnPoolInjector::Awake() {
    if (!pool.Get()) Setup();
    Engine::SpawnPool* target = pool.Get();
    if (!target) return;
    const Engine::Ref<SpawnPoolInjector> self(this);
    // The container is looked up at each spawn; once the injector is gone, the hook makes plain
    // copies.
    target->SetMakeHook([self](const Engine::GameObject& prefab, Engine::Vector3 position, Engine::Quaternion rotation) {
        SpawnPoolInjector* injector = self.Get();
        return NewCopy(injector ? injector->instantiator_ : nullptr, prefab, position, rotation);
    });
    target->SetDestroyHook([](Engine::GameObject& copy) { Engine::Destroy(copy); });
}

// ---- preloader ----

void SpawnPoolPreloader::Awake() {
    Engine::SpawnPool* target = pool.Get();
    if (!target) return;
    const Engine::Ref<SpawnPoolPreloader> self(this);
    target->SetMakeHook([self](const Engine::GameObject& prefab, Engine::Vector3 position, Engine::Quaternion rotation) {
        SpawnPoolPreloader* preloader = self.Get();
        // With the preloader gone, its prepared lists are gone too, so a plain copy is made.
        return preloader ? preloader->Make(prefab, position, rotation) : NewCopy(nullptr, prefab, position, rotation);
    });
    target->SetDestroyHook([self](Engine::GameObject& copy) {
        if (SpawnPoolPreloader* preloader = self.Get()) preloader->TakeBack(copy);
        else Engine::Destroy(copy);
    });
}

// With Preloaded [A, B], the first call gives B, the second A, and the third falls through to
// NewCopy.
Engine::GameObject* SpawnPoolPreloader::Make(const Engine::GameObject& prefab, Engine::Vector3 position,
                                             Engine::Quaternion rotation) {
    for (PreloadSetting& setting : settings) {
        // Templates match by address, and several settings may name the same one: an exhausted
        // setting passes the request on to the next.
        if (setting.Prefab.Get() != &prefab) continue;
        // Prepared copies destroyed meanwhile are dropped on the way.
        while (!setting.Preloaded.empty() && !setting.Preloaded.back().Get()) setting.Preloaded.pop_back();
        if (setting.Preloaded.empty()) continue;
        Engine::GameObject* copy = setting.Preloaded.back().Get();
        setting.Preloaded.pop_back();
        // TakeBack recognises a copy only by this entry; without it the copy would be destroyed
        // instead of reused.
        setting.Spawned.emplace_back(copy);
        copy->GetTransform().SetLocalPositionAndRotation(position, rotation);
        copy->SetActive(true);
        return copy;
    }
    // Not entered in any Spawned list, so TakeBack will destroy this copy.
    return NewCopy(instantiator_, prefab, position, rotation);
}

void SpawnPoolPreloader::TakeBack(Engine::GameObject& copy) {
    for (PreloadSetting& setting : settings) {
        const auto found = std::find_if(setting.Spawned.begin(), setting.Spawned.end(),
                                        [&copy](const Engine::Ref<Engine::GameObject>& r) { return r.Get() == &copy; });
        if (found == setting.Spawned.end()) continue;
        setting.Spawned.erase(found);
        copy.SetActive(false);
        // Without a PreloadedParent the copy stays where it is, inactive.
        if (Engine::Transform* parent = PreloadedParent.Get()) copy.GetTransform().SetParent(parent, false);
        setting.Preloaded.emplace_back(&copy);
        return;
    }
    Engine::Destroy(copy);
}

// ---- helper ----

Engine::GameObject* SpawnHelper::SpawnObject(const Engine::GameObject* from, Engine::Vector3 position,
                                             Engine::Quaternion rotation) {
    const Engine::GameObject* source = from ? from : prefab.Get();
    Engine::SpawnPool* target = pool.Get();
    if (!source || !target) {
        TK::TKLog::LogError("[SpawnHelper]{0}缺少模板或SpawnPool", GetGameObject().GetName());
        return nullptr;
    }
    Engine::Transform* under = parent.Get();
    Engine::GameObject* copy = target->Spawn(*source, position, rotation, under ? &under->GetGameObject() : nullptr);
    // A copy that is already a child of this parent would otherwise keep its old place among the
    // siblings.
    if (copy) copy->GetTransform().SetAsLastSibling();
    return copy;
}

void SpawnHelper::Clear() {
    if (Engine::SpawnPool* target = pool.Get()) target->DespawnAll();
}

}  // namespace Brevant::UI
