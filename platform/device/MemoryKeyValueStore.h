#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "platform/device/IKeyValueStore.h"

namespace Engine {

// A key-value store kept in memory only (tests, tools). A key holds one type; reading
// it as the other type gives the default, like the preferences.
class MemoryKeyValueStore final : public IKeyValueStore {
public:
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    void SetString(std::string_view key, std::string_view value) override;
    int GetInt(std::string_view key, int defaultValue = 0) const override;
    void SetInt(std::string_view key, int value) override;
    bool Has(std::string_view key) const override;
    void Delete(std::string_view key) override;
    Status Save() override;

    int SaveCount() const { return saveCount_; }
    // Makes the next saves fail (tests of failure paths).
    void SetFailSaves(bool fail) { failSaves_ = fail; }

private:
    std::map<std::string, std::variant<int, std::string>, std::less<>> values_;
    int saveCount_ = 0;
    bool failSaves_ = false;
};

}  // namespace Engine
