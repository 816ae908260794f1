#include "platform/io/JsonRecord.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

#include <fmt/format.h>

namespace Engine {

namespace {

std::string Where(const JsonValue& v) {
    return v.Path().empty() ? std::string("(root)") : v.Path();
}

std::string KindName(const TypeInfo& type) {
    switch (type.Kind()) {
        case TypeKind::Pointer:
            return "owned pointer (" + type.Name() + ")";
        case TypeKind::ObjectRef:
            return "scene object reference (" + type.Name() + ")";
        default:
            return type.Name();
    }
}

Error RangeError(const JsonValue& v, const TypeInfo& type) {
    return Error(
        fmt::format("JSON \"{}\": {} is out of range for {}", Where(v), v.Raw().dump(), type.Name()));
}

template <class T>
Status StoreInteger(const JsonValue& v, void* dst, const TypeInfo& type) {
    const Json& raw = v.Raw();
    if (!raw.is_number_integer()) return v.AsInteger().GetError();  // the type error text
    if (raw.is_number_unsigned()) {
        auto u = raw.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return RangeError(v, type);
        *static_cast<T*>(dst) = static_cast<T>(u);
        return {};
    }
    auto s = raw.get<std::int64_t>();
    if constexpr (std::is_unsigned_v<T>) {
        if (s < 0 || static_cast<std::uint64_t>(s) > std::numeric_limits<T>::max())
            return RangeError(v, type);
    } else {
        if (s < std::numeric_limits<T>::min() || s > std::numeric_limits<T>::max())
            return RangeError(v, type);
    }
    *static_cast<T*>(dst) = static_cast<T>(s);
    return {};
}

Status ReadValue(const JsonValue& v, void* dst, const TypeInfo& type);

Status ReadPrimitive(const JsonValue& v, void* dst, const TypeInfo& type) {
    switch (type.Kind()) {
        case TypeKind::Bool: {
            ENGINE_TRY(bool b, v.AsBool());
            *static_cast<bool*>(dst) = b;
            return {};
        }
        case TypeKind::Int8:
            return StoreInteger<std::int8_t>(v, dst, type);
        case TypeKind::UInt8:
            return StoreInteger<std::uint8_t>(v, dst, type);
        case TypeKind::Int16:
            return StoreInteger<std::int16_t>(v, dst, type);
        case TypeKind::UInt16:
            return StoreInteger<std::uint16_t>(v, dst, type);
        case TypeKind::Int32:
            return StoreInteger<std::int32_t>(v, dst, type);
        case TypeKind::UInt32:
            return StoreInteger<std::uint32_t>(v, dst, type);
        case TypeKind::Int64:
            return StoreInteger<std::int64_t>(v, dst, type);
        case TypeKind::UInt64:
            return StoreInteger<std::uint64_t>(v, dst, type);
        case TypeKind::Float: {
            ENGINE_TRY(double d, v.AsDouble());
            if (std::isfinite(d) && std::abs(d) > double(std::numeric_limits<float>::max())) {
                return RangeError(v, type);
            }
            *static_cast<float*>(dst) = static_cast<float>(d);
            return {};
        }
        case TypeKind::Double: {
            ENGINE_TRY(double d, v.AsDouble());
            *static_cast<double*>(dst) = d;
            return {};
        }
        case TypeKind::String: {
            ENGINE_TRY(std::string s, v.AsString());
            *static_cast<std::string*>(dst) = std::move(s);
            return {};
        }
        default:
            break;
    }
    return Error("unreachable");
}

Status ReadEnum(const JsonValue& v, void* dst, const TypeInfo& type) {
    if (v.IsString()) {
        const std::string& name = v.Raw().get_ref<const std::string&>();
        for (const auto& entry : *type.EnumEntries()) {
            if (entry.name == name) {
                type.EnumSet(dst, entry.value);
                return {};
            }
        }
        return Error(fmt::format("JSON \"{}\": \"{}\" names no {} value", Where(v), name, type.Name()));
    }
    ENGINE_TRY(std::int64_t n, v.AsInteger());
    type.EnumSet(dst, n);
    return {};
}

// Map keys travel as object member names.
Status ParseKey(std::string_view text, const JsonValue& where, const TypeInfo& keyType, void* dst) {
    if (keyType.Kind() == TypeKind::String) {
        *static_cast<std::string*>(dst) = std::string(text);
        return {};
    }
    auto fail = [&] {
        return Error(fmt::format("JSON \"{}\": key \"{}\" is no {}", Where(where), text, keyType.Name()));
    };
    Json number;
    std::int64_t s = 0;
    std::uint64_t u = 0;
    const char* end = text.data() + text.size();
    if (!text.empty() && text[0] == '-') {
        auto r = std::from_chars(text.data(), end, s);
        if (r.ec != std::errc() || r.ptr != end) return fail();
        number = s;
    } else {
        auto r = std::from_chars(text.data(), end, u);
        if (r.ec != std::errc() || r.ptr != end) return fail();
        number = u;
    }
    auto parsed = ReadValue(JsonValue::FromJson(number), dst, keyType);
    if (!parsed) return fail();
    return {};
}

// Storage for one map key of any key kind the mapping supports.
struct KeyStorage {
    alignas(8) unsigned char scalar[8] = {};
    std::string text;
    void* For(const TypeInfo& type) {
        return type.Kind() == TypeKind::String ? static_cast<void*>(&text) : scalar;
    }
};

bool IsKeyKind(const TypeInfo& type) {
    return (type.IsPrimitive() && type.Kind() != TypeKind::Bool && type.Kind() != TypeKind::Float &&
            type.Kind() != TypeKind::Double) ||
           type.Kind() == TypeKind::Enum;
}

Status ReadRecord(const JsonValue& v, void* dst, const TypeInfo& type) {
    if (!v.IsObject()) return v.AsObject().GetError();
    Status status;
    type.ForEachField(dst, [&](const FieldInfo& field, void* address) {
        if (!status.Ok() || !field.IsSaved()) return;
        auto member = v.Find(field.Name());
        if (!member) return;  // absent or null: the default stays
        status = ReadValue(*member, address, field.Type());
    });
    return status;
}

Status ReadValue(const JsonValue& v, void* dst, const TypeInfo& type) {
    if (type.IsPrimitive()) return ReadPrimitive(v, dst, type);
    switch (type.Kind()) {
        case TypeKind::Enum:
            return ReadEnum(v, dst, type);
        case TypeKind::Class:
            return ReadRecord(v, dst, type);
        case TypeKind::List: {
            if (!v.IsArray()) return v.AsArray().GetError();
            const ListOps& ops = type.List();
            ops.resize(dst, 0);  // fresh elements with their defaults
            ops.resize(dst, v.Size());
            std::size_t i = 0;
            for (JsonValue element : v.Elements())
                ENGINE_TRY_STATUS(ReadValue(element, ops.at(dst, i++), type.ElementType()));
            return {};
        }
        case TypeKind::Map: {
            if (!v.IsObject()) return v.AsObject().GetError();
            const TypeInfo& keyType = type.KeyType();
            if (!IsKeyKind(keyType)) {
                return Error(
                    fmt::format("JSON \"{}\": maps keyed by {} are not mapped", Where(v), keyType.Name()));
            }
            type.Map().clear(dst);
            for (const auto& [name, value] : v.Members()) {
                KeyStorage key;
                ENGINE_TRY_STATUS(ParseKey(name, value, keyType, key.For(keyType)));
                ENGINE_TRY_STATUS(
                    ReadValue(value, type.Map().insert(dst, key.For(keyType)), type.ElementType()));
            }
            return {};
        }
        default:
            return Error(
                fmt::format("JSON \"{}\": {} fields are not mapped to JSON", Where(v), KindName(type)));
    }
}

// --- writing ------------------------------------------------------------------

// A float written through double would show its binary tail (0.1f -> 0.10000000149011612);
// its shortest text, read as double, writes as it was set.
double FloatForJson(float f) {
    char buffer[32];
    auto r = std::to_chars(buffer, buffer + sizeof buffer, f);
    *r.ptr = '\0';
    return std::strtod(buffer, nullptr);
}

Result<Json> WriteValue(const void* src, const TypeInfo& type, const std::string& path);

Result<std::string> KeyText(const void* key, const TypeInfo& keyType) {
    switch (keyType.Kind()) {
        case TypeKind::String:
            return *static_cast<const std::string*>(key);
        case TypeKind::Enum:
            return std::to_string(keyType.EnumGet(key));
        default: {
            auto json = WriteValue(key, keyType, "");
            if (!json) return json.GetError();
            return json->dump();
        }
    }
}

Result<Json> WriteValue(const void* src, const TypeInfo& type, const std::string& path) {
    switch (type.Kind()) {
        case TypeKind::Bool:
            return Json(*static_cast<const bool*>(src));
        case TypeKind::Int8:
            return Json(*static_cast<const std::int8_t*>(src));
        case TypeKind::UInt8:
            return Json(*static_cast<const std::uint8_t*>(src));
        case TypeKind::Int16:
            return Json(*static_cast<const std::int16_t*>(src));
        case TypeKind::UInt16:
            return Json(*static_cast<const std::uint16_t*>(src));
        case TypeKind::Int32:
            return Json(*static_cast<const std::int32_t*>(src));
        case TypeKind::UInt32:
            return Json(*static_cast<const std::uint32_t*>(src));
        case TypeKind::Int64:
            return Json(*static_cast<const std::int64_t*>(src));
        case TypeKind::UInt64:
            return Json(*static_cast<const std::uint64_t*>(src));
        case TypeKind::Float:
            return Json(FloatForJson(*static_cast<const float*>(src)));
        case TypeKind::Double:
            return Json(*static_cast<const double*>(src));
        case TypeKind::String:
            return Json(*static_cast<const std::string*>(src));
        case TypeKind::Enum:
            return Json(type.EnumGet(src));
        case TypeKind::List: {
            Json out = Json::array();
            const ListOps& ops = type.List();
            const std::size_t n = ops.size(src);
            for (std::size_t i = 0; i < n; ++i) {
                ENGINE_TRY(Json element, WriteValue(ops.at(const_cast<void*>(src), i), type.ElementType(),
                                                    fmt::format("{}[{}]", path, i)));
                out.push_back(std::move(element));
            }
            return out;
        }
        case TypeKind::Map: {
            if (!IsKeyKind(type.KeyType())) {
                return Error(fmt::format("\"{}\": maps keyed by {} are not mapped to JSON", path,
                                         type.KeyType().Name()));
            }
            Json out = Json::object();
            Status status;
            type.Map().forEach(src, [&](const void* key, const void* value) {
                if (!status.Ok()) return;
                auto name = KeyText(key, type.KeyType());
                if (!name) {
                    status = name.GetError();
                    return;
                }
                auto json = WriteValue(value, type.ElementType(), path + "." + *name);
                if (!json) {
                    status = json.GetError();
                    return;
                }
                out[*name] = std::move(*json);
            });
            if (!status) return status.GetError();
            return out;
        }
        case TypeKind::Class: {
            Json out = Json::object();
            Status status;
            type.ForEachField(src, [&](const FieldInfo& field, const void* address) {
                if (!status.Ok() || !field.IsSaved()) return;
                auto json = WriteValue(address, field.Type(),
                                       path.empty() ? field.Name() : path + "." + field.Name());
                if (!json) {
                    status = json.GetError();
                    return;
                }
                out[field.Name()] = std::move(*json);
            });
            if (!status) return status.GetError();
            return out;
        }
        default:
            return Error(fmt::format("\"{}\": {} fields are not mapped to JSON",
                                     path.empty() ? "(root)" : path, KindName(type)));
    }
}

}  // namespace

Status JsonToRecord(const JsonValue& object, void* record, const TypeInfo& type) {
    if (type.Kind() != TypeKind::Class) return Error(fmt::format("{} is no record type", type.Name()));
    return ReadRecord(object, record, type);
}

Result<Json> RecordToJson(const void* record, const TypeInfo& type) {
    if (type.Kind() != TypeKind::Class) return Error(fmt::format("{} is no record type", type.Name()));
    return WriteValue(record, type, "");
}

}  // namespace Engine
