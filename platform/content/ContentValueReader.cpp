#include "platform/content/ContentValueReader.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

#include "platform/assets/Asset.h"
#include "platform/assets/AssetReference.h"
#include "platform/content/ValueTypes.h"
#include "platform/scene/AuthoredEvent.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace Engine {

namespace {

RecordResolver& Resolver() {
    static RecordResolver resolver;
    return resolver;
}

std::string Found(const JsonValue& v) {
    return std::string(JsonTypeName(JsonTypeOf(v.Raw())));
}

std::string Member(const std::string& path, std::string_view name) {
    return path.empty() ? std::string(name) : path + "." + std::string(name);
}

std::string Index(const std::string& path, std::size_t i) {
    return path + "[" + std::to_string(i) + "]";
}

bool IsIntegerKind(TypeKind k) {
    return k >= TypeKind::Int8 && k <= TypeKind::UInt64;
}

// Range of an integer kind, as [min, max] over int64 / uint64.
bool FitsInteger(TypeKind kind, const Json& raw) {
    if (raw.is_number_unsigned()) {
        const auto u = raw.get<std::uint64_t>();
        switch (kind) {
            case TypeKind::Int8:
                return u <= 127;
            case TypeKind::UInt8:
                return u <= 255;
            case TypeKind::Int16:
                return u <= 32767;
            case TypeKind::UInt16:
                return u <= 65535;
            case TypeKind::Int32:
                return u <= 2147483647u;
            case TypeKind::UInt32:
                return u <= 4294967295u;
            case TypeKind::Int64:
                return u <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
            default:
                return true;
        }
    }
    const auto s = raw.get<std::int64_t>();
    switch (kind) {
        case TypeKind::Int8:
            return s >= -128 && s <= 127;
        case TypeKind::UInt8:
            return s >= 0 && s <= 255;
        case TypeKind::Int16:
            return s >= -32768 && s <= 32767;
        case TypeKind::UInt16:
            return s >= 0 && s <= 65535;
        case TypeKind::Int32:
            return s >= std::numeric_limits<std::int32_t>::min() && s <= 2147483647;
        case TypeKind::UInt32:
            return s >= 0 && s <= 4294967295LL;
        case TypeKind::UInt64:
            return s >= 0;
        default:
            return true;
    }
}

void StoreInteger(TypeKind kind, const Json& raw, void* dst) {
    const auto s = raw.is_number_unsigned() ? static_cast<std::int64_t>(raw.get<std::uint64_t>())
                                            : raw.get<std::int64_t>();
    switch (kind) {
        case TypeKind::Int8:
            *static_cast<std::int8_t*>(dst) = static_cast<std::int8_t>(s);
            break;
        case TypeKind::UInt8:
            *static_cast<std::uint8_t*>(dst) = static_cast<std::uint8_t>(s);
            break;
        case TypeKind::Int16:
            *static_cast<std::int16_t*>(dst) = static_cast<std::int16_t>(s);
            break;
        case TypeKind::UInt16:
            *static_cast<std::uint16_t*>(dst) = static_cast<std::uint16_t>(s);
            break;
        case TypeKind::Int32:
            *static_cast<std::int32_t*>(dst) = static_cast<std::int32_t>(s);
            break;
        case TypeKind::UInt32:
            *static_cast<std::uint32_t*>(dst) = static_cast<std::uint32_t>(s);
            break;
        case TypeKind::Int64:
            *static_cast<std::int64_t*>(dst) = s;
            break;
        case TypeKind::UInt64:
            *static_cast<std::uint64_t*>(dst) = raw.get<std::uint64_t>();
            break;
        default:
            break;
    }
}

bool IsHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

int HexByte(std::string_view s) {
    auto digit = [](char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; };
    return digit(s[0]) * 16 + digit(s[1]);
}

// "#RRGGBB" or "#RRGGBBAA".
bool ParseHtmlColour(std::string_view text, Color32& out) {
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    for (std::size_t i = 1; i < text.size(); ++i) {
        if (!IsHex(text[i])) return false;
    }
    out.r = static_cast<std::uint8_t>(HexByte(text.substr(1)));
    out.g = static_cast<std::uint8_t>(HexByte(text.substr(3)));
    out.b = static_cast<std::uint8_t>(HexByte(text.substr(5)));
    out.a = text.size() == 9 ? static_cast<std::uint8_t>(HexByte(text.substr(7))) : 255;
    return true;
}

// Value types authored as arrays: how many elements they take.
struct ArrayForm {
    const TypeInfo* type;
    std::size_t min;
    std::size_t max;
};

const ArrayForm* ArrayFormOf(const TypeInfo& type) {
    static const ArrayForm forms[] = {
        {&TypeOf<Vector2>(), 2, 2},  {&TypeOf<Vector3>(), 3, 3},    {&TypeOf<Vector4>(), 4, 4},
        {&TypeOf<Color>(), 3, 4},    {&TypeOf<Color32>(), 3, 4},    {&TypeOf<FloatRange>(), 2, 2},
        {&TypeOf<IntRange>(), 2, 2}, {&TypeOf<Quaternion>(), 4, 4}, {&TypeOf<Rect>(), 4, 4},
    };
    for (const ArrayForm& f : forms) {
        if (f.type == &type) return &f;
    }
    return nullptr;
}

const char* EnumValueText(bool flags) {
    return flags ? "an entry name, names joined with '|', or a number" : "an entry name or a number";
}

bool EnumFits(const TypeInfo& type, std::int64_t v) {
    switch (type.Size()) {
        case 1:
            return v >= -128 && v <= 255;
        case 2:
            return v >= -32768 && v <= 65535;
        case 4:
            return v >= std::numeric_limits<std::int32_t>::min() && v <= 4294967295LL;
        default:
            return true;
    }
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

}  // namespace

RecordResolver SetRecordResolver(RecordResolver resolver) {
    return std::exchange(Resolver(), std::move(resolver));
}

const TypeInfo* DynamicTypeOf(const Object& object) {
    if (dynamic_cast<const GameObject*>(&object)) return &TypeOf<GameObject>();
    if (auto* c = dynamic_cast<const Component*>(&object)) return &c->GetType();
    if (auto* a = dynamic_cast<const Asset*>(&object)) return &a->GetType();
    return nullptr;
}

std::string DescribeObject(const Object& object) {
    if (auto* go = dynamic_cast<const GameObject*>(&object)) return "object \"" + go->GetName() + "\"";
    if (auto* c = dynamic_cast<const Component*>(&object))
        return "the " + c->GetType().Name() + " of \"" + c->GetGameObject().GetName() + "\"";
    if (auto* a = dynamic_cast<const Asset*>(&object))
        return a->GetType().Name() + " \"" + a->GetName() + "\"";
    return object.ToString();
}

bool ObjectIsA(const Object& object, const TypeInfo& wanted) {
    if (&wanted == &TypeOf<Object>()) return true;
    const TypeInfo* type = DynamicTypeOf(object);
    return type && type->IsA(wanted);
}

Status ContentValueReader::Fail(const std::string& path, std::string message) {
    errorPath_ = path;
    return Error(std::move(message));
}

Status ContentValueReader::Read(const JsonValue& value, const TypeInfo& type, void* field) {
    errorPath_.clear();
    return ReadAt(value, type, field, {});
}

Status ContentValueReader::ReadAt(const JsonValue& v, const TypeInfo& type, void* dst,
                                  const std::string& path) {
    const Json& raw = v.Raw();

    // {"record": id}: a config record by id, for any field the resolver knows.
    if (raw.is_object() && raw.size() == 1 && raw.contains("record") &&
        !(type.Kind() == TypeKind::Class && type.FindField("record"))) {
        const Json& id = raw["record"];
        if (!id.is_number_integer())
            return Fail(path, "expected a record id (an integer), found " + Found(v));
        const std::int64_t value = id.is_number_unsigned()
                                       ? static_cast<std::int64_t>(id.get<std::uint64_t>())
                                       : id.get<std::int64_t>();
        if (const RecordResolver& resolve = Resolver()) {
            if (!dst) return {};  // the resolver checks when it writes
            if (Status s = resolve(value, type, dst); !s) return Fail(path, std::string(s.ErrorText()));
            return {};
        }
        if (!IsIntegerKind(type.Kind()))
            return Fail(path,
                        "no record resolver is installed to fill a " + type.Name() + " from a record id");
        if (!FitsInteger(type.Kind(), id)) return Fail(path, "record id is out of range for " + type.Name());
        if (dst) StoreInteger(type.Kind(), id, dst);
        return {};
    }

    switch (type.Kind()) {
        case TypeKind::Bool:
            if (!raw.is_boolean()) return Fail(path, "expected bool, found " + Found(v));
            if (dst) *static_cast<bool*>(dst) = raw.get<bool>();
            return {};
        case TypeKind::Int8:
        case TypeKind::UInt8:
        case TypeKind::Int16:
        case TypeKind::UInt16:
        case TypeKind::Int32:
        case TypeKind::UInt32:
        case TypeKind::Int64:
        case TypeKind::UInt64:
            if (!raw.is_number_integer())
                return Fail(path, "expected " + type.Name() + ", found " + Found(v));
            if (!FitsInteger(type.Kind(), raw))
                return Fail(path, raw.dump() + " is out of range for " + type.Name());
            if (dst) StoreInteger(type.Kind(), raw, dst);
            return {};
        case TypeKind::Float:
        case TypeKind::Double: {
            if (!raw.is_number()) return Fail(path, "expected " + type.Name() + ", found " + Found(v));
            const double d = raw.get<double>();
            if (type.Kind() == TypeKind::Float) {
                if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max())
                    return Fail(path, raw.dump() + " is out of range for float");
                if (dst) *static_cast<float*>(dst) = static_cast<float>(d);
            } else if (dst) {
                *static_cast<double*>(dst) = d;
            }
            return {};
        }
        case TypeKind::String:
            if (!raw.is_string()) return Fail(path, "expected string, found " + Found(v));
            if (dst) *static_cast<std::string*>(dst) = raw.get<std::string>();
            return {};
        case TypeKind::Enum: {
            std::int64_t value = 0;
            if (raw.is_number_integer()) {
                value = raw.is_number_unsigned() ? static_cast<std::int64_t>(raw.get<std::uint64_t>())
                                                 : raw.get<std::int64_t>();
                if (!EnumFits(type, value))
                    return Fail(path, raw.dump() + " is out of range for " + type.Name());
            } else if (raw.is_string()) {
                const std::string text = raw.get<std::string>();
                const auto* entries = type.EnumEntries();
                auto lookup = [&](std::string_view name, std::int64_t& out) {
                    for (const EnumEntry& e : *entries) {
                        if (e.name == name) {
                            out = e.value;
                            return true;
                        }
                    }
                    return false;
                };
                if (type.EnumIsFlags()) {
                    std::string_view rest = text;
                    while (true) {
                        const std::size_t bar = rest.find('|');
                        const std::string_view name = Trim(rest.substr(0, bar));
                        std::int64_t bit = 0;
                        if (!lookup(name, bit))
                            return Fail(path, type.Name() + " has no entry \"" + std::string(name) + "\"");
                        value |= bit;
                        if (bar == std::string_view::npos) break;
                        rest.remove_prefix(bar + 1);
                    }
                } else {
                    if (text.find('|') != std::string::npos)
                        return Fail(path,
                                    type.Name() + " is no set of flags: \"" + text + "\" combines entries");
                    if (!lookup(text, value))
                        return Fail(path, type.Name() + " has no entry \"" + text + "\"");
                }
            } else {
                return Fail(path, std::string("expected ") + EnumValueText(type.EnumIsFlags()) + " of " +
                                      type.Name() + ", found " + Found(v));
            }
            if (dst) type.EnumSet(dst, value);
            return {};
        }
        case TypeKind::List: {
            if (!raw.is_array()) return Fail(path, "expected a list (array), found " + Found(v));
            const TypeInfo& element = type.ElementType();
            if (dst) {
                type.List().resize(dst, 0);
                type.List().resize(dst, v.Size());
            }
            std::size_t i = 0;
            for (JsonValue e : v.Elements()) {
                ENGINE_TRY_STATUS(ReadAt(e, element, dst ? type.List().at(dst, i) : nullptr, Index(path, i)));
                ++i;
            }
            return {};
        }
        case TypeKind::Map: {
            const TypeInfo& key = type.KeyType();
            const TypeInfo& value = type.ElementType();
            if (dst) type.Map().clear(dst);
            // Keys are read into a temporary of the key type: text, integer or enum.
            auto readKey = [&](const JsonValue& k, const std::string& at, auto&& use) -> Status {
                if (key.Kind() == TypeKind::String) {
                    if (!k.Raw().is_string()) return Fail(at, "expected a string key, found " + Found(k));
                    std::string text = k.Raw().get<std::string>();
                    return use(static_cast<const void*>(&text));
                }
                if (!IsIntegerKind(key.Kind()) && key.Kind() != TypeKind::Enum &&
                    key.Kind() != TypeKind::Bool)
                    return Fail(at, "maps with " + key.Name() + " keys cannot be authored");
                alignas(8) unsigned char buffer[16] = {};
                JsonValue keyValue = k;
                if (k.Raw().is_string() && key.Kind() != TypeKind::Enum) {
                    // Object members are text: "12" names the integer key 12.
                    auto parsed = JsonValue::Parse(k.Raw().get<std::string>());
                    if (!parsed)
                        return Fail(at,
                                    "\"" + k.Raw().get<std::string>() + "\" is no " + key.Name() + " key");
                    keyValue = *parsed;
                }
                ENGINE_TRY_STATUS(ReadAt(keyValue, key, buffer, at));
                return use(static_cast<const void*>(buffer));
            };
            if (raw.is_object()) {
                for (const auto& [name, item] : v.Members()) {
                    const std::string at = Member(path, name);
                    ENGINE_TRY_STATUS(
                        readKey(JsonValue::FromJson(Json(std::string(name))), at, [&](const void* k) {
                            return ReadAt(item, value, dst ? type.Map().insert(dst, k) : nullptr, at);
                        }));
                }
                return {};
            }
            if (!raw.is_array())
                return Fail(path, "expected a map (object or array of [key, value]), found " + Found(v));
            std::size_t i = 0;
            for (JsonValue pair : v.Elements()) {
                const std::string at = Index(path, i++);
                if (!pair.IsArray() || pair.Size() != 2)
                    return Fail(at, "expected [key, value], found " + Found(pair));
                ENGINE_TRY_STATUS(readKey(*pair.At(0), at, [&](const void* k) {
                    return ReadAt(*pair.At(1), value, dst ? type.Map().insert(dst, k) : nullptr, at);
                }));
            }
            return {};
        }
        case TypeKind::Class:
            return ReadClass(v, type, dst, path);
        case TypeKind::Pointer: {
            if (raw.is_null()) {
                if (dst) type.Pointer().reset(dst, nullptr, type.ElementType());
                return {};
            }
            if (!raw.is_object()) return Fail(path, "expected an object with \"$type\", found " + Found(v));
            const TypeInfo* concrete = &type.ElementType();
            if (auto name = v.Find("$type")) {
                if (!name->IsString())
                    return Fail(Member(path, "$type"), "expected a class name, found " + Found(*name));
                concrete = TypeRegistry::Find(name->Raw().get<std::string>());
                if (!concrete)
                    return Fail(Member(path, "$type"),
                                "no registered class \"" + name->Raw().get<std::string>() + "\"");
            }
            if (!concrete->IsA(type.ElementType()) || !concrete->CanCreate())
                return Fail(path, concrete->Name() + " cannot be made here: it must be a creatable " +
                                      type.ElementType().Name());
            if (!dst) return ReadClass(v, *concrete, nullptr, path);
            void* object = concrete->CreateRaw();
            if (Status s = ReadClass(v, *concrete, object, path); !s) {
                concrete->DestroyRaw(object);
                return s;
            }
            if (!type.Pointer().reset(dst, object, *concrete)) concrete->DestroyRaw(object);
            return {};
        }
        case TypeKind::ObjectRef:
            return ReadRef(v, type, dst, path);
    }
    return Fail(path, "fields of kind " + type.Name() + " cannot be authored");
}

Status ContentValueReader::ReadClass(const JsonValue& v, const TypeInfo& type, void* dst,
                                     const std::string& path) {
    const Json& raw = v.Raw();
    if (&type == &TypeOf<AssetReference>()) {
        // The key text, {"key": ...} or {"asset": ...}.
        const Json* key = raw.is_string() ? &raw : nullptr;
        if (raw.is_object() && raw.size() == 1 && (raw.contains("key") || raw.contains("asset")))
            key = raw.contains("key") ? &raw["key"] : &raw["asset"];
        if (!key || !key->is_string()) return Fail(path, "expected an asset key (string), found " + Found(v));
        if (dst) static_cast<AssetReference*>(dst)->SetRuntimeKey(key->get<std::string>());
        return {};
    }
    // Widget events (UIEvent<...>) are authored events too and take the same calls.
    if (type.IsA(TypeOf<AuthoredEvent>()))
        return ReadEvent(v, dst ? type.Upcast(dst, TypeOf<AuthoredEvent>()) : nullptr, path);
    if (raw.is_string() && (&type == &TypeOf<Color>() || &type == &TypeOf<Color32>())) {
        Color32 c;
        if (!ParseHtmlColour(raw.get<std::string>(), c))
            return Fail(
                path, "\"" + raw.get<std::string>() + "\" is no colour: write \"#RRGGBB\" or \"#RRGGBBAA\"");
        if (dst && &type == &TypeOf<Color>()) *static_cast<Color*>(dst) = c.ToColor();
        if (dst && &type == &TypeOf<Color32>()) *static_cast<Color32*>(dst) = c;
        return {};
    }
    if (raw.is_array()) {
        const ArrayForm* form = ArrayFormOf(type);
        if (!form) return Fail(path, "expected an object of " + type.Name() + " fields, found array");
        if (v.Size() < form->min || v.Size() > form->max) {
            return Fail(path, type.Name() + " takes " + std::to_string(form->min) +
                                  (form->max != form->min ? " or " + std::to_string(form->max) : "") +
                                  " numbers, found " + std::to_string(v.Size()));
        }
        const auto& fields = type.OwnFields();
        for (std::size_t i = 0; i < v.Size(); ++i) {
            const FieldInfo& f = fields[i];
            ENGINE_TRY_STATUS(ReadAt(*v.At(i), f.Type(), dst ? f.Address(dst) : nullptr, Index(path, i)));
        }
        return {};
    }
    if (!raw.is_object())
        return Fail(path, "expected an object of " + type.Name() + " fields, found " + Found(v));
    for (const auto& [name, item] : v.Members()) {
        if (name == "$type" && type.IsPolymorphic()) continue;  // read by the owned-pointer case
        const std::string at = Member(path, name);
        const FieldInfo* f = type.FindField(name);
        if (!f) return Fail(at, "no such field in " + type.Name());
        if (!f->IsSaved()) return Fail(at, "the field is not authored (NotSaved)");
        // The field's address: fields of bases are found through the class itself.
        void* address = nullptr;
        if (dst) {
            type.ForEachField(dst, [&](const FieldInfo& each, void* a) {
                if (&each == f) address = a;
            });
        }
        ENGINE_TRY_STATUS(ReadAt(item, f->Type(), address, at));
    }
    return {};
}

Status ContentValueReader::ReadRef(const JsonValue& v, const TypeInfo& type, void* dst,
                                   const std::string& path) {
    const Json& raw = v.Raw();
    const TypeInfo& wanted = type.ElementType();
    if (raw.is_null()) {
        if (dst) type.ObjectRef().set(dst, nullptr);
        return {};
    }
    Result<Object*> found = Error("");
    if (raw.is_string()) {
        // A plain text names an asset for asset fields and a path everywhere else.
        const std::string text = raw.get<std::string>();
        found = wanted.IsA<Asset>() ? refs_.FindAsset(text, wanted) : refs_.FindByPath(text, wanted);
    } else if (raw.is_object() && raw.size() == 1 && raw.begin().value().is_string()) {
        const std::string form = raw.begin().key();
        const std::string text = raw.begin().value().get<std::string>();
        if (form == "template") {
            found = refs_.FindTemplate(text, wanted);
        } else if (form == "asset") {
            found = refs_.FindAsset(text, wanted);
        } else if (form == "path") {
            found = refs_.FindByPath(text, wanted);
        } else {
            return Fail(path,
                        "unknown reference form \"" + form + "\" (use \"path\", \"template\" or \"asset\")");
        }
    } else {
        return Fail(path, "expected a path, {\"template\": key} or {\"asset\": key}, found " + Found(v));
    }
    if (!found) return Fail(path, std::string(found.ErrorText()));
    Object* object = *found;
    if (object && !ObjectIsA(*object, wanted))
        return Fail(path, DescribeObject(*object) + " is not a " + wanted.Name());
    if (dst && !type.ObjectRef().set(dst, object))
        return Fail(path,
                    (object ? DescribeObject(*object) : std::string("null")) + " is not a " + wanted.Name());
    return {};
}

Status ContentValueReader::ReadEvent(const JsonValue& v, void* dst, const std::string& path) {
    // {"calls": [...]} or the list itself.
    JsonValue list = v;
    std::string listPath = path;
    if (v.IsObject()) {
        for (const auto& [name, item] : v.Members()) {
            if (name != "calls") return Fail(Member(path, name), "no such field in AuthoredEvent");
        }
        auto calls = v.Find("calls");
        if (!calls) {
            if (dst) static_cast<AuthoredEvent*>(dst)->calls.clear();
            return {};
        }
        list = *calls;
        listPath = Member(path, "calls");
    }
    if (!list.IsArray()) return Fail(listPath, "expected a list of calls, found " + Found(list));
    std::vector<AuthoredCall> calls;
    std::size_t i = 0;
    for (JsonValue item : list.Elements()) {
        const std::string at = Index(listPath, i++);
        if (!item.IsObject())
            return Fail(at, "expected a call {\"target\", \"method\", \"argument\"}, found " + Found(item));
        for (const auto& [name, member] : item.Members()) {
            if (name != "target" && name != "method" && name != "argument" && name != "dynamic")
                return Fail(Member(at, name), "no such member of a call (target, method, argument, dynamic)");
        }
        auto target = item.Find("target");
        auto method = item.Find("method");
        if (!target || !target->IsString()) return Fail(Member(at, "target"), "expected the target's path");
        if (!method || !method->IsString()) return Fail(Member(at, "method"), "expected the member's name");
        auto object = refs_.FindByPath(target->Raw().get<std::string>(), TypeOf<Object>());
        if (!object) return Fail(Member(at, "target"), std::string(object.ErrorText()));
        if (!*object) return Fail(Member(at, "target"), "a call needs a target");
        Object& o = **object;
        const std::string name = method->Raw().get<std::string>();
        if (!InvokableRegistry::Find(o, name))
            return Fail(Member(at, "method"),
                        DescribeObject(o) + " has no member \"" + name + "\" that authored events can call");

        AuthoredCall call;
        call.target = Ref<Object>(&o);
        call.method = name;
        auto dynamic = item.Find("dynamic");
        if (dynamic && !dynamic->IsBool())
            return Fail(Member(at, "dynamic"), "expected bool, found " + Found(*dynamic));
        auto argument = item.Find("argument");
        if (dynamic && dynamic->Raw().get<bool>()) {
            if (argument)
                return Fail(Member(at, "argument"), "a dynamic call takes the event's value, not its own");
            call.argument.mode = AuthoredArgumentMode::Dynamic;
        } else {
            using Mode = AuthoredArgumentMode;
            auto takes = [&](Mode m) { return InvokableRegistry::Find(o, name, m) != nullptr; };
            AuthoredArgument& a = call.argument;
            const Json* raw = argument ? &argument->Raw() : nullptr;
            if (!raw) {
                a.mode = Mode::Void;
            } else if (raw->is_boolean()) {
                a.mode = Mode::Bool;
                a.boolValue = raw->get<bool>();
            } else if (raw->is_string()) {
                a.mode = Mode::String;
                a.stringValue = raw->get<std::string>();
            } else if (raw->is_number_integer() && takes(Mode::Int)) {
                if (!FitsInteger(TypeKind::Int32, *raw))
                    return Fail(Member(at, "argument"), raw->dump() + " is out of range for int");
                a.mode = Mode::Int;
                a.intValue = raw->get<std::int32_t>();
            } else if (raw->is_number()) {
                a.mode = Mode::Float;
                a.floatValue = raw->get<float>();
            } else {
                return Fail(Member(at, "argument"),
                            "expected bool, int, float or string, found " + Found(*argument));
            }
            if (!takes(a.mode)) {
                return Fail(argument ? Member(at, "argument") : at, DescribeObject(o) + " has no member \"" +
                                                                        name + "\" taking " +
                                                                        AuthoredArgumentModeName(a.mode));
            }
        }
        calls.push_back(std::move(call));
    }
    if (dst) static_cast<AuthoredEvent*>(dst)->calls = std::move(calls);
    return {};
}

}  // namespace Engine
