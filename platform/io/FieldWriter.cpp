/*
 * Turns a described value into JSON with one recursive walk, Walk::Value, which switches on the
 * type's kind and reports what it finds to a sink: TreeSink fills a Json tree, TextSink appends
 * compact text. Inside a container an Element or Key call has to come before the value it makes
 * room for. The first failure is recorded by Fail and comes back as false through the callers,
 * with the sink's containers left open. Steps linked on the call stack supply the error path.
 * Class and IsRegistered keep what they find in the writer, so later writes reuse it.
 */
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

// Class counts with this test and Fields writes with it; they have to agree, or the reserved sizes
// and the repeated-name check would not match what is written. A scene reference held directly in
// a field is skipped here without an error.
bool Written(const FieldInfo& f) { return f.IsSaved() && f.Type().Kind() != TypeKind::ObjectRef; }

// Builds the tree: each value goes into the slot the last Element or Key opened.
class TreeSink {
public:
    // The root is the first slot, so a lone scalar needs neither Element nor Key.
    explicit TreeSink(Json& root) : slot_(&root) {}

    void Null() { *slot_ = nullptr; }
    void Bool(bool b) { *slot_ = b; }
    void Int(std::int64_t i) { *slot_ = i; }
    void UInt(std::uint64_t u) { *slot_ = u; }
    void Double(double d) { *slot_ = d; }
    void String(std::string_view s) { *slot_ = std::string(s); }

    void BeginArray(std::size_t size) {
        *slot_ = Json::array();
        slot_->get_ref<Json::array_t&>().reserve(size);
        open_.push_back(slot_);
    }
    void Element() { slot_ = &open_.back()->get_ref<Json::array_t&>().emplace_back(); }
    void EndArray() { open_.pop_back(); }

    void BeginObject(std::size_t size) {
        *slot_ = Json::object();
        // Members are pairs with const keys in a vector, which copies them when it grows;
        // reserving the exact count up front avoids that.
        slot_->get_ref<Json::object_t&>().reserve(size);
        open_.push_back(slot_);
    }
    void Key(std::string_view name) {
        // The walk writes each name once (classes are checked for repeated field names), so
        // the map's own look-up for an existing name is not needed.
        auto& members = static_cast<Json::object_t::Container&>(open_.back()->get_ref<Json::object_t&>());
        // The member stays null until the value call that follows fills it.
        slot_ = &members.emplace_back(std::string(name), nullptr).second;
    }
    void EndObject() { open_.pop_back(); }

private:
    // Both point into the tree itself. They hold because only the innermost open container gains
    // members: when a parent's vector grows, the child that lived in it is already closed and
    // popped.
    Json* slot_;
    std::vector<Json*> open_;
};

// Writes compact text as it goes, as Json::dump() would write the tree.
class TextSink {
public:
    explicit TextSink(std::string& out) : out_(out) {}

    void Null() { out_ += "null"; }
    void Bool(bool b) { out_ += b ? "true" : "false"; }
    void Int(std::int64_t i) { Number(i); }
    void UInt(std::uint64_t u) { Number(u); }
    void Double(double d) {
        char buffer[64];
        // The library's own routine, the one dump() uses, keeps the two forms alike: it gives
        // "1.0" where std::to_chars would give "1". It takes finite values only, which Real sees
        // to.
        char* end = nlohmann::detail::to_chars(buffer, buffer + sizeof buffer, d);
        out_.append(buffer, end);
    }
    void String(std::string_view s) { FieldWriter::AppendString(s, out_); }

    void BeginArray(std::size_t) { Open('['); }
    void Element() { Next(); }
    void EndArray() { Close(']'); }
    void BeginObject(std::size_t) { Open('{'); }
    void Key(std::string_view name) {
        Next();
        FieldWriter::AppendString(name, out_);
        out_ += ':';
    }
    void EndObject() { Close('}'); }

private:
    template <class I>
    void Number(I value) {
        // The longest values, -9223372036854775808 and 18446744073709551615, take 20 characters,
        // so the conversion cannot run out of room.
        char buffer[24];
        auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
        out_.append(buffer, r.ptr);
    }
    void Open(char c) {
        out_ += c;
        first_.push_back(true);
    }
    // Puts the comma before an entry rather than after it, so closing needs no clean-up: for [1,2]
    // the first call clears the flag and the second writes ','. Needs an open container; a
    // top-level value does not come through here.
    void Next() {
        if (first_.back()) {
            first_.back() = false;
        } else {
            out_ += ',';
        }
    }
    void Close(char c) {
        first_.pop_back();
        out_ += c;
    }

    std::string& out_;
    std::vector<bool> first_;  // per open array or object: nothing written in it yet
};

}  // namespace

template <class Sink>
class FieldWriter::Walk {
public:
    Walk(FieldWriter& writer, Sink& sink) : w_(writer), policy_(writer.policy_), out_(sink) {}

    bool Value(const TypeInfo& t, const void* v, const Step* at, int depth) {
        // The root is at depth 0 and a value exactly at maxDepth is still written. With a limit of
        // 2, a list in a list in the root list passes, but that innermost list's elements, at 3,
        // are refused.
        if (depth > policy_.maxDepth) return w_.Fail(FieldErrc::Unsupported, at, "nested deeper than the limit");
        switch (t.Kind()) {
            case TypeKind::Bool: out_.Bool(*static_cast<const bool*>(v)); return true;
            case TypeKind::Int8: out_.Int(*static_cast<const std::int8_t*>(v)); return true;
            case TypeKind::UInt8: out_.UInt(*static_cast<const std::uint8_t*>(v)); return true;
            case TypeKind::Int16: out_.Int(*static_cast<const std::int16_t*>(v)); return true;
            case TypeKind::UInt16: out_.UInt(*static_cast<const std::uint16_t*>(v)); return true;
            case TypeKind::Int32: out_.Int(*static_cast<const std::int32_t*>(v)); return true;
            case TypeKind::UInt32: out_.UInt(*static_cast<const std::uint32_t*>(v)); return true;
            case TypeKind::Int64: out_.Int(*static_cast<const std::int64_t*>(v)); return true;
            case TypeKind::UInt64: out_.UInt(*static_cast<const std::uint64_t*>(v)); return true;
            case TypeKind::Float: {
                const float f = *static_cast<const float*>(v);
                // A float that is not finite is just widened, since Real replaces it anyway and
                // has no use for a shortest decimal.
                Real(std::isfinite(f) ? FloatForJson(f) : static_cast<double>(f));
                return true;
            }
            case TypeKind::Double: Real(*static_cast<const double*>(v)); return true;
            case TypeKind::String: {
                const auto& s = *static_cast<const std::string*>(v);
                // Checked before the sink sees the text: AppendString copies high bytes through
                // unexamined, and dump() throws on invalid UTF-8.
                if (!IsValidUtf8(s)) return w_.Fail(FieldErrc::WrongType, at, "text is not valid UTF-8");
                out_.String(s);
                return true;
            }
            case TypeKind::Enum: out_.Int(t.EnumGet(v)); return true;
            case TypeKind::List: return List(t, v, at, depth);
            case TypeKind::Map: return Map(t, v, at, depth);
            case TypeKind::Class: {
                // Held by value: walking the fields can add classes to the writer's cache, and the
                // vector's growth would leave a reference dangling.
                const ClassInfo info = w_.Class(t);
                out_.BeginObject(info.fields);
                // No class tag is written for an object held by value, so a field may share the
                // tag's name here.
                if (!Fields(t, info, v, at, depth, false)) return false;
                out_.EndObject();
                return true;
            }
            case TypeKind::Pointer: return Pointer(t, v, at, depth);
            // Fields skips such references, so this is met where one is the root or sits inside a
            // list, map or the like.
            case TypeKind::ObjectRef:
                return w_.Fail(FieldErrc::Unsupported, at, "a reference to a scene object cannot be written");
        }
        return w_.Fail(FieldErrc::Unsupported, at, "a value of an unknown kind");
    }

private:
    // JSON has no number for NaN or the infinities: with exactFloats they become strings,
    // otherwise null, which no longer tells which of them it was.
    void Real(double d) {
        if (std::isfinite(d)) {
            out_.Double(d);
        } else if (policy_.exactFloats) {
            out_.String(NonFiniteName(d));
        } else {
            out_.Null();
        }
    }

    bool List(const TypeInfo& t, const void* v, const Step* at, int depth) {
        const TypeInfo& element = t.ElementType();
        const std::size_t n = t.List().size(v);
        out_.BeginArray(n);
        for (std::size_t i = 0; i < n; ++i) {
            // Lives just for this round of the loop; whatever is called below may follow the
            // pointer but not keep it.
            Step step{at, {}, i};
            out_.Element();
            if (!Value(element, t.List().at(const_cast<void*>(v), i), &step, depth + 1)) return false;
        }
        out_.EndArray();
        return true;
    }

    // Writes {-3: "y"} as {"-3":"y"} in the object form and as [[-3,"y"]] in the pairs form, where
    // keys keep their own JSON type.
    bool Map(const TypeInfo& t, const void* v, const Step* at, int depth) {
        const TypeInfo& keyType = t.KeyType();
        const TypeInfo& valueType = t.ElementType();
        const TypeKind keyKind = keyType.Kind();
        const bool pairs = policy_.maps == FieldPolicy::MapForm::Pairs;
        // Checked before anything is begun. Floating-point keys are accepted as pairs, where they
        // are written as numbers, but not as member names.
        if ((!keyType.IsPrimitive() && keyKind != TypeKind::Enum) ||
            (!pairs && (keyKind == TypeKind::Float || keyKind == TypeKind::Double))) {
            return w_.Fail(FieldErrc::Unsupported, at, "maps keyed by " + keyType.Name() + " cannot be written");
        }
        bool ok = true;
        std::size_t index = 0;
        if (!pairs) {
            // An object; keys as text.
            out_.BeginObject(t.Map().size(v));
            std::string name;
            t.Map().forEach(v, [&](const void* k, const void* value) {
                // Returning from the callback does not end forEach, so after a failure the
                // remaining entries are passed over here and the first error stands.
                if (!ok) return;
                // Errors name an entry by its position in the iteration, not by its key, which may
                // itself be the unprintable part.
                Step step{at, {}, index++};
                name.clear();
                if (keyKind == TypeKind::String) {
                    name = *static_cast<const std::string*>(k);
                    if (!IsValidUtf8(name)) {
                        ok = w_.Fail(FieldErrc::WrongType, &step, "a key is not valid UTF-8");
                        return;
                    }
                } else if (keyKind == TypeKind::Enum) {
                    name = std::to_string(keyType.EnumGet(k));
                } else {
                    TextSink text(name);
                    // Key text is the key's compact JSON, such as true or -3; Key adds the quotes.
                    // The result can be dropped: a bool or integer fails only for depth, and the
                    // value below, walked at the same depth, then fails too and reports the entry.
                    Walk<TextSink>(w_, text).Value(keyType, k, at, depth + 1);
                }
                out_.Key(name);
                ok = Value(valueType, value, &step, depth + 1);
            });
            if (ok) out_.EndObject();
            return ok;
        }
        out_.BeginArray(t.Map().size(v));
        t.Map().forEach(v, [&](const void* k, const void* value) {
            if (!ok) return;
            Step step{at, {}, index++};
            out_.Element();
            out_.BeginArray(2);
            out_.Element();
            // Two levels down, because the entry's own two-element array counts as one.
            if (!Value(keyType, k, &step, depth + 2)) {
                ok = false;
                return;
            }
            out_.Element();
            if (!Value(valueType, value, &step, depth + 2)) {
                ok = false;
                return;
            }
            out_.EndArray();
        });
        if (ok) out_.EndArray();
        return ok;
    }

    // The members of an object already begun: bases' fields first, each class's in declaration order.
    bool Fields(const TypeInfo& t, const ClassInfo& info, const void* object, const Step* at, int depth,
                bool tagged) {
        bool ok = true;
        auto walk = [&](auto& self, const TypeInfo& type, const void* here) -> void {
            for (const TypeInfo* base : type.Bases()) {
                // The address must be moved to the base's part of the object, as a base's fields
                // are located relative to that part.
                self(self, *base, type.Upcast(const_cast<void*>(here), *base));
                if (!ok) return;
            }
            for (const FieldInfo& f : type.OwnFields()) {
                if (!Written(f)) continue;
                Step step{at, f.Name()};
                // Tested at the field itself, so the error path names it. A clash with the class
                // tag matters only when a tag was written into the same object.
                if (&f == info.repeated || (tagged && &f == info.namedLikeTag)) {
                    ok = w_.Fail(FieldErrc::Unsupported, &step, "two saved fields of " + t.Name() + " share this name");
                    return;
                }
                out_.Key(f.Name());
                if (!Value(f.Type(), f.Address(here), &step, depth + 1)) {
                    ok = false;
                    return;
                }
            }
        };
        walk(walk, t, object);
        return ok;
    }

    // Writes null for an empty pointer, otherwise the object with the fields of its actual class.
    // The pointer adds no depth of its own: its members are as deep as those of an object held by
    // value.
    bool Pointer(const TypeInfo& t, const void* v, const Step* at, int depth) {
        if (!policy_.pointers) {
            return w_.Fail(FieldErrc::Unsupported, at,
                           "owned pointer (" + t.ElementType().Name() + ") fields are not mapped to JSON");
        }
        const TypeInfo* dynamicType = t.Pointer().dynamicType(v);
        if (!dynamicType) {
            out_.Null();
            return true;
        }
        const TypeInfo& base = t.ElementType();
        // Only a polymorphic base leaves the actual class open, so only then is its name stored.
        const bool tagged = base.IsPolymorphic();
        // A class that cannot be found by name would be written but never read back.
        if (tagged && !w_.IsRegistered(*dynamicType)) {
            return w_.Fail(FieldErrc::Unsupported, at,
                           "class '" + dynamicType->Name() +
                               "' is not registered (ENGINE_REGISTER_TYPE), so it could not be read back");
        }
        const void* whole = t.Pointer().get(v);
        if (!whole) {
            return w_.Fail(FieldErrc::Unsupported, at,
                           "the object's class is not described: it reports '" + dynamicType->Name() +
                               "' (add ENGINE_TYPE to the class)");
        }
        const ClassInfo info = w_.Class(*dynamicType);
        // The extra one keeps the reserved size right when the tag joins the fields.
        out_.BeginObject(info.fields + (tagged ? 1 : 0));
        if (tagged) {
            // The tag goes in ahead of the fields, so it is the object's first member.
            out_.Key(policy_.classTag);
            out_.String(dynamicType->Name());
        }
        if (!Fields(*dynamicType, info, whole, at, depth, tagged)) return false;
        out_.EndObject();
        return true;
    }

    FieldWriter& w_;
    const FieldPolicy& policy_;
    Sink& out_;
};

double FieldWriter::FloatForJson(float value) {
    // The shortest decimal for a float is exact when read as a float, but a reader that
    // goes through a double rounds twice and can land one float off (7.038531e-26f is
    // one such value); then the float's exact value is written instead.
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    double shortest = 0;
    std::from_chars(buffer, written.ptr, shortest);
    // Comparing bits rather than values tells -0.0f from 0.0f. For 0.1f the text "0.1" survives
    // the round trip, so 0.1 is returned instead of 0.10000000149011612.
    return std::bit_cast<std::uint32_t>(static_cast<float>(shortest)) == std::bit_cast<std::uint32_t>(value)
               ? shortest
               : static_cast<double>(value);
}

// Copies unescaped runs whole. For a"b the quote at index 1 flushes "a", adds \" and moves plain
// to 2; the append after the loop brings the "b".
void FieldWriter::AppendString(std::string_view text, std::string& out) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    std::size_t plain = 0;  // start of the run not yet copied
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Where char is signed, bytes from 0x80 up would be negative, pass for control characters
        // and be escaped, breaking multi-byte text.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        out.append(text.data() + plain, i - plain);
        plain = i + 1;
        out += '\\';
        switch (c) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case '\b': out += 'b'; break;
            case '\t': out += 't'; break;
            case '\n': out += 'n'; break;
            case '\f': out += 'f'; break;
            case '\r': out += 'r'; break;
            default:
                out += "u00";
                out += kHex[c >> 4];
                out += kHex[c & 0xf];
                break;
        }
    }
    out.append(text.data() + plain, text.size() - plain);
    out += '"';
}

// Returns false so that a caller can record the error and give up in one statement. The steps run
// from the innermost outwards and are read back in reverse: grid, 0, 1 gives "grid[0][1]". A null
// step, the root, gives an empty path.
bool FieldWriter::Fail(FieldErrc code, const Step* at, std::string message) {
    std::vector<const Step*> chain;
    for (const Step* s = at; s; s = s->parent) chain.push_back(s);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if ((*it)->name.empty()) {
            path += '[' + std::to_string((*it)->index) + ']';
        } else {
            // A dot goes between names and after an index, as in items[1].nick, but not at the
            // start.
            if (!path.empty()) path += '.';
            path += (*it)->name;
        }
    }
    error_.code = code;
    error_.path = std::move(path);
    error_.message = std::move(message);
    return false;
}

// After a failure `out` holds whatever part of the tree was built. Success does not clear an
// earlier error, so Error() tells something about this call only when it returned false.
bool FieldWriter::Write(const TypeInfo& type, const void* value, Json& out) {
    TreeSink sink(out);
    return Walk<TreeSink>(*this, sink).Value(type, value, nullptr, 0);
}

bool FieldWriter::WriteText(const TypeInfo& type, const void* value, std::string& out) {
    const std::size_t before = out.size();
    TextSink sink(out);
    if (Walk<TextSink>(*this, sink).Value(type, value, nullptr, 0)) return true;
    // Cuts off the partial text and keeps what the caller had in the string before.
    out.resize(before);
    return false;
}

// Looks at the class and its bases but not into the types of its fields, so a class that owns
// objects of its own kind does not recurse here. Entries depend on the policy's class tag as well
// as the type, so they belong to this writer.
FieldWriter::ClassInfo FieldWriter::Class(const TypeInfo& t) {
    for (const ClassInfo& known : classes_) {
        if (known.type == &t) return known;
    }
    ClassInfo info{&t};
    std::vector<std::string_view> names;
    // In the walk's order, so that the repeated one is the second met.
    auto walk = [&](auto& self, const TypeInfo& type) -> void {
        for (const TypeInfo* base : type.Bases()) self(self, *base);
        for (const FieldInfo& f : type.OwnFields()) {
            if (!Written(f)) continue;
            ++info.fields;
            if (f.Name() == policy_.classTag && !info.namedLikeTag) info.namedLikeTag = &f;
            for (std::string_view name : names) {
                // Keeps the first clash met; for fields a, b, a, b that is the second a.
                if (name == f.Name() && !info.repeated) info.repeated = &f;
            }
            names.push_back(f.Name());
        }
    };
    walk(walk, t);
    classes_.push_back(info);
    return info;
}

bool FieldWriter::IsRegistered(const TypeInfo& t) {
    for (const TypeInfo* known : registered_) {
        if (known == &t) return true;
    }
    // Finding the name is not enough: it has to lead to this very description, not to another
    // class of the same name. Only successes are remembered; a class that fails is looked up
    // again.
    if (TypeRegistry::Find(t.Name()) != &t) return false;
    registered_.push_back(&t);
    return true;
}

}  // namespace Engine
