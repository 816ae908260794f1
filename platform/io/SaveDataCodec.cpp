/*
 * Turns a described value into JSON and back with one recursive walk over its TypeInfo in each
 * direction. Encode and Decode make an Encoder or Decoder for a single call; its Value method
 * switches on the kind and comes back to itself for elements, map entries, fields and pointed-to
 * objects. Both sides take fields from ForEachSavedField and count depth alike, so the stored form
 * and the nesting limit agree. Failure travels up as a false return, with the reason in the
 * walker's status and the place read from the PathNode chain. Decoding into a null target checks
 * the input and writes nothing.
 */
#include "platform/io/SaveDataCodec.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "platform/io/Utf8.h"

namespace Engine::SaveDataCodec {

namespace {

// Where in a value the walk is, for messages only: a chain of stack frames, turned
// into text ("dictItems[102001001]._num") only when something fails.
struct PathNode {
    // The kind decides which member below is read: `field`, `index` or `key`. Nodes sit on the
    // stack of the walk and point at their parents, so a chain must become text before the calls
    // that built it return.
    enum class Kind { Field, Index, Key };
    const PathNode* parent = nullptr;
    Kind kind = Kind::Field;
    std::string_view field;
    std::size_t index = 0;
    // Not owned. The JSON key must stay at this address while the node is in use.
    const Json* key = nullptr;
};

// Collects the nodes from the innermost outwards, then prints them in reverse. A field
// `dictItems`, a key 102001001 and a field `_num` under the key Inventory give: key 'Inventory',
// field 'dictItems[102001001]._num'. A null node means the stored value itself, and then only the
// key is named.
std::string PathText(std::string_view key, const PathNode* node) {
    std::vector<const PathNode*> chain;
    for (const PathNode* n = node; n; n = n->parent) chain.push_back(n);
    std::string out = "key '" + std::string(key) + "'";
    if (chain.empty()) return out;
    out += ", field '";
    bool first = true;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const PathNode& n = **it;
        switch (n.kind) {
            case PathNode::Kind::Field:
                if (!first) out += '.';
                out += n.field;
                break;
            case PathNode::Kind::Index:
                out += '[';
                out += std::to_string(n.index);
                out += ']';
                break;
            case PathNode::Kind::Key:
                out += '[';
                // Text keys are shown without the quotes that dump would add.
                out += n.key->is_string() ? n.key->get_ref<const std::string&>() : n.key->dump();
                out += ']';
                break;
        }
        first = false;
    }
    return out + "'";
}

// Compares bits because == calls 0.0 and -0.0 equal, and the sign of a zero has to survive a save.
bool SameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

// The NaN test comes first: a NaN is not greater than 0 and would otherwise be named "-Infinity".
// Decoder::Real recognises exactly these three spellings.
const char* NonFiniteName(double d) {
    if (std::isnan(d)) return "NaN";
    return d > 0 ? "Infinity" : "-Infinity";
}

// Saved fields of `t`, bases' first (the order of TypeInfo::ForEachField), each with its
// address in `object`; a null object gives null addresses, for checking without a target.
template <class Fn>
bool ForEachSavedField(const TypeInfo& t, void* object, Fn& fn) {
    for (const TypeInfo* base : t.Bases()) {
        // A base can lie at another address inside the object, so the pointer is converted at each
        // step up; a field's address is then taken from the class that declares it. A false from
        // `fn` ends the whole walk.
        if (!ForEachSavedField(*base, object ? t.Upcast(object, *base) : nullptr, fn)) return false;
    }
    for (const FieldInfo& f : t.OwnFields()) {
        // Scene references held directly as fields are passed over silently here. One reached
        // another way, such as a list element, gets to Value and is refused as Unsupported.
        if (!f.IsSaved() || f.Type().Kind() == TypeKind::ObjectRef) continue;
        if (!fn(f, object ? f.Address(object) : nullptr)) return false;
    }
    return true;
}

// Runs the real walk without an object, so the count follows the same rules about bases and
// skipped fields as the writing does.
std::size_t SavedFieldCount(const TypeInfo& t) {
    std::size_t n = 0;
    auto count = [&n](const FieldInfo&, void*) { return ++n, true; };
    ForEachSavedField(t, nullptr, count);
    return n;
}

// --- writing ----------------------------------------------------------------------

class Encoder {
public:
    explicit Encoder(std::string_view key) : key_(key) {}

    // Set by Fail only; it stays Ok while the walk succeeds.
    SaveDataStatus status;

    // `v` must point at an object of exactly type `t`, as each case casts without a check. On
    // false, `out` may hold a half-built value and must not be used.
    bool Value(const TypeInfo& t, const void* v, Json& out, const PathNode* path, int depth) {
        // A list element or a field adds 1 level, a map key or value 2 (the outer array and the
        // pair), and a pointer none of its own. Decoder::Value counts the same way; if the two
        // differed, a value could be saved that is then refused on load.
        if (depth > kMaxDepth) return Fail(SaveDataErrc::Unsupported, path, "nested deeper than the save limit");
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
                } else {
                    out = NonFiniteName(f);
                }
                return true;
            }
            case TypeKind::Double: {
                const double d = *static_cast<const double*>(v);
                if (std::isfinite(d)) {
                    out = d;
                } else {
                    out = NonFiniteName(d);
                }
                return true;
            }
            case TypeKind::String: {
                const auto& s = *static_cast<const std::string*>(v);
                // The file is UTF-8, so text in other bytes is refused at this point, where the
                // message can still name the field.
                if (!IsValidUtf8(s)) return Fail(SaveDataErrc::WrongType, path, "text is not valid UTF-8");
                out = s;
                return true;
            }
            case TypeKind::Enum: out = t.EnumGet(v); return true;
            case TypeKind::List: return List(t, v, out, path, depth);
            case TypeKind::Map: return Map(t, v, out, path, depth);
            case TypeKind::Class:
                out = Json::object();
                return Fields(t, v, out.get_ref<Json::object_t&>(), path, depth);
            case TypeKind::Pointer: return Pointer(t, v, out, path, depth);
            case TypeKind::ObjectRef:
                return Fail(SaveDataErrc::Unsupported, path, "a reference to a scene object cannot be saved");
        }
        return Fail(SaveDataErrc::Unsupported, path, "a value of an unknown kind");
    }

private:
    std::string_view key_;
    // Saves repeat a handful of classes many times; look each up once.
    std::vector<std::pair<const TypeInfo*, std::size_t>> fieldCounts_;
    std::vector<const TypeInfo*> registered_;

    // Returns false so that callers can report and leave in one statement.
    bool Fail(SaveDataErrc code, const PathNode* path, const std::string& what) {
        status = SaveDataStatus::Failure(code, "cannot save " + PathText(key_, path) + ": " + what);
        return false;
    }

    bool List(const TypeInfo& t, const void* v, Json& out, const PathNode* path, int depth) {
        const TypeInfo& element = t.ElementType();
        const std::size_t n = t.List().size(v);
        out = Json::array();
        auto& array = out.get_ref<Json::array_t&>();
        // Sized once, before any element is written, so that the reference to array[i] stays valid
        // through the nested call. The const_cast below is there because the accessor takes a
        // mutable pointer; the list is only read.
        array.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            PathNode node{path, PathNode::Kind::Index, {}, i};
            if (!Value(element, t.List().at(const_cast<void*>(v), i), array[i], &node, depth + 1)) return false;
        }
        return true;
    }

    bool Map(const TypeInfo& t, const void* v, Json& out, const PathNode* path, int depth) {
        const TypeInfo& keyType = t.KeyType();
        const TypeInfo& valueType = t.ElementType();
        // Decoder::Map applies the same test, so a map with a key type it would refuse is never
        // written.
        if (!keyType.IsPrimitive() && keyType.Kind() != TypeKind::Enum) {
            return Fail(SaveDataErrc::Unsupported, path, "map keys of type '" + keyType.Name() + "' cannot be saved");
        }
        out = Json::array();
        auto& array = out.get_ref<Json::array_t&>();
        array.reserve(t.Map().size(v));
        // forEach goes on after a failure, since the callback has no way to stop it. The flag
        // makes the remaining calls return at once, which keeps the first error in `status`.
        bool ok = true;
        t.Map().forEach(v, [&](const void* k, const void* value) {
            if (!ok) return;
            Json pair = Json::array();
            auto& items = pair.get_ref<Json::array_t&>();
            // Both slots exist before either is filled, so the path node can point at items[0]
            // while items[1] is written.
            items.resize(2);
            // While the key itself is being written its JSON is not ready for a message, so the
            // path shows the entry's position. It changes to the key for the value's turn.
            PathNode node{path, PathNode::Kind::Index, {}, array.size()};
            if (!Value(keyType, k, items[0], &node, depth + 2)) {
                ok = false;
                return;
            }
            node.kind = PathNode::Kind::Key;
            node.key = &items[0];
            if (!Value(valueType, value, items[1], &node, depth + 2)) {
                ok = false;
                return;
            }
            array.push_back(std::move(pair));
        });
        return ok;
    }

    bool Fields(const TypeInfo& t, const void* object, Json::object_t& out, const PathNode* path, int depth) {
        // `out` may already hold the "$type" member, hence the current size in the sum. For a
        // class with 5 saved fields, Pointer reserves 6, and this asks for 1 + 5 = 6 again, so
        // nothing grows.
        out.reserve(out.size() + FieldCount(t));
        auto field = [&](const FieldInfo& f, void* address) {
            PathNode node{path, PathNode::Kind::Field, f.Name()};
            Json value;
            if (!Value(f.Type(), address, value, &node, depth + 1)) return false;
            // emplace does not overwrite an existing member. A base and a derived class with a
            // saved field of the same name would share one JSON member, and the reader, which
            // looks fields up by name, would fill both from it; so the save is refused.
            if (!out.emplace(f.Name(), std::move(value)).second) {
                return Fail(SaveDataErrc::Unsupported, &node, "two saved fields of '" + t.Name() + "' share this name");
            }
            return true;
        };
        return ForEachSavedField(t, const_cast<void*>(object), field);
    }

    // Counts saved fields including those of the bases, but not "$type". The search is linear and
    // the results last for one Encode call.
    std::size_t FieldCount(const TypeInfo& t) {
        for (const auto& [type, count] : fieldCounts_) {
            if (type == &t) return count;
        }
        return fieldCounts_.emplace_back(&t, SavedFieldCount(t)).second;
    }

    bool IsRegistered(const TypeInfo& t) {
        for (const TypeInfo* known : registered_) {
            if (known == &t) return true;
        }
        // Compares addresses, not just names: another class registered under the same name would
        // be the one created on load. Only successes are remembered, as a failure ends the
        // encoding.
        if (TypeRegistry::Find(t.Name()) != &t) return false;
        registered_.push_back(&t);
        return true;
    }

    bool Pointer(const TypeInfo& t, const void* v, Json& out, const PathNode* path, int depth) {
        const TypeInfo* dynamicType = t.Pointer().dynamicType(v);
        // No dynamic type stands for an empty pointer, stored as JSON null.
        if (!dynamicType) {
            out = nullptr;
            return true;
        }
        const TypeInfo& base = t.ElementType();
        out = Json::object();
        auto& object = out.get_ref<Json::object_t&>();
        // Only a polymorphic base needs the class name. For other bases the reader uses the
        // pointer's declared element type, so no "$type" is written.
        if (base.IsPolymorphic()) {
            // A class that cannot be found by name would be written but never read back.
            if (!IsRegistered(*dynamicType)) {
                return Fail(SaveDataErrc::Unsupported, path,
                            "class '" + dynamicType->Name() + "' is not registered (ENGINE_REGISTER_TYPE), so it "
                            "could not be read back");
            }
            object.reserve(1 + FieldCount(*dynamicType));  // entries are copied, not moved, when it grows
            object.emplace(std::string(kTypeMember), dynamicType->Name());
        }
        // Fields needs the address of the whole object of the dynamic class, not that of its base
        // part, because field addresses are worked out from it.
        const void* whole = t.Pointer().get(v);
        if (!whole) {
            return Fail(SaveDataErrc::Unsupported, path,
                        "the object's class is not described: it reports '" + dynamicType->Name() +
                            "' (add ENGINE_TYPE to the class)");
        }
        return Fields(*dynamicType, whole, object, path, depth);
    }
};

// --- reading ----------------------------------------------------------------------

class Decoder {
public:
    explicit Decoder(std::string_view key) : key_(key) {}

    // Can be Ok and still carry skipped entries, so it matters after a successful read too.
    SaveDataStatus status;

    // `dst` is null for a check alone; otherwise it must point at a live object of exactly type
    // `t`. Writing happens during the walk, so a failure part way leaves the earlier parts already
    // changed. A caller that wants all or nothing has to run the check first.
    bool Value(const Json& in, const TypeInfo& t, void* dst, const PathNode* path, int depth) {
        if (depth > kMaxDepth) return Fail(SaveDataErrc::Damaged, path, "nested deeper than the save limit");
        switch (t.Kind()) {
            case TypeKind::Bool:
                if (!in.is_boolean()) return Expected("true or false", in, path);
                if (dst) *static_cast<bool*>(dst) = in.get<bool>();
                return true;
            case TypeKind::Int8: return Integer<std::int8_t>(in, dst, path);
            case TypeKind::UInt8: return Integer<std::uint8_t>(in, dst, path);
            case TypeKind::Int16: return Integer<std::int16_t>(in, dst, path);
            case TypeKind::UInt16: return Integer<std::uint16_t>(in, dst, path);
            case TypeKind::Int32: return Integer<std::int32_t>(in, dst, path);
            case TypeKind::UInt32: return Integer<std::uint32_t>(in, dst, path);
            case TypeKind::Int64: return Integer<std::int64_t>(in, dst, path);
            case TypeKind::UInt64: return Integer<std::uint64_t>(in, dst, path);
            case TypeKind::Float: {
                double d = 0;
                if (!Real(in, d, path)) return false;
                // Beyond the largest float plus half a step nothing rounds to a finite float.
                if (std::isfinite(d) && std::fabs(d) >= 0x1.ffffffp127) {
                    return Fail(SaveDataErrc::WrongType, path, in.dump() + " is out of range for a float");
                }
                // NaN and the infinities pass the range test above and convert to the matching
                // float.
                if (dst) *static_cast<float*>(dst) = static_cast<float>(d);
                return true;
            }
            case TypeKind::Double: {
                double d = 0;
                if (!Real(in, d, path)) return false;
                if (dst) *static_cast<double*>(dst) = d;
                return true;
            }
            case TypeKind::String:
                if (!in.is_string()) return Expected("a string", in, path);
                if (dst) *static_cast<std::string*>(dst) = in.get_ref<const std::string&>();
                return true;
            case TypeKind::Enum: return Enum(in, t, dst, path);
            case TypeKind::List: return List(in, t, dst, path, depth);
            case TypeKind::Map: return Map(in, t, dst, path, depth);
            case TypeKind::Class:
                if (!in.is_object()) return Expected("an object", in, path);
                return Fields(in.get_ref<const Json::object_t&>(), t, dst, path, depth);
            case TypeKind::Pointer: return Pointer(in, t, dst, path, depth);
            case TypeKind::ObjectRef:
                return Fail(SaveDataErrc::Unsupported, path, "a reference to a scene object cannot be loaded");
        }
        return Fail(SaveDataErrc::Unsupported, path, "a value of an unknown kind");
    }

private:
    std::string_view key_;
    // Class names already looked up in this read; saves repeat a handful of names many times.
    std::vector<std::pair<std::string_view, const TypeInfo*>> found_;

    bool Fail(SaveDataErrc code, const PathNode* path, const std::string& what) {
        status = SaveDataStatus::Failure(code, PathText(key_, path) + ": " + what);
        return false;
    }

    bool Expected(const char* what, const Json& in, const PathNode* path) {
        return Fail(SaveDataErrc::WrongType, path, std::string("expected ") + what + ", found " + in.type_name());
    }

    template <class I>
    bool Integer(const Json& in, void* dst, const PathNode* path) {
        // A number written with a fraction or exponent, such as 1.0, is held as floating point and
        // is refused even if its value is whole.
        if (!in.is_number_integer()) return Expected("a whole number", in, path);
        I value{};
        if (in.is_number_unsigned()) {
            const auto u = in.get<std::uint64_t>();
            // std::in_range compares by value across signedness. For a UInt8, 255 fits and 300
            // does not; -1 takes the signed branch and is refused rather than wrapping to 255.
            if (!std::in_range<I>(u)) return OutOfRange(in, path);
            value = static_cast<I>(u);
        } else {
            const auto s = in.get<std::int64_t>();
            if (!std::in_range<I>(s)) return OutOfRange(in, path);
            value = static_cast<I>(s);
        }
        if (dst) *static_cast<I*>(dst) = value;
        return true;
    }

    bool OutOfRange(const Json& in, const PathNode* path) {
        return Fail(SaveDataErrc::WrongType, path, in.dump() + " is out of range");
    }

    // Whole numbers are accepted as well, since a JSON writer or another program may store 2.0 as
    // 2.
    bool Real(const Json& in, double& out, const PathNode* path) {
        if (in.is_number()) {
            out = in.get<double>();
            // The parser turns literals too large for a double into infinity.
            if (!std::isfinite(out)) return Fail(SaveDataErrc::WrongType, path, "number out of range");
            return true;
        }
        if (in.is_string()) {
            const auto& s = in.get_ref<const std::string&>();
            // The comma operator assigns first and then returns true. Any other text falls through
            // to the "expected a number" error.
            if (s == "NaN") return out = std::numeric_limits<double>::quiet_NaN(), true;
            if (s == "Infinity") return out = std::numeric_limits<double>::infinity(), true;
            if (s == "-Infinity") return out = -std::numeric_limits<double>::infinity(), true;
        }
        return Expected("a number", in, path);
    }

    bool Enum(const Json& in, const TypeInfo& t, void* dst, const PathNode* path) {
        if (!in.is_number_integer()) return Expected("a whole number", in, path);
        std::int64_t value = 0;
        // The width gives the range. One byte accepts -128 to 255, so 256 and -129 are refused. At
        // 64 bits the tests are skipped: every value fits, and shifting by 64 would be undefined.
        const std::size_t bits = t.Size() * 8;
        if (in.is_number_unsigned()) {
            const auto u = in.get<std::uint64_t>();
            if (bits < 64 && u > (std::uint64_t{1} << bits) - 1) return OutOfRange(in, path);
            value = static_cast<std::int64_t>(u);
        } else {
            value = in.get<std::int64_t>();
            // The enum's signedness is not described: accept what fits either way in its width.
            if (bits < 64 && value < -(std::int64_t{1} << (bits - 1))) return OutOfRange(in, path);
        }
        if (dst) t.EnumSet(dst, value);
        return true;
    }

    bool List(const Json& in, const TypeInfo& t, void* dst, const PathNode* path, int depth) {
        if (!in.is_array()) return Expected("an array", in, path);
        const auto& array = in.get_ref<const Json::array_t&>();
        const TypeInfo& element = t.ElementType();

        // Entries whose class is refused are left out; `kept` lists the others.
        std::vector<std::size_t> kept;
        // Only elements that are owned pointers name a class in the save, so other lists skip this
        // extra pass.
        const bool mayRefuse = element.Kind() == TypeKind::Pointer;
        if (mayRefuse) {
            kept.reserve(array.size());
            for (std::size_t i = 0; i < array.size(); ++i) {
                PathNode node{path, PathNode::Kind::Index, {}, i};
                const bool refused = Refused(array[i], element, &node, dst != nullptr);
                // Refused returns false both for an acceptable entry and for a real fault, so only
                // the status tells them apart.
                if (!status.Ok()) return false;
                if (!refused) kept.push_back(i);
            }
        }
        const std::size_t n = mayRefuse ? kept.size() : array.size();
        if (dst) {
            // The number of kept entries has to be known before this resize, which is why refusals
            // are sorted out first. Going through 0 drops the old elements, so none of their
            // fields can show through where the save lacks one.
            t.List().resize(dst, 0);  // fresh elements, not read over old ones
            t.List().resize(dst, n);
        }
        for (std::size_t j = 0; j < n; ++j) {
            // `j` is the place in the result and `i` the place in the save. With entry 1 of 3
            // refused, `kept` is {0, 2}: element 1 is read from array[2], and messages say [2],
            // matching the file.
            const std::size_t i = mayRefuse ? kept[j] : j;
            PathNode node{path, PathNode::Kind::Index, {}, i};
            if (!Value(array[i], element, dst ? t.List().at(dst, j) : nullptr, &node, depth + 1)) return false;
        }
        return true;
    }

    bool Map(const Json& in, const TypeInfo& t, void* dst, const PathNode* path, int depth) {
        if (!in.is_array()) return Expected("an array of [key, value] pairs", in, path);
        const TypeInfo& keyType = t.KeyType();
        const TypeInfo& valueType = t.ElementType();
        if (!keyType.IsPrimitive() && keyType.Kind() != TypeKind::Enum) {
            return Fail(SaveDataErrc::Unsupported, path, "map keys of type '" + keyType.Name() + "' cannot be loaded");
        }
        // The saved entries replace the map's content; they are not merged into it.
        if (dst) t.Map().clear(dst);

        // One key object of the key's type, reused for every entry.
        std::string textKey;
        alignas(std::max_align_t) unsigned char numberKey[16] = {};
        // Text keys need a real std::string; numbers and enums go into the aligned buffer. The key
        // is decoded in a check-only run too, because its address here is never null.
        void* keyAddress = keyType.Kind() == TypeKind::String ? static_cast<void*>(&textKey) : numberKey;

        const auto& array = in.get_ref<const Json::array_t&>();
        for (std::size_t i = 0; i < array.size(); ++i) {
            PathNode node{path, PathNode::Kind::Index, {}, i};
            const Json& pair = array[i];
            if (!pair.is_array() || pair.size() != 2) return Expected("a [key, value] pair", pair, &node);
            if (!Value(pair[0], keyType, keyAddress, &node, depth + 2)) return false;
            node.kind = PathNode::Kind::Key;
            node.key = &pair[0];
            if (valueType.Kind() == TypeKind::Pointer) {
                // Decided before insert, so a refused entry does not leave its key behind with an
                // empty pointer.
                const bool refused = Refused(pair[1], valueType, &node, dst != nullptr);
                if (!status.Ok()) return false;
                if (refused) continue;
            }
            void* slot = dst ? t.Map().insert(dst, keyAddress) : nullptr;
            if (!Value(pair[1], valueType, slot, &node, depth + 2)) return false;
        }
        return true;
    }

    // Fields of `t` present in `object`; `dst` (null when only checking) points at a `t`.
    bool Fields(const Json::object_t& object, const TypeInfo& t, void* dst, const PathNode* path, int depth) {
        auto field = [&](const FieldInfo& f, void* address) {
            // The walk goes over the class's fields and not over the members of the save, so
            // member order does not matter and unknown members, "$type" among them, are never
            // looked at.
            auto it = object.find(f.Name());
            if (it == object.end()) return true;  // not in the save: keeps its value
            PathNode node{path, PathNode::Kind::Field, f.Name()};
            return Value(it->second, f.Type(), address, &node, depth + 1);
        };
        return ForEachSavedField(t, dst, field);
    }

    const TypeInfo* FindClass(std::string_view name) {
        for (const auto& [known, type] : found_) {
            if (known == name) return type;
        }
        const TypeInfo* type = TypeRegistry::Find(name);
        // Failed lookups are stored as null and so are not repeated. The stored name is a view
        // into the input JSON, which has to outlive the decoder.
        found_.emplace_back(name, type);
        return type;
    }

    // The class to create for a non-null pointer value. Sets `refusal` (UnknownClass,
    // WrongClass) when the class named is not acceptable; other faults fail the status.
    const TypeInfo* PointeeClass(const Json& in, const TypeInfo& t, const PathNode* path, SaveDataErrc& refusal,
                                 std::string& why) {
        // A null result has two meanings: with `refusal` still None the status has already been
        // failed, otherwise the caller decides whether to skip the entry or fail.
        if (!in.is_object()) {
            Expected("an object or null", in, path);
            return nullptr;
        }
        const TypeInfo& base = t.ElementType();
        const TypeInfo* type = &base;
        if (base.IsPolymorphic()) {
            const auto& object = in.get_ref<const Json::object_t&>();
            static const std::string typeMember(kTypeMember);
            auto it = object.find(typeMember);
            if (it == object.end() || !it->second.is_string()) {
                Fail(SaveDataErrc::Damaged, path, "no \"$type\" member naming the object's class");
                return nullptr;
            }
            const std::string& name = it->second.get_ref<const std::string&>();
            type = FindClass(name);
            if (!type) {
                refusal = SaveDataErrc::UnknownClass;
                why = "unknown class '" + name + "'";
                return nullptr;
            }
            // The name comes from the file, so being registered is not enough: an object of an
            // unrelated class must never end up behind a pointer to `base`.
            if (!type->IsA(base)) {
                refusal = SaveDataErrc::WrongClass;
                why = "class '" + name + "' is not a '" + base.Name() + "'";
                return nullptr;
            }
        }
        // Applies to the declared element type as well, when no class name was read.
        if (!type->CanCreate()) {
            refusal = SaveDataErrc::WrongClass;
            why = "class '" + type->Name() + "' cannot be created";
            return nullptr;
        }
        return type;
    }

    // For entries of lists and maps: true when the entry is an object of a refused
    // class and is to be left out (recorded when `record`). Other faults fail the status
    // and return false.
    bool Refused(const Json& in, const TypeInfo& pointerType, const PathNode* path, bool record) {
        // An empty pointer is a valid entry and is kept as one.
        if (in.is_null()) return false;
        SaveDataErrc refusal = SaveDataErrc::None;
        std::string why;
        if (PointeeClass(in, pointerType, path, refusal, why) || refusal == SaveDataErrc::None) return false;
        // Only the class of the entry itself is judged. A refused class in a pointer field deeper
        // inside a kept entry is not skipped; it fails the load through Pointer.
        if (record) status.AddSkipped(PathText(key_, path) + ": " + why + "; entry left out");
        return true;
    }

    bool Pointer(const Json& in, const TypeInfo& t, void* dst, const PathNode* path, int depth) {
        if (in.is_null()) {
            if (dst) t.Pointer().reset(dst, nullptr, t.ElementType());
            return true;
        }
        SaveDataErrc refusal = SaveDataErrc::None;
        std::string why;
        const TypeInfo* type = PointeeClass(in, t, path, refusal, why);
        // Without an enclosing list or map to drop it from, an unacceptable class is an error.
        if (!type) return refusal == SaveDataErrc::None ? false : Fail(refusal, path, why);
        const auto& object = in.get_ref<const Json::object_t&>();
        // A check-only run goes through the fields by type and creates no object.
        if (!dst) return Fields(object, *type, nullptr, path, depth);

        // The old pointee is replaced, not filled in. Fields the save lacks therefore keep what
        // the new object starts with, not the values of the old one.
        void* created = type->CreateRaw();
        // Until reset succeeds the new object belongs to this function, so both failure paths
        // destroy it. Filling it before handing it over keeps a half-read object out of `dst`.
        if (!Fields(object, *type, created, path, depth)) {
            type->DestroyRaw(created);
            return false;
        }
        if (!t.Pointer().reset(dst, created, *type)) {
            type->DestroyRaw(created);
            return Fail(SaveDataErrc::WrongClass, path, "class '" + type->Name() + "' is not a '" +
                                                            t.ElementType().Name() + "'");
        }
        return true;
    }
};

}  // namespace

// The walk starts without a path node and at depth 0. `key` is used only in messages and must stay
// alive during the call.
SaveDataStatus Encode(const TypeInfo& type, const void* value, Json& out, std::string_view key) {
    Encoder encoder(key);
    if (!encoder.Value(type, value, out, nullptr, 0)) return std::move(encoder.status);
    return {};
}

SaveDataStatus Decode(const Json& in, const TypeInfo& type, void* target, std::string_view key) {
    Decoder decoder(key);
    decoder.Value(in, type, target, nullptr, 0);
    // The status is returned on success too, since it carries the list of entries left out.
    return std::move(decoder.status);
}

// Expects a finite value; the encoder stores the others by name. For 0.1f the shortest text is
// "0.1", which as a double converts back to the same float, so 0.1 is stored and not the float's
// long exact value.
double FloatForJson(float value) {
    // The shortest decimal for a float is exact when read as a float, but a reader that
    // goes through a double rounds twice and can land one float off (7.038531e-26f is
    // one such value); then the float's exact value is written instead.
    char buffer[32];
    // The shortest text of a float is far below 32 characters, so the conversion has room.
    // to_chars adds no terminating zero; written.ptr marks the end for the parse.
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    double shortest = 0;
    std::from_chars(buffer, written.ptr, shortest);
    // The cast repeats what Decoder::Value does on load. Widening a float to double is exact, so
    // the fallback value always converts back to the same float.
    return SameBits(static_cast<float>(shortest), value) ? shortest : static_cast<double>(value);
}

}  // namespace Engine::SaveDataCodec
