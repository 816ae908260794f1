/*
 * Parses dotted version text into the fixed array that the defaulted comparison reads from left to
 * right.
 */
#include "config/DottedVersion.h"

#include <cstdint>
#include <limits>

namespace Brevant::Config {

std::optional<DottedVersion> DottedVersion::Parse(std::string_view text) {
    DottedVersion version;
    std::size_t count = 0;
    std::size_t pos = 0;
    while (true) {
        std::size_t end = text.find('.', pos);
        std::string_view part =
            text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        // The count is tested before the write below, so a fifth part is refused instead of
        // landing outside the array.
        if (part.empty() || count == version.parts_.size()) return std::nullopt;
        long long value = 0;
        for (char c : part) {
            if (c < '0' || c > '9') return std::nullopt;
            value = value * 10 + (c - '0');
            // Testing after each digit keeps value small enough that the next multiplication
            // cannot overflow.
            if (value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
        }
        version.parts_[count++] = value;
        if (end == std::string_view::npos) break;
        pos = end + 1;
    }
    if (count < 2) return std::nullopt;
    return version;
}

}  // namespace Brevant::Config
