#pragma once

#include <cstdint>
#include <string>

#include "framework/config/BaseConfig.h"
#include "framework/config/IConfigGetter.h"
#include "platform/reflection/Type.h"

namespace Brevant::Configs::Helpers {

// The static config getter for references that cannot be injected (holders inside records).
// The game scene sets it when it starts; before that ConfigHolder::Get logs an error and
// answers null.
class Global {
public:
    static TK::Interface::IConfigGetter* ConfigGetter;
};

// A record reference kept as an item id and resolved on every call through Global (no cache).
// Authored as the id itself (`"MasterSchedule": 109001001`) or as {"ItemId": ...}.
class ConfigHolder {
    ENGINE_TYPE(ConfigHolder)
public:
    virtual ~ConfigHolder() = default;
    ConfigHolder() = default;
    explicit ConfigHolder(std::int32_t itemId) : ItemId(itemId) {}
    // The record must be present.
    ConfigHolder(const TK::GameBase::BaseConfig& config) : ItemId(config.Id) {}  // NOLINT: implicit by design

    std::int32_t ItemId = 0;  // 0 = none

    // Null for 0, for an id without record, and (with an error logged) before Global is set.
    const TK::GameBase::BaseConfig* Get() const;
    template <class T>
    const T* Get() const {
        return dynamic_cast<const T*>(Get());
    }

    // Says nothing about whether the record exists.
    bool IsValid() const { return ItemId != 0; }
    std::int32_t Id() const { return ItemId; }
    // The record's name, or "Null".
    std::string Name() const;
    // The record's "[Id/Name]", or "Null".
    std::string ShortDesc() const;
    std::string ToString() const { return ShortDesc(); }

    void Set(const TK::GameBase::BaseConfig* config) { ItemId = config ? config->Id : 0; }
    void Set(std::int32_t itemId) { ItemId = itemId; }
    void Reset() { ItemId = 0; }

    // The comparer: the same object, or both present with the same class and the same id.
    static bool Equals(const ConfigHolder* a, const ConfigHolder* b);
    static std::int32_t GetHashCode(const ConfigHolder& h) { return h.ItemId; }

    static void DescribeType(Engine::TypeBuilder<ConfigHolder>& t) { t.Field("ItemId", &ConfigHolder::ItemId); }
};

// Comparer object for containers keyed by holders.
struct ConfigHolderComparer {
    bool operator()(const ConfigHolder& a, const ConfigHolder& b) const { return ConfigHolder::Equals(&a, &b); }
    std::size_t operator()(const ConfigHolder& h) const { return static_cast<std::size_t>(h.ItemId); }
};

}  // namespace Brevant::Configs::Helpers
