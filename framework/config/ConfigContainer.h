#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/collections/Collections.h"
#include "framework/collections/SerializableDictionary.h"
#include "framework/config/BaseConfig.h"
#include "framework/config/IConfigGetter.h"
#include "platform/reflection/Type.h"

namespace TK::GameBase {

// Every config record of the game: looked up by id through configMap, and by class
// through a grouping built once. Records never change at run time, so lookups take no lock.
class ConfigContainer {
public:
    // Id to record; the container owns the records it maps.
    class BaseConfigMap : public TK::DataStructures::SerializableDictionary<std::int32_t, const BaseConfig*> {};

    ConfigContainer() = default;
    ConfigContainer(const ConfigContainer&) = delete;
    ConfigContainer& operator=(const ConfigContainer&) = delete;

    // Content loading: takes the record. A null record or an id already present is refused
    // (error logged, false), so ids stay unique.
    bool AddConfig(std::unique_ptr<BaseConfig> config);

    // Groups the records of configMap by their exact class, in map order.
    void Initialize();
    bool HasInitialized() const { return hasInitialized; }

    const BaseConfig* GetBaseConfig(std::int32_t id) const;
    template <class T>
    const T* GetConfig(std::int32_t id) const {
        return dynamic_cast<const T*>(GetBaseConfig(id));
    }
    // Appends every record whose class is T or derives from it, group by group, without
    // emptying `list` first (builds the grouping on first use).
    template <class T>
    void GetConfigs(std::vector<const T*>& list) {
        if (!hasInitialized) Initialize();
        const Engine::TypeInfo& wanted = Engine::TypeOf<T>();
        for (const auto& [type, records] : typeGroupedConfigs) {
            if (!type->IsA(wanted)) continue;
            for (const BaseConfig* record : records) list.push_back(dynamic_cast<const T*>(record));
        }
    }

    const BaseConfigMap& ConfigMap() const { return configMap; }

private:
    DataStructures::OneToListDictionary<const Engine::TypeInfo*, const BaseConfig*> typeGroupedConfigs;
    BaseConfigMap configMap;
    bool hasInitialized = false;
    std::vector<std::unique_ptr<BaseConfig>> records_;
};

class ConfigGetter final : public TK::Interface::IConfigGetter {
    ENGINE_TYPE(ConfigGetter, TK::Interface::IConfigGetter)
    ConfigGetter() = default;
    explicit ConfigGetter(const ConfigContainer& container) : container_(&container) {}
    void Construct(ConfigContainer& container) { container_ = &container; }

    const BaseConfig* GetBaseConfig(std::int32_t itemId) const override {
        return container_ ? container_->GetBaseConfig(itemId) : nullptr;
    }

private:
    const ConfigContainer* container_ = nullptr;
};

}  // namespace TK::GameBase
