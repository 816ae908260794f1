#include "platform/io/FieldWriter.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/io/Utf8.h"

namespace Engine {

namespace {

const char* NonFiniteName(double d) {
    if (std::isnan(d)) return "NaN";
    return d > 0 ? "Infinity" : "-Infinity";
}

bool Written(const FieldInfo& f) { return f.IsSaved() && f.Type().Kind() != TypeKind::ObjectRef; }

}  // namespace

double FieldWriter::FloatForJson(float value) {
    // The shortest decimal for a float is exact when read as a float, but a reader that
    // goes through a double rounds twice and can land one float off (7.038531e-26f is
    // one such value); then the float's exact value is written instead.
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    double shortest = 0;
    std::from_chars(buffer, written.ptr, shortest);
    return std::bit_cast<std::uint32_t>(static_cast<float>(shortest)) == std::bit_cast<std::uint32_t>(value)
               ? shortest
               : static_cast<double>(value);
}

bool FieldWriter::Fail(FieldErrc code, const Step* at, std::string message) {
    std::vector<const Step*> chain;
    for (const Step* s = at; s; s = s->parent) chain.push_back(s);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if ((*it)->name.empty()) {
            path += '[' + std::to_string((*it)->index) + ']';
        } else {
            if (!path.empty()) path += '.';
            path += (*it)->name;
        }
    }
    error_.code = code;
    error_.path = std::move(path);
    error_.message = std::move(message);
    return false;
}

bool FieldWriter::Write(const TypeInfo& type, const void* value, Json& out) {
    return Value(type, value, out, nullptr, 0);
}

bool FieldWriter::Value(const TypeInfo& t, const void* v, Json& out, const Step* at, int depth) {
    if (depth > policy_.maxDepth) return Fail(FieldErrc::Unsupported, at, "nested deeper than the limit");
    switch (t.Kind()) {
        case TypeKind::Bool: out = *static_cast<const bool*>(v); return true;
        case TypeKind::Int8: out = *static_cast<const std::int8_t*>(v); return true;
        case TypeKind::UInt8: out = *static_cast<const std::uint8_t*>(v); return true;
        case TypeKind::Int16: out = *static_cast<const std::int16_t*>(v); return true;
        case TypeKind::UInt16: out = *static_cast<const std::uint16_t*>(v); return true;
        case TypeKind::Int32: out = *static_cast<const std::int32_t*>(v); return true;
        case TypeKind::UInt32: out = *static_cast<const std::uint32_t*>(v); return true;
        case TypeKind::Int64: out = *static_cast<const std::int64_t*>(v); return true;
        case TypeKind::UInt64: out = *static_cast<const std::uint64_t*>(v); return true;
        case TypeKind::Float: {
            const float f = *static_cast<const float*>(v);
            if (std::isfinite(f)) {
                out = FloatForJson(f);
            } else if (policy_.exactFloats) {
                out = NonFiniteName(f);
            } else {
                out = nullptr;
            }
            return true;
        }
        case TypeKind::Double: {
            const double d = *static_cast<const double*>(v);
            if (std::isfinite(d)) {
                out = d;
            } else if (policy_.exactFloats) {
                out = NonFiniteName(d);
            } else {
                out = nullptr;
            }
            return true;
        }
        case TypeKind::String: {
            const auto& s = *static_cast<const std::string*>(v);
            if (!IsValidUtf8(s)) return Fail(FieldErrc::WrongType, at, "text is not valid UTF-8");
            out = s;
            return true;
        }
        case TypeKind::Enum: out = t.EnumGet(v); return true;
        case TypeKind::List: return List(t, v, out, at, depth);
        case TypeKind::Map: return Map(t, v, out, at, depth);
        case TypeKind::Class:
            out = Json::object();
            return Fields(t, v, out.get_ref<Json::object_t&>(), at, depth);
        case TypeKind::Pointer: return Pointer(t, v, out, at, depth);
        case TypeKind::ObjectRef:
            return Fail(FieldErrc::Unsupported, at, "a reference to a scene object cannot be written");
    }
    return Fail(FieldErrc::Unsupported, at, "a value of an unknown kind");
}

bool FieldWriter::List(const TypeInfo& t, const void* v, Json& out, const Step* at, int depth) {
    const TypeInfo& element = t.ElementType();
    const std::size_t n = t.List().size(v);
    out = Json::array();
    auto& array = out.get_ref<Json::array_t&>();
    array.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        Step step{at, {}, i};
        if (!Value(element, t.List().at(const_cast<void*>(v), i), array[i], &step, depth + 1)) return false;
    }
    return true;
}

bool FieldWriter::Map(const TypeInfo& t, const void* v, Json& out, const Step* at, int depth) {
    const TypeInfo& keyType = t.KeyType();
    const TypeInfo& valueType = t.ElementType();
    const TypeKind keyKind = keyType.Kind();
    if ((!keyType.IsPrimitive() && keyKind != TypeKind::Enum) ||
        (policy_.maps != FieldPolicy::MapForm::Pairs && (keyKind == TypeKind::Float || keyKind == TypeKind::Double))) {
        return Fail(FieldErrc::Unsupported, at, "maps keyed by " + keyType.Name() + " cannot be written");
    }
    bool ok = true;
    if (policy_.maps != FieldPolicy::MapForm::Pairs) {
        // An object; keys as text.
        out = Json::object();
        auto& object = out.get_ref<Json::object_t&>();
        t.Map().forEach(v, [&](const void* k, const void* value) {
            if (!ok) return;
            std::string name;
            if (keyKind == TypeKind::String) {
                name = *static_cast<const std::string*>(k);
            } else if (keyKind == TypeKind::Enum) {
                name = std::to_string(keyType.EnumGet(k));
            } else {
                Json key;
                Value(keyType, k, key, at, depth + 1);
                name = key.dump();
            }
            Step step{at, {}, object.size()};
            Json item;
            if (!Value(valueType, value, item, &step, depth + 1)) {
                ok = false;
                return;
            }
            object[name] = std::move(item);
        });
        return ok;
    }
    out = Json::array();
    auto& array = out.get_ref<Json::array_t&>();
    array.reserve(t.Map().size(v));
    t.Map().forEach(v, [&](const void* k, const void* value) {
        if (!ok) return;
        Json pair = Json::array();
        auto& items = pair.get_ref<Json::array_t&>();
        items.resize(2);
        Step step{at, {}, array.size()};
        if (!Value(keyType, k, items[0], &step, depth + 2) || !Value(valueType, value, items[1], &step, depth + 2)) {
            ok = false;
            return;
        }
        array.push_back(std::move(pair));
    });
    return ok;
}

std::size_t FieldWriter::FieldCount(const TypeInfo& t) {
    for (const auto& [type, count] : fieldCounts_) {
        if (type == &t) return count;
    }
    std::size_t n = 0;
    t.ForEachField(static_cast<const void*>(nullptr), [&n](const FieldInfo& f, const void*) { n += Written(f); });
    return fieldCounts_.emplace_back(&t, n).second;
}

bool FieldWriter::Fields(const TypeInfo& t, const void* object, Json::object_t& out, const Step* at, int depth) {
    out.reserve(out.size() + FieldCount(t));
    bool ok = true;
    auto walk = [&](auto& self, const TypeInfo& type, const void* here) -> void {
        for (const TypeInfo* base : type.Bases()) {
            self(self, *base, type.Upcast(const_cast<void*>(here), *base));
            if (!ok) return;
        }
        for (const FieldInfo& f : type.OwnFields()) {
            if (!Written(f)) continue;
            Step step{at, f.Name()};
            Json value;
            if (!Value(f.Type(), f.Address(here), value, &step, depth + 1)) {
                ok = false;
                return;
            }
            if (!out.emplace(f.Name(), std::move(value)).second) {
                ok = Fail(FieldErrc::Unsupported, &step, "two saved fields of " + t.Name() + " share this name");
                return;
            }
        }
    };
    walk(walk, t, object);
    return ok;
}

bool FieldWriter::IsRegistered(const TypeInfo& t) {
    for (const TypeInfo* known : registered_) {
        if (known == &t) return true;
    }
    if (TypeRegistry::Find(t.Name()) != &t) return false;
    registered_.push_back(&t);
    return true;
}

bool FieldWriter::Pointer(const TypeInfo& t, const void* v, Json& out, const Step* at, int depth) {
    if (!policy_.pointers) {
        return Fail(FieldErrc::Unsupported, at,
                    "owned pointer (" + t.ElementType().Name() + ") fields are not mapped to JSON");
    }
    const TypeInfo* dynamicType = t.Pointer().dynamicType(v);
    if (!dynamicType) {
        out = nullptr;
        return true;
    }
    const TypeInfo& base = t.ElementType();
    out = Json::object();
    auto& object = out.get_ref<Json::object_t&>();
    if (base.IsPolymorphic()) {
        // A class that cannot be found by name would be written but never read back.
        if (!IsRegistered(*dynamicType)) {
            return Fail(FieldErrc::Unsupported, at,
                        "class '" + dynamicType->Name() +
                            "' is not registered (ENGINE_REGISTER_TYPE), so it could not be read back");
        }
        object.reserve(1 + FieldCount(*dynamicType));  // entries are copied, not moved, when it grows
        object.emplace(policy_.classTag, dynamicType->Name());
    }
    const void* whole = t.Pointer().get(v);
    if (!whole) {
        return Fail(FieldErrc::Unsupported, at,
                    "the object's class is not described: it reports '" + dynamicType->Name() +
                        "' (add ENGINE_TYPE to the class)");
    }
    return Fields(*dynamicType, whole, object, at, depth);
}

}  // namespace Engine
