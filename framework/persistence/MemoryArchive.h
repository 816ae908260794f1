/*
 * An archive with no storage behind it: lookups report that nothing exists, loads and saves have
 * no effect, and asking to replace an archive yields an error. The enabled flag is its one piece
 * of state, and no other call here consults it.
 */
#pragma once

#include "framework/persistence/IArchive.h"

namespace TK {

// An archive that keeps nothing: loads and saves do nothing, nothing exists.
class MemoryArchive final : public Interface::IArchive {
    ENGINE_TYPE(MemoryArchive, Interface::IArchive)
    using IArchive::Save;

    bool ArchiveExists(const std::string&) override { return false; }
    void CreateAndLoad(const std::string&) override {}
    // The client is not kept, so this archive never gives it a load or save pass.
    void Register(Interface::IArchiveClient&) override {}
    void Save() override {}
    void Load(const std::string&) override {}
    bool Exists() override { return false; }
    // False tells the caller that nothing was loaded; the object is left as it was.
    bool LoadIntoObject(std::string_view, const Engine::TypeInfo&, Interface::ArchiveObject) override {
        return false;
    }
    void SaveObject(std::string_view, Interface::ArchiveObject) override {}
    void Backup(const std::string&) override {}
    bool IsEnabled() const override { return enabled_; }
    void SetIsEnabled(bool enabled) override { enabled_ = enabled; }
    std::string CurrentArchivePath() const override { return {}; }
    Engine::SaveDataFile* CurrentFile() override { return nullptr; }
    // Says yes to a name even though ArchiveExists says no to the same one.
    bool IsValidArchive(const std::string&) override { return true; }
    Engine::Status ReplaceArchive(const std::string&, const std::string&) override {
        return Engine::Error("[MemoryArchive]ReplaceArchive is not implemented");
    }
    std::string Export() override { return {}; }

private:
    bool enabled_ = false;
};

}  // namespace TK
