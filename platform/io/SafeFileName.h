#pragma once

// File names built from outside data (a user id, a schedule's display name, a name in a
// downloaded file) pass this check before any path is built from them, so that no such
// name can reach outside its folder or hide as a dot file.
//
// A safe name is 1 to 128 bytes of: ASCII letters, digits, '_', '-', '.', and CJK
// ideographs (the game's names are Chinese); it does not start with '.' and holds no "..".

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/io/SaveDataResult.h"

namespace Engine {

constexpr std::size_t kMaxSafeFileNameBytes = 128;

bool IsSafeFileName(std::string_view name);

// Ok, or BadFileName with the reason, e.g. "file name '../x' contains \"..\"".
SaveDataStatus CheckSafeFileName(std::string_view name);

// `folder / name` once the name has passed the check.
SaveDataResult<std::filesystem::path> SafeFilePath(const std::filesystem::path& folder, std::string_view name);

// Turns any text into a safe name: every character outside the pattern becomes '_',
// a leading '.' too, and the result is cut to the length limit on a character
// boundary ("" gives "_"). For names that are made up of outside text on purpose,
// such as a backup named after a schedule.
std::string MakeSafeFileName(std::string_view text);

}  // namespace Engine
