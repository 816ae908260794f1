#pragma once

// Crash-safe whole-file writes. The bytes go to a temporary file in the same folder,
// are flushed to the device (fsync), and the temporary file then replaces the target
// in one rename; the folder is flushed last so that the rename itself survives a power
// cut. A reader (or the next run after a crash) finds either the old file or the new
// one, whole, never a mix. A write that fails leaves the old file as it was.
//
// The temporary file is "." + the target's name + ".tmp"; names that pass the safe-name
// check never start with '.', so it cannot collide with another save file.

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/io/SaveDataResult.h"

namespace Engine {

SaveDataStatus WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);
// The same for a file only its owner may read or write (mode 0600: keys, protected values).
SaveDataStatus WritePrivateFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// The temporary file WriteFileAtomically uses for `path`.
std::filesystem::path AtomicTempPath(const std::filesystem::path& path);

// The whole file; NotFound when it does not exist, Io when it cannot be read.
SaveDataResult<std::string> ReadWholeFile(const std::filesystem::path& path);

}  // namespace Engine
