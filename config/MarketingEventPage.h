#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Brevant::Config {

// The event page file of a marketing event: {"Description": "..."}. The text replaces the
// record's own description; any failure (empty, not JSON, no string "Description") gives
// nothing, silently, and the record's text stays.
std::optional<std::string> ReadEventPageDescription(std::string_view json);

}  // namespace Brevant::Config
