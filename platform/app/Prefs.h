#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "platform/core/Result.h"

namespace Engine {

// The engine's key-value preferences (user settings, session values): ints,
// floats and strings under string keys, kept in one JSON file ("prefs.json" in
// the persistent data folder for the shared store). A key holds one type; setting
// it with another type replaces it; reading it as another type gives the default.
//
// Changes live in memory until Save, which writes atomically. A damaged file is
// logged as an error and moved aside (never deleted) to "prefs.json.damaged" (then
// ".damaged.1", ...), and the store starts empty.
// File: {"version":1,"entries":{"key":{"int":5}}}, one member per key naming its type
// ("int", "float" or "string").
// Main thread only.
class Prefs {
public:
    enum class LoadResult { Loaded, Missing, Damaged };

    explicit Prefs(std::filesystem::path file);
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    // The store in the persistent data folder, opened on first use.
    static Prefs& Shared();
    // Saves the shared store if it was opened and changed (the application does it at quit).
    static void SaveSharedIfOpen();
    // Forgets the shared store without saving (tests that change the data folder).
    static void CloseShared();

    static constexpr const char* kFileName = "prefs.json";

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    // Stored as int 1/0; any non-zero int reads as true.
    bool GetBool(std::string_view key, bool defaultValue = false) const;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void SetBool(std::string_view key, bool value) { SetInt(key, value ? 1 : 0); }

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the store if it changed since the last load or save. On failure (also
    // logged) the values stay in memory for a later save.
    Status Save();
    bool HasUnsavedChanges() const { return dirty_; }

    LoadResult GetLoadResult() const { return loadResult_; }
    const std::filesystem::path& File() const { return file_; }
    // Where a damaged file was moved; empty when none was.
    const std::filesystem::path& DamagedFileCopy() const { return damagedCopy_; }

private:
    using Value = std::variant<int, float, std::string>;

    void Load();
    void SetValue(std::string_view key, Value value);
    const Value* FindValue(std::string_view key) const;

    std::filesystem::path file_;
    std::filesystem::path damagedCopy_;
    std::map<std::string, Value, std::less<>> values_;
    LoadResult loadResult_ = LoadResult::Missing;
    bool dirty_ = false;
    bool saveBlocked_ = false;  // a damaged file could not be moved aside: never overwrite it
};

}  // namespace Engine
