/*
 * Fills C++ objects from JSON by walking their reflected types. ReadFields and ReadValue start at
 * depth 0 and hand over to ReadFieldsAt and ReadValueAt, which call each other, partly through
 * ReadPointer, and write into the target by address. They return an empty string on success, or a
 * message naming the path of the offending member. The first error ends the read, and what was
 * already written to the target stays. The shared state is a mutex-guarded table of custom
 * readers, which take precedence over the built-in handling of a type.
 */
#include "platform/graph/ContentJson.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <mutex>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Engine::ContentJson {

namespace {

// Deeper nesting than this is not authored by hand; refusing it keeps recursion bounded.
constexpr int kMaxDepth = 64;

// Keyed by the address of the TypeInfo, not by its name, so a reader applies only where a field
// reports that same object as its type.
struct ReaderTable {
    std::mutex mutex;
    std::unordered_map<const TypeInfo*, ValueReader> readers;
};

// The table is built on first use, so static initialisers in other source files can register
// readers whatever order they run in.
ReaderTable& Readers() {
    static ReaderTable table;
    return table;
}

// The result is used after the lock is released. This relies on unordered_map keeping the
// addresses of its elements when other types are added and the table rehashes.
const ValueReader* FindReader(const TypeInfo& type) {
    ReaderTable& t = Readers();
    std::lock_guard lock(t.mutex);
    auto it = t.readers.find(&type);
    return it == t.readers.end() ? nullptr : &it->second;
}

std::string Member(std::string_view path) {
    return "member \"" + std::string(path) + "\"";
}

// Gives, for example: member "nodes[2].label": expected a string, found an integer.
std::string Expected(std::string_view path, std::string_view what, const Json& found) {
    return Member(path) + ": expected " + std::string(what) + ", found " + std::string(KindName(found));
}

// "nodes[2]" and "label" give "nodes[2].label"; at the root the name stands alone, without a
// leading dot.
std::string Join(std::string_view path, std::string_view name) {
    if (path.empty()) return std::string(name);
    return std::string(path) + "." + std::string(name);
}

// Copies bytes instead of assigning through a T pointer, because the field may have a distinct
// type of the same size, such as long long where std::int64_t is long. T must match the size of
// the field exactly.
template <class T>
void Store(void* dst, T v) {
    std::memcpy(dst, &v, sizeof(T));
}

// Tells whether a number fits T, looking at u when isUnsigned is set and at s otherwise. For
// std::uint8_t, 300 fails against 255 and -1 fails the sign test; for std::int8_t, -128 passes.
// The sign is tested before the cast to unsigned, since -1 would otherwise turn into a huge
// positive value.
template <class T>
bool Fits(bool isUnsigned, std::uint64_t u, std::int64_t s) {
    if (isUnsigned) return u <= static_cast<std::uint64_t>(std::numeric_limits<T>::max());
    if constexpr (std::is_signed_v<T>) {
        return s >= static_cast<std::int64_t>(std::numeric_limits<T>::min()) &&
               s <= static_cast<std::int64_t>(std::numeric_limits<T>::max());
    } else {
        return s >= 0 && static_cast<std::uint64_t>(s) <= std::numeric_limits<T>::max();
    }
}

std::string ReadInteger(const Json& json, void* value, TypeKind kind, std::string_view path) {
    // True for signed and unsigned integers alike, but not for 3.0, which JSON holds as a
    // floating-point number.
    if (!json.is_number_integer()) return Expected(path, "an integer", json);
    const bool isUnsigned = json.is_number_unsigned();  // the parser keeps non-negative numbers unsigned
    const std::uint64_t u = isUnsigned ? json.get<std::uint64_t>() : 0;
    const std::int64_t s = isUnsigned ? 0 : json.get<std::int64_t>();
    // The argument only carries the type: its value is ignored, and T comes from decltype. The
    // range is checked before the narrowing cast, so a value that does not fit leaves the field
    // untouched.
    auto put = [&](auto tag) -> std::string {
        using T = decltype(tag);
        if (!Fits<T>(isUnsigned, u, s)) {
            return Member(path) + ": " + (isUnsigned ? std::to_string(u) : std::to_string(s)) +
                   " is out of range for this field";
        }
        Store<T>(value, isUnsigned ? static_cast<T>(u) : static_cast<T>(s));
        return {};
    };
    switch (kind) {
        case TypeKind::Int8:
            return put(std::int8_t{});
        case TypeKind::UInt8:
            return put(std::uint8_t{});
        case TypeKind::Int16:
            return put(std::int16_t{});
        case TypeKind::UInt16:
            return put(std::uint16_t{});
        case TypeKind::Int32:
            return put(std::int32_t{});
        case TypeKind::UInt32:
            return put(std::uint32_t{});
        case TypeKind::Int64:
            return put(std::int64_t{});
        case TypeKind::UInt64:
            return put(std::uint64_t{});
        default:
            return Member(path) + ": not an integer field";
    }
}

std::string ReadEnum(const Json& json, void* value, const TypeInfo& type, std::string_view path) {
    const std::vector<EnumEntry>& entries = *type.EnumEntries();
    if (json.is_string()) {
        const std::string& name = json.get_ref<const std::string&>();
        // The match is exact and takes a single name, so flags cannot be combined in one string.
        for (const EnumEntry& e : entries) {
            if (e.name == name) {
                type.EnumSet(value, e.value);
                return {};
            }
        }
        return Member(path) + ": \"" + name + "\" is not a value of " + type.Name();
    }
    if (!json.is_number_integer()) return Expected(path, "an enumeration name or number", json);
    // Checked before the conversion to a signed number, where 9223372036854775808 would otherwise
    // wrap to a negative value.
    if (json.is_number_unsigned() &&
        json.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<std::int64_t>::max())) {
        return Member(path) + ": out of range for " + type.Name();
    }
    const std::int64_t v = json.get<std::int64_t>();
    // A plain enumeration takes only listed values. Flags may combine entries, so 3 is accepted
    // when just 1 and 2 are listed, and an enumeration without entries has nothing to check
    // against.
    if (!entries.empty() && !type.EnumIsFlags()) {
        bool known = false;
        for (const EnumEntry& e : entries) known = known || e.value == v;
        if (!known) return Member(path) + ": " + std::to_string(v) + " is not a value of " + type.Name();
    }
    type.EnumSet(value, v);
    return {};
}

// A map key written as text, converted to the key type into `storage`.
std::string ParseKey(const std::string& text, const TypeInfo& keyType, void* storage, std::string_view path) {
    switch (keyType.Kind()) {
        case TypeKind::String:
            *static_cast<std::string*>(storage) = text;
            return {};
        case TypeKind::Enum: {
            // An entry name, or the number written as text.
            std::int64_t number = 0;
            const char* end = text.data() + text.size();
            // The whole text must be consumed to count as a number: "3" is read as the value 3,
            // while "3x" goes on as a name, as does a number too large for 64 signed bits.
            auto [p, ec] = std::from_chars(text.data(), end, number);
            if (!text.empty() && ec == std::errc() && p == end)
                return ReadEnum(Json(number), storage, keyType, path);
            return ReadEnum(Json(text), storage, keyType, path);
        }
        case TypeKind::Bool:
            if (text == "true" || text == "false") {
                *static_cast<bool*>(storage) = text == "true";
                return {};
            }
            return Member(path) + ": key \"" + text + "\" is not true or false";
        default:
            break;
    }
    // Relies on the integer kinds lying together in TypeKind, from Int8 to UInt64. A kind added
    // between them would also need a case in ReadInteger.
    if (keyType.Kind() >= TypeKind::Int8 && keyType.Kind() <= TypeKind::UInt64) {
        std::int64_t s = 0;
        std::uint64_t u = 0;
        const char* end = text.data() + text.size();
        // Negative text is parsed as signed and the rest as unsigned, so the full range of both
        // 64-bit kinds is reachable, up to 18446744073709551615 for UInt64. ReadInteger then
        // applies the limits of the actual key type.
        if (!text.empty() && text[0] == '-') {
            auto [p, ec] = std::from_chars(text.data(), end, s);
            if (ec != std::errc() || p != end)
                return Member(path) + ": key \"" + text + "\" is not an integer";
            return ReadInteger(Json(s), storage, keyType.Kind(), path);
        }
        auto [p, ec] = std::from_chars(text.data(), end, u);
        if (ec != std::errc() || p != end) return Member(path) + ": key \"" + text + "\" is not an integer";
        return ReadInteger(Json(u), storage, keyType.Kind(), path);
    }
    return Member(path) + ": maps keyed by " + keyType.Name() + " cannot be authored";
}

// Declared ahead because the readers are mutually recursive: fields hold values, and a value can
// be a class or a pointer with fields of its own.
std::string ReadValueAt(const Json& json, void* value, const TypeInfo& type, std::string_view path,
                        int depth);

std::string ReadFieldsAt(const Json& object, void* target, const TypeInfo& type,
                         std::initializer_list<std::string_view> structural, std::string_view path,
                         int depth) {
    if (!object.is_object()) {
        // The root has no member name to report, so the class name takes its place.
        if (path.empty()) return type.Name() + ": expected an object, found " + std::string(KindName(object));
        return Expected(path, "an object", object);
    }
    struct Slot {
        const FieldInfo* field;
        void* address;
    };
    std::map<std::string_view, Slot, std::less<>> fields;
    type.ForEachField(target, [&](const FieldInfo& f, void* address) {
        fields[f.Name()] = Slot{&f, address};  // a derived field hides a base field of the same name
    });
    // Checked even when the JSON does not use the name. Otherwise the loop below would skip such a
    // member as structural, and the field would silently keep its default.
    for (std::string_view name : structural) {
        if (fields.count(name)) {
            return "class " + type.Name() + " has a field named \"" + std::string(name) +
                   "\", which is a structural member of the content and cannot be authored";
        }
    }
    for (const auto& [key, member] : object.items()) {
        bool skip = false;
        for (std::string_view name : structural) skip = skip || name == key;
        // Structural members are passed over unread; interpreting them is left to the caller.
        if (skip) continue;
        const std::string memberPath = Join(path, key);
        auto it = fields.find(key);
        if (it == fields.end()) return Member(memberPath) + ": " + type.Name() + " has no field of that name";
        if (!it->second.field->IsSaved())
            return Member(memberPath) + ": the field is not authored (NotSaved)";
        // Depth grows here, once for each step into a member. Fields that the JSON does not
        // mention are not touched and keep their present values.
        std::string error =
            ReadValueAt(member, it->second.address, it->second.field->Type(), memberPath, depth + 1);
        if (!error.empty()) return error;
    }
    return {};
}

std::string ReadPointer(const Json& json, void* value, const TypeInfo& type, std::string_view path,
                        int depth) {
    const TypeInfo& base = type.ElementType();
    if (json.is_null()) return {};  // keeps the field as constructed (empty for a new object)
    if (!json.is_object()) return Expected(path, "an object with \"type\"", json);
    const TypeInfo* concrete = nullptr;
    auto typeMember = json.find("type");
    if (typeMember != json.end()) {
        if (!typeMember->is_string()) return Expected(Join(path, "type"), "a class name", *typeMember);
        const std::string& name = typeMember->get_ref<const std::string&>();
        concrete = TypeRegistry::Find(name);
        if (!concrete) return Member(Join(path, "type")) + ": no registered class is named \"" + name + "\"";
    } else {
        // Without "type" the declared class itself is meant, provided that it is the one
        // registered under its name. The comparison also covers a failed lookup, since null
        // differs from the address of base.
        concrete = TypeRegistry::Find(base.Name());
        if (concrete != &base) {
            return Member(path) + ": needs \"type\" naming a registered class derived from " + base.Name();
        }
    }
    if (!concrete->IsA(base)) {
        return Member(Join(path, "type")) + ": class " + concrete->Name() + " does not derive from " +
               base.Name();
    }
    if (!concrete->CanCreate())
        return Member(Join(path, "type")) + ": class " + concrete->Name() + " is abstract";
    // This function owns the raw object until reset accepts it, so both failure returns below
    // destroy it. The object is filled before it is handed over, so an error in its fields leaves
    // the pointer as it was.
    void* object = concrete->CreateRaw();
    // "type" is passed as structural so that it is not looked up as a field. Depth is handed on
    // unchanged, because ReadFieldsAt adds one for each member.
    std::string error = ReadFieldsAt(json, object, *concrete, {"type"}, path, depth);
    if (!error.empty()) {
        concrete->DestroyRaw(object);
        return error;
    }
    if (!type.Pointer().reset(value, object, *concrete)) {
        concrete->DestroyRaw(object);
        return Member(path) + ": class " + concrete->Name() + " cannot be held here";
    }
    return {};
}

std::string ReadValueAt(const Json& json, void* value, const TypeInfo& type, std::string_view path,
                        int depth) {
    // Depth 64 is still read and 65 is refused. The test precedes any other work, so it bounds
    // lists, maps, classes and pointers alike.
    if (depth > kMaxDepth) return Member(path) + ": nested too deeply";
    // Looked up before the switch, so a registered reader replaces the built-in reading even for a
    // kind handled below.
    if (const ValueReader* reader = FindReader(type)) return (*reader)(json, value, path);
    switch (type.Kind()) {
        case TypeKind::Bool:
            if (!json.is_boolean()) return Expected(path, "true or false", json);
            *static_cast<bool*>(value) = json.get<bool>();
            return {};
        case TypeKind::Int8:
        case TypeKind::UInt8:
        case TypeKind::Int16:
        case TypeKind::UInt16:
        case TypeKind::Int32:
        case TypeKind::UInt32:
        case TypeKind::Int64:
        case TypeKind::UInt64:
            return ReadInteger(json, value, type.Kind(), path);
        case TypeKind::Float:
            // Integers are accepted too, so 3 may be written for 3.0.
            if (!json.is_number()) return Expected(path, "a number", json);
            *static_cast<float*>(value) = json.get<float>();
            return {};
        case TypeKind::Double:
            if (!json.is_number()) return Expected(path, "a number", json);
            *static_cast<double*>(value) = json.get<double>();
            return {};
        case TypeKind::String:
            if (!json.is_string()) return Expected(path, "a string", json);
            *static_cast<std::string*>(value) = json.get<std::string>();
            return {};
        case TypeKind::Enum:
            return ReadEnum(json, value, type, path);
        case TypeKind::List: {
            if (!json.is_array()) return Expected(path, "an array", json);
            const ListOps& ops = type.List();
            // Emptied first so that elements are built anew. With a single resize, an old element
            // would survive and show through wherever the JSON omits one of its fields.
            ops.resize(value, 0);
            ops.resize(value, json.size());
            for (std::size_t i = 0; i < json.size(); ++i) {
                std::string error = ReadValueAt(json[i], ops.at(value, i), type.ElementType(),
                                                std::string(path) + "[" + std::to_string(i) + "]", depth + 1);
                if (!error.empty()) return error;
            }
            return {};
        }
        case TypeKind::Map: {
            if (!json.is_object()) return Expected(path, "an object", json);
            const TypeInfo& keyType = type.KeyType();
            const MapOps& ops = type.Map();
            // The authored map replaces the default entries instead of merging with them.
            ops.clear(value);
            for (const auto& [key, member] : json.items()) {
                const std::string memberPath = std::string(path) + "[\"" + key + "\"]";
                // Address of the value inside the map: the key goes in first, then the value is
                // read in place. It stays null only when the key fails, and the error return comes
                // before it is used.
                void* slot = nullptr;
                std::string error;
                if (keyType.Kind() == TypeKind::String) {
                    // ParseKey assigns to an existing std::string, so this key needs a constructed
                    // object and not raw bytes.
                    std::string k;
                    error = ParseKey(key, keyType, &k, memberPath);
                    if (error.empty()) slot = ops.insert(value, &k);
                } else {
                    // Raw bytes will do for the other keys that ParseKey accepts: booleans,
                    // integers and enumerations. It refuses the remaining kinds before insert
                    // could take the bytes for a constructed object.
                    alignas(8) unsigned char storage[16] = {};
                    if (keyType.Size() > sizeof(storage)) return Member(memberPath) + ": key type too large";
                    error = ParseKey(key, keyType, storage, memberPath);
                    if (error.empty()) slot = ops.insert(value, storage);
                }
                if (!error.empty()) return error;
                error = ReadValueAt(member, slot, type.ElementType(), memberPath, depth + 1);
                if (!error.empty()) return error;
            }
            return {};
        }
        case TypeKind::Class:
            // No structural names here: a class held by value has a fixed type, so a "type" member
            // is looked up like any other field.
            return ReadFieldsAt(json, value, type, {}, path, depth);
        case TypeKind::Pointer:
            return ReadPointer(json, value, type, path, depth);
        case TypeKind::ObjectRef:
            return Member(path) + ": references to scene objects cannot be authored in content";
    }
    return Member(path) + ": this kind of field cannot be authored";
}

}  // namespace

std::string ReadFields(const Json& object, void* target, const TypeInfo& type,
                       std::initializer_list<std::string_view> structural, std::string_view path) {
    return ReadFieldsAt(object, target, type, structural, path, 0);
}

std::string ReadValue(const Json& json, void* value, const TypeInfo& type, std::string_view path) {
    return ReadValueAt(json, value, type, path, 0);
}

// Registering the same type again replaces its earlier reader.
void RegisterValueReader(const TypeInfo& type, ValueReader reader) {
    ReaderTable& t = Readers();
    std::lock_guard lock(t.mutex);
    t.readers[&type] = std::move(reader);
}

std::string MemberError(std::string_view path, std::string_view message) {
    return Member(path) + ": " + std::string(message);
}

std::string_view KindName(const Json& json) {
    switch (json.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "true/false";
        // Both map to one wording, because the signed and unsigned split belongs to the parser and
        // means nothing to an author.
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "an integer";
        case Json::value_t::number_float:
            return "a number with a fraction";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::object:
            return "an object";
        default:
            return "something else";
    }
}

// Returns false for anything but an integer within 32 signed bits, and then leaves out unchanged.
bool ReadInt32(const Json& j, int& out) {
    if (!j.is_number_integer()) return false;
    // Compared at 64 bits before narrowing: 2147483647 passes and 2147483648 fails. The unsigned
    // form has its own branch, because read as signed a very large value could wrap into the
    // accepted range.
    if (j.is_number_unsigned() ? j.get<std::uint64_t>() > 0x7fffffffu
                               : (j.get<std::int64_t>() < INT32_MIN || j.get<std::int64_t>() > INT32_MAX)) {
        return false;
    }
    out = j.get<int>();
    return true;
}

}  // namespace Engine::ContentJson
