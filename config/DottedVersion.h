#pragma once

#include <array>
#include <compare>
#include <optional>
#include <string_view>

namespace Brevant::Config {

// A version number of two to four dotted non-negative integer parts ("1.2", "1.0.3.7").
// A part that is not given counts as lower than 0, so 1.2 is older than 1.2.0.
class DottedVersion {
public:
    // Nothing for any other text (one part, five parts, signs, blanks, empty parts, overflow).
    static std::optional<DottedVersion> Parse(std::string_view text);

    std::strong_ordering operator<=>(const DottedVersion&) const = default;
    bool operator==(const DottedVersion&) const = default;

private:
    std::array<long long, 4> parts_{-1, -1, -1, -1};
};

}  // namespace Brevant::Config
