/*
 * Returns the id kept in a key-value store, or makes, stores and saves a new one when the stored
 * text does not pass IsWellFormed.
 */
#include "platform/device/DeviceId.h"

#include <array>
#include <cstdint>
#include <random>

#include <openssl/rand.h>

#include "platform/app/Prefs.h"
#include "platform/core/EngineLog.h"
#include "platform/device/IKeyValueStore.h"
#include "platform/device/PrefsKeyValueStore.h"

namespace Engine {

namespace {

std::string NewId() {
    std::array<std::uint8_t, 16> bytes{};
    // RAND_bytes returns 1 on success; any other result leads to the fallback, which keeps the low
    // 8 bits of each number drawn.
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        std::random_device device;  // the system's entropy as well, through another door
        for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(device());
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    id.reserve(32);
    for (std::uint8_t b : bytes) {
        // The high half of the byte goes first: 0xAF becomes "af", and 16 bytes give the 32 digits
        // that IsWellFormed asks for.
        id += kHex[b >> 4];
        id += kHex[b & 15];
    }
    return id;
}

}  // namespace

bool DeviceId::IsWellFormed(std::string_view id) {
    if (id.size() != 32) return false;
    for (char c : id) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

std::string DeviceId::Get(IKeyValueStore& store) {
    std::string id = store.GetString(kPrefsKey, {});
    if (IsWellFormed(id)) return id;
    if (store.Has(kPrefsKey)) LogWarning("[DeviceId]The stored device id is malformed; a new one is made.");
    id = NewId();
    // Stored before saving, so a failed save still leaves the same id for the next call.
    store.SetString(kPrefsKey, id);
    Status saved = store.Save();
    if (!saved)
        LogWarning("[DeviceId]The new device id could not be saved yet: " + std::string(saved.ErrorText()));
    return id;
}

std::string DeviceId::Get() {
    PrefsKeyValueStore store(Prefs::Shared());
    return Get(store);
}

}  // namespace Engine
