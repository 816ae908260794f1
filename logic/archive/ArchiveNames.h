#pragma once

// The names of the files and keys of the save archive, and the checks that outside text (a
// user id, a schedule's display name) passes before it names a file.

#include <string>
#include <string_view>

#include "platform/core/Result.h"

namespace Brevant::BusinessLogic::Archive {

struct ArchiveNames {
    // The index of archives: "archiveKeys" with the save-data library's extension.
    static std::string KeyFileName();
    static constexpr const char* KCurrentArchive = "KCurrentArchive";
    static constexpr const char* BackupPrefix = "backup_";
    // A file that cannot be read (or a copy of one holding values that cannot be read) is
    // kept beside it as "<name>.<yyyyMMdd-HHmmss>.corrupt" ("-2", "-3" ... when that is taken).
    static constexpr const char* CorruptSuffix = ".corrupt";

    static constexpr const char* ArchiveIdKey = "ArchiveId";
    static constexpr const char* VersionKey = "Version";
    static constexpr const char* Version = "1.0";
    // The application identifier written as "ArchiveId"; IsValidArchive looks for it.
    static constexpr const char* ApplicationIdentifier = "com.tovarek.brevant.phonestory";

    // Archives from outside (a cloud copy, an import) larger than this are refused.
    static constexpr std::size_t kMaxArchiveBytes = 64u << 20;
    static constexpr std::size_t kMaxUserIdLength = 64;
    static constexpr std::size_t kMaxBackupNameBytes = 120;

    // A user id names a file: [A-Za-z0-9_-], 1 to 64 characters, not "KCurrentArchive", not
    // beginning with "backup_", not a device name (CON, PRN, AUX, NUL, COM0-9, LPT0-9). The error says which rule failed and quotes no more of the id
    // than a short, printable prefix.
    static Engine::Status CheckUserId(std::string_view userId);
    // "backup_" + the name, with path separators, control characters and a leading dot made
    // "_" and the length bounded; usual names, Chinese ones too, stay as they are.
    static std::string BackupFileName(std::string_view name);
    // "<name>.<stamp>.corrupt", or with "-<n>" after the stamp for n > 1. Never a user id.
    static std::string SetAsideFileName(std::string_view name, std::string_view stamp, int n = 1);
};

}  // namespace Brevant::BusinessLogic::Archive
