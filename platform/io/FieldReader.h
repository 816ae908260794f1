#pragma once

// The one reader of described fields from JSON: saves, records, replies, templates, dialogue
// trees and node graphs all read through it, each with its FieldPolicy.
//
//   FieldReader reader(FieldPolicy::Authored());
//   if (!reader.ReadFields(json, TypeOf<Node>(), &node, {"id"})) Report(reader.Error().Text());
//
// A read with a null target only checks: nothing is made or written. On failure the target
// may be partly changed: check first, or read into a fresh object. Depth is bounded by the
// policy, so hostile input cannot recurse without end.

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/io/FieldPolicy.h"

namespace Engine {

class FieldReader {
public:
    explicit FieldReader(const FieldPolicy& policy) : policy_(policy) {}

    // `json` into `value`, an instance of exactly `type`.
    bool Read(const Json& json, const TypeInfo& type, void* value);
    // The members of `object` into the fields of `target` (an instance of exactly `type`);
    // members named in `skip` belong to the caller (a class with a field of such a name is refused).
    bool ReadFields(const Json& object, const TypeInfo& type, void* target,
                    std::initializer_list<std::string_view> skip = {});

    const FieldError& Error() const { return error_; }
    FieldError TakeError() { return std::move(error_); }
    // Entries left out under leaveOutRefusedEntries, and unknown members under Unknown::Warn:
    // each its path and why.
    using Note = std::pair<std::string, std::string>;
    const std::vector<Note>& Skipped() const { return skipped_; }
    const std::vector<Note>& Warnings() const { return warnings_; }
    const FieldPolicy& Policy() const { return policy_; }

    // For hooks: a value below the one being read, and failures there or here.
    bool ReadMember(const Json& json, std::string_view name, const TypeInfo& type, void* value);
    bool ReadIndex(const Json& json, std::size_t index, const TypeInfo& type, void* value);
    bool Fail(FieldErrc code, std::string message);
    bool FailMember(std::string_view name, FieldErrc code, std::string message);
    bool Expected(std::string_view what, const Json& found);
    // A failure whose path the caller has worked out (relative to the read's start).
    bool FailAtPath(FieldErrc code, std::string path, std::string message);
    // The path of the value being read ("a.b[2]").
    std::string Path() const;
    // The number a JSON integer holds, when it fits 64 bits.
    static bool Integer(const Json& json, std::int64_t& out);

private:
    struct Step {
        enum class Kind : std::uint8_t { Member, Index, Key };
        const Step* parent = nullptr;
        Kind kind = Kind::Member;
        std::string_view name;
        std::size_t index = 0;
        const Json* key = nullptr;
    };
    class Descend;

    bool Value(const Json& in, const TypeInfo& t, void* dst);
    template <class I>
    bool IntegerValue(const Json& in, const TypeInfo& t, void* dst);
    bool Real(const Json& in, double& out);
    bool Enum(const Json& in, const TypeInfo& t, void* dst);
    bool EnumName(std::string_view text, const TypeInfo& t, std::int64_t& out);
    bool List(const Json& in, const TypeInfo& t, void* dst);
    bool Map(const Json& in, const TypeInfo& t, void* dst);
    bool KeyFromText(const std::string& text, const TypeInfo& keyType, void* key);
    bool Fields(const Json& in, const TypeInfo& t, void* dst, std::initializer_list<std::string_view> skip);
    bool Unknown(const Json::object_t& object, const TypeInfo& t, std::initializer_list<std::string_view> skip);
    const TypeInfo* FindClass(const std::string& name);
    const TypeInfo* PointeeClass(const Json& in, const TypeInfo& t, FieldErrc& refusal, std::string& why);
    bool Refused(const Json& in, const TypeInfo& pointerType);
    bool Pointer(const Json& in, const TypeInfo& t, void* dst);
    std::string PathOf(const Step* step) const;

    const FieldPolicy& policy_;
    FieldError error_;
    std::vector<Note> skipped_;
    std::vector<Note> warnings_;
    const Step* at_ = nullptr;
    int depth_ = 0;
    // Class names already looked up in this read; saves repeat a handful of names many times.
    std::vector<std::pair<std::string_view, const TypeInfo*>> found_;
};

}  // namespace Engine
