/*
 * Turns JSON record and settings texts into typed objects, checks them, and hands them over to a
 * config container and a SettingsStore. The Add functions parse and stage, collecting problems in
 * report_ rather than stopping at the first bad file. Commit then binds references between staged
 * records, leaves out those that fail, and moves the rest out. References can only be judged once
 * everything is staged, so all adding comes before Commit. LoadDirectory runs the whole sequence
 * over a folder.
 */
#include "definitions/content/ContentLoader.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <fstream>
#include <sstream>

#include "definitions/content/ConfigRef.h"
#include "definitions/content/ContentChecks.h"
#include "definitions/content/RecordFamily.h"
#include "definitions/helpers/ConfigHolder.h"
#include "platform/io/ContentJson.h"
#include "platform/io/JsonValue.h"
#include "platform/io/FieldTraversal.h"

namespace Brevant::Content {

using Engine::Json;
using Engine::TypeInfo;
using TK::GameBase::BaseConfig;

// --- settings store -------------------------------------------------------------------

SettingsStore::~SettingsStore() {
    // The store owns its objects as untyped pointers, so each is destroyed through its type, the
    // last added first.
    for (auto it = assets_.rbegin(); it != assets_.rend(); ++it) it->type->DestroyRaw(it->object);
}

// Asking for a base class finds a derived one as well; if several match, the one added first wins.
// The result still belongs to the store, and null means that nothing matches.
const void* SettingsStore::Find(const TypeInfo& type) const {
    for (const Asset& a : assets_) {
        if (a.type->IsA(type)) return a.type->Upcast(a.object, type);
    }
    return nullptr;
}

// Takes ownership only when it returns true. On false the exact class is already held and the
// caller must still destroy the object. The test is for the same type, not IsA, so a class and its
// subclass can both be stored.
bool SettingsStore::Add(const TypeInfo& type, void* object) {
    for (const Asset& a : assets_) {
        if (a.type == &type) return false;
    }
    assets_.push_back(Asset{&type, object});
    return true;
}

// --- loader ---------------------------------------------------------------------------

struct ContentLoader::Staged {
    // The owner. The pointer below refers to the same object and must not be freed or used once
    // this has been moved into the container.
    std::unique_ptr<BaseConfig> record;
    void* object = nullptr;  // the record as its exact class
    std::string file;
    // Set during Commit when a reference or a marked target fails. The entry stays in place so
    // that records naming it can be told why it is missing.
    bool broken = false;
};

struct ContentLoader::StagedSettings {
    const TypeInfo* type = nullptr;
    void* object = nullptr;  // null once the store has taken it
    std::string file;
    // Covers the settings that never reach the store, such as those whose fields cannot be read or
    // whose references fail.
    ~StagedSettings() {
        if (object) type->DestroyRaw(object);
    }
};

namespace {

// Reads the id straight from the JSON, so a problem can name its record even when the record
// cannot be read into an object. Returns 0 for anything but an object with a positive integer
// "Id", and callers take 0 as no known id.
std::int32_t PeekId(const Json& record) {
    if (!record.is_object()) return 0;
    auto it = record.find("Id");
    if (it == record.end() || !it->is_number_integer()) return 0;
    const std::int64_t v = it->is_number_unsigned() ? static_cast<std::int64_t>(std::min<std::uint64_t>(
                                                          it->get<std::uint64_t>(), 0x7fffffffu))
                                                    : it->get<std::int64_t>();
    return v > 0 && v <= 0x7fffffff ? static_cast<std::int32_t>(v) : 0;
}

// "records[3].Payment.Num" -> record 3, member "Payment.Num".
bool RecordOfPath(const std::string& path, std::size_t& index, std::string& member) {
    static constexpr std::string_view kPrefix = "records[";
    if (path.rfind(kPrefix, 0) != 0) return false;
    const std::size_t close = path.find(']');
    if (close == std::string::npos) return false;
    const char* first = path.data() + kPrefix.size();
    auto [end, ec] = std::from_chars(first, path.data() + close, index);
    // The number must fill the brackets completely, so "records[3x]" is refused, not taken as
    // record 3.
    if (ec != std::errc() || end != path.data() + close) return false;
    // Drops the dot after the bracket. A path that ends at the bracket gives an empty member.
    member = close + 1 < path.size() && path[close + 1] == '.' ? path.substr(close + 2) : path.substr(close + 1);
    return true;
}

// Pads both numbers to three digits: 107 and 3 give "107/003", which a message completes to
// "107/003nnn".
std::string FamilyText(const RecordFamily& f) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%03d/%03d", f.major, f.minor);
    return buffer;
}

// Binary mode keeps the bytes as they are on disk. An empty file still counts as read and gives an
// empty text, which is left to the parser to judge.
bool ReadText(const std::filesystem::path& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    text = std::move(s).str();
    return !in.bad();
}

// Parses a content document: one object whose "class" names a registered class and whose
// only other member is `payload`.
const Json* OpenDocument(const Engine::JsonValue& doc, std::string_view payload, std::string_view file,
                         ContentReport& report, const TypeInfo*& type) {
    // The returned pointer points into `doc`, which must outlive it. Null means that the problem
    // has already been reported, so callers simply return.
    const Json& root = doc.Raw();
    if (!root.is_object()) {
        report.Error(std::string(file), 0, {}, "expected a JSON object with \"class\" and \"" + std::string(payload) + "\"");
        return nullptr;
    }
    for (const auto& [key, _] : root.items()) {
        if (key != "class" && key != payload) {
            report.Error(std::string(file), 0, key, "unknown member of a content file");
            return nullptr;
        }
    }
    auto cls = root.find("class");
    if (cls == root.end() || !cls->is_string()) {
        report.Error(std::string(file), 0, "class", "the file must name its class");
        return nullptr;
    }
    type = Engine::TypeRegistry::Find(cls->get_ref<const std::string&>());
    if (!type) {
        report.Error(std::string(file), 0, "class", "no registered class is named \"" + cls->get<std::string>() + "\"");
        return nullptr;
    }
    // An abstract class is found by name but could not be instantiated by the callers, which call
    // CreateRaw without asking again.
    if (!type->CanCreate()) {
        report.Error(std::string(file), 0, "class", "class " + type->Name() + " is abstract");
        return nullptr;
    }
    auto body = root.find(payload);
    if (body == root.end()) {
        report.Error(std::string(file), 0, std::string(payload), "missing");
        return nullptr;
    }
    return &*body;
}

}  // namespace

ContentLoader::ContentLoader() { EnsureContentReaders(); }

// Defined here, where Staged and StagedSettings are complete types, because destroying the
// pointers to them needs that.
ContentLoader::~ContentLoader() = default;

// Faults of the file as a whole, such as bad JSON or a wrong class, drop all its records. Faults
// within a record drop just that record, and the others are still staged.
void ContentLoader::AddRecordsText(std::string_view text, std::string_view file) {
    std::vector<std::string> repeated;
    Engine::JsonParseOptions options;
    options.repeatedMembers = &repeated;
    auto doc = Engine::JsonValue::Parse(text, options);
    if (!doc) {
        report_.Error(std::string(file), 0, {}, std::string(doc.ErrorText()));
        return;
    }
    const TypeInfo* type = nullptr;
    const Json* records = OpenDocument(doc.Value(), "records", file, report_, type);
    if (!records) return;
    if (!type->IsA<BaseConfig>()) {
        report_.Error(std::string(file), 0, "class", "class " + type->Name() + " is not a config record");
        return;
    }
    // ReadRecord dereferences the result of this same lookup without testing it, so a class
    // without a family has to be stopped here.
    if (!RecordFamilies::Find(*type)) {
        report_.Error(std::string(file), 0, "class",
                      "class " + type->Name() + " has no item family of its own; author one of its subclasses");
        return;
    }
    if (!records->is_array()) {
        report_.Error(std::string(file), 0, "records",
                      "expected an array, found " + std::string(Engine::ContentJson::KindName(*records)));
        return;
    }
    // A member written twice leaves its record out: which of the two values is meant is unclear.
    std::set<std::size_t> twice;
    for (const std::string& path : repeated) {
        std::size_t index = 0;
        std::string member;
        // A repeated member outside the records, such as a second "class", cannot be blamed on one
        // record, so the whole file is refused.
        if (!RecordOfPath(path, index, member) || index >= records->size()) {
            report_.Error(std::string(file), 0, path, "the member is written twice");
            return;
        }
        report_.Error(std::string(file), PeekId((*records)[index]), member, "the member is written twice");
        // A set, because one record can repeat several members: each gets its own error, but the
        // record is counted as skipped once.
        twice.insert(index);
    }
    records_.reserve(records_.size() + records->size());
    for (std::size_t i = 0; i < records->size(); ++i) {
        if (twice.count(i)) {
            ++report_.recordsSkipped;
            // Remembered so that a reference to this id is reported as naming a record that was
            // left out, not one that does not exist.
            if (const std::int32_t id = PeekId((*records)[i])) leftOut_.insert(id);
            continue;
        }
        ReadRecord(&(*records)[i], *type, file);
    }
}

void ContentLoader::ReadRecord(const void* jsonPtr, const TypeInfo& type, std::string_view file) {
    // The caller must pass a pointer to an Engine::Json, since nothing here can verify it.
    const Json& json = *static_cast<const Json*>(jsonPtr);
    const std::int32_t peekedId = PeekId(json);
    const std::string fileName(file);
    if (!json.is_object()) {
        report_.Error(fileName, 0, {}, "a record must be a JSON object");
        ++report_.recordsSkipped;
        return;
    }

    auto staged = std::make_unique<Staged>();
    staged->object = type.CreateRaw();
    auto* base = static_cast<BaseConfig*>(type.Upcast(staged->object, Engine::TypeOf<BaseConfig>()));
    // Ownership is taken before the fields are read, so each early return below also destroys the
    // half-read record.
    staged->record.reset(base);
    staged->file = fileName;
    if (std::string error = Engine::ContentJson::ReadFields(json, staged->object, type); !error.empty()) {
        // Reading may have failed before the Id member was set, so the id peeked from the JSON is
        // used in place of the object's own.
        report_.ReaderError(fileName, peekedId, error);
        ++report_.recordsSkipped;
        if (peekedId != 0) leftOut_.insert(peekedId);
        return;
    }
    const std::int32_t id = base->Id;
    const RecordFamily family = *RecordFamilies::Find(type);
    if (id == 0) {
        report_.Error(fileName, 0, "Id", "a record needs its nine-digit Id");
        ++report_.recordsSkipped;
        return;
    }
    if (!family.Contains(id)) {
        report_.Error(fileName, id, "Id",
                      std::to_string(id) + " is not an id of " + type.Name() + " (" + FamilyText(family) + "nnn)");
        ++report_.recordsSkipped;
        return;
    }
    // The map keeps a plain pointer to the staged entry, which stays valid when records_ grows
    // because the vector holds owning pointers, not the entries. For a duplicate id the first
    // record stays and the later one is dropped.
    auto [it, added] = byId_.try_emplace(id, staged.get());
    if (!added) {
        report_.Error(fileName, id, "Id", "the id is already used by a record in " + it->second->file);
        ++report_.recordsSkipped;
        return;
    }
    records_.push_back(std::move(staged));
}

// Unlike records, settings are one object per file, so a single repeated member refuses the whole
// file.
void ContentLoader::AddSettingsText(std::string_view text, std::string_view file) {
    std::vector<std::string> repeated;
    Engine::JsonParseOptions options;
    options.repeatedMembers = &repeated;
    auto doc = Engine::JsonValue::Parse(text, options);
    if (!doc) {
        report_.Error(std::string(file), 0, {}, std::string(doc.ErrorText()));
        return;
    }
    if (!repeated.empty()) {
        for (const std::string& path : repeated) {
            // 9 is the length of "settings.", so "settings.detectivePickStep" is reported as
            // "detectivePickStep".
            const bool inside = path.rfind("settings.", 0) == 0;
            report_.Error(std::string(file), 0, inside ? path.substr(9) : path, "the member is written twice");
        }
        return;
    }
    // Must run before OpenDocument, which reports an unregistered class as an error. The classes
    // accepted here give a warning, and the file is left out.
    if (const Json& root = doc.Value().Raw(); root.is_object()) {
        auto cls = root.find("class");
        if (cls != root.end() && cls->is_string() && IsPendingSettingsClass(cls->get_ref<const std::string&>())) {
            report_.Warning(std::string(file), 0, "class",
                            "left out: this build registers no settings class " + cls->get<std::string>() + " yet");
            return;
        }
        // The developer tools register their settings' classes; a program without them (a test of
        // the records alone) has nothing to give these settings to.
        if (cls != root.end() && cls->is_string() && file.find("/developer/") != std::string_view::npos &&
            !Engine::TypeRegistry::Find(cls->get<std::string>())) {
            // Applies to files whose reported name contains "/developer/", the form LoadDirectory
            // gives to files in its developer folder.
            report_.Warning(std::string(file), 0, "class",
                            "left out: this build registers no settings class " + cls->get<std::string>() +
                                " (no developer tools in this program)");
            return;
        }
    }
    const TypeInfo* type = nullptr;
    const Json* body = OpenDocument(doc.Value(), "settings", file, report_, type);
    if (!body) return;
    // One object per exact class. The message names the first file so that both places can be
    // found.
    for (const auto& s : settings_) {
        if (s->type == type) {
            report_.Error(std::string(file), 0, "class", "a second " + type->Name() + "; the first is in " + s->file);
            return;
        }
    }
    auto staged = std::make_unique<StagedSettings>();
    staged->type = type;
    staged->object = type->CreateRaw();
    staged->file = std::string(file);
    if (std::string error = Engine::ContentJson::ReadFields(*body, staged->object, *type); !error.empty()) {
        report_.ReaderError(std::string(file), 0, error);
        return;  // the staged object is destroyed with it
    }
    settings_.push_back(std::move(staged));
}

bool ContentLoader::IsPendingSettingsClass(std::string_view name) {
    // The transparent comparison lets a string_view be looked up without building a string. A name
    // listed here stops being pending as soon as its class is registered, and its file then loads
    // like the others.
    static const std::set<std::string, std::less<>> kClasses = {"InteractionRoomContactSetting", "StrokeCatConfig"};
    return kClasses.count(name) && !Engine::TypeRegistry::Find(std::string(name));
}

// `path` is what gets opened; `file` is the name that appears in reports.
void ContentLoader::AddRecordsFile(const std::filesystem::path& path, std::string_view file) {
    std::string text;
    if (!ReadText(path, text)) {
        report_.Error(std::string(file), 0, {}, "cannot be read");
        return;
    }
    AddRecordsText(text, file);
}

void ContentLoader::AddSettingsFile(const std::filesystem::path& path, std::string_view file) {
    std::string text;
    if (!ReadText(path, text)) {
        report_.Error(std::string(file), 0, {}, "cannot be read");
        return;
    }
    AddSettingsText(text, file);
}

// Goes on after a bad reference, so one call reports all of the object's bad references. It can
// run repeatedly on the same object, as Commit does until no further record breaks.
bool ContentLoader::ResolveReferences(void* object, const TypeInfo& type, const std::string& file, std::int32_t id,
                                      const TK::GameBase::ConfigContainer& container) {
    bool ok = true;
    auto lookup = [&](std::int32_t target, const std::string& path, const BaseConfig*& found) {
        found = nullptr;
        // Staged records come before those already in the container. The leftOut_ ids are
        // consulted last and only choose the wording of the error.
        if (auto it = byId_.find(target); it != byId_.end()) {
            if (it->second->broken) {
                report_.Error(file, id, path,
                              "names " + std::to_string(target) + ", which is left out because of its own problems");
                return false;
            }
            found = it->second->record.get();
            return true;
        }
        found = container.GetBaseConfig(target);
        if (!found && leftOut_.count(target)) {
            report_.Error(file, id, path,
                          "names " + std::to_string(target) + ", which is left out because of its own problems");
            return false;
        }
        if (!found) {
            report_.Error(file, id, path, "names " + std::to_string(target) + ", which is no record");
            return false;
        }
        return true;
    };
    static const TypeInfo& holderType = Engine::TypeOf<Configs::Helpers::ConfigHolder>();
    // The visitor returns false for references and holders, which are dealt with whole, and true
    // for other values so that the walk goes on into them.
    Engine::TraverseFields(object, type, [&](const TypeInfo& t, void* value, const std::string& path) {
        if (const TypeInfo* allowed = ConfigRefTypes::AllowedClass(t)) {
            auto* ref = static_cast<ConfigRefBase*>(value);
            // Clears what an earlier pass bound. The record it pointed to may have been found
            // broken since, and the pointer must not survive that.
            ref->Bind(nullptr);
            // Id 0 names nothing and is not a problem.
            if (ref->Id == 0) return false;
            const BaseConfig* found = nullptr;
            if (!lookup(ref->Id, path, found)) {
                ok = false;
            } else if (!found->GetType().IsA(*allowed)) {
                report_.Error(file, id, path,
                              "names " + std::to_string(ref->Id) + ", a " + found->GetType().Name() +
                                  "; this field takes " + allowed->Name());
                ok = false;
            } else {
                // The pointer stays good after Commit, because moving the owning pointer into the
                // container does not move the record itself.
                ref->Bind(found);
            }
            return false;
        }
        if (&t == &holderType) {
            // A holder is checked for naming an existing record of whatever class, and nothing is
            // bound in it here.
            const auto* holder = static_cast<const Configs::Helpers::ConfigHolder*>(value);
            const BaseConfig* found = nullptr;
            if (holder->ItemId != 0 && !lookup(holder->ItemId, path, found)) ok = false;
            return false;
        }
        return true;
    });
    return ok;
}

ContentReport ContentLoader::Commit(TK::GameBase::ConfigContainer& container, SettingsStore& settings) {
    // A record left out can break the records that name it, so resolve until nothing changes.
    for (bool changed = true; changed;) {
        changed = false;
        // Say A names B, and B names a missing record. Pass one binds A to B and then breaks B;
        // pass two breaks A; pass three changes nothing and ends the loop. Each repeat needs a
        // newly broken record, so the loop ends.
        for (auto& s : records_) {
            // Skipping broken records also keeps their problems from being reported again in each
            // pass.
            if (s->broken) continue;
            // The order matters: marked targets are checked only when the references have been
            // bound, and a failed binding skips that check.
            if (!ResolveReferences(s->object, s->record->GetType(), s->file, s->record->Id, container) ||
                !CheckMarkedTargets(s->object, s->record->GetType(), s->file, s->record->Id, report_)) {
                s->broken = true;
                changed = true;
            }
        }
    }
    // Settings resolve while the staged records are still where the lookup finds them.
    for (auto& s : settings_) {
        if (!ResolveReferences(s->object, *s->type, s->file, 0, container) ||
            !CheckMarkedTargets(s->object, *s->type, s->file, 0, report_))
            continue;
        if (settings.Add(*s->type, s->object)) {
            // The store owns the object now. Without this, the staged entry would destroy it a
            // second time.
            s->object = nullptr;
            ++report_.settingsLoaded;
        } else {
            report_.Error(s->file, 0, "class", "the settings store already holds a " + s->type->Name());
        }
    }
    for (auto& s : records_) {
        if (s->broken) {
            ++report_.recordsSkipped;
            continue;
        }
        // After this call the entry no longer owns its record, so nothing below may go through it
        // to the record's fields.
        if (container.AddConfig(std::move(s->record))) {
            ++report_.recordsLoaded;
        } else {
            report_.Error(s->file, 0, "Id", "the container refused the record (its id is already loaded)");
            ++report_.recordsSkipped;
        }
    }
    records_.clear();
    // The map points into the entries just destroyed, so the two are emptied together.
    byId_.clear();
    leftOut_.clear();
    ContentReport report = std::move(report_);
    // Moving out leaves plain counters at their old values, so the report is reset explicitly to
    // keep them from being counted again.
    report_ = {};
    return report;
}

ContentReport ContentLoader::LoadDirectory(const std::filesystem::path& root, TK::GameBase::ConfigContainer& container,
                                           SettingsStore& settings) {
    ContentLoader loader;
    // A root written with a trailing slash has an empty filename, so the parent's is used:
    // "content" and "content/" both give "content", and files are reported as
    // "content/records/x.json".
    const std::string prefix = root.filename().empty() ? root.parent_path().filename().string()
                                                       : root.filename().string();
    // `add` is one of the two file functions, passed as a member pointer. The error-code forms of
    // the filesystem calls make a missing folder a warning, or nothing if it is optional, rather
    // than an exception.
    auto each = [&](std::string_view folder, auto add, bool optional = false) {
        std::error_code ec;
        const std::filesystem::path dir = root / folder;
        if (!std::filesystem::is_directory(dir, ec)) {
            if (!optional) loader.report_.Warning(prefix + "/" + std::string(folder), 0, {}, "no such folder");
            return;
        }
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
            if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
        }
        // Directory order is unspecified. Sorting makes the order of problems, and which of two
        // records with the same id is kept, the same on each run.
        std::sort(files.begin(), files.end());
        for (const auto& f : files)
            (loader.*add)(f, prefix + "/" + std::string(folder) + "/" + f.filename().string());
    };
    each("records", &ContentLoader::AddRecordsFile);
    each("settings", &ContentLoader::AddSettingsFile);
#if GAME_DEVELOPER_BUILD
    // The developer tools' settings: only these builds register their classes.
    each("developer", &ContentLoader::AddSettingsFile, true);
#endif
    return loader.Commit(container, settings);
}

}  // namespace Brevant::Content
