/*
 * Reads authored JSON by running a FieldReader under one shared policy and turning its error into
 * a text with the full member path. Each read works on its own copy of the policy, taken under a
 * mutex. Registered value readers are stored in that policy as hooks, so they affect reads that
 * start after the registration.
 */
#include "platform/io/ContentJson.h"

#include <cstdint>
#include <mutex>
#include <utility>

#include "platform/io/FieldReader.h"

namespace Engine::ContentJson {

namespace {

struct AuthoredForm {
    std::mutex mutex;
    FieldPolicy policy = FieldPolicy::Authored();
};

AuthoredForm& Form() {
    // Built on first use, so a static initialiser in another source file can register a reader
    // before main.
    static AuthoredForm form;
    return form;
}

FieldPolicy Policy() {
    AuthoredForm& f = Form();
    // The lock covers only the copy. Hooks run without it, so one may start another read without
    // deadlocking.
    std::lock_guard lock(f.mutex);
    return f.policy;
}

// "a" and "b" give "a.b", while "a" and "[1]" give "a[1]"; an empty side adds no separator.
std::string Join(std::string_view path, std::string_view name) {
    if (path.empty()) return std::string(name);
    if (name.empty()) return std::string(path);
    return name.front() == '[' ? std::string(path) + std::string(name) : std::string(path) + "." + std::string(name);
}

std::string Text(const FieldError& e, std::string_view path, const TypeInfo& type) {
    const std::string where = Join(path, e.path);
    // With no path at all the root value itself is wrong, so the type name stands in for the
    // member.
    if (where.empty()) return type.Name() + ": " + e.message;
    return MemberError(where, e.message);
}

// `member "a.b": text` back into its path and text.
void FailWith(FieldReader& reader, const std::string& error) {
    static constexpr std::string_view kMember = "member \"";
    if (error.rfind(kMember, 0) == 0) {
        const std::size_t close = error.find("\": ", kMember.size());
        if (close != std::string::npos) {
            // Cuts out the path between the quotes; close + 3 skips the quote, colon and space
            // before the message.
            reader.FailAtPath(FieldErrc::WrongType, error.substr(kMember.size(), close - kMember.size()),
                              error.substr(close + 3));
            return;
        }
    }
    reader.Fail(FieldErrc::WrongType, error);
}

}  // namespace

std::string ReadFields(const Json& object, void* target, const TypeInfo& type,
                       std::initializer_list<std::string_view> structural, std::string_view path) {
    const FieldPolicy policy = Policy();
    FieldReader reader(policy);
    if (reader.ReadFields(object, type, target, structural)) return {};
    return Text(reader.Error(), path, type);
}

std::string ReadValue(const Json& json, void* value, const TypeInfo& type, std::string_view path) {
    const FieldPolicy policy = Policy();
    FieldReader reader(policy);
    if (reader.Read(json, type, value)) return {};
    return Text(reader.Error(), path, type);
}

void RegisterValueReader(const TypeInfo& type, ValueReader reader) {
    AuthoredForm& f = Form();
    std::lock_guard lock(f.mutex);
    // A later registration for the same type replaces the earlier one.
    f.policy.hooks[&type] = [reader = std::move(reader)](FieldReader& walk, const Json& json, const TypeInfo&,
                                                         void* value, FieldError&) {
        if (std::string error = reader(json, value, walk.Path()); !error.empty()) FailWith(walk, error);
        // True even after a failure: the value counts as handled, so the usual reading is not
        // tried.
        return true;
    };
}

std::string MemberError(std::string_view path, std::string_view message) {
    return "member \"" + std::string(path) + "\": " + std::string(message);
}

std::string_view KindName(const Json& json) {
    switch (json.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "true/false";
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

bool ReadInt32(const Json& j, int& out) {
    if (!j.is_number_integer()) return false;
    // Unsigned values are compared as unsigned first, since a huge one could turn negative as
    // int64. 2147483647 passes, 2147483648 is refused and leaves `out` untouched.
    if (j.is_number_unsigned() ? j.get<std::uint64_t>() > 0x7fffffffu
                               : (j.get<std::int64_t>() < INT32_MIN || j.get<std::int64_t>() > INT32_MAX)) {
        return false;
    }
    out = j.get<int>();
    return true;
}

}  // namespace Engine::ContentJson
