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

Engine::Result<std::filesystem::path> ArchiveImport::CheckInbox(const std::string& path) const {
    std::error_code ec;
    const std::filesystem::path given(path);
    // A plain name directly inside the inbox: no link, no other folder.
    if (!given.is_absolute() || given.filename().empty() || given.parent_path() != inbox_) {
        return Engine::Error("not in the import inbox");
    }
    const auto inboxStatus = std::filesystem::symlink_status(inbox_, ec);
    if (ec || !std::filesystem::is_directory(inboxStatus)) return Engine::Error("the inbox is not a folder");
    const auto status = std::filesystem::symlink_status(given, ec);
    if (ec || !std::filesystem::is_regular_file(status)) return Engine::Error("not a regular file");
    const auto size = std::filesystem::file_size(given, ec);
    if (ec || size > kMaxBytes) return Engine::Error("too large");
    return given;
}

bool ArchiveImport::Receive(const std::string& path) {
    TKLog::LogInfo("[ArchiveReceiver]收到存档:" + path);
    auto checked = CheckInbox(path);
    // The save-data library must read it whole, not only find the game's identifier in it.
    bool valid = checked && archive_.IsValidArchive(path);
    if (valid) {
        auto text = Engine::ReadWholeFile(*checked);
        valid = text && Engine::SaveDataDocument::Parse(text.Value()).Ok();
    }
    if (!valid) {
        TKLog::LogWarning("[ArchiveReceiver]忽略非法存档:" + path);
        return false;
    }
    const std::string current = archive_.CurrentArchivePath();
    const std::string name = std::filesystem::path(current).filename().string();
    TKLog::LogInfo("[ArchiveReceiver]当前存档路径:" + current);
    // The old save stays as a backup; the replacement is atomic and turns saving off.
    archive_.Backup("import");
    if (Engine::Status replaced = archive_.ReplaceArchive(path, name); !replaced) {
        TKLog::LogWarning("[ArchiveReceiver]存档未替换:" + replaced.GetError().Message());
        return false;
    }
    archive_.SetIsEnabled(false);
    std::error_code ec;
    std::filesystem::remove(*checked, ec);
    return true;
}

void ArchiveReceiver::Construct(TK::Interface::IArchive& archive) {
    import_ = std::make_unique<ArchiveImport>(archive, Engine::DataFolders::PersistentDataPath() / ArchiveImport::kInboxFolder);
}

void ArchiveReceiver::Awake() {
    Engine::GameObject* root = &GetGameObject();
    while (Engine::GameObject* parent = root->GetParent()) root = parent;
    Engine::DontDestroyOnLoad(*root);
}

void ArchiveReceiver::Start() {
    if (Engine::GameObject* tip = goTip.Get()) tip->SetActive(false);
}

void ArchiveReceiver::OnEnable() {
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
