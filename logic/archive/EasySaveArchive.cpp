/*
 * Keeps archives as key-value files in one folder, beside an index file that lists them and names
 * the current one. CreateAndLoad or Load opens an archive and lets the registered clients pull
 * their values through LoadIntoObject; Save lets them push values through SaveObject, then writes
 * the file. Keys that could not be read in full collect in damagedKeys, which makes the next Save
 * copy the file on disk first. Saving works only while isEnabled is set: Load turns it on, and a
 * failed open or a replacement of the loaded archive turns it off.
 */
#include "logic/archive/EasySaveArchive.h"

#include <algorithm>
#include <system_error>

#include "definitions/configs/ScheduleConfigs.h"
#include "definitions/defined/BrevantNotifyKeys.h"
#include "definitions/defined/Constants.h"
#include "definitions/helpers/ConfigCollection.h"
#include "framework/inventory/IItemGetter.h"
#include "framework/logging/TKLog.h"
#include "framework/notifications/NotificationCenter.h"
#include "logic/archive/ArchiveNames.h"
#include "platform/core/DateTime.h"
#include "platform/io/AtomicFile.h"

namespace Brevant::BusinessLogic::Archive {

using TK::TKLog;

std::string EasySaveArchive::ArchiveApplicationIdentifier() { return ArchiveNames::ApplicationIdentifier; }

// Touches no disk: the folder is created later, by the calls that are about to write. Inside the
// parentheses the names mean the parameters, not the members.
EasySaveArchive::EasySaveArchive(std::filesystem::path folder, std::string applicationIdentifier)
    : folder(std::move(folder)), applicationIdentifier(std::move(applicationIdentifier)) {}

// A folder that already exists is no error here. The error_code overload reports failure through
// the return value instead of throwing.
bool EasySaveArchive::EnsureFolder() {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) TKLog::LogError("[EasySaveArchive]cannot create the data folder {0}: {1}", folder.string(), ec.message());
    return !ec;
}

EasySaveArchive::~EasySaveArchive() = default;

// Opens the index for writing and gives nullopt when that is impossible. An index with bad content
// is moved aside and opened once more, so listing archives can go on with a fresh one.
std::optional<Engine::SaveDataFile> EasySaveArchive::OpenIndex() {
    if (!EnsureFolder()) return std::nullopt;
    const std::string name = ArchiveNames::KeyFileName();
    auto index = Engine::SaveDataFile::Open(folder, name, Engine::SaveDataWriteMode::Immediately);
    // An Io failure says nothing about the content, so the file stays where it is; only other
    // errors move it aside. The second Open runs only if the move worked.
    if (!index && index.Code() != Engine::SaveDataErrc::Io && KeepAside(name, index.Message())) {
        index = Engine::SaveDataFile::Open(folder, name, Engine::SaveDataWriteMode::Immediately);
    }
    if (!index) {
        TKLog::LogError("[EasySaveArchive]the archive index cannot be used: {0}", index.Message());
        return std::nullopt;
    }
    return std::move(index).Value();
}

// Tries n = 1, 2, 3 and so on with the same time stamp until a name is free, so two files set
// aside within one second do not collide.
std::string EasySaveArchive::FreeSetAsideName(const std::string& name) const {
    // The device's clock: the player reads it beside the file's own date.
    const std::string stamp = Engine::DateTime::Now().ToString("yyyyMMdd-HHmmss");
    for (int n = 1;; ++n) {
        std::string candidate = ArchiveNames::SetAsideFileName(name, stamp, n);
        std::error_code ec;
        // symlink_status looks at the link itself, so a link whose target is gone still counts as
        // a taken name.
        if (!std::filesystem::exists(std::filesystem::symlink_status(folder / candidate, ec))) return candidate;
    }
}

// Renames within the same folder, so the content survives under the new name and the old name
// becomes free. On false the file still has its old name, and callers must not open a new one in
// its place.
bool EasySaveArchive::KeepAside(const std::string& name, const std::string& reason) {
    const std::string target = FreeSetAsideName(name);
    TKLog::LogError("[EasySaveArchive]{0} cannot be read and is kept aside as {1}: {2}", name, target, reason);
    std::error_code ec;
    std::filesystem::rename(folder / name, folder / target, ec);
    if (ec) {
        TKLog::LogError("[EasySaveArchive]{0} could not be moved aside: {1}", name, ec.message());
        return false;
    }
    return true;
}

// Copies the file instead of renaming it, so the archive keeps its place until Save writes over
// it. A false result must stop the save, because the values named in damagedKeys would then exist
// nowhere else.
bool EasySaveArchive::KeepCopyOfDamagedValues() {
    std::string keys;
    for (const std::string& key : damagedKeys) keys += (keys.empty() ? "" : ", ") + key;
    auto text = Engine::ReadWholeFile(folder / currentArchiveName);
    if (!text) {
        if (text.Code() == Engine::SaveDataErrc::NotFound) return true;  // nothing on disk to lose
        TKLog::LogError("[EasySaveArchive]archive {0} is not saved: its unreadable values ({1}) cannot be copied: {2}",
                        currentArchiveName, keys, text.Message());
        return false;
    }
    const std::string target = FreeSetAsideName(currentArchiveName);
    if (Engine::SaveDataStatus written = Engine::WriteFileAtomically(folder / target, text.Value()); !written) {
        TKLog::LogError("[EasySaveArchive]archive {0} is not saved: its unreadable values ({1}) cannot be copied: {2}",
                        currentArchiveName, keys, written.Message());
        return false;
    }
    TKLog::LogWarning("[EasySaveArchive]archive {0} is saved without the values that could not be read ({1}); "
                      "the file as it was is kept as {2}",
                      currentArchiveName, keys, (folder / target).string());
    return true;
}

// Makes the name both known and current. Both entries are tried even if the first fails, and the
// log then shows the first failure. The index is opened in the Immediately mode, so no Write call
// follows.
void EasySaveArchive::ListAsCurrent(const std::string& name) {
    if (auto index = OpenIndex()) {
        Engine::SaveDataStatus listed = index->Save(name, true);
        Engine::SaveDataStatus current = index->Save(ArchiveNames::KCurrentArchive, name);
        if (!listed || !current) {
            TKLog::LogError("[EasySaveArchive]the archive index was not written: {0}",
                            !listed ? listed.Message() : current.Message());
        }
    }
}

// Puts in the identifier that IsValidArchive searches for. It needs an open file, so it has to run
// after the open step in Load.
void EasySaveArchive::WriteIdentity() {
    if (!file) return;
    (void)file->Save(ArchiveNames::ArchiveIdKey, applicationIdentifier);
    (void)file->Save(ArchiveNames::VersionKey, ArchiveNames::Version);
}

// Needs both the index entry and the file: a listed name whose file is gone does not count, nor
// does a file that was never listed. It reads the index without OpenIndex, so a damaged index is
// not moved aside by a mere query.
bool EasySaveArchive::ArchiveExists(const std::string& name) {
    if (!ArchiveNames::CheckUserId(name)) return false;
    auto index = Engine::SaveDataDocument::Open(folder, ArchiveNames::KeyFileName());
    return index && index->HasKey(name) && Engine::SaveDataFile::FileExists(folder, name);
}

void EasySaveArchive::CreateAndLoad(const std::string& name) {
    if (Engine::Status check = ArchiveNames::CheckUserId(name); !check) {
        TKLog::LogError("[EasySaveArchive]cannot create an archive: {0}", check.ErrorText());
        isEnabled = false;
        return;
    }
    ListAsCurrent(name);
    currentArchiveName = name;
    Load(name);
    // Both steps must follow Load, which replaces the open file and resets isNewArchive to false.
    WriteIdentity();
    isNewArchive = true;
}

// Keeps only the address, so the client must outlive its use here. Registering the same client
// twice has no effect, and callbacks run in order of registration.
void EasySaveArchive::Register(TK::Interface::IArchiveClient& client) {
    if (std::find(archivedItems.begin(), archivedItems.end(), &client) == archivedItems.end()) {
        archivedItems.push_back(&client);
    }
}

// Switches to the named archive and tells the clients, even when no file could be opened. Their
// reads then fail key by key and their objects are left untouched. A name that fails the check
// turns saving off but leaves the earlier file and name in place.
void EasySaveArchive::Load(const std::string& name) {
    if (Engine::Status check = ArchiveNames::CheckUserId(name); !check) {
        TKLog::LogError("[EasySaveArchive]cannot load an archive: {0}", check.ErrorText());
        isEnabled = false;
        return;
    }
    currentArchiveName = name;
    isEnabled = true;
    isNewArchive = false;
    // These keys belong to the file opened before; kept, they would cause a needless copy of the
    // new one.
    damagedKeys.clear();
    // Lets go of the earlier file before the open, which may be for the same name. Values not yet
    // written are dropped.
    file.reset();
    auto opened = Engine::SaveDataFile::Open(folder, name);
    bool setAside = false;
    if (!opened) {
        // Loading it as empty would overwrite it at the next save: keep it, start anew.
        if (opened.Code() != Engine::SaveDataErrc::Io && KeepAside(name, opened.Message())) {
            opened = Engine::SaveDataFile::Open(folder, name);
            setAside = true;
        }
        if (!opened) {
            TKLog::LogError("[EasySaveArchive]archive {0} cannot be opened, saving is off: {1}", name,
                            opened.Message());
            isEnabled = false;
        }
    }
    if (opened) file.emplace(std::move(opened).Value());
    if (setAside && file) {
        // What was set aside is out of reach: this is a new player's start, as the first one was.
        ListAsCurrent(name);
        WriteIdentity();
        isNewArchive = true;
    }

    // The size is read again on each turn, so a client that registers another one during its
    // callback does not break the loop; the newcomer is called in the same pass. The event goes
    // out only after all clients have loaded.
    for (std::size_t i = 0; i < archivedItems.size(); ++i) archivedItems[i]->OnArchiveWillLoad(*this);
    if (notificationSender) notificationSender->Publish(Defined::BrevantNotifyKeys::EvtOnArchiveLoaded, nullptr);
}

bool EasySaveArchive::Exists() {
    auto index = Engine::SaveDataDocument::Open(folder, ArchiveNames::KeyFileName());
    if (!index) return false;
    auto current = index->Load<std::string>(ArchiveNames::KCurrentArchive);
    // An index without a current entry, or with an empty one, means there is nothing to continue.
    if (!current || current.Value().empty()) return false;
    return ArchiveExists(current.Value());
}

// Reads by target.type; staticType serves only the log texts. A missing key gives false and is not
// damage. A failed read gives false and marks the key. A partial read, say two entries of three,
// gives true but marks the key as well, since the next save would lose the third.
bool EasySaveArchive::LoadIntoObject(std::string_view key, const Engine::TypeInfo& staticType,
                                     TK::Interface::ArchiveObject target) {
    if (!file || !file->HasKey(key)) {
        TKLog::LogWarning("[EasySaveArchive]Error trying to load into {0} with key={1}: key not exists!",
                          staticType.Name(), key);
        return false;
    }
    Engine::SaveDataStatus status = file->LoadValue(key, *target.type, target.object);
    // The next save would drop what was not read: a copy of the file is kept before it.
    if (!status) {
        damagedKeys.emplace_back(key);
        TKLog::LogError("[EasySaveArchive]key {0} cannot be read, {1} keeps its state: {2}; the archive as it is "
                        "on disk is kept before the next save",
                        key, staticType.Name(), status.Message());
        return false;
    }
    if (!status.Skipped().empty()) {
        damagedKeys.emplace_back(key);
        std::string skipped;
        for (const std::string& entry : status.Skipped()) skipped += (skipped.empty() ? "" : "; ") + entry;
        TKLog::LogWarning("[EasySaveArchive]key {0}: left out {1}; the archive as it is on disk is kept before the "
                          "next save",
                          key, skipped);
    }
    return true;
}

// Meant to be called by clients from OnArchiveWillSave, before Save writes the file. A key that
// fails is logged and does not stop the others.
void EasySaveArchive::SaveObject(std::string_view key, TK::Interface::ArchiveObject value) {
    if (!file) {
        TKLog::LogError("[EasySaveArchive]no archive is open; key {0} is not saved", key);
        return;
    }
    Engine::SaveDataStatus status = file->SaveValue(key, *value.type, value.object);
    if (!status) TKLog::LogError("[EasySaveArchive]key {0} cannot be saved: {1}", key, status.Message());
}

// Requires an open file, which Save checks beforehand. With 10 schedules of which 4 are held as
// items, it stores 10 and 4; without an item getter it stores 10 and 0, and without a collection
// factory both are 0.
void EasySaveArchive::WriteSummary() {
    std::int32_t totalSchedules = 0;
    std::int32_t unlockedSchedules = 0;
    if (collectionFactory) {
        auto* schedules = collectionFactory->CreateConfigCollection<Config::ScheduleConfig>();
        totalSchedules = schedules->Count();
        if (itemGetter) {
            for (const Config::ScheduleConfig* schedule : *schedules) {
                if (itemGetter->HasItem(schedule->Id)) ++unlockedSchedules;
            }
        }
        // The collection must not be used after this, so both counts are taken first.
        schedules->Dispose();
    }
    const std::int32_t coins = itemGetter ? itemGetter->ItemCount(::Constants::GCoinId) : 0;
    const std::int32_t batteries = itemGetter ? itemGetter->ItemCount(::Constants::HpId) : 0;
    // The device's clock, not the game clock: the cloud screen shows when this device saved.
    const std::int64_t modTs = Engine::DateTime::Now().Ticks();
    (void)file->Save(::Constants::TotalScheduleCountKey, totalSchedules);
    (void)file->Save(::Constants::GCoinCountKey, coins);
    (void)file->Save(::Constants::HpCountKey, batteries);
    (void)file->Save(::Constants::UnlockScheduleCountKey, unlockedSchedules);
    (void)file->Save(::Constants::ModTsKey, modTs);
}

// The order matters: clients hand over their values, the damaged file is copied, the summary is
// added, and only then does Write replace what is on disk.
void EasySaveArchive::Save() {
    if (!isEnabled) {
        TKLog::LogWarning("[EasySaveArchive] is disabled, cannot save.");
        return;
    }
    TKLog::LogInfo("EasySaveArchive save.");
    for (std::size_t i = 0; i < archivedItems.size(); ++i) archivedItems[i]->OnArchiveWillSave(*this);
    if (!file) {
        TKLog::LogError("[EasySaveArchive]no archive is open, nothing written");
        return;
    }
    if (!damagedKeys.empty()) {
        // If the copy fails, nothing is written and damagedKeys stays filled, so the next Save
        // tries the copy again.
        if (!KeepCopyOfDamagedValues()) {
            lastWrite = Engine::SaveDataStatus::Failure(Engine::SaveDataErrc::Io, "no copy of the unreadable values");
            return;
        }
        // One copy is enough: later saves start from a file that no longer holds the unreadable
        // values.
        damagedKeys.clear();
    }
    WriteSummary();
    // The folder may have vanished since loading. The result is not needed here, as Write reports
    // its own failure.
    EnsureFolder();
    lastWrite = file->Write();
    if (!lastWrite) {
        TKLog::LogError("[EasySaveArchive]archive {0} was not written, the old file stays: {1}", currentArchiveName,
                        lastWrite.Message());
    }
}

// Copies the current archive as it is on disk, so changes since the last Save are not in it. The
// name shapes only the target file name and does not choose the source.
void EasySaveArchive::Backup(const std::string& name) {
    if (currentArchiveName.empty() || !Engine::SaveDataFile::FileExists(folder, currentArchiveName)) return;
    const std::string target = ArchiveNames::BackupFileName(name);
    Engine::SaveDataStatus status = Engine::SaveDataFile::CopyFile(folder, currentArchiveName, target);
    if (!status) TKLog::LogError("[EasySaveArchive]backup {0} was not written: {1}", target, status.Message());
}

std::string EasySaveArchive::CurrentArchivePath() const {
    // Without this test, joining an empty name would give the folder's own path.
    return currentArchiveName.empty() ? std::string() : (folder / currentArchiveName).string();
}

namespace {
// A file from outside, read whole when it is not larger than an archive may be.
Engine::Result<std::string> ReadOutsideFile(const std::string& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    // Checked before reading so that a huge file is never pulled into memory. A file of exactly
    // the limit passes. If the size cannot be found, the read below decides.
    if (!ec && size > ArchiveNames::kMaxArchiveBytes) return Engine::Error("the file is larger than an archive may be");
    auto text = Engine::ReadWholeFile(path);
    if (!text) return Engine::Error(text.Message());
    // Checks again what was really read, in case the size was unknown or the file grew in between.
    if (text.Value().size() > ArchiveNames::kMaxArchiveBytes) {
        return Engine::Error("the file is larger than an archive may be");
    }
    return std::move(text).Value();
}
}  // namespace

// A plain text search, not a parse: the identifier may stand anywhere in the file.
bool EasySaveArchive::IsValidArchive(const std::string& filepath) {
    auto text = ReadOutsideFile(filepath);
    if (!text) {
        TKLog::LogError("ERROR trying to validate archive: {0}, exception:{1}", filepath, text.ErrorText());
        return false;
    }
    return text.Value().find(applicationIdentifier) != std::string::npos;
}

// Installs an outside file under the given name. A bad name, an unreadable source or a failed
// write returns an error; a failure to update the index is only logged, because the archive itself
// is already in place.
Engine::Status EasySaveArchive::ReplaceArchive(const std::string& newArchivePath, const std::string& name) {
    if (Engine::Status check = ArchiveNames::CheckUserId(name); !check) {
        TKLog::LogError("[EasySaveArchive]cannot replace an archive: {0}", check.ErrorText());
        return check;
    }
    auto text = ReadOutsideFile(newArchivePath);
    if (!text) {
        TKLog::LogError("[EasySaveArchive]cannot read the new archive {0}: {1}", newArchivePath, text.ErrorText());
        return text.GetError();
    }
    // Only a file that reads as a save file replaces one, atomically.
    EnsureFolder();
    Engine::SaveDataStatus written = Engine::SaveDataFile::WriteRawText(folder, name, text.Value());
    if (!written) {
        TKLog::LogError("[EasySaveArchive]archive {0} was not replaced: {1}", name, written.Message());
        return Engine::Error(written.Message());
    }
    // Looks with a read-only open first, so a name already listed leaves the index unwritten. A
    // new name is listed but not made current, unlike in ListAsCurrent.
    if (auto index = Engine::SaveDataDocument::Open(folder, ArchiveNames::KeyFileName()); !index || !index->HasKey(name)) {
        if (auto writable = OpenIndex()) {
            if (Engine::SaveDataStatus s = writable->Save(name, true); !s) {
                TKLog::LogError("[EasySaveArchive]the archive index was not written: {0}", s.Message());
            }
        }
    }
    // Replacing another archive leaves saving on. For the loaded one, Load turns it on again.
    if (name == currentArchiveName && isEnabled) {
        // A save of the running game would overwrite the installed copy.
        isEnabled = false;
        TKLog::LogInfo("[EasySaveArchive]archive {0} replaced; saving is off until it is loaded again", name);
    }
    return {};
}

// Returns the text on disk, not the values in memory. An archive that was never written gives an
// empty string without a log entry; other read failures give the same result but are logged.
std::string EasySaveArchive::Export() {
    if (currentArchiveName.empty()) return {};
    auto text = Engine::SaveDataFile::ReadRawText(folder, currentArchiveName);
    if (!text) {
        if (text.Code() != Engine::SaveDataErrc::NotFound) {
            TKLog::LogError("[EasySaveArchive]archive {0} cannot be read: {1}", currentArchiveName, text.Message());
        }
        return {};
    }
    return std::move(text).Value();
}

}  // namespace Brevant::BusinessLogic::Archive
