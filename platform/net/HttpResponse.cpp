/*
 * Finds a reply header by a linear scan that ignores letter case.
 */
#include "platform/net/HttpResponse.h"

#include <algorithm>
#include <cctype>

namespace Engine {

const std::string* HttpResponse::FindHeader(std::string_view name) const {
    for (const auto& [key, value] : Headers) {
        // The size test must come first: std::equal takes no end for name and would read past a
        // shorter one.
        const bool same =
            key.size() == name.size() && std::equal(key.begin(), key.end(), name.begin(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) ==
                       std::tolower(static_cast<unsigned char>(b));
            });
        // Points into Headers, so changing that list can invalidate it.
        if (same) return &value;
    }
    return nullptr;
}

}  // namespace Engine
