#pragma once

// Authored records and settings assets, from JSON into the game's config container.
//
//   content/records/<Class>.json   {"class": "ContactConfig", "records": [{"Id": 102001001, ...}, ...]}
//   content/settings/<Class>.json  {"class": "ScheduleSettings", "settings": {"SkipTimeScale": 10}}
//
// Fields by their names (strict: an unknown member is an error), references to other records
// as ids, embedded polymorphic objects with "$type". Every problem is reported with its file,
// record and field; a broken record is left out (and so is a record whose reference pointed
// at it, resolved until nothing changes), the rest loads. Settings whose references fail are
// left out.
//
// One file per record class, named after it; its "class" is the concrete class of every record
// in it (a collection of a base class lists the records of its subclasses, from their own
// files). Checks: the file is one object with "class" (a registered, creatable record class
// with an item family) and "records" ("settings"), nothing else; each record reads without
// error, has an Id inside its class's item family and shares it with no other record; every
// ConfigRef<T> names a record (staged or already in the container) of T or a subclass; every
// non-zero ConfigHolder names a record; marked references of condition and command records
// name a record of the marked class (ContentChecks.h).
//
// Adding a record class: ENGINE_TYPE(Class, Base) with its own fields in DescribeType
// (references ConfigRef<T>, or ConfigHolder where the design keeps an id; trees
// DialogueTreeRef; embedded lists std::vector<std::unique_ptr<Base>> of registered classes);
// BREVANT_CONFIG_RECORD in its .cpp (RecordFamily.h); content/records/Class.json with at least
// one record; tools/content_check (run by scripts/test.sh) must stay clean.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "definitions/content/ContentProblem.h"
#include "framework/config/BaseConfig.h"
#include "framework/config/ConfigContainer.h"
#include "platform/reflection/Type.h"

namespace Brevant::Content {

// The singleton settings assets, one object per class, owned here.
class SettingsStore {
public:
    SettingsStore() = default;
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;
    ~SettingsStore();

    // The asset of class T (or of a class derived from T), or null.
    template <class T>
    const T* Get() const {
        return static_cast<const T*>(Find(Engine::TypeOf<T>()));
    }
    // Points at an instance of `type` (upcast), or null.
    const void* Find(const Engine::TypeInfo& type) const;
    std::size_t Count() const { return assets_.size(); }

    // Takes `object`, an instance of exactly `type`; false (nothing taken) when one is there.
    bool Add(const Engine::TypeInfo& type, void* object);

private:
    struct Asset {
        const Engine::TypeInfo* type;
        void* object;
    };
    std::vector<Asset> assets_;
};

class ContentLoader {
public:
    ContentLoader();
    ~ContentLoader();
    ContentLoader(const ContentLoader&) = delete;
    ContentLoader& operator=(const ContentLoader&) = delete;

    // Reads `<root>/records/*.json` and `<root>/settings/*.json` (in file-name order) and
    // commits them into `container` and `settings`. File names in problems are relative to
    // `root`'s parent ("content/records/ChatConfig.json").
    static ContentReport LoadDirectory(const std::filesystem::path& root, TK::GameBase::ConfigContainer& container,
                                       SettingsStore& settings);

    // Step by step (tests, generated content): read texts, then Commit once.
    void AddRecordsText(std::string_view text, std::string_view file);
    void AddSettingsText(std::string_view text, std::string_view file);
    void AddRecordsFile(const std::filesystem::path& path, std::string_view file);
    void AddSettingsFile(const std::filesystem::path& path, std::string_view file);

    // Resolves every reference (against the staged records, then what `container` already
    // holds), leaves out broken records, and moves the rest into the container and the store.
    ContentReport Commit(TK::GameBase::ConfigContainer& container, SettingsStore& settings);

    // The settings classes that come with the rules layer (the room's contact settings, the
    // cat's season). A build without them (the lower modules' tests) leaves their files out
    // with a warning that says so; the game and the content checker tool read them.
    static bool IsPendingSettingsClass(std::string_view name);

private:
    struct Staged;
    struct StagedSettings;
    void ReadRecord(const void* json, const Engine::TypeInfo& type, std::string_view file);
    bool ResolveReferences(void* object, const Engine::TypeInfo& type, const std::string& file, std::int32_t id,
                           const TK::GameBase::ConfigContainer& container);

    std::vector<std::unique_ptr<Staged>> records_;
    std::unordered_map<std::int32_t, Staged*> byId_;
    std::unordered_set<std::int32_t> leftOut_;  // ids of records that could not be read
    std::vector<std::unique_ptr<StagedSettings>> settings_;
    ContentReport report_;
};

}  // namespace Brevant::Content
