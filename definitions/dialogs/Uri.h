#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Brevant::Defined {

// An absolute link as the app launcher reads it ("vornchat://timeline", "memoir://liweiya",
// "shop://"): scheme and host in lower case (both are case-insensitive), the rest as written.
struct Uri {
    std::string original;
    std::string scheme;
    std::string host;
    std::string path;   // with its leading "/", or empty
    std::string query;  // without the "?"
    std::string fragment;

    // None for a text that is not an absolute URI: empty, no scheme, a scheme that does not
    // start with a letter or holds other than letters, digits, "+", "-" and ".", spaces or
    // control characters anywhere.
    static std::optional<Uri> Parse(std::string_view text);
};

}  // namespace Brevant::Defined
