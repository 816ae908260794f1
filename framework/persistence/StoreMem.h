/*
 * Declares a key-value storage interface and its in-memory implementation. Each value type has its
 * own map, and every change to a map raises a dirty flag that stays up until a caller lowers it
 * through SetIsDirty. The four maps are described to the reflection, while the unique id and the
 * flag are plain runtime members.
 */
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/OrderedMap.h"
#include "platform/reflection/Type.h"

namespace TK::Interface {

// Access by key and value type. Getters take the default to return for an absent key, so a caller
// who must tell a stored value from a default needs a separate query such as HasString.
class IStorage {
    ENGINE_TYPE(IStorage)
    virtual ~IStorage() = default;
    virtual void SetInt(const std::string& key, std::int32_t value) = 0;
    virtual std::int32_t GetInt(const std::string& key, std::int32_t defaultValue) const = 0;
    // Returns the stored value (or `start`) and stores it plus `step`.
    virtual std::int32_t AccumGetInt(const std::string& key, std::int32_t start, std::int32_t step) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual float GetFloat(const std::string& key, float defaultValue) const = 0;
    // An empty text removes the key.
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue) const = 0;
    // Texts are the one type with a presence check at this level; StoreMem adds HasBool on the
    // concrete class.
    virtual bool HasString(const std::string& key) const = 0;
    virtual void SetBool(const std::string& key, bool value) = 0;
    virtual bool GetBool(const std::string& key, bool defaultValue) const = 0;
    virtual const std::string& UniqueId() const = 0;
    virtual void SetUniqueId(const std::string& id) = 0;
    virtual bool IsDirty() const = 0;
    // Lets the owner lower the flag, for instance after the contents have been stored.
    virtual void SetIsDirty(bool dirty) = 0;
    virtual void ClearAll() = 0;
};

}  // namespace TK::Interface

namespace TK {

// In-memory key-value store: four separate maps, so one key may hold an int and a text at once.
class StoreMem final : public Interface::IStorage {
    ENGINE_TYPE(StoreMem, Interface::IStorage)
    void SetInt(const std::string& key, std::int32_t value) override;
    std::int32_t GetInt(const std::string& key, std::int32_t defaultValue) const override;
    std::int32_t AccumGetInt(const std::string& key, std::int32_t start, std::int32_t step) override;
    void SetFloat(const std::string& key, float value) override;
    float GetFloat(const std::string& key, float defaultValue) const override;
    void SetString(const std::string& key, const std::string& value) override;
    std::string GetString(const std::string& key, const std::string& defaultValue) const override;
    bool HasString(const std::string& key) const override { return _strings.ContainsKey(key); }
    void SetBool(const std::string& key, bool value) override;
    bool GetBool(const std::string& key, bool defaultValue) const override;
    // Tells a stored false from an absent key, which GetBool with a false default cannot.
    bool HasBool(const std::string& key) const { return _bools.ContainsKey(key); }
    const std::string& UniqueId() const override { return uniqueId_; }
    // Leaves the dirty flag alone, unlike the value setters.
    void SetUniqueId(const std::string& id) override { uniqueId_ = id; }
    bool IsDirty() const override { return isDirty_; }
    void SetIsDirty(bool dirty) override { isDirty_ = dirty; }
    void ClearAll() override;

    // Names the fields that reflection sees. A map added to the class has to be added here too, or
    // it stays invisible to code that walks the fields.
    static void DescribeType(Engine::TypeBuilder<StoreMem>& t) {
        t.Field("_ints", &StoreMem::_ints)
            .Field("_bools", &StoreMem::_bools)
            .Field("_strings", &StoreMem::_strings)
            .Field("_floats", &StoreMem::_floats);
    }

private:
    Engine::OrderedMap<std::string, std::int32_t> _ints;
    Engine::OrderedMap<std::string, bool> _bools;
    Engine::OrderedMap<std::string, std::string> _strings;
    Engine::OrderedMap<std::string, float> _floats;
    std::string uniqueId_;
    // Starts lowered: a new store is empty and counts as unchanged until the first write or
    // ClearAll.
    bool isDirty_ = false;
};

}  // namespace TK
