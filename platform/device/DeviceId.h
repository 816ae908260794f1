#pragma once

#include <string>
#include <string_view>

namespace Engine {

class IKeyValueStore;

// The install's own identifier, standing in for the device's unique identifier: 32
// lower-case hex digits from the system's random source, made on first use and kept in
// the preferences. It names this install, never the machine (no hardware or machine id
// is read), and it is stable across restarts for as long as the preferences are.
class DeviceId {
public:
    static constexpr const char* kPrefsKey = "Engine.DeviceUniqueIdentifier";

    // The stored id; a missing or malformed one is replaced by a new id, saved at once
    // (a failed save is logged; the id stays in the store for its next save).
    static std::string Get(IKeyValueStore& store);
    // The same over the shared preferences.
    static std::string Get();

    static bool IsWellFormed(std::string_view id);
};

}  // namespace Engine
