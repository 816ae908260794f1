#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

// Replaces `path` with `contents` so that a crash leaves either the old or the
// new file, never a torn one: temp file beside it, fsync, rename, fsync of the folder.
// Creates missing parent folders. On failure returns false with `error` set; the
// old file is untouched.
[[nodiscard]] bool WriteFileAtomically(const std::filesystem::path& path, std::string_view contents,
                                       std::string* error = nullptr);

// Reads a whole file. False with `error` set when it cannot be opened or read.
[[nodiscard]] bool ReadWholeFile(const std::filesystem::path& path, std::string& out, std::string* error = nullptr);

}  // namespace Engine
