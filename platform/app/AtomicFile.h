#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/io/Result.h"

namespace Engine {

// Replaces `path` with `contents` so that a crash leaves either the old or the
// new file, never a torn one: temp file beside it, fsync, rename, fsync of the folder.
// Creates missing parent folders. On failure the old file is untouched.
Status WriteFileAtomically(const std::filesystem::path& path, std::string_view contents);

// The whole file, or why it could not be read.
Result<std::string> ReadWholeFile(const std::filesystem::path& path);

}  // namespace Engine
