/*
 * Copies a save file into the game's inbox on construction and later hands the copy's path to the
 * game from a per-frame hook. The hook is added only after a good copy, and it polls three
 * conditions: the sender is armed, nothing went out yet, and the receiver exists.
 */
#include "online/simulated/SimulatedSaveImport.h"

#include <system_error>

#include "framework/logging/TKLog.h"
#include "online/archive/ArchiveReceiver.h"
#include "platform/app/FrameLoop.h"
#include "platform/device/NativeBridge.h"

namespace Brevant::Support::Simulated {

using Archive::ArchiveImport;
using Archive::ArchiveReceiver;

SimulatedSaveImport::SimulatedSaveImport(Engine::NativeBridge& bridge, Engine::FrameLoop& loop,
                                         const std::filesystem::path& file, const std::filesystem::path& persistentFolder)
    : bridge_(bridge) {
    const std::filesystem::path inbox = persistentFolder / ArchiveImport::kInboxFolder;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        TK::TKLog::LogError("[SaveImport]not a file: " + file.string());
        return;
    }
    std::filesystem::create_directories(inbox, ec);
    const std::filesystem::path copy = inbox / file.filename();
    // A failed create_directories leaves ec set, so the copy is skipped and the error logged below
    // is the first one.
    if (!ec) std::filesystem::copy_file(file, copy, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) {
        TK::TKLog::LogError("[SaveImport]cannot copy " + file.string() + " into the import inbox: " + ec.message());
        return;
    }
    // Set only on success: SendWhenReady arms from this path, so after a failure it stays unarmed.
    copy_ = copy;
    TK::TKLog::LogInfo("[SaveImport]copied into the import inbox: " + copy_.string());
    hook_ = loop.AddHook(Engine::FramePhase::EarlyUpdate, [this] { OnFrame(); });
}

void SimulatedSaveImport::OnFrame() {
    if (!armed_ || sent_ || !bridge_.HasReceiver(ArchiveReceiver::kReceiverObject, ArchiveReceiver::kReceiverMethod)) return;
    sent_ = true;
    bridge_.SendMessage(ArchiveReceiver::kReceiverObject, ArchiveReceiver::kReceiverMethod, copy_.string());
}

}  // namespace Brevant::Support::Simulated
