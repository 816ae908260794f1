#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "framework/collections/Collections.h"
#include "framework/config/ConfigContainer.h"
#include "framework/pools/Pools.h"
#include "platform/di/Container.h"
#include "platform/di/Disposable.h"
#include "platform/reflection/Type.h"

namespace Brevant::Config::Helper {

// Every record of T and of its subclasses, sorted by id ascending: a snapshot claimed from a
// pool, walked in one scope and disposed at its end. Records never change at run time, so the
// snapshot stays true while it is held.
//
//   auto* seasons = factory.CreateConfigCollection<SeasonConfig>();
//   for (auto e = seasons->GetEnumerator(); e.MoveNext();) { const SeasonConfig* s = e.Current(); ... }
//   seasons->Dispose();
template <class T>
class ConfigCollection final : public TK::GameBase::ITKPooledObject, public Engine::IDisposable {
    ENGINE_TYPE(ConfigCollection)
public:
    void Construct(TK::GameBase::ConfigContainer& container) { configContainer = &container; }

    // Fills the snapshot; the factory asks for 16.
    void Prepare(int capacity) {
        if (configs) {
            configs->clear();
        } else {
            configs = TK::GameBase::ListPool<const T*>::Claim(capacity);
        }
        if (configContainer) configContainer->GetConfigs(*configs);
        std::sort(configs->begin(), configs->end(), [](const T* a, const T* b) { return a->Id < b->Id; });
    }

    TK::GameBase::ListFastEnumerator<const T*> GetEnumerator() const {
        return TK::GameBase::ListFastEnumerator<const T*>(*configs);
    }
    // The internal list itself: it goes back to its pool on Dispose, so do not keep it.
    const std::vector<const T*>& ToList() const { return *configs; }
    const T* operator[](int index) const { return configs->at(static_cast<std::size_t>(index)); }
    int Count() const { return configs ? static_cast<int>(configs->size()) : 0; }
    auto begin() const { return configs->cbegin(); }
    auto end() const { return configs->cend(); }

    // The list and the collection go back to their pools; neither may be used afterwards.
    void Dispose() override {
        configs.Release();
        ConfigCollection* self = this;
        TK::GameBase::ObjectPool<ConfigCollection>::Release(self);
    }
    void OnEnterPool() override {}  // the list is already back in its pool

private:
    TK::GameBase::ConfigContainer* configContainer = nullptr;
    TK::GameBase::PooledList<const T*> configs;
};

// Makes collections through the project container, which injects the config container.
class ConfigCollectionFactory {
    ENGINE_TYPE(ConfigCollectionFactory)
public:
    ConfigCollectionFactory() = default;
    virtual ~ConfigCollectionFactory() = default;
    explicit ConfigCollectionFactory(Engine::Container& c) : container(&c) {}
    void Construct(Engine::Container& c) { container = &c; }

    // The caller owns the collection and disposes it exactly once.
    template <class T>
    ConfigCollection<T>* CreateConfigCollection() const {
        ConfigCollection<T>* collection = TK::GameBase::ObjectPool<ConfigCollection<T>>::Claim();
        if (container) container->Inject(*collection);
        collection->Prepare(16);
        return collection;
    }

private:
    Engine::Container* container = nullptr;
};

}  // namespace Brevant::Config::Helper
