#pragma once

// The save archive: one file per user in the persistent data folder, named exactly by the
// user id, holding one key per persisted service ("Timer", "Inventory", "RedDot_{id}" ...),
// "ArchiveId" and "Version" from its creation and five summary keys written at every save;
// the index "archiveKeys.json" (one key per archive created or installed, and
// "KCurrentArchive", the one created last), written at once on every change; backups
// "backup_" + a name, copied from the file on disk.
//
// Every file is replaced whole and atomically (temporary file, flush, rename): a kill
// mid-save leaves the old file or the new one. A write that fails keeps the old file and is
// an error in the log. Nothing the player had is dropped without a copy kept beside it
// ("<name>.<yyyyMMdd-HHmmss>.corrupt", a name of its own, never overwritten) and a line
// saying where: an archive (or the index) that cannot be read is moved aside so, and the
// load goes on as a new player's first one (listed as created, "ArchiveId" and "Version",
// IsNewArchive, so the login runs the first-login commands); a key whose value cannot be
// read, or read without some entries, counts as missing, and the first save after that load
// copies the file as it was on disk first (no copy: no save). User ids are checked before
// they name a file (ArchiveNames::CheckUserId): Load, CreateAndLoad and ReplaceArchive
// refuse other names and saving stays off.
//
// Replacing the current user's archive (a cloud copy, an import) turns saving off until the
// next Load, so that no save of the running game overwrites the installed file: it takes
// effect at the game's next start. Main thread only.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "definitions/helpers/ConfigCollection.h"
#include "framework/inventory/IItemGetter.h"
#include "framework/notifications/NotificationCenter.h"
#include "framework/persistence/IArchive.h"
#include "framework/persistence/IPersistable.h"
#include "platform/io/SaveData.h"

namespace Brevant::BusinessLogic::Archive {

class EasySaveArchive final : public TK::Interface::IArchive {
    ENGINE_TYPE(EasySaveArchive, TK::Interface::IArchive)
    using IArchive::Save;

    // `folder`: the persistent data folder; created when missing.
    explicit EasySaveArchive(std::filesystem::path folder,
                             std::string applicationIdentifier = ArchiveApplicationIdentifier());
    ~EasySaveArchive() override;
    EasySaveArchive(const EasySaveArchive&) = delete;
    EasySaveArchive& operator=(const EasySaveArchive&) = delete;

    // The summary keys count schedules and items through the last two (0 while unbound).
    void Construct(TK::Notification::ISendNotification& notifications,
                   Config::Helper::ConfigCollectionFactory* configCollections, TK::GameBase::IItemGetter* items) {
        notificationSender = &notifications;
        collectionFactory = configCollections;
        itemGetter = items;
    }

    bool ArchiveExists(const std::string& name) override;
    void CreateAndLoad(const std::string& name) override;
    void Register(TK::Interface::IArchiveClient& client) override;
    void Save() override;
    void Load(const std::string& name) override;
    bool Exists() override;
    bool LoadIntoObject(std::string_view key, const Engine::TypeInfo& staticType,
                        TK::Interface::ArchiveObject target) override;
    void SaveObject(std::string_view key, TK::Interface::ArchiveObject value) override;
    void Backup(const std::string& name) override;
    bool IsNewArchive() const override { return isNewArchive; }
    bool IsEnabled() const override { return isEnabled; }
    void SetIsEnabled(bool enabled) override { isEnabled = enabled; }
    std::string CurrentArchivePath() const override;
    Engine::SaveDataFile* CurrentFile() override { return file ? &*file : nullptr; }
    bool IsValidArchive(const std::string& filepath) override;
    [[nodiscard]] Engine::Status ReplaceArchive(const std::string& newArchivePath, const std::string& name) override;
    std::string Export() override;

    const std::string& CurrentArchiveName() const { return currentArchiveName; }
    const std::filesystem::path& Folder() const { return folder; }
    // The status of the last write of the archive file (Save).
    const Engine::SaveDataStatus& LastWrite() const { return lastWrite; }

    static std::string ArchiveApplicationIdentifier();

private:
    // The index, opened for one operation; null (error logged) when it cannot be used.
    std::optional<Engine::SaveDataFile> OpenIndex();
    // Made on the first write, not before (a run that never logs in leaves no trace).
    bool EnsureFolder();
    // A set-aside name for `name` that no file has yet.
    std::string FreeSetAsideName(const std::string& name) const;
    // Moves a file that cannot be read out of the way; false when it could not be moved.
    bool KeepAside(const std::string& name, const std::string& reason);
    // Copies the current archive as it is on disk beside it; false when that failed.
    bool KeepCopyOfDamagedValues();
    // The index lists `name` and names it the current archive.
    void ListAsCurrent(const std::string& name);
    void WriteIdentity();
    void WriteSummary();

    std::filesystem::path folder;
    std::string applicationIdentifier;
    std::optional<Engine::SaveDataFile> file;
    std::vector<TK::Interface::IArchiveClient*> archivedItems;  // registration order, each once
    TK::Notification::ISendNotification* notificationSender = nullptr;
    Config::Helper::ConfigCollectionFactory* collectionFactory = nullptr;
    TK::GameBase::IItemGetter* itemGetter = nullptr;
    std::string currentArchiveName;
    bool isEnabled = false;
    bool isNewArchive = false;
    // Keys of the last load whose value was not read whole.
    std::vector<std::string> damagedKeys;
    Engine::SaveDataStatus lastWrite;
};

}  // namespace Brevant::BusinessLogic::Archive
