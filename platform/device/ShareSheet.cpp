#include "platform/device/ShareSheet.h"

#include <memory>
#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "platform/app/DataFolders.h"
#include "platform/core/EngineLog.h"

namespace Engine {

namespace fs = std::filesystem;

ShareSheet::ShareSheet(fs::path outbox) : outbox_(std::move(outbox)) {}

namespace {
std::unique_ptr<ShareSheet>& SharedSlot() {
    static std::unique_ptr<ShareSheet> shared;
    return shared;
}
}  // namespace

ShareSheet& ShareSheet::Shared() {
    auto& slot = SharedSlot();
    if (!slot) slot = std::make_unique<ShareSheet>(DataFolders::PersistentDataPath() / kOutboxFolderName);
    return *slot;
}

void ShareSheet::CloseShared() {
    SharedSlot().reset();
}

Result<fs::path> ShareSheet::ShareFile(const fs::path& file) {
    std::error_code error;
    const fs::file_status status = fs::status(file, error);
    if (error || !fs::exists(status))
        return Error(fmt::format("[ShareSheet]No file to share at {}", file.string()));
    if (!fs::is_regular_file(status))
        return Error(fmt::format("[ShareSheet]{} is not a file", file.string()));
    fs::create_directories(outbox_, error);
    if (error)
        return Error(
            fmt::format("[ShareSheet]Cannot make the outbox {}: {}", outbox_.string(), error.message()));

    // Only the file's own name is used, so nothing lands outside the outbox.
    const fs::path name = file.filename();
    fs::path target = outbox_ / name;
    for (int n = 2; fs::exists(target, error); ++n) {
        target = outbox_ / fmt::format("{} ({}){}", name.stem().string(), n, name.extension().string());
    }
    fs::copy_file(file, target, fs::copy_options::none, error);
    if (error) {
        return Error(
            fmt::format("[ShareSheet]Cannot copy {} to the outbox: {}", file.string(), error.message()));
    }
    LogInfo(fmt::format("[ShareSheet]Shared {} (copied to {})", name.string(), target.string()));
    shared_.push_back({file, target});
    return target;
}

}  // namespace Engine
