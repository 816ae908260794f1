#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "framework/persistence/IArchive.h"
#include "platform/io/SaveData.h"

namespace TK::Testing {

// An archive double that keeps each named archive as save-data text in memory, read and
// written by the save-data library: loads go through its closed class registry exactly as
// the real archive's do. Each Save(key, value) replaces that key's entry at once (the
// file layout is the one documented for save data), other keys stay.
class InMemoryArchive final : public TK::Interface::IArchive {
    ENGINE_TYPE(InMemoryArchive, TK::Interface::IArchive)
    using IArchive::Save;

    bool ArchiveExists(const std::string& name) override { return stored_.count(name) != 0; }
    void CreateAndLoad(const std::string& name) override;
    void Register(TK::Interface::IArchiveClient& client) override;
    void Save() override;
    void Load(const std::string& name) override;
    bool Exists() override { return !current_.empty(); }
    bool LoadIntoObject(std::string_view key, const Engine::TypeInfo& staticType,
                        TK::Interface::ArchiveObject target) override;
    void SaveObject(std::string_view key, TK::Interface::ArchiveObject value) override;
    void Backup(const std::string& name) override;
    bool IsEnabled() const override { return enabled_; }
    void SetIsEnabled(bool enabled) override { enabled_ = enabled; }
    std::string CurrentArchivePath() const override { return current_; }
    Engine::SaveDataFile* CurrentFile() override { return nullptr; }
    bool IsValidArchive(const std::string& filepath) override;
    Engine::Status ReplaceArchive(const std::string& newArchivePath, const std::string& name) override;
    std::string Export() override;

    // The stored text of an archive (empty when there is none), and a way to put one in place.
    std::string Text(const std::string& name) const;
    void SetText(const std::string& name, std::string text);
    int SaveCount() const { return saves_; }
    int LoadCount() const { return loads_; }

private:
    void Reparse();

    std::map<std::string, std::string> stored_;
    std::string current_;
    std::optional<Engine::SaveDataDocument> document_;
    std::vector<TK::Interface::IArchiveClient*> clients_;
    bool enabled_ = false;
    int saves_ = 0;
    int loads_ = 0;
};

}  // namespace TK::Testing
