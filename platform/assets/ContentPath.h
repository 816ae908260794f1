#pragma once

#include <filesystem>
#include <string_view>

#include "platform/core/Result.h"

namespace Engine {

// Checks a path written in content (a catalogue file entry, a resource path from rich
// text) before any file is touched: relative, '/'-separated, no "." or ".." segment, no
// empty segment, no backslash, no ':' (URL schemes and drive letters), no control
// characters. The error says which rule the text broke.
Status CheckContentPath(std::string_view relative);

// `root` joined with a checked `relative` path; also refused when the result leaves the
// root through a symbolic link. The result need not exist.
Result<std::filesystem::path> ResolveContentPath(const std::filesystem::path& root,
                                                 std::string_view relative);

}  // namespace Engine
