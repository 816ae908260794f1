#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "definitions/content/ConfigRef.h"
#include "framework/config/BaseConfig.h"
#include "platform/core/Random.h"
#include "platform/reflection/Type.h"

namespace Brevant::Config {

// A count range x (inclusive) to y (exclusive) with its weight, authored as
// {"Range": {"x": 1, "y": 3}, "Weight": 5}.
struct RangeWeight {
    ENGINE_STRUCT(RangeWeight)
    struct Pair {
        ENGINE_STRUCT(Pair)
        std::int32_t x = 0;
        std::int32_t y = 0;
        static void DescribeType(Engine::TypeBuilder<Pair>& t) {
            t.Field("x", &Pair::x).Field("y", &Pair::y);
        }
    };
    Pair Range;
    std::int32_t Weight = 0;
    // "[(x, y) / weight]"
    std::string ToString() const;
    static void DescribeType(Engine::TypeBuilder<RangeWeight>& t) {
        t.Field("Range", &RangeWeight::Range).Field("Weight", &RangeWeight::Weight);
    }
};

// A target whose granted count is drawn from weighted ranges, authored as
// {"Target": 108001002, "Weights": [...]}.
struct CountingItemWithWeight {
    ENGINE_STRUCT(CountingItemWithWeight)
    Content::ConfigRef<TK::GameBase::BaseConfig> Target;
    std::vector<RangeWeight> Weights;

    // Draws a new count at every call: 0 without weights; an empty range gives its x; a total
    // weight of zero or less picks an entry uniformly.
    std::int32_t Num(Engine::Random& random = Engine::Random::Global()) const;
    std::string ToString() const;
    static void DescribeType(Engine::TypeBuilder<CountingItemWithWeight>& t) {
        t.Field("Target", &CountingItemWithWeight::Target).Field("Weights", &CountingItemWithWeight::Weights);
    }
};

}  // namespace Brevant::Config
