/*
 * Teaches the content reader how to read references, holders, dialogue tree names and date-times
 * from JSON. Each ConfigRef type registers itself with the class it allows, and its reader stores
 * the id while the record itself is bound later. The readers return an empty text on success and
 * an error text otherwise. The table of allowed classes is shared and guarded by a mutex.
 */
#include "definitions/content/ConfigRef.h"

#include <mutex>
#include <optional>
#include <unordered_map>

#include "definitions/helpers/ConfigHolder.h"
#include "framework/helpers/UDateTime.h"
#include "platform/io/ContentJson.h"
#include "platform/reflection/WholeCopy.h"

namespace Brevant::Content {

namespace {

// Keyed by the address of the reference's type information. Hold the mutex for each access to the
// map.
struct RefTable {
    std::mutex mutex;
    std::unordered_map<const Engine::TypeInfo*, const Engine::TypeInfo*> allowed;
};

// A local static is built on first use, so registration may run from static initialisers in other
// translation units whatever their order.
RefTable& Table() {
    static RefTable table;
    return table;
}

// An item id: a non-negative 32-bit integer; null reads as none.
std::string ReadId(const Engine::Json& json, std::int32_t& id, std::string_view path) {
    // Null and 0 both end as id 0, meaning no record.
    if (json.is_null()) {
        id = 0;
        return {};
    }
    if (!json.is_number_integer())
        return Engine::ContentJson::MemberError(
            path, "expected a record id, found " + std::string(Engine::ContentJson::KindName(json)));
    // Unsigned and signed numbers are tested apart because reading a large unsigned value as
    // signed could turn it negative. 2147483647 passes, while 2147483648 and -1 are refused before
    // the narrowing cast below.
    if (json.is_number_unsigned() ? json.get<std::uint64_t>() > 2147483647u : json.get<std::int64_t>() < 0)
        return Engine::ContentJson::MemberError(path, "a record id is a non-negative 32-bit integer");
    id = static_cast<std::int32_t>(json.get<std::int64_t>());
    return {};
}

std::string ReadRef(const Engine::Json& json, void* value, std::string_view path) {
    auto* ref = static_cast<ConfigRefBase*>(value);
    // Drops the record bound earlier, so the reference cannot pair a new id with an old target. If
    // the id then fails to read, the target stays null.
    ref->Bind(nullptr);
    return ReadId(json, ref->Id, path);
}

}  // namespace

// Returns true so that the call can initialise a static member. The inner block releases the
// table's lock before the other registries are called.
bool ConfigRefTypes::Register(const Engine::TypeInfo& refType, const Engine::TypeInfo& allowed) {
    {
        RefTable& t = Table();
        std::lock_guard lock(t.mutex);
        t.allowed[&refType] = &allowed;
    }
    Engine::ContentJson::RegisterValueReader(refType, &ReadRef);
    // Every ConfigRef<T> is a ConfigRefBase and nothing more: a copy (an instantiated
    // template) keeps the resolved record, not only its id.
    Engine::RegisterWholeCopy(refType, [](void* dst, const void* src) {
        *static_cast<ConfigRefBase*>(dst) = *static_cast<const ConfigRefBase*>(src);
    });
    return true;
}

const Engine::TypeInfo* ConfigRefTypes::AllowedClass(const Engine::TypeInfo& type) {
    RefTable& t = Table();
    std::lock_guard lock(t.mutex);
    auto it = t.allowed.find(&type);
    // Null tells the caller that the type is not a registered reference.
    return it == t.allowed.end() ? nullptr : it->second;
}

void EnsureContentReaders() {
    // The initialiser of a local static runs once, even with several threads calling, which makes
    // repeated calls harmless.
    static const bool installed = [] {
        using Configs::Helpers::ConfigHolder;
        // A holder: the id itself, or the object form {"ItemId": ...}.
        Engine::ContentJson::RegisterValueReader(
            Engine::TypeOf<ConfigHolder>(), [](const Engine::Json& json, void* value, std::string_view path) {
                auto* holder = static_cast<ConfigHolder*>(value);
                if (json.is_object()) {
                    auto member = json.find("ItemId");
                    // Unknown members are refused before a missing ItemId is considered, so a
                    // misspelt key gives an error and not an empty holder. An object with no
                    // members at all reads as id 0.
                    for (const auto& [key, _] : json.items()) {
                        if (key != "ItemId")
                            return Engine::ContentJson::MemberError(std::string(path) + "." + key,
                                                                    "ConfigHolder has no field of that name");
                    }
                    if (member == json.end()) {
                        holder->ItemId = 0;
                        return std::string();
                    }
                    // Adds the member to the path, so an error in a holder at "Reward" is reported
                    // at "Reward.ItemId".
                    return ReadId(*member, holder->ItemId, std::string(path) + ".ItemId");
                }
                return ReadId(json, holder->ItemId, path);
            });
        Engine::ContentJson::RegisterValueReader(
            Engine::TypeOf<DialogueTreeRef>(),
            [](const Engine::Json& json, void* value, std::string_view path) {
                auto* tree = static_cast<DialogueTreeRef*>(value);
                // Null clears the name, which IsSet then reports as no tree.
                if (json.is_null()) {
                    tree->Name.clear();
                    return std::string();
                }
                if (!json.is_string())
                    return Engine::ContentJson::MemberError(
                        path, "expected a dialogue tree name, found " +
                                  std::string(Engine::ContentJson::KindName(json)));
                tree->Name = json.get<std::string>();
                return std::string();
            });
        // A date-time: its text ("2024-01-25 00:00:00"); text that reads as no date-time is an
        // error here rather than the earliest date-time, so a typo cannot open a window silently.
        Engine::ContentJson::RegisterValueReader(
            Engine::TypeOf<Defined::DateTimeUtils::UDateTime>(),
            [](const Engine::Json& json, void* value, std::string_view path) {
                auto* date = static_cast<Defined::DateTimeUtils::UDateTime*>(value);
                // Null is refused here as well, unlike for ids and tree names.
                if (!json.is_string())
                    return Engine::ContentJson::MemberError(
                        path, "expected a date-time text, found " +
                                  std::string(Engine::ContentJson::KindName(json)));
                const std::string& text = json.get_ref<const std::string&>();
                std::optional<Engine::DateTime> parsed = Engine::DateTime::Parse(text);
                if (!parsed)
                    return Engine::ContentJson::MemberError(path, "\"" + text + "\" is no date-time");
                // The text and the parsed value are written together, and only after parsing
                // succeeded, so they agree and a failed read leaves both as they were.
                date->_dateTime = text;
                date->dateTime = *parsed;
                return std::string();
            });
        return true;
    }();
    (void)installed;
}

}  // namespace Brevant::Content
