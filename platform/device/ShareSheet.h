#pragma once

#include <filesystem>
#include <vector>

#include "platform/core/Result.h"

namespace Engine {

// The system share sheet, sharing one file. On the desktop a shared file is recorded
// and copied into an outbox folder (a name already there gets " (2)", " (3)" ...), so a
// player or tester can pick it up. Main thread only.
class ShareSheet {
public:
    static constexpr const char* kOutboxFolderName = "ShareOutbox";

    struct SharedFile {
        std::filesystem::path source;
        std::filesystem::path copy;
    };

    // `outbox`: usually the persistent data folder / kOutboxFolderName; made when needed.
    explicit ShareSheet(std::filesystem::path outbox);

    // The sheet whose outbox is in the persistent data folder, made on first use.
    static ShareSheet& Shared();
    static void CloseShared();

    // A missing file, or anything but a regular file, is an Error; so is a failed copy.
    Result<std::filesystem::path> ShareFile(const std::filesystem::path& file);

    const std::vector<SharedFile>& SharedFiles() const { return shared_; }
    const std::filesystem::path& Outbox() const { return outbox_; }

private:
    std::filesystem::path outbox_;
    std::vector<SharedFile> shared_;
};

}  // namespace Engine
