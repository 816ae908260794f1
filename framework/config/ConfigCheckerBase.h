#pragma once

#include <cstdint>

namespace TK::GameBase {

// Item ids are nine digits MMMmmmnnn: major type, minor type, index. Whole-number
// arithmetic (truncating toward zero for the negative numbers no caller passes).
struct ConfigCheckerBase {
    static constexpr std::int32_t MajorType(std::int32_t itemId) { return itemId / 1'000'000; }
    static constexpr std::int32_t MinorType(std::int32_t itemId) { return (itemId % 1'000'000) / 1'000; }
    static constexpr std::int32_t TypeId(std::int32_t itemId) { return itemId / 1'000; }
    static constexpr std::int32_t TypeIndex(std::int32_t itemId) { return itemId % 1'000; }
    static constexpr bool IsMajorType(std::int32_t itemId, std::int32_t type) {
        return MajorType(itemId) == type;
    }
    // Looks at the minor type only; the family predicates combine both tests.
    static constexpr bool IsMinorType(std::int32_t itemId, std::int32_t type) {
        return MinorType(itemId) == type;
    }
};

}  // namespace TK::GameBase
