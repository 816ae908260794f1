/*
 * Keeps int and string values in a map, where a set replaces the old value whatever its type,
 * while Save writes nothing and only counts or fails.
 */
#include "platform/device/MemoryKeyValueStore.h"

namespace Engine {

std::string MemoryKeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(defaultValue);
    // A key set with SetInt(k, 5) holds no string, so it reads as the default and not as "5".
    if (const auto* text = std::get_if<std::string>(&it->second)) return *text;
    return std::string(defaultValue);
}

void MemoryKeyValueStore::SetString(std::string_view key, std::string_view value) {
    values_.insert_or_assign(std::string(key), std::string(value));
}

int MemoryKeyValueStore::GetInt(std::string_view key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (const auto* number = std::get_if<int>(&it->second)) return *number;
    return defaultValue;
}

void MemoryKeyValueStore::SetInt(std::string_view key, int value) {
    values_.insert_or_assign(std::string(key), value);
}

bool MemoryKeyValueStore::Has(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void MemoryKeyValueStore::Delete(std::string_view key) {
    if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
}

Status MemoryKeyValueStore::Save() {
    // A refused save is not counted, and the values stay as they are.
    if (failSaves_) return Error("the key-value store refused to save (simulated failure)");
    ++saveCount_;
    return {};
}

}  // namespace Engine
