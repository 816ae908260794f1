#pragma once

// Stands in for the save archive until the real one lands: the inert archive's behaviour
// (nothing is kept, so every user's first login in a run creates the archive), but the load
// passes run over the registered clients (so the inventory announces its load) and saves are
// counted. An archive is named by the user id, which comes from outside: only a plain name
// is accepted (see IsPlainArchiveName); anything else is refused with an error and loads or
// saves nothing.

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "framework/persistence/IArchive.h"

namespace Brevant::Installers::StandIns {

// [A-Za-z0-9_-], 1 to 64 characters, not a name a file system reserves (CON, NUL, COM1 ...).
bool IsPlainArchiveName(std::string_view name);

class StandInArchive final : public TK::Interface::IArchive {
    ENGINE_TYPE(StandInArchive, TK::Interface::IArchive)
    using IArchive::Save;

    bool ArchiveExists(const std::string& name) override { return created_.count(name) != 0; }
    void CreateAndLoad(const std::string& name) override;
    void Register(TK::Interface::IArchiveClient& client) override;
    void Save() override;
    void Load(const std::string& name) override;
    bool Exists() override { return !current_.empty(); }
    bool LoadIntoObject(std::string_view, const Engine::TypeInfo&, TK::Interface::ArchiveObject) override {
        return false;
    }
    void SaveObject(std::string_view, TK::Interface::ArchiveObject) override {}
    void Backup(const std::string&) override {}
    bool IsEnabled() const override { return enabled_; }
    void SetIsEnabled(bool enabled) override { enabled_ = enabled; }
    std::string CurrentArchivePath() const override { return current_; }
    Engine::SaveDataFile* CurrentFile() override { return nullptr; }
    bool IsValidArchive(const std::string&) override { return true; }
    Engine::Status ReplaceArchive(const std::string&, const std::string&) override {
        return Engine::Error("[StandInArchive]ReplaceArchive is not implemented");
    }
    std::string Export() override { return {}; }

    int SaveCount() const { return saves_; }
    std::size_t ClientCount() const { return clients_.size(); }

private:
    bool Accept(const std::string& name) const;

    std::set<std::string> created_;
    std::vector<TK::Interface::IArchiveClient*> clients_;
    std::string current_;
    bool enabled_ = false;
    int saves_ = 0;
};

}  // namespace Brevant::Installers::StandIns
