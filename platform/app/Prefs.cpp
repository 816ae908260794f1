/*
 * Loads a JSON preferences file into a map of typed values, answers reads and changes from that
 * map, and writes it back on Save. The constructor runs Load; a file that cannot be read or parsed
 * is renamed aside, and if the rename fails, saving is blocked. Changes to the map raise dirty_,
 * which Save tests first and clears only after a successful write. A single slot, filled on first
 * use, holds the shared store.
 */
#include "platform/app/Prefs.h"

#include <cmath>
#include <limits>
#include <memory>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/app/DataFolders.h"
#include "platform/core/EngineLog.h"
#include "platform/io/AtomicFile.h"
#include "platform/io/Json.h"

namespace Engine {

namespace {

constexpr int kFormatVersion = 1;

// Returns the slot itself, not the store, so callers can test whether it is open, fill it or reset
// it.
std::unique_ptr<Prefs>& SharedSlot() {
    static std::unique_ptr<Prefs> shared;
    return shared;
}

// Returns false when the document is not a prefs file we understand.
bool Parse(const Json& doc,
           std::map<std::string, std::variant<int, float, std::string>, std::less<>>& out, std::string& why) {
    // The comma expression fills why and then yields false, so each refusal carries its reason in
    // one statement.
    if (!doc.is_object()) return why = "the top level is not an object", false;
    auto version = doc.find("version");
    if (version == doc.end() || !version->is_number_integer() || version->get<int>() != kFormatVersion) {
        return why = "missing or unknown \"version\"", false;
    }
    auto entries = doc.find("entries");
    if (entries == doc.end() || !entries->is_object()) return why = "missing \"entries\" object", false;
    for (const auto& [key, entry] : entries->items()) {
        // The single member's name is the type tag, so {"int":5,"float":1} is refused. The size
        // test also keeps begin() below from being read on an empty object.
        if (!entry.is_object() || entry.size() != 1) return why = "entry \"" + key + "\" is malformed", false;
        const auto first = entry.begin();
        const std::string& type = first.key();
        const Json& value = first.value();
        if (type == "int" && value.is_number_integer()) {
            // Read as 64 bits so the range test sees the number before it is narrowed: 99999999999
            // is refused, not wrapped into some other int.
            const auto v = value.get<std::int64_t>();
            if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
                return why = "entry \"" + key + "\" is out of range", false;
            }
            out[key] = static_cast<int>(v);
        } else if (type == "float" && value.is_number()) {
            // is_number also accepts integers, so {"float":2} loads as 2.0f.
            out[key] = static_cast<float>(value.get<double>());
        } else if (type == "string" && value.is_string()) {
            out[key] = value.get<std::string>();
        } else {
            return why = "entry \"" + key + "\" has a bad type or value", false;
        }
    }
    return true;
}

// "prefs.json.damaged", then ".damaged.1", ... so an earlier bad copy is never overwritten.
std::filesystem::path FreeDamagedName(const std::filesystem::path& file) {
    std::error_code ec;
    std::filesystem::path candidate = file.string() + ".damaged";
    // With ".damaged" and ".damaged.1" present, the loop stops at ".damaged.2".
    for (int i = 1; std::filesystem::exists(candidate, ec); ++i) {
        candidate = file.string() + ".damaged." + std::to_string(i);
    }
    return candidate;
}

}  // namespace

Prefs::Prefs(std::filesystem::path file) : file_(std::move(file)) {
    Load();
}

Prefs& Prefs::Shared() {
    auto& slot = SharedSlot();
    // The folder is read only when the slot is empty, so a later change of data folder has no
    // effect until CloseShared.
    if (!slot) slot = std::make_unique<Prefs>(DataFolders::PersistentDataPath() / kFileName);
    return *slot;
}

void Prefs::SaveSharedIfOpen() {
    // Looks at the slot directly because Shared() would open a store just to find nothing to save.
    // The status can be dropped since Save logs its own failures.
    if (auto& slot = SharedSlot(); slot && slot->HasUnsavedChanges()) (void)slot->Save();
}

void Prefs::CloseShared() {
    // References obtained from Shared() dangle after this.
    SharedSlot().reset();
}

void Prefs::Load() {
    values_.clear();
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) {
        loadResult_ = LoadResult::Missing;
        return;
    }
    std::string why;
    SaveDataResult<std::string> text = ReadWholeFile(file_);
    bool ok = text.Ok();
    if (!ok) why = text.Message();
    if (ok) {
        Result<Json> doc = ParseJson(text.Value());
        if (!doc) {
            ok = false;
            why = std::string(doc.ErrorText());
        } else {
            ok = Parse(*doc, values_, why);
        }
    }
    if (ok) {
        loadResult_ = LoadResult::Loaded;
        return;
    }
    // Parse may have stored some entries before it met a bad one; without this the store would
    // start half filled.
    values_.clear();
    loadResult_ = LoadResult::Damaged;
    const std::filesystem::path aside = FreeDamagedName(file_);
    std::filesystem::rename(file_, aside, ec);
    if (ec) {
        // The bad file still sits at file_, where a save would replace it. Nothing clears this
        // flag, so the block lasts as long as the object.
        saveBlocked_ = true;
        LogError("[Prefs]Damaged preferences file '" + file_.string() + "' (" + why +
                 ") could not be moved aside (" + ec.message() + "); starting empty and not saving over it");
        return;
    }
    damagedCopy_ = aside;
    LogError("[Prefs]Damaged preferences file '" + file_.string() + "' (" + why + "); moved to '" +
             aside.string() + "', starting empty");
}

const Prefs::Value* Prefs::FindValue(std::string_view key) const {
    // The map's std::less<> comparator lets a string_view be looked up without building a
    // std::string.
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

int Prefs::GetInt(std::string_view key, int defaultValue) const {
    const Value* v = FindValue(key);
    // The type is tested first because std::get throws when the variant holds another type.
    return v && std::holds_alternative<int>(*v) ? std::get<int>(*v) : defaultValue;
}

float Prefs::GetFloat(std::string_view key, float defaultValue) const {
    const Value* v = FindValue(key);
    return v && std::holds_alternative<float>(*v) ? std::get<float>(*v) : defaultValue;
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) const {
    const Value* v = FindValue(key);
    return v && std::holds_alternative<std::string>(*v) ? std::get<std::string>(*v)
                                                        : std::string(defaultValue);
}

bool Prefs::GetBool(std::string_view key, bool defaultValue) const {
    const Value* v = FindValue(key);
    return v && std::holds_alternative<int>(*v) ? std::get<int>(*v) != 0 : defaultValue;
}

void Prefs::SetValue(std::string_view key, Value value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else if (it->second == value) {
        // Setting an equal value leaves dirty_ alone and so causes no write. Variants of different
        // types never compare equal: int 1 over float 1 takes the branch below.
        return;
    } else {
        it->second = std::move(value);
    }
    dirty_ = true;
}

void Prefs::SetInt(std::string_view key, int value) {
    SetValue(key, value);
}

void Prefs::SetFloat(std::string_view key, float value) {
    // JSON has no NaN or infinity; the library would write null, which Parse refuses, and the
    // whole file would then count as damaged on the next load.
    if (!std::isfinite(value)) {
        LogError("[Prefs]Refused non-finite float for key '" + std::string(key) + "'");
        return;
    }
    SetValue(key, value);
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    SetValue(key, std::string(value));
}

bool Prefs::HasKey(std::string_view key) const {
    return FindValue(key) != nullptr;
}

void Prefs::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
}

void Prefs::DeleteAll() {
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
}

Status Prefs::Save() {
    // Comes before the blocked test, so an unchanged store reports success even when saving is
    // blocked.
    if (!dirty_) return {};
    if (saveBlocked_) {
        const std::string text =
            "[Prefs]Not saving over the damaged file '" + file_.string() + "'; move it away first";
        LogError(text);
        return Error(text);
    }
    // Starts as an object, not the default null, so an empty store writes "entries":{}, which
    // Parse requires.
    nlohmann::json entries = nlohmann::json::object();
    for (const auto& [key, value] : values_) {
        if (const int* i = std::get_if<int>(&value)) {
            // The nested braces make an object with one member, such as {"int":7}, the shape Parse
            // expects.
            entries[key] = {{"int", *i}};
        } else if (const float* f = std::get_if<float>(&value)) {
            // Widening to double is exact and the library prints doubles so that they read back
            // unchanged, so 0.1f returns as the same float.
            entries[key] = {{"float", static_cast<double>(*f)}};
        } else {
            entries[key] = {{"string", std::get<std::string>(value)}};
        }
    }
    const nlohmann::json doc = {{"version", kFormatVersion}, {"entries", std::move(entries)}};
    // Invalid UTF-8 in a value is replaced rather than failing the whole save.
    const std::string text = doc.dump(1, '\t', false, nlohmann::json::error_handler_t::replace);
    std::error_code ec;
    // A bare file name has no parent, and an empty path cannot be created. A folder that already
    // exists is no error.
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    if (ec) {
        const std::string error =
            "cannot create folder '" + file_.parent_path().string() + "': " + ec.message();
        LogError("[Prefs]Could not save preferences: " + error);
        return Error(error);
    }
    if (SaveDataStatus written = WriteFileAtomically(file_, text); !written) {
        LogError("[Prefs]Could not save preferences: " + written.Message());
        return Error(written.Message());
    }
    // Reached only after the write succeeded; the failure paths above leave dirty_ set so that a
    // later Save tries again.
    dirty_ = false;
    return {};
}

}  // namespace Engine
