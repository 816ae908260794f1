#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/config/BaseConfig.h"
#include "platform/core/Random.h"

namespace Brevant::Config {

// A count range x (inclusive) to y (exclusive) with its weight.
struct RangeWeight {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t Weight = 0;
    // "[(x, y) / weight]"
    std::string ToString() const;
};

// A target whose granted count is drawn from weighted ranges.
struct CountingItemWithWeight {
    const TK::GameBase::BaseConfig* Target = nullptr;
    std::vector<RangeWeight> Weights;

    // Draws a new count at every call: 0 without weights; an empty range gives its x; a total
    // weight of zero or less picks an entry uniformly.
    std::int32_t Num(Engine::Random& random = Engine::Random::Global()) const;
    std::string ToString() const;
};

}  // namespace Brevant::Config
