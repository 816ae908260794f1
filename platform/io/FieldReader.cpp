/*
 * Fills objects from JSON by following their TypeInfo, or just checks the JSON when the target is
 * null. A read starts in Value or Fields, which recurse into one another: Value picks a routine by
 * the type's kind, and List, Map, Fields and Pointer come back for what they hold. A chain of
 * Steps on the call stack, headed by at_, records the current position, and its text is built when
 * something has to be reported. The reading methods return false on failure with the reason in
 * error_, while the policy decides which JSON forms, hooks and leniencies apply.
 */
#include "platform/io/FieldReader.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace Engine {

// Enters a member, element or map entry for the life of the scope (and one level of depth).
class FieldReader::Descend {
public:
    Descend(FieldReader& reader, Step& step) : reader_(reader), saved_(reader.at_) {
        // Overwrites whatever parent the step was built with, which is why callers pass nullptr
        // there.
        step.parent = saved_;
        reader.at_ = &step;
        ++reader.depth_;
    }
    ~Descend() {
        reader_.at_ = saved_;
        --reader_.depth_;
    }
    // A copy would restore at_ and lower depth_ a second time.
    Descend(const Descend&) = delete;
    Descend& operator=(const Descend&) = delete;

private:
    FieldReader& reader_;
    const Step* saved_;
};

std::string FieldReader::PathOf(const Step* step) const {
    std::vector<const Step*> chain;
    // The links run from the innermost step outwards, so they are collected here and then written
    // in reverse. Member a, member b, index 2 gives "a.b[2]".
    for (const Step* s = step; s; s = s->parent) chain.push_back(s);
    std::string out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const Step& s = **it;
        switch (s.kind) {
            case Step::Kind::Member:
                // No dot at the very start; after an index there is one, as in "[2].x".
                if (!out.empty()) out += '.';
                out += s.name;
                break;
            case Step::Kind::Index:
                out += '[';
                out += std::to_string(s.index);
                out += ']';
                break;
            case Step::Kind::Key:
                out += '[';
                // A string key is written without quotes, any other key as its JSON text: [hp] or
                // [7].
                out += s.key->is_string() ? s.key->get_ref<const std::string&>() : s.key->dump();
                out += ']';
                break;
        }
    }
    return out;
}

std::string FieldReader::Path() const { return PathOf(at_); }

// Returns false in every case, so callers can write `return Fail(...)`. The path is taken at once,
// because the steps it is built from vanish as the scopes unwind.
bool FieldReader::Fail(FieldErrc code, std::string message) {
    if (!error_.Ok()) return false;  // the first failure is the one reported
    error_.code = code;
    error_.path = Path();
    error_.message = std::move(message);
    return false;
}

bool FieldReader::FailAtPath(FieldErrc code, std::string path, std::string message) {
    if (!error_.Ok()) return false;
    error_.code = code;
    error_.path = std::move(path);
    error_.message = std::move(message);
    return false;
}

// Blames a member of the current value without reading it. The step only has to last until Fail
// has built the path.
bool FieldReader::FailMember(std::string_view name, FieldErrc code, std::string message) {
    Step step{nullptr, Step::Kind::Member, name};
    Descend in(*this, step);
    return Fail(code, std::move(message));
}

bool FieldReader::Expected(std::string_view what, const Json& found) {
    return Fail(FieldErrc::WrongType, "expected " + std::string(what) + ", found " + found.type_name());
}

// The unsigned form is tested first, since a value such as 9223372036854775808 would turn negative
// if fetched as signed; it is refused instead. `out` is left alone when the result is false.
bool FieldReader::Integer(const Json& json, std::int64_t& out) {
    if (!json.is_number_integer()) return false;
    if (json.is_number_unsigned()) {
        const auto u = json.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return false;
        out = static_cast<std::int64_t>(u);
        return true;
    }
    out = json.get<std::int64_t>();
    return true;
}

bool FieldReader::Read(const Json& json, const TypeInfo& type, void* value) {
    return Value(json, type, value);
}

bool FieldReader::ReadFields(const Json& object, const TypeInfo& type, void* target,
                             std::initializer_list<std::string_view> skip) {
    return Fields(object, type, target, skip);
}

// Goes back through Value, so what a hook reads below itself still gets the depth limit, the other
// hooks and a full path.
bool FieldReader::ReadMember(const Json& json, std::string_view name, const TypeInfo& type, void* value) {
    Step step{nullptr, Step::Kind::Member, name};
    Descend in(*this, step);
    return Value(json, type, value);
}

bool FieldReader::ReadIndex(const Json& json, std::size_t index, const TypeInfo& type, void* value) {
    Step step{nullptr, Step::Kind::Index, {}, index};
    Descend in(*this, step);
    return Value(json, type, value);
}

bool FieldReader::Value(const Json& in, const TypeInfo& t, void* dst) {
    // Each Descend adds one level, and the limit itself is still allowed: with maxDepth 2, a.b is
    // read and a.b.c fails. An owned object shares the level of its pointer.
    if (depth_ > policy_.maxDepth) return Fail(FieldErrc::Damaged, "nested deeper than the limit");
    if (!policy_.hooks.empty()) {
        // Hooks are keyed by the TypeInfo's address, so one applies to exactly that type.
        // Returning true means the hook dealt with the value, and error_ then tells whether it
        // succeeded; returning false passes the value on to anyType and the built-in kinds.
        if (auto hook = policy_.hooks.find(&t); hook != policy_.hooks.end()) {
            if (hook->second(*this, in, t, dst, error_)) return error_.Ok();
        }
    }
    if (policy_.anyType && policy_.anyType(*this, in, t, dst, error_)) return error_.Ok();
    switch (t.Kind()) {
        case TypeKind::Bool:
            // As in the other cases, the JSON is checked before dst is looked at, so a check
            // without a target finds the same errors as a real read.
            if (!in.is_boolean()) return Expected("true or false", in);
            if (dst) *static_cast<bool*>(dst) = in.get<bool>();
            return true;
        case TypeKind::Int8: return IntegerValue<std::int8_t>(in, t, dst);
        case TypeKind::UInt8: return IntegerValue<std::uint8_t>(in, t, dst);
        case TypeKind::Int16: return IntegerValue<std::int16_t>(in, t, dst);
        case TypeKind::UInt16: return IntegerValue<std::uint16_t>(in, t, dst);
        case TypeKind::Int32: return IntegerValue<std::int32_t>(in, t, dst);
        case TypeKind::UInt32: return IntegerValue<std::uint32_t>(in, t, dst);
        case TypeKind::Int64: return IntegerValue<std::int64_t>(in, t, dst);
        case TypeKind::UInt64: return IntegerValue<std::uint64_t>(in, t, dst);
        // Infinity and NaN can only arrive here from the strings Real accepts under exactFloats,
        // and they pass through unchanged. The range test is for finite numbers: 1e39 is a valid
        // double but is refused for a float.
        case TypeKind::Float: {
            double d = 0;
            if (!Real(in, d)) return false;
            // Beyond the largest float plus half a step nothing rounds to a finite float.
            if (std::isfinite(d) && std::fabs(d) >= 0x1.ffffffp127) {
                return Fail(FieldErrc::WrongType, in.dump() + " is out of range for a float");
            }
            if (dst) *static_cast<float*>(dst) = static_cast<float>(d);
            return true;
        }
        case TypeKind::Double: {
            double d = 0;
            if (!Real(in, d)) return false;
            if (dst) *static_cast<double*>(dst) = d;
            return true;
        }
        case TypeKind::String:
            if (!in.is_string()) return Expected("a string", in);
            if (dst) *static_cast<std::string*>(dst) = in.get_ref<const std::string&>();
            return true;
        case TypeKind::Enum: return Enum(in, t, dst);
        case TypeKind::List: return List(in, t, dst);
        case TypeKind::Map: return Map(in, t, dst);
        case TypeKind::Class: return Fields(in, t, dst, {});
        case TypeKind::Pointer: return Pointer(in, t, dst);
        // Reached only when neither a hook nor anyType has taken the reference.
        case TypeKind::ObjectRef:
            return Fail(FieldErrc::Unsupported, "references to scene objects cannot be read from JSON");
    }
    return Fail(FieldErrc::Unsupported, "a value of an unknown kind");
}

template <class I>
bool FieldReader::IntegerValue(const Json& in, const TypeInfo& t, void* dst) {
    // A number with a fraction or exponent, such as 3.0, is stored as floating point and refused
    // here, even if its value is whole.
    if (!in.is_number_integer()) return Expected("a whole number", in);
    I value{};
    // Signed and unsigned values are fetched separately so that neither is bent before the range
    // test: for a uint8, 300 fails in the first branch and -1 in the second.
    if (in.is_number_unsigned()) {
        const auto u = in.get<std::uint64_t>();
        if (!std::in_range<I>(u)) return Fail(FieldErrc::WrongType, in.dump() + " is out of range for " + t.Name());
        value = static_cast<I>(u);
    } else {
        const auto s = in.get<std::int64_t>();
        if (!std::in_range<I>(s)) return Fail(FieldErrc::WrongType, in.dump() + " is out of range for " + t.Name());
        value = static_cast<I>(s);
    }
    if (dst) *static_cast<I*>(dst) = value;
    return true;
}

bool FieldReader::Real(const Json& in, double& out) {
    if (in.is_number()) {
        // Integers are accepted too; those beyond 2^53 may be rounded to the nearest double.
        out = in.get<double>();
        // The parser turns literals too large for a double into infinity.
        if (!std::isfinite(out)) return Fail(FieldErrc::WrongType, "number out of range");
        return true;
    }
    // JSON has no literals for these three values, so they are spelled as strings, matched
    // exactly. Without exactFloats any string is refused as a non-number.
    if (policy_.exactFloats && in.is_string()) {
        const auto& s = in.get_ref<const std::string&>();
        if (s == "NaN") return out = std::numeric_limits<double>::quiet_NaN(), true;
        if (s == "Infinity") return out = std::numeric_limits<double>::infinity(), true;
        if (s == "-Infinity") return out = -std::numeric_limits<double>::infinity(), true;
    }
    return Expected("a number", in);
}

bool FieldReader::EnumName(std::string_view text, const TypeInfo& t, std::int64_t& out) {
    // The match is exact, including case, and the first entry wins if a name is listed twice.
    // `out` stays untouched when nothing matches.
    for (const EnumEntry& e : *t.EnumEntries()) {
        if (e.name == text) {
            out = e.value;
            return true;
        }
    }
    return false;
}

bool FieldReader::Enum(const Json& in, const TypeInfo& t, void* dst) {
    std::int64_t value = 0;
    // Under EnumForm::Number a string is not looked up at all and falls through to the
    // whole-number check.
    const bool names = policy_.enums != FieldPolicy::EnumForm::Number;
    if (names && in.is_string()) {
        const std::string& text = in.get_ref<const std::string&>();
        // Names joined by bars, with spaces around each name ignored. If A is 1 and B is 4, "A |
        // B" gives 5; one unknown name fails the whole value.
        if (policy_.enumFlagNames && text.find('|') != std::string::npos) {
            if (!t.EnumIsFlags()) return Fail(FieldErrc::WrongType, t.Name() + " is no set of flags");
            std::string_view rest = text;
            while (!rest.empty() || value == 0) {
                const std::size_t bar = rest.find('|');
                std::string_view name = rest.substr(0, bar);
                while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
                while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
                std::int64_t bit = 0;
                if (!EnumName(name, t, bit)) {
                    return Fail(FieldErrc::WrongType, "\"" + std::string(name) + "\" names no " + t.Name() + " value");
                }
                value |= bit;
                if (bar == std::string_view::npos) break;
                rest.remove_prefix(bar + 1);
            }
        } else if (!EnumName(text, t, value)) {
            return Fail(FieldErrc::WrongType, "\"" + text + "\" names no " + t.Name() + " value");
        }
        if (dst) t.EnumSet(dst, value);
        return true;
    }
    if (!in.is_number_integer()) return Expected(names ? "a name or a whole number" : "a whole number", in);
    // Numbers are checked against the enum's storage width. One byte takes -128 to 255, covering
    // signed and unsigned enums alike.
    const std::size_t bits = t.Size() * 8;
    if (in.is_number_unsigned()) {
        const auto u = in.get<std::uint64_t>();
        // A shift by 64 would be undefined, so 64-bit enums skip the test; every value fits them,
        // and the cast below keeps the bits.
        if (bits < 64 && u > (std::uint64_t{1} << bits) - 1) {
            return Fail(FieldErrc::WrongType, in.dump() + " is out of range for " + t.Name());
        }
        value = static_cast<std::int64_t>(u);
    } else {
        value = in.get<std::int64_t>();
        // The enum's signedness is not described: accept what fits either way in its width.
        if (bits < 64 && value < -(std::int64_t{1} << (bits - 1))) {
            return Fail(FieldErrc::WrongType, in.dump() + " is out of range for " + t.Name());
        }
    }
    // Flags are exempt because a combination such as 5 need not be an entry of its own. An enum
    // described without entries is exempt too, as otherwise no number could pass.
    if (policy_.enums == FieldPolicy::EnumForm::KnownNameOrNumber && !t.EnumIsFlags() &&
        !t.EnumEntries()->empty()) {
        bool known = false;
        for (const EnumEntry& e : *t.EnumEntries()) known = known || e.value == value;
        if (!known) return Fail(FieldErrc::WrongType, in.dump() + " names no " + t.Name() + " value");
    }
    if (dst) t.EnumSet(dst, value);
    return true;
}

bool FieldReader::List(const Json& in, const TypeInfo& t, void* dst) {
    if (!in.is_array()) return Expected("an array", in);
    const auto& array = in.get_ref<const Json::array_t&>();
    const TypeInfo& element = t.ElementType();

    // Entries whose class is refused are left out; `kept` lists the others.
    std::vector<std::size_t> kept;
    // Only pointer elements name a class in the data, so only they can be refused and left out.
    const bool mayRefuse = policy_.leaveOutRefusedEntries && element.Kind() == TypeKind::Pointer;
    if (mayRefuse) {
        kept.reserve(array.size());
        for (std::size_t i = 0; i < array.size(); ++i) {
            Step step{nullptr, Step::Kind::Index, {}, i};
            Descend at(*this, step);
            // This pass looks at the class alone, so the final size is known before anything is
            // made. A kept entry whose fields are bad still fails the whole list.
            const bool refused = Refused(array[i], element);
            // Refused also returns false when it hits a real error, so error_ has to be looked at
            // before the entry is kept.
            if (!error_.Ok()) return false;
            if (!refused) kept.push_back(i);
        }
    }
    const std::size_t n = mayRefuse ? kept.size() : array.size();
    if (dst) {
        t.List().resize(dst, 0);  // fresh elements, not read over old ones
        t.List().resize(dst, n);
    }
    for (std::size_t j = 0; j < n; ++j) {
        // i is the place in the JSON, j the place in the list. With entry 1 of four left out, JSON
        // entry 3 goes to slot 2, while errors in it still say [3].
        const std::size_t i = mayRefuse ? kept[j] : j;
        Step step{nullptr, Step::Kind::Index, {}, i};
        Descend at(*this, step);
        if (!Value(array[i], element, dst ? t.List().at(dst, j) : nullptr)) return false;
    }
    return true;
}

// Turns an object's member name into a key of the map's key type, writing it to `key`. It adds no
// step of its own, so failures carry the path of the entry being read.
bool FieldReader::KeyFromText(const std::string& text, const TypeInfo& keyType, void* key) {
    const TypeKind kind = keyType.Kind();
    auto refuse = [&] { return Fail(FieldErrc::WrongType, "key \"" + text + "\" is no " + keyType.Name()); };
    if (kind == TypeKind::String) {
        *static_cast<std::string*>(key) = text;
        return true;
    }
    if (kind == TypeKind::Bool) {
        if (text != "true" && text != "false") return refuse();
        *static_cast<bool*>(key) = text == "true";
        return true;
    }
    // An integer written as text; for enums also an entry name.
    Json number;
    const char* end = text.data() + text.size();
    // Negative text is parsed as signed and the rest as unsigned, so both ends of the 64-bit range
    // can be written. The whole text must be used: "12x" stops early and leaves `number` null, as
    // does an overflow.
    if (!text.empty() && text[0] == '-') {
        std::int64_t s = 0;
        auto r = std::from_chars(text.data(), end, s);
        if (r.ec == std::errc() && r.ptr == end) number = s;
    } else {
        std::uint64_t u = 0;
        auto r = std::from_chars(text.data(), end, u);
        if (!text.empty() && r.ec == std::errc() && r.ptr == end) number = u;
    }
    if (number.is_null()) {
        // Not a number: only an enum may still be matched, by entry name, and only if the policy
        // takes names.
        if (kind != TypeKind::Enum || policy_.enums == FieldPolicy::EnumForm::Number) return refuse();
        return Enum(Json(text), keyType, key);
    }
    // Fail keeps the first error, so the one Value records has to be undone before refuse() can
    // report the key's own text. For a uint8 key "300", the message then speaks of the key, not of
    // a bare number.
    const FieldError before = error_;
    if (!Value(number, keyType, key)) {
        if (kind == TypeKind::Enum) return false;  // its own message names the value
        error_ = before;
        return refuse();
    }
    return true;
}

bool FieldReader::Map(const Json& in, const TypeInfo& t, void* dst) {
    const TypeInfo& keyType = t.KeyType();
    const TypeInfo& valueType = t.ElementType();
    const TypeKind keyKind = keyType.Kind();
    // An array is read as pairs unless the policy insists on objects; an object is accepted unless
    // it insists on pairs.
    const bool pairs = in.is_array() && policy_.maps != FieldPolicy::MapForm::Object;
    // Floating-point keys are read from pairs only, since KeyFromText parses no fractions.
    if ((!keyType.IsPrimitive() && keyKind != TypeKind::Enum) ||
        (!pairs && (keyKind == TypeKind::Float || keyKind == TypeKind::Double))) {
        return Fail(FieldErrc::Unsupported, "maps keyed by " + keyType.Name() + " cannot be read");
    }
    if (!pairs && !(in.is_object() && policy_.maps != FieldPolicy::MapForm::Pairs)) {
        switch (policy_.maps) {
            case FieldPolicy::MapForm::Pairs: return Expected("an array of [key, value] pairs", in);
            case FieldPolicy::MapForm::Object: return Expected("an object", in);
            case FieldPolicy::MapForm::ObjectOrPairs: return Expected("an object or [key, value] pairs", in);
        }
    }
    // Entries already in the map are dropped, so a failure further down leaves it partly filled.
    if (dst) t.Map().clear(dst);

    // One key object of the key's type, reused for every entry.
    std::string textKey;
    alignas(std::max_align_t) unsigned char numberKey[16] = {};
    // The key has real storage even when dst is null, so keys are parsed and checked in a
    // check-only read as well.
    void* keyAddress = keyKind == TypeKind::String ? static_cast<void*>(&textKey) : numberKey;
    const bool refusable = policy_.leaveOutRefusedEntries && valueType.Kind() == TypeKind::Pointer;

    auto entry = [&](const Json& value) {
        if (refusable) {
            // Asked before the insert, so an entry that is left out leaves no empty slot behind.
            // As in List, a false answer counts only if error_ is still clear.
            const bool refused = Refused(value, valueType);
            if (!error_.Ok()) return false;
            if (refused) return true;
        }
        void* slot = dst ? t.Map().insert(dst, keyAddress) : nullptr;
        return Value(value, valueType, slot);
    };
    if (!pairs) {
        for (const auto& [name, value] : in.get_ref<const Json::object_t&>()) {
            // In object form an entry shows up in paths like a member: scores.hp rather than
            // scores[hp].
            Step step{nullptr, Step::Kind::Member, name};
            Descend at(*this, step);
            if (!KeyFromText(name, keyType, keyAddress) || !entry(value)) return false;
        }
        return true;
    }
    const auto& array = in.get_ref<const Json::array_t&>();
    for (std::size_t i = 0; i < array.size(); ++i) {
        Step step{nullptr, Step::Kind::Index, {}, i};
        Descend at(*this, step);
        const Json& pair = array[i];
        if (!pair.is_array() || pair.size() != 2) return Expected("a [key, value] pair", pair);
        if (!Value(pair[0], keyType, keyAddress)) return false;
        // at_ points at this step, so changing it changes the current path. Until the key is read,
        // errors say [0]; from here on they name the key, as in [hp].
        step.kind = Step::Kind::Key;
        step.key = &pair[0];
        if (!entry(pair[1])) return false;
    }
    return true;
}

bool FieldReader::Fields(const Json& in, const TypeInfo& t, void* dst, std::initializer_list<std::string_view> skip) {
    if (!in.is_object()) return Expected("an object", in);
    const auto& object = in.get_ref<const Json::object_t&>();
    std::size_t matched = 0;  // members naming a saved field
    bool ok = true;
    // Bases' fields first, each class's in declaration order.
    auto walk = [&](auto& self, const TypeInfo& type, void* at) -> void {
        for (const TypeInfo* base : type.Bases()) {
            // A base may sit at another offset inside the object, so the address is adjusted
            // before its fields are reached. A null target stays null all the way.
            self(self, *base, at ? type.Upcast(at, *base) : nullptr);
            if (!ok) return;
        }
        for (const FieldInfo& f : type.OwnFields()) {
            // Tested before the lookup, so a clash between a field and a reserved name is reported
            // even when the JSON has no such member.
            for (std::string_view s : skip) {
                if (s == f.Name()) {
                    ok = Fail(FieldErrc::Unsupported, "class " + t.Name() + " has a field named \"" + f.Name() +
                                                          "\", which the file uses for itself");
                    return;
                }
            }
            auto it = object.find(f.Name());
            if (it == object.end()) continue;  // absent: the field keeps its value
            if (!f.IsSaved()) continue;  // found by the check below when unknown members count
            // Counted before the two shortcuts below, so a member that is recognised but not read
            // is not taken for an unknown one.
            ++matched;
            if (f.Type().Kind() == TypeKind::ObjectRef && !policy_.hooks.count(&f.Type()) && !policy_.anyType &&
                policy_.unknownMembers == FieldPolicy::Unknown::Ignore) {
                continue;  // saves hold no scene references
            }
            // Without this policy a null goes on to Value, where a pointer becomes empty and kinds
            // such as numbers or strings report an error.
            if (policy_.nullKeepsValue && it->second.is_null()) continue;
            Step step{nullptr, Step::Kind::Member, f.Name()};
            Descend inField(*this, step);
            if (!Value(it->second, f.Type(), at ? f.Address(at) : nullptr)) {
                ok = false;
                return;
            }
        }
    };
    walk(walk, t, dst);
    if (!ok) return false;
    if (policy_.unknownMembers == FieldPolicy::Unknown::Ignore) return true;
    std::size_t skipped = 0;
    // Reserved names count only if present. Members id, x and y with id skipped and x and y
    // matched make 1 + 2 = 3, so the slower search in Unknown is not needed.
    for (std::string_view s : skip) skipped += object.count(std::string(s));
    // Every member named a saved field: nothing more to look at.
    if (matched + skipped == object.size()) return true;
    return Unknown(object, t, skip);
}

// Finds the members that the count in Fields could not account for. Under Warn each is noted and
// the read goes on; otherwise the first one ends it.
bool FieldReader::Unknown(const Json::object_t& object, const TypeInfo& t,
                          std::initializer_list<std::string_view> skip) {
    for (const auto& [name, value] : object) {
        bool skipped = false;
        for (std::string_view s : skip) skipped = skipped || s == name;
        if (skipped) continue;
        const FieldInfo* f = t.FindField(name);
        // A field that exists but is not saved is reported as well, with a reason of its own.
        if (f && f->IsSaved()) continue;
        std::string why = f ? "the field is not authored (NotSaved)" : t.Name() + " has no field of that name";
        if (policy_.unknownMembers == FieldPolicy::Unknown::Warn) {
            Step step{nullptr, Step::Kind::Member, name};
            Descend at(*this, step);
            warnings_.emplace_back(Path(), std::move(why));
            continue;
        }
        return FailMember(name, FieldErrc::UnknownMember, std::move(why));
    }
    return true;
}

// A failed lookup is remembered too, as a null type, so a repeated unknown name does not go to the
// registry again.
const TypeInfo* FieldReader::FindClass(const std::string& name) {
    for (const auto& [known, type] : found_) {
        if (known == name) return type;
    }
    const TypeInfo* type = TypeRegistry::Find(name);
    found_.emplace_back(name, type);
    return type;
}

// Picks the class to create, with three outcomes. A type means go ahead. Null with `refusal` set
// means the class is unacceptable but nothing is recorded yet, so the caller may fail or leave the
// entry out. Null with `refusal` still None means malformed data, already recorded in error_.
const TypeInfo* FieldReader::PointeeClass(const Json& in, const TypeInfo& t, FieldErrc& refusal, std::string& why) {
    if (!in.is_object()) {
        Expected("an object or null", in);
        return nullptr;
    }
    const TypeInfo& base = t.ElementType();
    const auto& object = in.get_ref<const Json::object_t&>();
    auto tag = object.find(policy_.classTag);
    const TypeInfo* type = &base;
    if (tag != object.end()) {
        if (!tag->second.is_string()) {
            FailMember(policy_.classTag, FieldErrc::WrongType, "expected a class name");
            return nullptr;
        }
        const std::string& name = tag->second.get_ref<const std::string&>();
        type = FindClass(name);
        if (!type) {
            refusal = FieldErrc::UnknownClass;
            why = "no registered class is named \"" + name + "\"";
            return nullptr;
        }
        if (!type->IsA(base)) {
            refusal = FieldErrc::WrongClass;
            why = "class " + name + " does not derive from " + base.Name();
            return nullptr;
        }
    } else if (base.IsPolymorphic()) {
        // Only a class of the closed registry is ever made from data.
        if (!policy_.tagOptional || TypeRegistry::Find(base.Name()) != &base) {
            Fail(FieldErrc::Damaged, "no \"" + policy_.classTag + "\" member naming a class derived from " +
                                         base.Name());
            return nullptr;
        }
    }
    if (!type->CanCreate()) {
        refusal = FieldErrc::WrongClass;
        why = "class " + type->Name() + " cannot be created";
        return nullptr;
    }
    return type;
}

bool FieldReader::Refused(const Json& in, const TypeInfo& pointerType) {
    // Null is a valid empty pointer and keeps its place in the list or map.
    if (in.is_null()) return false;
    FieldErrc refusal = FieldErrc::None;
    std::string why;
    // Malformed data is no refusal: the result is false and the caller finds the error in error_.
    if (PointeeClass(in, pointerType, refusal, why) || refusal == FieldErrc::None) return false;
    skipped_.emplace_back(Path(), why + "; entry left out");
    return true;
}

bool FieldReader::Pointer(const Json& in, const TypeInfo& t, void* dst) {
    if (!policy_.pointers) {
        return Fail(FieldErrc::Unsupported, "owned pointer (" + t.ElementType().Name() + ") fields are not mapped to JSON");
    }
    if (in.is_null()) {
        if (dst) t.Pointer().reset(dst, nullptr, t.ElementType());
        return true;
    }
    FieldErrc refusal = FieldErrc::None;
    std::string why;
    const TypeInfo* type = PointeeClass(in, t, refusal, why);
    if (!type) {
        if (refusal == FieldErrc::None) return false;
        // The path points at the tag if there is one, otherwise at the pointer's own value.
        return in.contains(policy_.classTag) ? FailMember(policy_.classTag, refusal, why) : Fail(refusal, why);
    }
    // Passed as a reserved name, so the tag is not reported as an unknown member and cannot be
    // mistaken for a field.
    const std::initializer_list<std::string_view> tag = {policy_.classTag};
    if (!dst) return Fields(in, *type, nullptr, tag);
    // The object is filled before dst is touched, so if its fields fail to read, the pointer still
    // holds what it held before.
    void* created = type->CreateRaw();
    if (!Fields(in, *type, created, tag)) {
        type->DestroyRaw(created);
        return false;
    }
    // Until reset succeeds the new object belongs to this method, which has to destroy it on each
    // failing way out.
    if (!t.Pointer().reset(dst, created, *type)) {
        type->DestroyRaw(created);
        return Fail(FieldErrc::WrongClass, "class " + type->Name() + " does not derive from " + t.ElementType().Name());
    }
    return true;
}

}  // namespace Engine
