/*
 * Compares authored JSON with the object loaded from it and returns a text for the first
 * difference, or an empty string if there is none. MatchAuthored starts at the root with
 * MatchObject, which finds the field for each authored key and passes it to MatchValue. MatchValue
 * goes back to MatchObject for nested and owned objects and calls itself for list elements, and
 * the path grows along the way. The JSON leads the comparison: a field it does not mention is not
 * looked at, whatever its value.
 */
#include "definitions/content/testing/AuthoredMatch.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "definitions/content/ConfigRef.h"
#include "definitions/helpers/ConfigHolder.h"
#include "framework/helpers/UDateTime.h"

namespace Brevant::Content::Testing {

namespace {

// Leaves out the dot at the root, so paths read "Schedule" and "Payment.GCoinInfo.Num".
std::string Join(const std::string& path, const std::string& name) {
    return path.empty() ? name : path + "." + name;
}

std::string Mismatch(const std::string& path, const std::string& what) {
    return "\"" + path + "\": " + what;
}

// T must be the exact type stored at `v`, as a void pointer carries no check. An unsigned 64-bit
// value beyond the signed range wraps: 18446744073709551615 is read as -1.
template <class T>
std::int64_t Read(const void* v) {
    return static_cast<std::int64_t>(*static_cast<const T*>(v));
}

std::string MatchValue(const Engine::Json& json, const void* value, const Engine::TypeInfo& type,
                       const std::string& path);

std::string MatchObject(const Engine::Json& json, const void* object, const Engine::TypeInfo& type,
                        const std::string& path) {
    if (!json.is_object()) return Mismatch(path, "authored value is not an object");
    for (const auto& [key, member] : json.items()) {
        // The class tag is no field, so looking it up would report a mismatch; the Pointer case
        // compares "$type" before it calls this function.
        if (key == "$type" || key == "type") continue;
        const std::string memberPath = Join(path, key);
        const Engine::FieldInfo* field = type.FindField(key);
        if (!field) return Mismatch(memberPath, type.Name() + " has no such field");
        // FindField may answer a base's field: address it through the object's own fields.
        const void* address = nullptr;
        // Matches by the address of the FieldInfo and not by name, so the address found belongs to
        // the very field whose type is used below.
        type.ForEachField(object, [&](const Engine::FieldInfo& f, const void* a) {
            if (&f == field) address = a;
        });
        if (!address) return Mismatch(memberPath, "field not reachable");
        if (std::string e = MatchValue(member, address, field->Type(), memberPath); !e.empty()) return e;
    }
    return {};
}

// An authored null counts as id 0. The comparison is made in 64 bits, so an authored 4294967297
// does not pass for a loaded 1.
std::string MatchId(const Engine::Json& json, std::int32_t id, const std::string& path) {
    const std::int64_t authored = json.is_null() ? 0 : json.get<std::int64_t>();
    if (authored != id)
        return Mismatch(path, "id " + std::to_string(id) + ", authored " + std::to_string(authored));
    return {};
}

std::string MatchValue(const Engine::Json& json, const void* value, const Engine::TypeInfo& type,
                       const std::string& path) {
    using K = Engine::TypeKind;
    // The four types tested before the switch are authored in a short form, such as a bare id or a
    // name. They have to be caught here, or their kind alone would decide how they are compared.
    if (ConfigRefTypes::AllowedClass(type)) {
        const auto* ref = static_cast<const ConfigRefBase*>(value);
        if (std::string e = MatchId(json, ref->Id, path); !e.empty()) return e;
        // An equal id is not enough: a set reference must also point at a record with that id. Id
        // 0 names no record, so it needs no target.
        if (ref->Id != 0 && (!ref->Target() || ref->Target()->Id != ref->Id))
            return Mismatch(path, "reference not bound to record " + std::to_string(ref->Id));
        return {};
    }
    if (&type == &Engine::TypeOf<Configs::Helpers::ConfigHolder>()) {
        // Both authored forms are accepted, {"ItemId": 108002001} and the bare 108002001.
        const Engine::Json& id = json.is_object() ? json.at("ItemId") : json;
        return MatchId(id, static_cast<const Configs::Helpers::ConfigHolder*>(value)->ItemId, path);
    }
    if (&type == &Engine::TypeOf<DialogueTreeRef>()) {
        const std::string& name = static_cast<const DialogueTreeRef*>(value)->Name;
        // Null stands for a reference without a tree, which is an empty name in the object.
        return json.is_null() ? (name.empty() ? "" : Mismatch(path, "tree set"))
                              : (json == name ? "" : Mismatch(path, "tree " + name));
    }
    if (&type == &Engine::TypeOf<Defined::DateTimeUtils::UDateTime>()) {
        const auto* date = static_cast<const Defined::DateTimeUtils::UDateTime*>(value);
        // Compares the parsed date-times and not their texts, so two spellings of the same value
        // match. A text that does not parse is a mismatch.
        const auto parsed = Engine::DateTime::Parse(json.get<std::string>());
        if (!parsed || !(date->dateTime == *parsed)) return Mismatch(path, "date-time " + date->ToString());
        return {};
    }
    switch (type.Kind()) {
        case K::Bool:
            return json == *static_cast<const bool*>(value) ? "" : Mismatch(path, "bool differs");
        case K::Int8:
        case K::UInt8:
        case K::Int16:
        case K::UInt16:
        case K::Int32:
        case K::UInt32:
        case K::Int64:
        case K::UInt64: {
            // The integer kinds are widened to one signed 64-bit value, so a single comparison
            // serves them all.
            std::int64_t v = 0;
            switch (type.Kind()) {
                case K::Int8:
                    v = Read<std::int8_t>(value);
                    break;
                case K::UInt8:
                    v = Read<std::uint8_t>(value);
                    break;
                case K::Int16:
                    v = Read<std::int16_t>(value);
                    break;
                case K::UInt16:
                    v = Read<std::uint16_t>(value);
                    break;
                case K::Int32:
                    v = Read<std::int32_t>(value);
                    break;
                case K::UInt32:
                    v = Read<std::uint32_t>(value);
                    break;
                case K::Int64:
                    v = Read<std::int64_t>(value);
                    break;
                // Only UInt64 is left here, since the outer case labels admit no other kind.
                default:
                    v = Read<std::uint64_t>(value);
                    break;
            }
            // A number authored with a fraction part, such as 3.0, is no integer to the JSON
            // library and fails even if the field holds 3.
            return json.is_number_integer() && json.get<std::int64_t>() == v
                       ? ""
                       : Mismatch(path, "integer " + std::to_string(v));
        }
        case K::Float:
        case K::Double: {
            const double v = type.Kind() == K::Float ? *static_cast<const float*>(value)
                                                     : *static_cast<const double*>(value);
            // The tolerance is relative above 1 and fixed below it: 2000 may differ by 0.002, 0.5
            // by 0.000001. An exact comparison would fail for float fields, as 0.1 stored as a
            // float is not the double 0.1.
            return json.is_number() && std::fabs(json.get<double>() - v) <= 1e-6 * std::max(1.0, std::fabs(v))
                       ? ""
                       : Mismatch(path, "number " + std::to_string(v));
        }
        case K::String:
            return json == *static_cast<const std::string*>(value) ? "" : Mismatch(path, "text differs");
        case K::Enum: {
            const std::int64_t v = type.EnumGet(value);
            // An enum may be authored as its number or as an entry's name; a name is translated
            // through the type's entries and then compared by value.
            if (json.is_number_integer())
                return json.get<std::int64_t>() == v ? "" : Mismatch(path, "enum differs");
            for (const Engine::EnumEntry& e : *type.EnumEntries())
                if (e.name == json.get<std::string>())
                    return e.value == v ? "" : Mismatch(path, "enum differs");
            return Mismatch(path, "no enum entry of that name");
        }
        case K::List: {
            const Engine::ListOps& ops = type.List();
            const std::size_t n = ops.size(value);
            // Equal sizes are established first, so the loop can index both sides with the same
            // `i`.
            if (!json.is_array() || json.size() != n) return Mismatch(path, "list of " + std::to_string(n));
            for (std::size_t i = 0; i < n; ++i) {
                // The const_cast only serves to call `at`; the element is read and never changed
                // here.
                std::string e = MatchValue(json[i], ops.at(const_cast<void*>(value), i), type.ElementType(),
                                           path + "[" + std::to_string(i) + "]");
                if (!e.empty()) return e;
            }
            return {};
        }
        // Compares the number of entries, not the keys or values.
        case K::Map:
            return json.size() == type.Map().size(value) ? "" : Mismatch(path, "map size differs");
        case K::Class:
            return MatchObject(json, value, type, path);
        case K::Pointer: {
            // The class of the object actually held, or null when the pointer is empty; an
            // authored null must meet an empty pointer.
            const Engine::TypeInfo* dynamic = type.Pointer().dynamicType(value);
            if (json.is_null()) return dynamic ? Mismatch(path, "object present") : "";
            if (!dynamic) return Mismatch(path, "no object");
            const auto cls = json.find("$type");
            // Without a tag the object must be of exactly the declared element class, so a derived
            // class has to be named by "$type".
            const std::string expected =
                cls != json.end() ? cls->get<std::string>() : type.ElementType().Name();
            if (dynamic->Name() != expected) return Mismatch(path, "object of class " + dynamic->Name());
            // Passes the actual class and not the declared one, so that fields added by a derived
            // class are found.
            return MatchObject(json, type.Pointer().get(value), *dynamic, path);
        }
        default:
            return Mismatch(path, "kind not authored");
    }
}

}  // namespace

// The empty path marks the root, so the first member names appear without a prefix.
std::string MatchAuthored(const Engine::Json& authored, const void* object, const Engine::TypeInfo& type) {
    return MatchObject(authored, object, type, "");
}

}  // namespace Brevant::Content::Testing
