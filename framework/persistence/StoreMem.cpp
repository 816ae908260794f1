/*
 * Every write goes to the map of its value type and raises the dirty flag, even when the stored
 * value stays the same. Getters hand back the caller's default for an absent key and store
 * nothing.
 */
#include "framework/persistence/StoreMem.h"

#include "framework/collections/Collections.h"

namespace TK {

void StoreMem::SetInt(const std::string& key, std::int32_t value) {
    _ints.Set(key, value);
    isDirty_ = true;
}

std::int32_t StoreMem::GetInt(const std::string& key, std::int32_t defaultValue) const {
    return _ints.GetValueOr(key, defaultValue);
}

std::int32_t StoreMem::AccumGetInt(const std::string& key, std::int32_t start, std::int32_t step) {
    // The start counts only while the key is absent. With 5 stored and step 2 the caller gets 5
    // and the map holds 7.
    const std::int32_t current = _ints.GetValueOr(key, start);
    _ints.Set(key, GameBase::WrapAdd(current, step));
    isDirty_ = true;
    return current;
}

void StoreMem::SetFloat(const std::string& key, float value) {
    _floats.Set(key, value);
    isDirty_ = true;
}

float StoreMem::GetFloat(const std::string& key, float defaultValue) const {
    return _floats.GetValueOr(key, defaultValue);
}

void StoreMem::SetString(const std::string& key, const std::string& value) {
    if (value.empty()) {
        // Empty texts are never stored, so an empty text and an absent key look the same to
        // HasString and GetString.
        _strings.Remove(key);
    } else {
        _strings.Set(key, value);
    }
    isDirty_ = true;
}

std::string StoreMem::GetString(const std::string& key, const std::string& defaultValue) const {
    const std::string* found = _strings.Find(key);
    return found ? *found : defaultValue;
}

void StoreMem::SetBool(const std::string& key, bool value) {
    _bools.Set(key, value);
    isDirty_ = true;
}

bool StoreMem::GetBool(const std::string& key, bool defaultValue) const {
    return _bools.GetValueOr(key, defaultValue);
}

// Empties all four maps but keeps the unique id.
void StoreMem::ClearAll() {
    _ints.Clear();
    _bools.Clear();
    _strings.Clear();
    _floats.Clear();
    isDirty_ = true;
}

}  // namespace TK
