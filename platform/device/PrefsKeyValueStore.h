#pragma once

#include <string>
#include <string_view>

#include "platform/device/IKeyValueStore.h"

namespace Engine {

class Prefs;

// The engine's preferences seen through IKeyValueStore. The preferences must outlive it.
class PrefsKeyValueStore final : public IKeyValueStore {
public:
    explicit PrefsKeyValueStore(Prefs& prefs) : prefs_(prefs) {}

    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    void SetString(std::string_view key, std::string_view value) override;
    int GetInt(std::string_view key, int defaultValue = 0) const override;
    void SetInt(std::string_view key, int value) override;
    bool Has(std::string_view key) const override;
    void Delete(std::string_view key) override;
    Status Save() override;

private:
    Prefs& prefs_;
};

}  // namespace Engine
