#include "platform/device/PrefsKeyValueStore.h"

#include "platform/app/Prefs.h"

namespace Engine {

std::string PrefsKeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    return prefs_.GetString(key, defaultValue);
}

void PrefsKeyValueStore::SetString(std::string_view key, std::string_view value) {
    prefs_.SetString(key, value);
}

int PrefsKeyValueStore::GetInt(std::string_view key, int defaultValue) const {
    return prefs_.GetInt(key, defaultValue);
}

void PrefsKeyValueStore::SetInt(std::string_view key, int value) {
    prefs_.SetInt(key, value);
}

bool PrefsKeyValueStore::Has(std::string_view key) const {
    return prefs_.HasKey(key);
}

void PrefsKeyValueStore::Delete(std::string_view key) {
    prefs_.DeleteKey(key);
}

Status PrefsKeyValueStore::Save() {
    return prefs_.Save();
}

}  // namespace Engine
