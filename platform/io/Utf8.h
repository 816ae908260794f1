#pragma once

#include <string>
#include <string_view>

namespace Engine {

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF. (Conversions
// live in platform/core/Utf16.h; this only answers whether a text can be trusted as UTF-8.)
bool IsValidUtf8(std::string_view text);

}  // namespace Engine
