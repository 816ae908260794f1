/*
 * Carries one file path from the native bridge to the saved game. The component connects a
 * receiver while it is enabled and hands each path to its import object, which runs its checks in
 * order and turns the first failure into a logged reason. Only after they all pass does the import
 * back up the current save, replace it, switch saving off and delete the received file. Construct
 * has to run first: without the import object an arriving path is ignored.
 */
#include "online/archive/ArchiveReceiver.h"

#include <system_error>

#include "framework/logging/TKLog.h"
#include "framework/persistence/IArchive.h"
#include "platform/app/DataFolders.h"
#include "platform/di/Container.h"
#include "platform/io/AtomicFile.h"
#include "platform/io/SaveData.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"

namespace Brevant::Support::Archive {

using TK::TKLog;

ArchiveImport::ArchiveImport(TK::Interface::IArchive& archive, std::filesystem::path inbox)
    : archive_(archive), inbox_(std::move(inbox)) {}

// The parent is compared as written, without resolving it. For inbox/../outside.json the parent is
// inbox/.., which differs from the inbox path, so the file is refused before the disk is touched.
Engine::Result<std::filesystem::path> ArchiveImport::CheckInbox(const std::string& path) const {
    std::error_code ec;
    const std::filesystem::path given(path);
    // A plain name directly inside the inbox: no link, no other folder.
    if (!given.is_absolute() || given.filename().empty() || given.parent_path() != inbox_) {
        return Engine::Error("not in the import inbox");
    }
    // symlink_status does not follow links, so an inbox that is itself a link is refused too.
    const auto inboxStatus = std::filesystem::symlink_status(inbox_, ec);
    if (ec || !std::filesystem::is_directory(inboxStatus)) return Engine::Error("the inbox is not a folder");
    const auto status = std::filesystem::symlink_status(given, ec);
    // Tested before ec, because a missing file may also set the error code and would then get the
    // wrong reason.
    if (status.type() == std::filesystem::file_type::not_found) return Engine::Error("no such file");
    if (ec || !std::filesystem::is_regular_file(status)) return Engine::Error("not a regular file");
    const auto size = std::filesystem::file_size(given, ec);
    // Checked before the file is read, so an oversized one is never loaded into memory. Exactly
    // 16777216 bytes still pass.
    if (ec || size > kMaxBytes) return Engine::Error("too large");
    return given;
}

Engine::Result<std::string> ArchiveImport::Check(const std::string& path) const {
    auto checked = CheckInbox(path);
    if (!checked) return checked.GetError();
    if (archive_.CurrentArchivePath().empty()) return Engine::Error("no user id: no save is loaded to replace");
    auto text = Engine::ReadWholeFile(*checked);
    if (!text) return Engine::Error("cannot be read: " + text.Message());
    // The save-data library must read it whole, not only find the game's identifier in it.
    if (!Engine::SaveDataDocument::Parse(text.Value()).Ok()) return Engine::Error("not a save file");
    if (!archive_.IsValidArchive(path)) return Engine::Error("another game's file: it has not this game's identifier");
    return std::move(text).Value();
}

bool ArchiveImport::Receive(const std::string& path) {
    TKLog::LogInfo("[ArchiveReceiver]收到存档:" + path);
    if (auto checked = Check(path); !checked) {
        TKLog::LogWarning("[ArchiveReceiver]忽略非法存档:" + path + " (" + std::string(checked.ErrorText()) + ")");
        // A refused file leaves the inbox (a link goes, not what it names); nothing elsewhere is touched.
        std::error_code ec;
        // The inbox test is repeated because the refusal may have been about the location itself.
        // This branch runs for every refusal, so a good file that came while no save was loaded is
        // removed as well.
        const std::filesystem::path given(path);
        if (given.is_absolute() && given.parent_path() == inbox_ &&
            !std::filesystem::is_directory(std::filesystem::symlink_status(given, ec))) {
            std::filesystem::remove(given, ec);
        }
        return false;
    }
    const std::string current = archive_.CurrentArchivePath();
    // The import takes over the current save's file name, so the same user id finds it later.
    const std::string name = std::filesystem::path(current).filename().string();
    TKLog::LogInfo("[ArchiveReceiver]当前存档路径:" + current);
    // The old save stays as a backup; the replacement is atomic and turns saving off.
    archive_.Backup("import");
    if (Engine::Status replaced = archive_.ReplaceArchive(path, name); !replaced) {
        TKLog::LogWarning("[ArchiveReceiver]存档未替换:" + replaced.GetError().Message());
        return false;
    }
    // Left on, the next save of the running game would write the old progress over the import.
    archive_.SetIsEnabled(false);
    std::error_code ec;
    // An error here is ignored, since the import is already in place.
    std::filesystem::remove(path, ec);
    return true;
}

void ArchiveReceiver::Construct(TK::Interface::IArchive& archive) {
    import_ = std::make_unique<ArchiveImport>(archive, Engine::DataFolders::PersistentDataPath() / ArchiveImport::kInboxFolder);
}

void ArchiveReceiver::Awake() {
    // The walk ends at the object without a parent, so the topmost one is kept across scene loads.
    Engine::GameObject* root = &GetGameObject();
    while (Engine::GameObject* parent = root->GetParent()) root = parent;
    Engine::DontDestroyOnLoad(*root);
}

void ArchiveReceiver::Start() {
    if (Engine::GameObject* tip = goTip.Get()) tip->SetActive(false);
}

void ArchiveReceiver::OnEnable() {
    // The callback holds a weak handle, so a path that arrives after the component is destroyed
    // does nothing.
    Engine::Ref<ArchiveReceiver> self(this);
    receiver_ = Engine::NativeBridge::Current().AddReceiver(kReceiverObject, kReceiverMethod, [self](const std::string& path) {
        if (ArchiveReceiver* receiver = self.Get()) receiver->OnArchiveReceived(path);
    });
}

void ArchiveReceiver::OnDisable() {
    receiver_.Reset();
}

void ArchiveReceiver::OnArchiveReceived(const std::string& path) {
    if (!import_ || !import_->Receive(path)) return;
    if (Engine::GameObject* tip = goTip.Get()) tip->SetActive(true);
}

}  // namespace Brevant::Support::Archive

ENGINE_REGISTER_TYPE(Brevant::Support::Archive::ArchiveReceiver);
ENGINE_INJECTABLE(Brevant::Support::Archive::ArchiveReceiver);
