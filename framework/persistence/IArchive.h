#pragma once

// The archive contract the persisted objects rely on; the real archive (one file per user,
// an index, backups, export) is built on the save-data library elsewhere.

#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/Result.h"
#include "platform/reflection/Type.h"

namespace Engine {
class SaveDataFile;
}

namespace TK::Interface {

class IArchiveClient;

// An object as the archive reads and writes it: its dynamic described class and the
// address of the whole object, so a class reached through a base is handled with all of
// its own fields.
struct ArchiveObject {
    const Engine::TypeInfo* type = nullptr;
    void* object = nullptr;

    template <class T>
    static ArchiveObject Of(T& value) {
        if constexpr (requires { value.GetType(); }) {
            return {&value.GetType(), dynamic_cast<void*>(&value)};
        } else {
            return {&Engine::TypeOf<T>(), &value};
        }
    }
};

class IArchive {
    ENGINE_TYPE(IArchive)
    virtual ~IArchive() = default;

    virtual bool ArchiveExists(const std::string& name) = 0;
    // Create the archive, make it current and load it (clients see a load with no keys).
    virtual void CreateAndLoad(const std::string& name) = 0;
    // Adding the same client twice keeps one.
    virtual void Register(IArchiveClient& client) = 0;
    // Clients' OnArchiveWillSave, then the write.
    virtual void Save() = 0;
    // Open the named archive as current, then the clients' OnArchiveWillLoad.
    virtual void Load(const std::string& name) = 0;
    // Whether a current archive is recorded.
    virtual bool Exists() = 0;
    // Whether the archive opened last began empty as a new player's: created, or started anew
    // because its file could not be read. The login treats it as a first login.
    virtual bool IsNewArchive() const { return false; }

    // Fills the existing object from the value under `key`. An absent key leaves it unchanged
    // (warning logged) and answers false, as does a value that cannot be read.
    template <class T>
    bool LoadInto(std::string_view key, T& target) {
        return LoadIntoObject(key, Engine::TypeOf<T>(), ArchiveObject::Of(target));
    }
    // Stores every saved field of the object's dynamic class under `key`.
    template <class T>
    void Save(std::string_view key, const T& value) {
        SaveObject(key, ArchiveObject::Of(const_cast<T&>(value)));
    }
    // Type-erased forms; `staticType` is the class the caller named (for messages).
    virtual bool LoadIntoObject(std::string_view key, const Engine::TypeInfo& staticType,
                                ArchiveObject target) = 0;
    virtual void SaveObject(std::string_view key, ArchiveObject value) = 0;

    // Copy the current archive under a backup name.
    virtual void Backup(const std::string& name) = 0;
    virtual bool IsEnabled() const = 0;
    virtual void SetIsEnabled(bool enabled) = 0;
    virtual std::string CurrentArchivePath() const = 0;
    // The save-data library's open file of the current archive, or null.
    virtual Engine::SaveDataFile* CurrentFile() = 0;
    virtual bool IsValidArchive(const std::string& filepath) = 0;
    [[nodiscard]] virtual Engine::Status ReplaceArchive(const std::string& newArchivePath,
                                                        const std::string& name) = 0;
    // The current archive as raw text.
    virtual std::string Export() = 0;
};

}  // namespace TK::Interface
