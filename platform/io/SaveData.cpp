/*
 * Stores typed values under string keys in a JSON save file and reads them back. Opening a file
 * checks its name, reads the text and validates the layout, and the resulting tree goes into an
 * Impl that the read-only document and the writable file both work on. Saving a value puts its
 * type in that tree and its JSON text in a side map; loading looks in the map first, and RawText
 * merges the two when the document is written. Failures travel as statuses, which gain the key,
 * the field and the file as they pass outwards.
 */
#include "platform/io/SaveData.h"

#include <system_error>
#include <unordered_map>
#include <utility>

#include "platform/core/EngineLog.h"
#include "platform/io/AtomicFile.h"
#include "platform/io/Json.h"
#include "platform/io/SafeFileName.h"
#include "platform/io/FieldReader.h"
#include "platform/io/FieldWriter.h"
#include "platform/io/SaveDataCodec.h"
#include "platform/io/Utf8.h"

namespace Engine {

namespace {

// Built on first use and shared by the writers, the readers and the parse limit, so that one
// nesting depth governs what is saved and what is accepted back.
const FieldPolicy& SavePolicy() {
    static const FieldPolicy policy = FieldPolicy::Save();
    return policy;
}

SaveDataErrc CodeOf(FieldErrc code) {
    switch (code) {
        case FieldErrc::UnknownClass: return SaveDataErrc::UnknownClass;
        case FieldErrc::WrongClass: return SaveDataErrc::WrongClass;
        case FieldErrc::Damaged: return SaveDataErrc::Damaged;
        case FieldErrc::Unsupported: return SaveDataErrc::Unsupported;
        // Codes not listed above also end up here, so a new FieldErrc that needs its own meaning
        // must get a case.
        default: return SaveDataErrc::WrongType;
    }
}

// Gives "key 'user', field 'name'" for the path "name", and just "key 'user'" when the path is
// empty because the value itself is at fault.
std::string Place(std::string_view key, const std::string& path) {
    std::string out = "key '" + std::string(key) + "'";
    if (!path.empty()) out += ", field '" + path + "'";
    return out;
}

// File layout: {"saveData": 1, "keys": {"<key>": {"type": "<readable name>", "value": ...}, ...}}
constexpr int kFormatVersion = 1;
const std::string kFormatMember = "saveData";
const std::string kKeysMember = "keys";
const std::string kEntryType = "type";
const std::string kEntryValue = "value";

SaveDataStatus Damaged(const std::string& what) { return SaveDataStatus::Failure(SaveDataErrc::Damaged, what); }

// A good status passes through untouched, which keeps its list of skipped fields; a failed one is
// rebuilt with the same code and `where` in front of its message.
SaveDataStatus WithContext(SaveDataStatus status, const std::string& where) {
    if (status) return status;
    return SaveDataStatus::Failure(status.Code(), where + ": " + status.Message());
}

// Parses and checks the layout down to each key's entry; values are checked when read.
SaveDataResult<Json> ParseSaveText(std::string_view text) {
    // The walks over a document (writing it out, too) recurse: deeper text is refused as it
    // is read. A member written twice means the file was not written by us: damaged.
    Result<Json> parsed = ParseJson(text, JsonParseOptions{SavePolicy().maxDepth + 4});
    if (!parsed) {
        // Depth is told apart from other parse errors only by the wording of the message, so this
        // search must follow any change to the parser's text.
        if (parsed.ErrorText().find("nests deeper") != std::string_view::npos)
            return Damaged("not a save file: nested deeper than the save limit");
        return Damaged("not a save file: " + std::string(parsed.ErrorText()));
    }
    Json root = std::move(parsed).Value();
    if (!root.is_object()) return Damaged("not a save file: the text is not a JSON object");
    auto format = root.find(kFormatMember);
    if (format == root.end() || !format->is_number_integer()) {
        return Damaged("not a save file: no \"saveData\" format number");
    }
    // The match is exact: a lower number is refused just as a higher one is. It gives Unsupported
    // rather than Damaged, so a caller can tell an unknown format from a broken file. The message
    // spells out the 1 and has to change along with kFormatVersion.
    if (*format != kFormatVersion) {
        return SaveDataStatus::Failure(SaveDataErrc::Unsupported, "save format " + format->dump() +
                                                                      " is not known to this build (it reads 1)");
    }
    auto keys = root.find(kKeysMember);
    if (keys == root.end() || !keys->is_object()) return Damaged("not a save file: no \"keys\" object");
    for (const auto& [key, entry] : keys->items()) {
        const auto type = entry.is_object() ? entry.find(kEntryType) : entry.end();
        // LoadValue and StoredTypeName use at() and read the type as a string without further
        // tests, relying on this check. A "value" of null passes, since only the member's presence
        // is asked for.
        if (!entry.is_object() || type == entry.end() || !type->is_string() || !entry.contains(kEntryValue)) {
            return Damaged("key '" + key + "' is damaged: expected {\"type\": ..., \"value\": ...}");
        }
    }
    return root;
}

// Has to hold both members that ParseSaveText demands: the const Keys() looks "keys" up without
// checking that it is there.
Json EmptyRoot() {
    Json root = Json::object();
    root[kFormatMember] = kFormatVersion;
    root[kKeysMember] = Json::object();
    return root;
}

}  // namespace

namespace SaveDataCodec {

// Produces a Json tree, whereas SaveDataFile::SaveValue writes text directly. The message names
// only the key and the field, as no file is known here.
SaveDataStatus Encode(const TypeInfo& type, const void* value, Json& out, std::string_view key) {
    FieldWriter writer(SavePolicy());
    if (writer.Write(type, value, out)) return {};
    const FieldError& e = writer.Error();
    return SaveDataStatus::Failure(CodeOf(e.code), "cannot save " + Place(key, e.path) + ": " + e.message);
}

// With a null target the value is only checked, which is how LoadValue does its dry run. Success
// does not mean that every field was read: fields the reader passed over are listed in the status,
// each with its reason.
SaveDataStatus Decode(const Json& in, const TypeInfo& type, void* target, std::string_view key) {
    FieldReader reader(SavePolicy());
    if (!reader.Read(in, type, target)) {
        const FieldError& e = reader.Error();
        // A nesting past the limit cannot have been written by us.
        return SaveDataStatus::Failure(CodeOf(e.code), Place(key, e.path) + ": " + e.message);
    }
    SaveDataStatus status;
    for (const auto& [path, why] : reader.Skipped()) status.AddSkipped(Place(key, path) + ": " + why);
    return status;
}

}  // namespace SaveDataCodec

namespace Detail {

SaveDataStatus CheckDynamicView(const TypeInfo& staticType, const SaveDataView& view, const void* asStatic) {
    // Going back up from the whole object must land on the reference we were given;
    // otherwise the object's class is not the one GetType() names.
    if (view.type->Upcast(const_cast<void*>(view.object), staticType) != asStatic) {
        return SaveDataStatus::Failure(SaveDataErrc::Unsupported,
                                       "the object's class is not described: it reports '" + view.type->Name() +
                                           "' (add ENGINE_TYPE to the class)");
    }
    return {};
}

}  // namespace Detail

// State behind both SaveDataDocument and SaveDataFile. Each key in `saved` also has an entry in
// root's "keys", with null as its value, so code that needs a value must look in `saved` before it
// trusts the tree.
struct SaveDataDocument::Impl {
    // The file as read, or as laid out for the keys saved since; the entry of a saved key
    // holds its type, and its value lives as text in `saved` (written by the walk as it
    // went, so that saving builds no tree).
    Json root;
    std::unordered_map<std::string, std::string> saved;
    // Stays empty for a document parsed from plain text, which is how Where() picks its wording.
    std::filesystem::path path;
    std::string name;
    SaveDataWriteMode mode = SaveDataWriteMode::OnWrite;

    // operator[] would add a null member if "keys" were missing, and the const version would read
    // past the end; both rely on root having come from ParseSaveText or EmptyRoot.
    Json& Keys() { return root[kKeysMember]; }
    const Json& Keys() const { return root.find(kKeysMember).value(); }
    std::string Where() const { return path.empty() ? std::string("save text") : "save file " + path.string(); }
};

SaveDataDocument::SaveDataDocument(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// The moves and the destructor are defined here because Impl is complete only in this file, and
// unique_ptr needs the full type to delete it. A moved-from document has no Impl left, so it may
// only be assigned to or destroyed.
SaveDataDocument::SaveDataDocument(SaveDataDocument&&) noexcept = default;
SaveDataDocument& SaveDataDocument::operator=(SaveDataDocument&&) noexcept = default;
SaveDataDocument::~SaveDataDocument() = default;

SaveDataResult<SaveDataDocument> SaveDataDocument::Parse(std::string_view text) {
    SaveDataResult<Json> root = ParseSaveText(text);
    if (!root) return WithContext(root.Status(), "save text");
    auto impl = std::make_unique<Impl>();
    impl->root = std::move(root).Value();
    return SaveDataDocument(std::move(impl));
}

// A file that does not exist is an error here, whereas SaveDataFile::Open starts an empty document
// in that case.
SaveDataResult<SaveDataDocument> SaveDataDocument::Open(const std::filesystem::path& folder, std::string_view name) {
    SaveDataResult<std::filesystem::path> path = SafeFilePath(folder, name);
    if (!path) return path.Status();
    SaveDataResult<std::string> text = ReadWholeFile(*path);
    if (!text) return text.Status();
    SaveDataResult<Json> root = ParseSaveText(*text);
    if (!root) return WithContext(root.Status(), "save file " + path->string());
    auto impl = std::make_unique<Impl>();
    impl->root = std::move(root).Value();
    impl->path = *path;
    impl->name = std::string(name);
    return SaveDataDocument(std::move(impl));
}

bool SaveDataDocument::HasKey(std::string_view key) const { return impl_->Keys().contains(key); }

std::vector<std::string> SaveDataDocument::Keys() const {
    std::vector<std::string> out;
    for (const auto& [key, entry] : impl_->Keys().items()) out.push_back(key);
    return out;
}

std::size_t SaveDataDocument::KeyCount() const { return impl_->Keys().size(); }

// Returns "" for an unknown key. The tree alone is enough, because SaveValue updates the type
// there even though it keeps the value elsewhere.
std::string SaveDataDocument::StoredTypeName(std::string_view key) const {
    const Json& keys = impl_->Keys();
    auto it = keys.find(key);
    return it == keys.end() ? std::string() : it->at(kEntryType).get<std::string>();
}

SaveDataStatus SaveDataDocument::LoadValue(std::string_view key, const TypeInfo& type, void* object,
                                           bool checkFirst) const {
    const Json& keys = impl_->Keys();
    auto it = keys.find(key);
    if (it == keys.end()) {
        return SaveDataStatus::Failure(SaveDataErrc::NotFound,
                                       impl_->Where() + ": no key '" + std::string(key) + "'");
    }
    const Json& entry = *it;
    const std::string& storedType = entry.at(kEntryType).get_ref<const std::string&>();
    // Only classes are matched by name. For other kinds the stored name is not compared, and
    // Decode decides whether the value fits.
    if (type.Kind() == TypeKind::Class && storedType != type.Name()) {
        return SaveDataStatus::Failure(SaveDataErrc::WrongType, impl_->Where() + ": key '" + std::string(key) +
                                                                    "' holds a '" + storedType + "', not a '" +
                                                                    type.Name() + "'");
    }
    Json parsedText;  // a key saved since the file was read: its text, read back
    if (auto text = impl_->saved.find(std::string(key)); text != impl_->saved.end()) {
        // This text is the bare value, without the root, "keys" and entry objects around it, so a
        // depth that suits a whole file suits it too.
        Result<Json> parsed = ParseJson(text->second, JsonParseOptions{SavePolicy().maxDepth + 4});
        if (!parsed) return Damaged(impl_->Where() + ": key '" + std::string(key) + "': " + std::string(parsed.ErrorText()));
        parsedText = std::move(parsed).Value();
    }
    // The map is asked again instead of testing parsedText for null, since a saved value may
    // itself be null. parsedText is declared outside the block above so that this reference stays
    // valid through both decodes.
    const Json& value = impl_->saved.count(std::string(key)) ? parsedText : entry.at(kEntryValue);
    // The dry run finds errors before the object is handed to the reader, so a refused value
    // leaves it as it was. The price is a second walk over the value.
    if (checkFirst) {
        SaveDataStatus check = SaveDataCodec::Decode(value, type, nullptr, key);
        if (!check) return WithContext(std::move(check), impl_->Where());
    }
    SaveDataStatus loaded = WithContext(SaveDataCodec::Decode(value, type, object, key), impl_->Where());
    // Skipped fields do not fail the load; they are logged here and also stay in the returned
    // status for the caller.
    for (const std::string& skipped : loaded.Skipped()) LogWarning("[SaveData]" + impl_->Where() + ": " + skipped);
    return loaded;
}

std::string SaveDataDocument::RawText() const {
    // Strings are checked for UTF-8 when saved and when parsed, so nothing is replaced here.
    auto dump = [](const Json& json, std::string& out) {
        out += json.dump(-1, ' ', false, Json::error_handler_t::replace);
    };
    if (impl_->saved.empty()) return impl_->root.dump(-1, ' ', false, Json::error_handler_t::replace);
    // As root.dump() writes it, with the saved keys' texts in place of their values.
    std::size_t size = 64;
    // Only an estimate: entries that are still in the tree are not counted, and the string grows
    // if they need more room.
    for (const auto& [key, text] : impl_->saved) size += key.size() + text.size() + 32;
    std::string out;
    out.reserve(size);
    out += '{';
    bool firstMember = true;
    for (const auto& [member, value] : impl_->root.items()) {
        if (!firstMember) out += ',';
        firstMember = false;
        FieldWriter::AppendString(member, out);
        out += ':';
        // Top-level members other than "keys" are copied as they were read, so extra ones in a
        // file survive a rewrite.
        if (member != kKeysMember) {
            dump(value, out);
            continue;
        }
        out += '{';
        bool firstKey = true;
        for (const auto& [key, entry] : value.items()) {
            if (!firstKey) out += ',';
            firstKey = false;
            FieldWriter::AppendString(key, out);
            out += ':';
            auto text = impl_->saved.find(key);
            if (text == impl_->saved.end()) {
                dump(entry, out);
                continue;
            }
            // The entry in the tree holds null as its value, so it is rebuilt by hand:
            // {"type":"T","value":null} with the saved text 5 comes out as {"type":"T","value":5}.
            // The text goes in verbatim and must therefore be one complete JSON value.
            out += "{\"" + kEntryType + "\":";
            FieldWriter::AppendString(entry.at(kEntryType).get_ref<const std::string&>(), out);
            out += ",\"" + kEntryValue + "\":";
            out += text->second;
            out += '}';
        }
        out += '}';
    }
    out += '}';
    return out;
}

SaveDataResult<SaveDataFile> SaveDataFile::Open(const std::filesystem::path& folder, std::string_view name,
                                                SaveDataWriteMode mode) {
    SaveDataResult<std::filesystem::path> path = SafeFilePath(folder, name);
    if (!path) return path.Status();
    auto impl = std::make_unique<Impl>();
    impl->path = *path;
    impl->name = std::string(name);
    impl->mode = mode;
    SaveDataResult<std::string> text = ReadWholeFile(*path);
    if (text) {
        SaveDataResult<Json> root = ParseSaveText(*text);
        // A damaged file stops the opening. Starting empty instead would let the next Write
        // replace the player's file.
        if (!root) return WithContext(root.Status(), "save file " + path->string());
        impl->root = std::move(root).Value();
    } else if (text.Code() == SaveDataErrc::NotFound) {
        // Only a missing file gives a new document; other read errors are returned, because the
        // file may well exist. Nothing is created on disk until Write runs.
        impl->root = EmptyRoot();
    } else {
        return text.Status();
    }
    return SaveDataFile(std::move(impl));
}

SaveDataStatus SaveDataFile::SaveValue(std::string_view key, const TypeInfo& type, const void* value) {
    if (!IsValidUtf8(key)) {
        return SaveDataStatus::Failure(SaveDataErrc::WrongType, impl_->Where() + ": a key is not valid UTF-8");
    }
    // Written as text as the walk goes: building a tree first cost as much again as writing it.
    std::string text;
    FieldWriter writer(SavePolicy());
    // A failed write returns before the document is touched, so an earlier value under this key
    // remains.
    if (!writer.WriteText(type, value, text)) {
        const FieldError& e = writer.Error();
        return SaveDataStatus::Failure(CodeOf(e.code), impl_->Where() + ": cannot save " + Place(key, e.path) + ": " +
                                                           e.message);
    }
    Json entry = Json::object();
    entry[kEntryType] = type.Name();
    entry[kEntryValue] = nullptr;  // the text in `saved` stands for it
    std::string name(key);
    // Tree and map are updated together, and saving the same key again replaces both parts. `name`
    // is moved only in the second statement, as the first still needs it.
    impl_->Keys()[name] = std::move(entry);
    impl_->saved[std::move(name)] = std::move(text);
    // The new value is already in memory at this point; if Write fails it stays there, and a later
    // Write includes it.
    if (impl_->mode == SaveDataWriteMode::Immediately) return Write();
    return {};
}

SaveDataStatus SaveDataFile::DeleteKey(std::string_view key) {
    // Both places must be cleared, or a stale text would be left behind without an entry. A key in
    // `saved` always has an entry too, so NotFound below means that neither place held it.
    impl_->saved.erase(std::string(key));
    if (impl_->Keys().erase(std::string(key)) == 0) {
        return SaveDataStatus::Failure(SaveDataErrc::NotFound,
                                       impl_->Where() + ": no key '" + std::string(key) + "'");
    }
    if (impl_->mode == SaveDataWriteMode::Immediately) return Write();
    return {};
}

// Rewrites the whole document each time, so in Immediately mode every save or delete costs a full
// file. `saved` is not emptied afterwards; loads and later writes go on using it.
SaveDataStatus SaveDataFile::Write() {
    std::error_code ec;
    // `ec` keeps this call from throwing and is not examined; the status returned is that of the
    // file write.
    std::filesystem::create_directories(impl_->path.parent_path(), ec);  // a fresh install has no folder yet
    return WriteFileAtomically(impl_->path, RawText());
}

const std::filesystem::path& SaveDataFile::Path() const { return impl_->path; }
const std::string& SaveDataFile::Name() const { return impl_->name; }

// The text is parsed only to check its layout and is then written exactly as given. A SaveDataFile
// already open on the same name does not notice, and its next Write replaces this text.
SaveDataStatus SaveDataFile::WriteRawText(const std::filesystem::path& folder, std::string_view name,
                                          std::string_view text) {
    SaveDataResult<std::filesystem::path> path = SafeFilePath(folder, name);
    if (!path) return path.Status();
    SaveDataResult<Json> root = ParseSaveText(text);
    if (!root) return WithContext(root.Status(), "refusing to write " + path->string());
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    return WriteFileAtomically(*path, text);
}

// Returns the text without parsing it, so the contents of a damaged file can still be fetched.
SaveDataResult<std::string> SaveDataFile::ReadRawText(const std::filesystem::path& folder, std::string_view name) {
    SaveDataResult<std::filesystem::path> path = SafeFilePath(folder, name);
    if (!path) return path.Status();
    return ReadWholeFile(*path);
}

bool SaveDataFile::FileExists(const std::filesystem::path& folder, std::string_view name) {
    SaveDataResult<std::filesystem::path> path = SafeFilePath(folder, name);
    std::error_code ec;
    // A refused name, a folder or a failed query all count as "no file"; the path is dereferenced
    // only after its check succeeded.
    return path && std::filesystem::is_regular_file(*path, ec);
}

SaveDataStatus SaveDataFile::DeleteFile(const std::filesystem::path& folder, std::string_view name) {
    SaveDataResult<std::filesystem::path> path = SafeFilePath(folder, name);
    if (!path) return path.Status();
    std::error_code ec;
    std::filesystem::remove(*path, ec);
    // Removing a file that is not there sets no error, so deleting twice succeeds both times.
    if (ec) {
        return SaveDataStatus::Failure(SaveDataErrc::Io, "cannot delete " + path->string() + ": " + ec.message());
    }
    return {};
}

// Both names are checked before anything is read, and the source must parse before the target is
// replaced, so a damaged file cannot overwrite a good copy. The text is copied as read, not
// written anew from the tree. No folder is created, since the source was just read from the same
// one.
SaveDataStatus SaveDataFile::CopyFile(const std::filesystem::path& folder, std::string_view from,
                                      std::string_view to) {
    SaveDataResult<std::filesystem::path> source = SafeFilePath(folder, from);
    if (!source) return source.Status();
    SaveDataResult<std::filesystem::path> target = SafeFilePath(folder, to);
    if (!target) return target.Status();
    SaveDataResult<std::string> text = ReadWholeFile(*source);
    if (!text) return text.Status();
    SaveDataResult<Json> root = ParseSaveText(*text);
    if (!root) return WithContext(root.Status(), "refusing to copy " + source->string());
    return WriteFileAtomically(*target, *text);
}

}  // namespace Engine
