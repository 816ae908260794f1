#pragma once

#include <string>
#include <string_view>

#include "platform/core/Result.h"

namespace Engine {

// The few preference operations the device layer needs, so that it does not depend
// on how preferences are kept. Main thread only.
class IKeyValueStore {
public:
    virtual ~IKeyValueStore() = default;

    virtual std::string GetString(std::string_view key, std::string_view defaultValue) const = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual int GetInt(std::string_view key, int defaultValue) const = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual bool Has(std::string_view key) const = 0;
    virtual void Delete(std::string_view key) = 0;
    // Makes the changes durable.
    virtual Status Save() = 0;
};

}  // namespace Engine
