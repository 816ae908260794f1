/*
 * Reads the JSON forms that the general field walk does not know: object references, asset keys,
 * authored events, colour texts, arrays for value types and record ids. ContentValueReader::Read
 * starts a FieldReader under a policy whose hook leads back to Hook; the walk offers it values,
 * and Hook either deals with one or leaves it to the walk. Failures are recorded in the
 * FieldReader, from which Read takes the message and the path. Names are turned into objects by
 * the ContentReferences given to the constructor. The record resolver is the one piece of state
 * shared by all readers of the process.
 */
#include "platform/content/ContentValueReader.h"

#include <utility>

#include "platform/assets/Asset.h"
#include "platform/assets/AssetReference.h"
#include "platform/content/ValueTypes.h"
#include "platform/io/FieldReader.h"
#include "platform/scene/AuthoredEvent.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace Engine {

namespace {

// A local static is created on first use, so a resolver can be installed during static
// initialization, before the other globals of this file would be ready. Nothing here locks it.
RecordResolver& Resolver() {
    static RecordResolver resolver;
    return resolver;
}

std::string Found(const Json& v) { return std::string(JsonTypeName(JsonTypeOf(v))); }

// `sub` ("calls[1].target", "[2]") below the value being read.
std::string Below(const FieldReader& reader, std::string_view sub) {
    // Joins the two parts as a field path is written: "onClick" and "calls[1].target" give
    // "onClick.calls[1].target", while "onClick" and "[2]" give "onClick[2]" without a dot.
    std::string path = reader.Path();
    if (!path.empty() && !sub.empty() && sub.front() != '[') path += '.';
    path += sub;
    return path;
}

// Records a failure at a place the walk has not stepped into itself. ReadEvent needs this because
// it goes through its calls by hand, so reader.Path() still names the event.
bool FailBelow(FieldReader& reader, std::string_view sub, std::string message) {
    return reader.FailAtPath(FieldErrc::WrongType, Below(reader, sub), std::move(message));
}

bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Reads the first two characters and ignores the rest; both must have passed IsHex. Setting bit
// 0x20 turns a capital into its small letter, so 'F' and 'f' both give 15 and "fF" gives 15 * 16 +
// 15 = 255.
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
    // `out` is written only after every digit has been checked, so a bad text leaves it alone.
    // "#FF8000" gives 255, 128, 0 and, having no fourth pair, an alpha of 255.
    out.r = static_cast<std::uint8_t>(HexByte(text.substr(1)));
    out.g = static_cast<std::uint8_t>(HexByte(text.substr(3)));
    out.b = static_cast<std::uint8_t>(HexByte(text.substr(5)));
    out.a = text.size() == 9 ? static_cast<std::uint8_t>(HexByte(text.substr(7))) : 255;
    return true;
}

// Value types authored as arrays: how many elements they take (their own fields in order).
struct ArrayForm {
    const TypeInfo* type;
    std::size_t min;
    std::size_t max;
};

// Compares the type's address, so a class derived from one of these has no array form. Null means
// that the type cannot be written as an array.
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

// Relies on TypeKind listing the integer kinds in one run from Int8 to UInt64; a kind inserted
// between them would count as an integer.
bool IsIntegerKind(TypeKind k) { return k >= TypeKind::Int8 && k <= TypeKind::UInt64; }

// {"record": id}: a config record by id, for any field the resolver knows (a class with a
// field of that name reads it as its own member).
bool IsRecordForm(const Json& in, const TypeInfo& type) {
    // The object must have "record" as its single member: {"record": 7} matches, {"record": 7,
    // "x": 1} does not and is read as an ordinary object.
    return in.is_object() && in.size() == 1 && in.contains("record") &&
           !(type.Kind() == TypeKind::Class && type.FindField("record"));
}

bool ReadRecord(FieldReader& reader, const Json& in, const TypeInfo& type, void* dst) {
    // IsRecordForm has made sure that there is exactly one member, so the first value is the id.
    const Json& id = in.front();
    std::int64_t value = 0;
    if (!FieldReader::Integer(id, value)) {
        return reader.Fail(FieldErrc::WrongType, "expected a record id (an integer), found " + Found(id));
    }
    if (const RecordResolver& resolve = Resolver()) {
        // A check without a destination therefore accepts any integer id; one that the resolver
        // refuses shows up only when the field is written.
        if (!dst) return true;  // the resolver checks when it writes
        if (Status s = resolve(value, type, dst); !s) return reader.Fail(FieldErrc::WrongType, std::string(s.ErrorText()));
        return true;
    }
    if (!IsIntegerKind(type.Kind())) {
        return reader.Fail(FieldErrc::WrongType,
                           "no record resolver is installed to fill a " + type.Name() + " from a record id");
    }
    // The id is now a bare integer for an integer field, so Hook declines it and the walk reads it
    // with its usual range check.
    return reader.Read(id, type, dst);
}

bool ReadAssetReference(FieldReader& reader, const Json& in, void* dst) {
    // The key text, {"key": ...} or {"asset": ...}.
    const Json* key = in.is_string() ? &in : nullptr;
    // With one member in the object, front() is the value of whichever of the two names was used.
    if (in.is_object() && in.size() == 1 && (in.contains("key") || in.contains("asset"))) key = &in.front();
    if (!key || !key->is_string()) {
        return reader.Fail(FieldErrc::WrongType, "expected an asset key (string), found " + Found(in));
    }
    // Only the key text is stored. No asset is looked up, so a key that names nothing is not
    // noticed here.
    if (dst) static_cast<AssetReference*>(dst)->SetRuntimeKey(key->get<std::string>());
    return true;
}

bool ReadColourText(FieldReader& reader, const Json& in, const TypeInfo& type, void* dst) {
    const std::string& text = in.get_ref<const std::string&>();
    Color32 c;
    if (!ParseHtmlColour(text, c)) {
        return reader.Fail(FieldErrc::WrongType, "\"" + text + "\" is no colour: write \"#RRGGBB\" or \"#RRGGBBAA\"");
    }
    // Hook calls this for Color and Color32 only, so exactly one of the two writes applies when
    // there is a destination.
    if (dst && &type == &TypeOf<Color>()) *static_cast<Color*>(dst) = c.ToColor();
    if (dst && &type == &TypeOf<Color32>()) *static_cast<Color32*>(dst) = c;
    return true;
}

bool ReadArrayForm(FieldReader& reader, const Json& in, const ArrayForm& form, void* dst) {
    const TypeInfo& type = *form.type;
    if (in.size() < form.min || in.size() > form.max) {
        return reader.Fail(FieldErrc::WrongType,
                           type.Name() + " takes " + std::to_string(form.min) +
                               (form.max != form.min ? " or " + std::to_string(form.max) : "") + " numbers, found " +
                               std::to_string(in.size()));
    }
    const auto& fields = type.OwnFields();
    // Elements go to the type's own fields by position, so the order in which those are described
    // is the order of the array. With three numbers for a colour the loop stops early and the
    // fourth field keeps the value it had.
    for (std::size_t i = 0; i < in.size(); ++i) {
        const FieldInfo& f = fields[i];
        if (!reader.ReadIndex(in[i], i, f.Type(), dst ? f.Address(dst) : nullptr)) return false;
    }
    return true;
}

}  // namespace

// An empty function uninstalls the resolver. The previous one is handed back so that a caller can
// restore it later.
RecordResolver SetRecordResolver(RecordResolver resolver) {
    return std::exchange(Resolver(), std::move(resolver));
}

// A GameObject has one fixed description, while components and assets report their own class
// through GetType, so the result is the derived class and not the base tested for.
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
    // Has to come before the lookup: an object without a description has a null type but still
    // counts as an Object.
    if (&wanted == &TypeOf<Object>()) return true;
    const TypeInfo* type = DynamicTypeOf(object);
    return type && type->IsA(wanted);
}

// Runs while the constructor is still filling policy_, so it may only keep the reference to `self`
// and must not use its members. Hook is first called later, from Read.
FieldPolicy ContentValueReader::Policy(ContentValueReader& self) {
    FieldPolicy p = FieldPolicy::Authored();
    p.maps = FieldPolicy::MapForm::ObjectOrPairs;
    p.enums = FieldPolicy::EnumForm::NameOrNumber;  // any number of the enum's width
    p.enumFlagNames = true;
    p.anyType = [&self](FieldReader& reader, const Json& in, const TypeInfo& type, void* dst, FieldError&) {
        return self.Hook(reader, in, type, dst);
    };
    return p;
}

ContentValueReader::ContentValueReader(ContentReferences& references)
    : refs_(references), policy_(Policy(*this)) {}

// The returned message does not include the path; it is kept for ErrorPath until the next call
// clears it. With a null `field` the same walk runs without writing, and references are still
// looked up.
Status ContentValueReader::Read(const JsonValue& value, const TypeInfo& type, void* field) {
    errorPath_.clear();
    FieldReader reader(policy_);
    if (reader.Read(value.Raw(), type, field)) return {};
    errorPath_ = reader.Error().path;
    return Error(reader.Error().message);
}

// The result says whether the value was dealt with here, not whether it was read well. That is why
// the readers' own results are dropped with ", true": a failure is already recorded in `reader`,
// and returning false would make the walk read the same value again.
bool ContentValueReader::Hook(FieldReader& reader, const Json& in, const TypeInfo& type, void* dst) {
    // Comes before the switch so that a record id works for each kind of field. For a reference,
    // {"record": 7} would otherwise be refused as an unknown reference form.
    if (IsRecordForm(in, type)) return ReadRecord(reader, in, type, dst), true;
    switch (type.Kind()) {
        case TypeKind::ObjectRef: return ReadRef(reader, in, type, dst), true;
        case TypeKind::Class: break;
        default: return false;
    }
    if (&type == &TypeOf<AssetReference>()) return ReadAssetReference(reader, in, dst), true;
    // Widget events (UIEvent<...>) are authored events too and take the same calls.
    if (type.IsA(TypeOf<AuthoredEvent>())) {
        // `dst` points at the field's own class. Upcast turns it into a pointer to the
        // AuthoredEvent part, which ReadEvent needs because it casts from void*.
        return ReadEvent(reader, in, dst ? type.Upcast(dst, TypeOf<AuthoredEvent>()) : nullptr), true;
    }
    if (in.is_string() && (&type == &TypeOf<Color>() || &type == &TypeOf<Color32>())) {
        return ReadColourText(reader, in, type, dst), true;
    }
    if (in.is_array()) {
        const ArrayForm* form = ArrayFormOf(type);
        // Reported here rather than left to the walk, so the message names the class whose fields
        // were expected.
        if (!form) return reader.Fail(FieldErrc::WrongType, "expected an object of " + type.Name() + " fields, found array"), true;
        return ReadArrayForm(reader, in, *form, dst), true;
    }
    return false;  // an object of its fields: the walk reads it
}

bool ContentValueReader::ReadRef(FieldReader& reader, const Json& in, const TypeInfo& type, void* dst) {
    const TypeInfo& wanted = type.ElementType();
    // An authored null clears the reference, which differs from leaving the field out: that keeps
    // the default.
    if (in.is_null()) {
        if (dst) type.ObjectRef().set(dst, nullptr);
        return true;
    }
    // Only a starting value, as a Result must hold something; each branch below either replaces it
    // or returns.
    Result<Object*> found = Error("");
    if (in.is_string()) {
        // A plain text names an asset for asset fields and a path everywhere else.
        const std::string& text = in.get_ref<const std::string&>();
        // For a Ref to an Asset class the text "hello" is an asset key, for a Ref to a component
        // class it is the path of an object.
        found = wanted.IsA<Asset>() ? refs_.FindAsset(text, wanted) : refs_.FindByPath(text, wanted);
    } else if (in.is_object() && in.size() == 1 && in.begin().value().is_string()) {
        const std::string& form = in.begin().key();
        const std::string& text = in.begin().value().get_ref<const std::string&>();
        if (form == "template") {
            found = refs_.FindTemplate(text, wanted);
        } else if (form == "asset") {
            found = refs_.FindAsset(text, wanted);
        } else if (form == "path") {
            found = refs_.FindByPath(text, wanted);
        } else {
            return reader.Fail(FieldErrc::WrongType,
                               "unknown reference form \"" + form + "\" (use \"path\", \"template\" or \"asset\")");
        }
    } else {
        return reader.Fail(FieldErrc::WrongType,
                           "expected a path, {\"template\": key} or {\"asset\": key}, found " + Found(in));
    }
    if (!found) return reader.Fail(FieldErrc::WrongType, std::string(found.ErrorText()));
    Object* object = *found;
    // Tested without a destination as well, so a check-only read already finds an object of the
    // wrong class. A null object passes and is stored as an empty reference.
    if (object && !ObjectIsA(*object, wanted)) {
        return reader.Fail(FieldErrc::WrongClass, DescribeObject(*object) + " is not a " + wanted.Name());
    }
    // The field's own setter has the last word and can still refuse the object.
    if (dst && !type.ObjectRef().set(dst, object)) {
        return reader.Fail(FieldErrc::WrongClass,
                           (object ? DescribeObject(*object) : std::string("null")) + " is not a " + wanted.Name());
    }
    return true;
}

bool ContentValueReader::ReadEvent(FieldReader& reader, const Json& in, void* dst) {
    // {"calls": [...]} or the list itself.
    const Json* list = &in;
    std::string listPath;
    if (in.is_object()) {
        for (const auto& [name, item] : in.items()) {
            // Checked before "calls" is looked up, so a misspelt name is reported instead of being
            // taken for an event without calls.
            if (name != "calls") return FailBelow(reader, name, "no such field in AuthoredEvent");
        }
        auto calls = in.find("calls");
        if (calls == in.end()) {
            // An object without "calls", such as {}, means an empty event: calls already in the
            // field are removed.
            if (dst) static_cast<AuthoredEvent*>(dst)->calls.clear();
            return true;
        }
        list = &*calls;
        listPath = "calls";
    }
    if (!list->is_array()) return FailBelow(reader, listPath, "expected a list of calls, found " + Found(*list));
    // Calls are gathered here and moved into the event at the end, so a bad entry in the middle
    // leaves the event's list as it was.
    std::vector<AuthoredCall> calls;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const Json& item = (*list)[i];
        // Gives "calls[1]" for the object form and "[1]" for a bare list; `member` then makes
        // "calls[1].target" of it.
        const std::string at = listPath + "[" + std::to_string(i) + "]";
        auto member = [&](std::string_view name) { return at + "." + std::string(name); };
        if (!item.is_object()) {
            return FailBelow(reader, at, "expected a call {\"target\", \"method\", \"argument\"}, found " + Found(item));
        }
        for (const auto& [name, value] : item.items()) {
            if (name != "target" && name != "method" && name != "argument" && name != "dynamic")
                return FailBelow(reader, member(name), "no such member of a call (target, method, argument, dynamic)");
        }
        auto target = item.find("target");
        auto method = item.find("method");
        if (target == item.end() || !target->is_string())
            return FailBelow(reader, member("target"), "expected the target's path");
        if (method == item.end() || !method->is_string())
            return FailBelow(reader, member("method"), "expected the member's name");
        // Asks for a plain Object, since a target can be a GameObject or a component; whether it
        // suits the call is decided by the method lookup below.
        auto object = refs_.FindByPath(target->get_ref<const std::string&>(), TypeOf<Object>());
        if (!object) return FailBelow(reader, member("target"), std::string(object.ErrorText()));
        if (!*object) return FailBelow(reader, member("target"), "a call needs a target");
        Object& o = **object;
        const std::string& name = method->get_ref<const std::string&>();
        // Asks whether the name exists at all, with no argument mode given, so that an unknown
        // method and a wrong argument get different messages.
        if (!InvokableRegistry::Find(o, name))
            return FailBelow(reader, member("method"),
                             DescribeObject(o) + " has no member \"" + name + "\" that authored events can call");

        AuthoredCall call;
        call.target = Ref<Object>(&o);
        call.method = name;
        auto dynamic = item.find("dynamic");
        const bool hasDynamic = dynamic != item.end();
        if (hasDynamic && !dynamic->is_boolean())
            return FailBelow(reader, member("dynamic"), "expected bool, found " + Found(*dynamic));
        auto argument = item.find("argument");
        const Json* raw = argument != item.end() ? &*argument : nullptr;
        // "dynamic": false has the same effect as leaving the member out: the call's own argument
        // is read.
        if (hasDynamic && dynamic->get<bool>()) {
            if (raw) return FailBelow(reader, member("argument"), "a dynamic call takes the event's value, not its own");
            call.argument.mode = AuthoredArgumentMode::Dynamic;
        } else {
            using Mode = AuthoredArgumentMode;
            auto takes = [&](Mode m) { return InvokableRegistry::Find(o, name, m) != nullptr; };
            AuthoredArgument& a = call.argument;
            std::int64_t whole = 0;
            if (!raw) {
                // No argument at all means a call without a value. An authored null is not the
                // same: it is present and is refused below as a wrong type.
                a.mode = Mode::Void;
            } else if (raw->is_boolean()) {
                a.mode = Mode::Bool;
                a.boolValue = raw->get<bool>();
            } else if (raw->is_string()) {
                a.mode = Mode::String;
                a.stringValue = raw->get<std::string>();
            } else if (raw->is_number_integer() && takes(Mode::Int)) {
                // Int is preferred when the method has such a form; otherwise a whole number falls
                // through to Float, so 3 can be given to a method that takes a float. Once Int is
                // chosen, 2147483648 is an error and is not retried as a float.
                if (!FieldReader::Integer(*raw, whole) || !std::in_range<std::int32_t>(whole))
                    return FailBelow(reader, member("argument"), raw->dump() + " is out of range for int");
                a.mode = Mode::Int;
                a.intValue = static_cast<std::int32_t>(whole);
            } else if (raw->is_number()) {
                // Takes fractions, and whole numbers for a method without an int form. A fraction
                // such as 2.5 for a method that takes only an int gets Float here and fails the
                // test below.
                a.mode = Mode::Float;
                a.floatValue = raw->get<float>();
            } else {
                return FailBelow(reader, member("argument"), "expected bool, int, float or string, found " + Found(*raw));
            }
            if (!takes(a.mode)) {
                // Without an argument there is no member to point at, so the path names the whole
                // call.
                return FailBelow(reader, raw ? member("argument") : at,
                                 DescribeObject(o) + " has no member \"" + name + "\" taking " +
                                     AuthoredArgumentModeName(a.mode));
            }
        }
        calls.push_back(std::move(call));
    }
    // Replaces the event's calls instead of adding to them, so an empty list clears the event.
    if (dst) static_cast<AuthoredEvent*>(dst)->calls = std::move(calls);
    return true;
}

}  // namespace Engine
