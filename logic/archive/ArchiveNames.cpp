/*
 * Makes the file names of the save archive and decides which user ids may name a file. User ids
 * are refused when they break a rule, while backup names are altered until they fit.
 */
#include "logic/archive/ArchiveNames.h"

#include <cctype>

#include "platform/io/SafeFileName.h"
#include "platform/io/SaveData.h"

namespace Brevant::BusinessLogic::Archive {

std::string ArchiveNames::KeyFileName() { return std::string("archiveKeys") + std::string(Engine::SaveDataFile::kExtension); }

namespace {
// Spelled out in ASCII ranges, so the result does not depend on the locale, and bytes of
// multi-byte characters are refused.
bool IsIdChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}
}  // namespace

Engine::Status ArchiveNames::CheckUserId(std::string_view userId) {
    if (userId.empty()) return Engine::Error("the user id is empty");
    if (userId.size() > kMaxUserIdLength) return Engine::Error("the user id is longer than 64 characters");
    for (char c : userId) {
        if (!IsIdChar(c)) return Engine::Error("the user id may hold only A-Z, a-z, 0-9, '_' and '-'");
    }
    if (userId == KCurrentArchive) return Engine::Error("the user id is a reserved name");
    // Names some file systems keep for devices, whatever the case.
    std::string upper(userId);
    // The cast to unsigned char is needed because toupper is undefined for negative values.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The length test keeps the rule to one digit: "LPT1" is a device, "com10" has five characters
    // and passes.
    const bool device = upper == "CON" || upper == "PRN" || upper == "AUX" || upper == "NUL" ||
                        (upper.size() == 4 && (upper.starts_with("COM") || upper.starts_with("LPT")) &&
                         upper[3] >= '0' && upper[3] <= '9');
    if (device) return Engine::Error("the user id is a device name");
    // Such an id could name the same file as another user's backup.
    if (userId.starts_with(BackupPrefix)) return Engine::Error("the user id begins with \"backup_\"");
    return {};
}

std::string ArchiveNames::BackupFileName(std::string_view name) {
    std::string safe = Engine::MakeSafeFileName(std::string(BackupPrefix) + std::string(name));
    // For "backup_" and three-byte characters, byte 120 lies inside the character that begins at
    // 118. The cut steps back over continuation bytes to 118, leaving 37 whole characters.
    if (safe.size() > kMaxBackupNameBytes) {
        // Cut on a character boundary.
        std::size_t cut = kMaxBackupNameBytes;
        while (cut > 0 && (static_cast<unsigned char>(safe[cut]) & 0xC0) == 0x80) --cut;
        safe.resize(cut);
    }
    return safe;
}

std::string ArchiveNames::SetAsideFileName(std::string_view name, std::string_view stamp, int n) {
    std::string file = std::string(name) + "." + std::string(stamp);
    // The first copy carries no number, so counting starts at "-2".
    if (n > 1) file += "-" + std::to_string(n);
    return file + CorruptSuffix;
}

}  // namespace Brevant::BusinessLogic::Archive
