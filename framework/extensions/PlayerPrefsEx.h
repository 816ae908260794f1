#pragma once

#include <string>
#include <string_view>

#include "platform/app/Prefs.h"

namespace TK::Extensions {

// Typed reads over the engine's key-value preferences (the shared store unless one is
// given). A flag is stored as 1 or 0; any other stored integer reads as false.
struct PlayerPrefsEx {
    static bool GetBool(std::string_view key, bool defaultValue,
                        const Engine::Prefs& prefs = Engine::Prefs::Shared()) {
        return prefs.HasKey(key) ? prefs.GetInt(key) == 1 : defaultValue;
    }
    static void SetBool(std::string_view key, bool value, Engine::Prefs& prefs = Engine::Prefs::Shared()) {
        prefs.SetInt(key, value ? 1 : 0);
    }
    static int GetInt(std::string_view key, int fallback,
                      const Engine::Prefs& prefs = Engine::Prefs::Shared()) {
        return prefs.HasKey(key) ? prefs.GetInt(key, fallback) : fallback;
    }
    static float GetFloat(std::string_view key, float fallback,
                          const Engine::Prefs& prefs = Engine::Prefs::Shared()) {
        return prefs.HasKey(key) ? prefs.GetFloat(key, fallback) : fallback;
    }
    static std::string GetString(std::string_view key, std::string_view fallback,
                                 const Engine::Prefs& prefs = Engine::Prefs::Shared()) {
        return prefs.HasKey(key) ? prefs.GetString(key, fallback) : std::string(fallback);
    }
    // Returns the stored integer (or `start`) and stores it plus `step`.
    static int AccumGetInt(std::string_view key, int start, int step,
                           Engine::Prefs& prefs = Engine::Prefs::Shared());
};

}  // namespace TK::Extensions
