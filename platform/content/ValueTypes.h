#pragma once

// Descriptions of the engine's small value types, so that components and records can
// hold them as authored fields (and saves can store them). Include this header in any
// file that describes a field of one of these types. The math types (vectors, colours,
// quaternions, rects) are described by the UI module (platform/reflection/MathDescriptions.h),
// included here.
//
// Authored forms (templates and scenes; every field form is listed in ContentValueReader.h):
//   Vector2/3/4   [x, y(, z, w)] or {"x": .., "y": ..}
//   Color         "#RRGGBB", "#RRGGBBAA", [r, g, b(, a)] in 0..1, or {"r": .., ...}
//   Color32       "#RRGGBB", "#RRGGBBAA", [r, g, b(, a)] in 0..255, or {"r": .., ...}
//   FloatRange    [min, max] or {"min": .., "max": ..}; IntRange the same with integers

#include <cstdint>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/reflection/MathDescriptions.h"
#include "platform/reflection/ObjectType.h"
#include "platform/reflection/Type.h"

namespace Engine {

// An authored interval, both ends included (random spreads, durations).
struct FloatRange {
    float min = 0;
    float max = 0;
    constexpr bool operator==(const FloatRange&) const = default;
    constexpr bool Contains(float v) const { return v >= min && v <= max; }
};

struct IntRange {
    std::int32_t min = 0;
    std::int32_t max = 0;
    constexpr bool operator==(const IntRange&) const = default;
    constexpr bool Contains(std::int32_t v) const { return v >= min && v <= max; }
};

}  // namespace Engine

template <>
struct Engine::TypeDescription<Engine::FloatRange> {
    static constexpr std::string_view Name = "FloatRange";
    using Bases = Engine::TypeList<>;
    static void Describe(TypeBuilder<Engine::FloatRange>& t) {
        t.Field("min", &FloatRange::min).Field("max", &FloatRange::max);
    }
};

template <>
struct Engine::TypeDescription<Engine::IntRange> {
    static constexpr std::string_view Name = "IntRange";
    using Bases = Engine::TypeList<>;
    static void Describe(TypeBuilder<Engine::IntRange>& t) {
        t.Field("min", &IntRange::min).Field("max", &IntRange::max);
    }
};
