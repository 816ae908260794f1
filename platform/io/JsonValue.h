#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Result.h"
#include "platform/io/Json.h"

namespace Engine {

// Read-only, strict view of a value in a parsed JSON document. A view keeps its
// document alive; copying one is cheap.
//
// Strictness rules (every failure is an Error naming the member path,
// e.g. `JSON "body.notices[2].startTime": expected 64-bit integer, found 32-bit integer`):
// - a required member that is absent, or whose value is null, is missing;
// - a value is read only as the JSON type it holds: no string as a number, no
//   number as a string, no null as a value, no fraction as an integer;
// - GetInt32 takes integers that fit 32 bits; GetInt64 takes only integers that
//   do not (the "64-bit integer" of the publisher's replies: a 0 there is a
//   failure); GetInteger takes either;
// - asking a non-object for a member is a failure; Find (the guarded lookup)
//   instead answers nothing for a missing or null member or a non-object.
class JsonValue {
public:
    // A null value at the root of an empty document.
    JsonValue();

    // Parses one whole JSON text (white space around it is allowed, nothing else).
    // Damaged text is an Error, never an exception.
    static Result<JsonValue> Parse(std::string_view text, const JsonParseOptions& options = {});
    // Wraps a tree built in code.
    static JsonValue FromJson(Json json);

    JsonType Type() const { return JsonTypeOf(*node_); }
    bool IsNull() const { return node_->is_null(); }
    bool IsBool() const { return node_->is_boolean(); }
    bool IsInteger() const;
    bool IsNumber() const { return node_->is_number(); }
    bool IsString() const { return node_->is_string(); }
    bool IsArray() const { return node_->is_array(); }
    bool IsObject() const { return node_->is_object(); }

    // Where this value sits in its document: "" for the root, "a.b[3].c" below it.
    const std::string& Path() const { return path_; }

    // --- members of an object -----------------------------------------------------

    // True when this is an object holding `name` with a value other than null.
    bool Has(std::string_view name) const;
    // The member, required (absent or null is a failure).
    Result<JsonValue> Get(std::string_view name) const;
    // Guarded lookup: the member, or nothing when it is absent or null or this is
    // not an object.
    std::optional<JsonValue> Find(std::string_view name) const;

    Result<bool> GetBool(std::string_view name) const;
    Result<std::int32_t> GetInt32(std::string_view name) const;
    Result<std::int64_t> GetInt64(std::string_view name) const;
    Result<std::int64_t> GetInteger(std::string_view name) const;
    Result<double> GetDouble(std::string_view name) const;
    Result<std::string> GetString(std::string_view name) const;
    Result<JsonValue> GetArray(std::string_view name) const;
    Result<JsonValue> GetObject(std::string_view name) const;
    // A string member holding JSON text, parsed now; errors name the member.
    Result<JsonValue> GetEmbedded(std::string_view name, const JsonParseOptions& options = {}) const;

    // --- this value ---------------------------------------------------------------

    Result<bool> AsBool() const;
    Result<std::int32_t> AsInt32() const;
    Result<std::int64_t> AsInt64() const;
    Result<std::int64_t> AsInteger() const;
    // Any number (integers too).
    Result<double> AsDouble() const;
    Result<std::string> AsString() const;
    Result<JsonValue> AsArray() const;
    Result<JsonValue> AsObject() const;
    Result<JsonValue> AsEmbedded(const JsonParseOptions& options = {}) const;

    // --- arrays and objects -----------------------------------------------------

    // Elements of an array or members of an object; 0 for anything else.
    std::size_t Size() const { return node_->is_structured() ? node_->size() : 0; }
    // An array element; out of range or not an array is a failure.
    Result<JsonValue> At(std::size_t index) const;

    class ElementRange;
    class MemberRange;
    // `for (JsonValue e : array.Elements())`: nothing when this is not an array.
    ElementRange Elements() const;
    // `for (const auto& [name, value] : object.Members())` in file order: nothing when not an object.
    MemberRange Members() const;

    // The underlying tree, for writing it back out (WriteJson) or copying it.
    const Json& Raw() const { return *node_; }

private:
    JsonValue(std::shared_ptr<const Json> node, std::string path)
        : node_(std::move(node)), path_(std::move(path)) {}
    JsonValue Child(const Json& node, std::string_view name) const;
    JsonValue Element(std::size_t index) const;
    Error TypeError(std::string_view expected) const;
    Error MissingError(std::string_view name) const;

    std::shared_ptr<const Json> node_;  // aliases the document root
    std::string path_;
};

// One member of an object; `name` lives as long as the value's document.
struct JsonMember {
    std::string_view name;
    JsonValue value;
};

class JsonValue::ElementRange {
public:
    class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = JsonValue;
        using difference_type = std::ptrdiff_t;
        Iterator(const JsonValue* owner, std::size_t index) : owner_(owner), index_(index) {}
        JsonValue operator*() const { return owner_->Element(index_); }
        Iterator& operator++() {
            ++index_;
            return *this;
        }
        bool operator==(const Iterator& other) const { return index_ == other.index_; }

    private:
        const JsonValue* owner_;
        std::size_t index_;
    };
    explicit ElementRange(const JsonValue& owner) : owner_(owner) {}
    Iterator begin() const { return Iterator(&owner_, 0); }
    Iterator end() const { return Iterator(&owner_, owner_.IsArray() ? owner_.Size() : 0); }

private:
    JsonValue owner_;
};

class JsonValue::MemberRange {
public:
    class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = JsonMember;
        using difference_type = std::ptrdiff_t;
        Iterator(const JsonValue* owner, Json::const_iterator it) : owner_(owner), it_(it) {}
        JsonMember operator*() const { return JsonMember{it_.key(), owner_->Child(it_.value(), it_.key())}; }
        Iterator& operator++() {
            ++it_;
            return *this;
        }
        bool operator==(const Iterator& other) const { return it_ == other.it_; }

    private:
        const JsonValue* owner_;
        Json::const_iterator it_;
    };
    explicit MemberRange(const JsonValue& owner) : owner_(owner) {}
    Iterator begin() const;
    Iterator end() const;

private:
    JsonValue owner_;
    static const Json& Empty();
};

inline JsonValue::ElementRange JsonValue::Elements() const {
    return ElementRange(*this);
}
inline JsonValue::MemberRange JsonValue::Members() const {
    return MemberRange(*this);
}

}  // namespace Engine
